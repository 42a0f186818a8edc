/*
 * Turns the cue table into PCM clips once, in the constructor, then starts them by name. Each clip
 * is kept in a map next to the handle the device gave for it; playing a cue looks up that handle
 * and moves one step round the ring of players. Without a device the clips, the player names and
 * the rotation work the same, so they can still be queried.
 */
#include "game/core/AudioManager.hpp"

#include "engine/platform/AudioDevice.hpp"

namespace game {

namespace {

using W = Waveform;

constexpr ToneSegment CLICK[] = {{720, 540, 0.06, 0.25, W::sine}};
constexpr ToneSegment COLLECT[] = {{660, 660, 0.07, 0.24, W::sine},
                                   {990, 1180, 0.14, 0.28, W::sine}};
constexpr ToneSegment BUILD[] = {{220, 160, 0.09, 0.3, W::triangle},
                                 {330, 440, 0.12, 0.22, W::sine}};
constexpr ToneSegment SIREN_SHORT[] = {{640, 960, 0.22, 0.2, W::sine},
                                       {960, 640, 0.22, 0.2, W::sine}};
constexpr ToneSegment CODE_BLUE_ALARM[] = {{880, 880, 0.12, 0.26, W::square},
                                           {0, 0, 0.06, 0.0, W::sine},
                                           {880, 880, 0.12, 0.26, W::square},
                                           {0, 0, 0.06, 0.0, W::sine},
                                           {1175, 988, 0.22, 0.26, W::square}};
constexpr ToneSegment GACHA_REVEAL[] = {{523, 523, 0.09, 0.22, W::sine},
                                        {659, 659, 0.09, 0.24, W::sine},
                                        {784, 784, 0.09, 0.26, W::sine},
                                        {1046, 1318, 0.28, 0.3, W::sine}};
constexpr ToneSegment VICTORY[] = {{523, 523, 0.11, 0.24, W::sine},
                                   {659, 659, 0.11, 0.24, W::sine},
                                   {784, 784, 0.11, 0.26, W::sine},
                                   {1046, 1046, 0.32, 0.3, W::sine}};
constexpr ToneSegment ERROR_CUE[] = {{240, 180, 0.14, 0.28, W::square},
                                     {180, 140, 0.16, 0.24, W::square}};

// Each row only views its segment array above, so those arrays need static storage, as does this
// table, which cues() hands out as a span.
constexpr AudioManager::Cue CUE_TABLE[] = {
    {"click", CLICK},
    {"collect", COLLECT},
    {"build", BUILD},
    {"siren_short", SIREN_SHORT},
    {"code_blue_alarm", CODE_BLUE_ALARM},
    {"gacha_reveal", GACHA_REVEAL},
    {"victory", VICTORY},
    {"error", ERROR_CUE},
};

}  // namespace

std::span<const AudioManager::Cue> AudioManager::cues() { return CUE_TABLE; }

AudioManager::AudioManager(eng::AudioDevice* device) : device_(device) {
  for (const auto& cue : CUE_TABLE) {
    Clip clip{synthesise(cue.segments, SAMPLE_RATE)};
    // Must come before the move below, which takes the samples away; without a device the handle
    // stays -1.
    if (device_) clip.device_clip = device_->add_clip(clip.samples);
    clips_.emplace(std::string(cue.name), std::move(clip));
  }
}

void AudioManager::play_sfx(std::string_view name) {
  if (muted_) return;
  auto it = clips_.find(name);
  if (it == clips_.end()) return;
  // Reached only when a cue really starts, so muted or unknown requests use up no player. The
  // index wraps at the end: with a pool of 6, (5 + 1) % 6 gives 0.
  const int player = next_player_;
  players_[static_cast<std::size_t>(player)] = it->first;
  if (device_) device_->play(player, it->second.device_clip);
  next_player_ = (next_player_ + 1) % POOL_SIZE;
}

void AudioManager::set_muted(bool muted) {
  if (muted == muted_) return;
  // Stored before the signal, so a listener that asks muted() gets the new value.
  muted_ = muted;
  mute_changed.emit(muted_);
}

bool AudioManager::toggle_mute() {
  set_muted(!muted_);
  return muted_;
}

const std::vector<std::int16_t>* AudioManager::clip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second.samples;
}

std::string_view AudioManager::player_cue(int player) const {
  // Checked before the cast, since a negative index would become a huge unsigned one.
  if (player < 0 || player >= POOL_SIZE) return {};
  return players_[static_cast<std::size_t>(player)];
}

}  // namespace game
