#pragma once
// Records the store's notifications, toasts and the cues the audio service started, as
// one ordered log of short lines ("resources_changed", "toast:<text>:<kind>",
// "sound:<cue>", ...). Cues have no notification of their own: each one is noted at the
// next store notification (or at flush()), which is enough to check their place between
// notifications.

#include "engine/core/Json.hpp"
#include "engine/core/Signal.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameState.hpp"

#include <string>
#include <vector>

namespace test_support {

class StoreRecorder {
 public:
  explicit StoreRecorder(game::GameState& s, const game::AudioManager* audio = nullptr) : audio_(audio) {
    if (audio_) seen_player_ = audio_->next_player();
    auto note = [this](const char* name) {
      return [this, name](const eng::Json&) { add(name); };
    };
    c_ += s.resources_changed.connect(note("resources_changed"));
    c_ += s.buildings_changed.connect(note("buildings_changed"));
    c_ += s.rooms_changed.connect(note("rooms_changed"));
    c_ += s.quarantine_changed.connect(note("quarantine_changed"));
    c_ += s.code_blue_changed.connect([this](bool on) { add(on ? "code_blue_changed:1" : "code_blue_changed:0"); });
    c_ += s.triage_changed.connect(note("triage_changed"));
    c_ += s.heroes_changed.connect([this](const eng::Json&, std::int64_t pity) {
      add("heroes_changed:" + std::to_string(pity));
    });
    c_ += s.units_changed.connect([this](const eng::Json&, const eng::Json&) { add("units_changed"); });
    c_ += s.research_changed.connect(note("research_changed"));
    c_ += s.alliance_updated.connect(note("alliance_updated"));
    c_ += s.marches_updated.connect(note("marches_updated"));
    c_ += s.quests_updated.connect(note("quests_updated"));
    c_ += s.state_updated.connect([this] { add("state_updated"); });
    c_ += s.world_map_updated.connect(note("world_map_updated"));
    c_ += s.chat_message_received.connect([this](const eng::Json& m) {
      add("chat_message_received:" + eng::js::get_text(m, "id"));
    });
    c_ += s.mail_updated.connect(note("mail_updated"));
    c_ += s.leaderboard_updated.connect(note("leaderboard_updated"));
    c_ += s.toast_requested.connect([this](const std::string& t, const std::string& k) {
      add("toast:" + t + ":" + k);
    });
  }

  // Notes cues started since the last line; returns the log so far.
  const std::vector<std::string>& flush() {
    note_sounds();
    return log_;
  }
  // Lines added by callers (callbacks, markers) keep their place among the others.
  void add(std::string line) {
    note_sounds();
    log_.push_back(std::move(line));
  }
  void clear() {
    flush();
    log_.clear();
  }

 private:
  void note_sounds() {
    if (!audio_) return;
    for (int p = seen_player_; p != audio_->next_player(); p = (p + 1) % game::POOL_SIZE) {
      log_.push_back("sound:" + std::string(audio_->player_cue(p)));
    }
    seen_player_ = audio_->next_player();
  }

  const game::AudioManager* audio_;
  int seen_player_ = 0;
  std::vector<std::string> log_;
  eng::Connections c_;
};

}  // namespace test_support
