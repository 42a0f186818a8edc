/*
 * Renders tone segments one after another into a single run of samples. For each sample it works
 * out the gliding frequency and the envelope, advances the phase, shapes it into the waveform and
 * converts the result to 16 bits.
 */
#include "game/core/ToneSynth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {

double raw_sample(Waveform wave, double phase) {
  constexpr double two_pi = 2.0 * std::numbers::pi;
  switch (wave) {
    case Waveform::triangle: {
      const double cycles = phase / two_pi;
      const double p = cycles - std::floor(cycles);
      // The triangle starts at its peak: p 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
      return 2.0 * std::abs(2.0 * p - 1.0) - 1.0;
    }
    case Waveform::square:
      return std::sin(phase) >= 0.0 ? 1.0 : -1.0;
    case Waveform::sine:
      break;
  }
  return std::sin(phase);
}

std::int16_t to_pcm(double value) {
  // Cut toward zero first, then limit to the 16-bit range.
  const double cut = std::trunc(value * 32767.0);
  return static_cast<std::int16_t>(std::clamp(cut, -32768.0, 32767.0));
}

}  // namespace

int segment_samples(const ToneSegment& segment, int sample_rate) {
  const double n = segment.duration * static_cast<double>(sample_rate);
  // Written as a negation so that a NaN duration also gives one sample.
  if (!(n >= 1.0)) return 1;
  return static_cast<int>(std::min(n, 1.0e9));
}

std::vector<std::int16_t> synthesise(std::span<const ToneSegment> segments, int sample_rate) {
  std::vector<std::int16_t> out;
  if (sample_rate <= 0) return out;
  constexpr double two_pi = 2.0 * std::numbers::pi;
  double phase = 0.0;
  for (const auto& seg : segments) {
    const int n = segment_samples(seg, sample_rate);
    out.reserve(out.size() + static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / static_cast<double>(n);
      const double freq = seg.f0 + (seg.f1 - seg.f0) * t;
      // Full level is reached at t = 1/14; the second factor falls from 1 towards 0.35 at the end.
      const double envelope = std::min(1.0, 14.0 * t) * (1.0 - 0.65 * t);
      double raw = 0.0;
      if (freq > 0.0) {
        phase += two_pi * freq / static_cast<double>(sample_rate);
        raw = raw_sample(seg.wave, phase);
      }
      out.push_back(to_pcm(raw * seg.amplitude * envelope));
    }
  }
  return out;
}

}  // namespace game
