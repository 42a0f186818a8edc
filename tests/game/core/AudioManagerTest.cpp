/*
 * Checks cue synthesis against a separate closed-form calculation, and playback through the state
 * it leaves behind. Sample tests walk a cue's segments in order, carrying phase and clip offset
 * along, because a segment's samples depend on what came before it. Pool and mute tests need no
 * sound device: a manager built on nullptr still synthesises clips and rotates its players. Only
 * the last test opens a device, to see that player and channel numbers agree.
 */
#include "game/core/AudioManager.hpp"

#include "engine/platform/AudioDevice.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

using game::AudioManager;
using game::ToneSegment;
using game::Waveform;

namespace {

// Lengths are in samples at 22050 per second, with fractions cut off: click's 1323 samples are
// 0.06 s. total must be the sum of segment_lengths.
struct CueShape {
  const char* name;
  std::vector<int> segment_lengths;
  int total;
};

const std::vector<CueShape> kShapes = {
    {"click", {1323}, 1323},
    {"collect", {1543, 3087}, 4630},
    {"build", {1984, 2646}, 4630},
    {"siren_short", {4851, 4851}, 9702},
    {"code_blue_alarm", {2646, 1323, 2646, 1323, 4851}, 12789},
    {"gacha_reveal", {1984, 1984, 1984, 6174}, 12126},
    {"victory", {2425, 2425, 2425, 7056}, 14331},
    {"error", {3087, 3528}, 6615},
};

// The expected value of sample i of a segment, with the phase written in closed form:
// the sum of the glide's frequencies over samples 0..i, added to the cycles of all
// earlier segments (silences add none).
struct Reference {
  double cycles_before = 0.0;  // sum of frequencies of earlier samples, in Hz·samples
  // Sample 0 is zero for any wave because the envelope starts at 0; it rises until t = 1/14 and
  // then falls towards 0.35. The result is cut to 16-bit scale but not limited, so this fits
  // amplitudes up to 1.
  int expected(const ToneSegment& s, int n, int i) const {
    const double t = static_cast<double>(i) / n;
    const double freq = s.f0 + (s.f1 - s.f0) * t;
    if (freq <= 0.0) return 0;
    // Closed form of f0 + (f1 - f0)·k/n summed over k = 0..i. The current sample's own frequency
    // counts, so a flat 440 Hz tone has already moved 440/22050 of a cycle at sample 0.
    const double sum = s.f0 * (i + 1) + (s.f1 - s.f0) * i * (i + 1) / (2.0 * n);
    const double phase = 2.0 * std::numbers::pi * (cycles_before + sum) / 22050.0;
    double raw = std::sin(phase);
    if (s.wave == Waveform::triangle) {
      const double c = phase / (2.0 * std::numbers::pi);
      raw = 2.0 * std::abs(2.0 * (c - std::floor(c)) - 1.0) - 1.0;
    } else if (s.wave == Waveform::square) {
      raw = raw >= 0.0 ? 1.0 : -1.0;
    }
    const double env = std::min(1.0, 14.0 * t) * (1.0 - 0.65 * t);
    return static_cast<int>(std::trunc(raw * s.amplitude * env * 32767.0));
  }
  // Has to run once after each segment, in order, or the next one is compared at the wrong phase.
  // The sum is the one in expected() at i = n - 1: a flat 440 Hz over 220 samples adds 96800.
  void finish(const ToneSegment& s, int n) {
    if (s.f0 > 0.0 || s.f1 > 0.0) cycles_before += s.f0 * n + (s.f1 - s.f0) * (n - 1) / 2.0;
  }
};

}  // namespace

TEST(AudioManager, EveryCueHasItsLengthAndEachSegmentStartsSilent) {
  AudioManager audio(nullptr);
  ASSERT_EQ(AudioManager::cues().size(), kShapes.size());
  for (const auto& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    const auto* clip = audio.clip(shape.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(static_cast<int>(clip->size()), shape.total);
    int start = 0;
    for (int len : shape.segment_lengths) {
      EXPECT_EQ((*clip)[static_cast<std::size_t>(start)], 0) << "segment at " << start;
      start += len;
    }
    EXPECT_EQ(start, shape.total);
  }
  EXPECT_EQ(audio.clip(""), nullptr);
  EXPECT_EQ(audio.clip("Click"), nullptr);
}

TEST(AudioManager, SamplesFollowTheGlideEnvelopeAndRunningPhase) {
  AudioManager audio(nullptr);
  for (const auto& cue : AudioManager::cues()) {
    SCOPED_TRACE(std::string(cue.name));
    const auto& clip = *audio.clip(cue.name);
    Reference ref;
    std::size_t offset = 0;
    int checked = 0;
    for (const auto& seg : cue.segments) {
      const int n = static_cast<int>(seg.duration * 22050.0);
      // Covers the start, both sides of the ramp's end, the long fall and the last two samples.
      // For n = 1323, index 94 is still on the ramp (14 · 94 / 1323 = 0.995) and 97 is past it.
      for (int i : {0, 1, 7, n / 14, n / 14 + 3, n / 3, n / 2 + 1, n - 2, n - 1}) {
        const int want = ref.expected(seg, n, i);
        const int got = clip[offset + static_cast<std::size_t>(i)];
        // Rounding of the running sum may move a value across a whole number by one.
        EXPECT_NEAR(got, want, 1) << "sample " << i << " of segment at " << offset;
        ++checked;
      }
      ref.finish(seg, n);
      offset += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(offset, clip.size());
    EXPECT_GT(checked, 0);
  }
}

TEST(AudioManager, KnownSamplesAreCutTowardZero) {
  // Values worked out by hand from the synthesis steps, each with a fraction above one
  // half, so rounding instead of cutting would show.
  struct Known {
    const char* cue;
    std::size_t index;
    int value;
  };
  // Rounding to nearest would turn -3532 into -3533 and 5557 into 5558, so no tolerance is allowed
  // here.
  const Known known[] = {
      {"click", 50, -3532},
      {"click", 149, -6675},
      {"build", 510, 5557},
      {"build", 2235, -2952},
      {"code_blue_alarm", 4516, 7374},
      {"code_blue_alarm", 8663, 7691},
      {"victory", 766, 5843},
      {"victory", 3272, -4634},
  };
  AudioManager audio(nullptr);
  for (const auto& k : known) {
    EXPECT_EQ((*audio.clip(k.cue))[k.index], k.value) << k.cue << " sample " << k.index;
  }
}

TEST(AudioManager, LoudestSamplesStayWithinTheAmplitude) {
  AudioManager audio(nullptr);
  for (const auto& cue : AudioManager::cues()) {
    double loudest = 0.0;
    for (const auto& seg : cue.segments) loudest = std::max(loudest, seg.amplitude);
    int peak = 0;
    for (auto s : *audio.clip(cue.name)) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LE(peak, static_cast<int>(loudest * 32767.0)) << cue.name;
    // The envelope peaks at 1 - 0.65/14, about 0.954, so a clip stays a little under its
    // amplitude. The factor 0.8 leaves room for a wave that is not at its crest at that moment.
    EXPECT_GT(peak, static_cast<int>(loudest * 0.8 * 32767.0)) << cue.name;
  }
}

TEST(ToneSynth, SilenceHoldsThePhaseSoTheToneContinues) {
  const ToneSegment tone{440, 440, 0.01, 0.5, Waveform::sine};
  const ToneSegment gap{0, 0, 0.02, 0.5, Waveform::sine};
  const ToneSegment with_gap[] = {tone, gap, tone};
  const ToneSegment without_gap[] = {tone, tone};
  const auto a = game::synthesise(with_gap, 22050);
  const auto b = game::synthesise(without_gap, 22050);
  // 0.01 s is 220.5 samples, cut to 220. The first tone therefore ends 4.39 cycles in, not on a
  // whole cycle, which makes a restarted phase visible.
  ASSERT_EQ(a.size(), 220u + 441u + 220u);
  ASSERT_EQ(b.size(), 440u);
  for (std::size_t i = 220; i < 661; ++i) EXPECT_EQ(a[i], 0) << i;
  for (std::size_t i = 0; i < 220; ++i) {
    EXPECT_EQ(a[661 + i], b[220 + i]) << i;
    EXPECT_EQ(a[i], b[i]) << i;
  }
  // The second tone carries on: it is not a copy of the first.
  const ToneSegment single[] = {tone};
  const auto fresh = game::synthesise(single, 22050);
  EXPECT_NE(std::vector<std::int16_t>(b.begin() + 220, b.end()), fresh);
  // The code blue alarm's third tone continues where the first ended: its square wave
  // flips sign where the uninterrupted 880 Hz tone would.
  AudioManager audio(nullptr);
  const auto& alarm = *audio.clip("code_blue_alarm");
  // Starts at 1 because sample 0 is silent. The phase counts the first tone's 2646 samples but not
  // the gap's 1323; counting those at 880 Hz would add 52.8 cycles and shift the signs. Where the
  // sine is almost 0, rounding alone decides the sign, so those samples are skipped.
  for (int i = 1; i < 2646; ++i) {
    const double phase = 2.0 * std::numbers::pi * 880.0 * (2646 + i + 1) / 22050.0;
    if (std::abs(std::sin(phase)) < 1e-6) continue;
    const int sample = alarm[static_cast<std::size_t>(2646 + 1323 + i)];
    EXPECT_EQ(sample > 0, std::sin(phase) > 0) << i;
  }
}

TEST(ToneSynth, OddSegmentsAreHandledWithoutSurprises) {
  struct Case {
    const char* what;
    ToneSegment seg;
    std::size_t length;
    int min_value;
    int max_value;
  };
  // A segment yields at least one sample, silent because the envelope begins at 0. At amplitude 3
  // the product reaches about 3 · 0.95 · 32767, or 93,000, so it has to be held at the ends of the
  // 16-bit range.
  const Case cases[] = {
      {"zero duration keeps one silent sample", {440, 440, 0.0, 1.0, Waveform::sine}, 1, 0, 0},
      {"negative duration is one sample", {440, 440, -3.0, 1.0, Waveform::sine}, 1, 0, 0},
      {"negative frequency is silence", {-200, -100, 0.01, 1.0, Waveform::square}, 220, 0, 0},
      // A quarter cycle per sample at triple loudness: limited, never wrapped.
      {"overloud square is limited", {5512.5, 5512.5, 0.01, 3.0, Waveform::square}, 220, -32768,
       32767},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ToneSegment segs[] = {c.seg};
    const auto out = game::synthesise(segs, 22050);
    ASSERT_EQ(out.size(), c.length);
    int lo = 0, hi = 0;
    for (auto s : out) {
      lo = std::min<int>(lo, s);
      hi = std::max<int>(hi, s);
    }
    EXPECT_EQ(lo, c.min_value);
    EXPECT_EQ(hi, c.max_value);
  }
}

TEST(AudioManager, PoolRotatesOverSixPlayersAndSkipsUnknownOrMutedCues) {
  AudioManager audio(nullptr);
  EXPECT_EQ(audio.next_player(), 0);
  const std::vector<std::string> order = {"click", "collect", "build", "victory",
                                          "error", "gacha_reveal", "siren_short"};
  // Each cue that starts takes one turn: the sixth brings the next player back to 0, and the
  // seventh (i = 6) takes player 0 and leaves 1 as next.
  for (std::size_t i = 0; i < order.size(); ++i) {
    audio.play_sfx(order[i]);
    EXPECT_EQ(audio.next_player(), static_cast<int>((i + 1) % 6));
  }
  // The seventh cue restarted the first player; the others keep theirs.
  EXPECT_EQ(audio.player_cue(0), "siren_short");
  for (int p = 1; p < 6; ++p) EXPECT_EQ(audio.player_cue(p), order[static_cast<std::size_t>(p)]);
  EXPECT_EQ(audio.player_cue(6), "");
  EXPECT_EQ(audio.player_cue(-1), "");

  for (const char* name : {"", "unknown", "CLICK", "click "}) audio.play_sfx(name);
  EXPECT_EQ(audio.next_player(), 1);

  audio.set_muted(true);
  // A muted cue is dropped, not queued or assigned: player 1 keeps collect until victory is played
  // again after unmuting.
  audio.play_sfx("victory");
  EXPECT_EQ(audio.next_player(), 1);
  EXPECT_EQ(audio.player_cue(1), "collect");
  audio.set_muted(false);
  audio.play_sfx("victory");
  EXPECT_EQ(audio.next_player(), 2);
  EXPECT_EQ(audio.player_cue(1), "victory");
}

TEST(AudioManager, MuteAnnouncesOnlyRealChanges) {
  AudioManager audio(nullptr);
  std::vector<bool> seen;
  auto c = audio.mute_changed.connect([&](bool m) { seen.push_back(m); });
  EXPECT_FALSE(audio.muted());
  // Setting the value already held announces nothing, so these four calls leave two entries.
  // toggle_mute returns the new state.
  audio.set_muted(false);
  EXPECT_TRUE(audio.toggle_mute());
  EXPECT_TRUE(audio.muted());
  audio.set_muted(true);
  EXPECT_FALSE(audio.toggle_mute());
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(AudioManager, PlayersMapOntoDeviceChannels) {
  // Has to come before the device is built, since SDL picks its driver when audio starts; the
  // dummy driver needs no sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::AudioDevice device(game::SAMPLE_RATE, game::POOL_SIZE);
  ASSERT_TRUE(device.is_open());
  AudioManager audio(&device);
  // Fills channels 0 to 5 in order: click, victory, error, then click three times. Plays of the
  // same cue share one clip number.
  for (const char* name : {"click", "victory", "error", "click", "click", "click"}) audio.play_sfx(name);
  const int click = device.clip_on_channel(0);
  const int victory = device.clip_on_channel(1);
  ASSERT_NE(click, eng::AudioDevice::NO_CLIP);
  ASSERT_NE(victory, eng::AudioDevice::NO_CLIP);
  EXPECT_NE(click, victory);
  EXPECT_NE(device.clip_on_channel(2), click);
  EXPECT_EQ(device.clip_on_channel(5), click);

  audio.play_sfx("victory");  // the seventh cue cuts off the first channel
  EXPECT_EQ(device.clip_on_channel(0), victory);
  EXPECT_EQ(device.clip_on_channel(3), click);

  audio.set_muted(true);
  // Channel 1 is next in turn, so it would hold the error clip if muting merely silenced the
  // output.
  audio.play_sfx("error");
  EXPECT_EQ(device.clip_on_channel(1), victory);
}
