#pragma once
// Records the store's notifications, toasts and the cues the audio service started, as
// one ordered log of short lines ("resources_changed", "toast:<text>:<kind>",
// "sound:<cue>", ...). Cues have no notification of their own: each one is noted at the
// next store notification (or at flush()), which is enough to check their place between
// notifications.

#include "engine/core/Signal.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameState.hpp"

#include <string>
#include <vector>

namespace testing_support {

class StoreRecorder {
 public:
  explicit StoreRecorder(game::GameState& s, const game::AudioManager* audio = nullptr);

  // Notes cues started since the last line; returns the log so far.
  const std::vector<std::string>& flush();
  // Lines added by callers (callbacks, markers) keep their place among the others.
  void add(std::string line);
  void clear();

 private:
  void note_sounds();

  const game::AudioManager* audio_;
  int seen_player_ = 0;
  std::vector<std::string> log_;
  eng::Connections c_;
};

}  // namespace testing_support
