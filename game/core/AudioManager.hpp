#pragma once
// The game's eight sound cues, synthesised once into 16-bit mono PCM clips and played
// on a rotating pool of players: each cue takes the next player (cutting off whatever
// it played), so up to six cues overlap and a seventh replaces the oldest. A global mute
// silences them all; it starts off on every run.

#include "engine/core/Signal.hpp"
#include "game/core/ToneSynth.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class AudioDevice;
}

namespace game {

inline constexpr int SAMPLE_RATE = 22050;
inline constexpr int POOL_SIZE = 6;

class AudioManager {
 public:
  struct Cue {
    std::string_view name;
    std::span<const ToneSegment> segments;
  };
  // The cue table in its fixed order.
  static std::span<const Cue> cues();

  // Synthesises every cue. `device` (opened with SAMPLE_RATE and POOL_SIZE channels;
  // player i is channel i) plays them; null, or a device that did not open, still keeps
  // the clips and the pool and plays nothing. The device must outlive this service.
  explicit AudioManager(eng::AudioDevice* device);

  // Plays the cue on the next player; nothing while muted or for a name not in the table.
  void play_sfx(std::string_view name);
  void set_muted(bool muted);
  bool toggle_mute();
  bool muted() const { return muted_; }

  // The synthesised clip of a cue, null for an unknown name.
  const std::vector<std::int16_t>* clip(std::string_view name) const;
  int next_player() const { return next_player_; }
  // The cue last started on a player; empty when it has played none.
  std::string_view player_cue(int player) const;

  eng::Signal<bool> mute_changed;

 private:
  struct Clip {
    std::vector<std::int16_t> samples;
    int device_clip = -1;
  };

  eng::AudioDevice* device_;
  std::map<std::string, Clip, std::less<>> clips_;
  std::array<std::string, POOL_SIZE> players_;
  int next_player_ = 0;
  bool muted_ = false;
};

}  // namespace game
