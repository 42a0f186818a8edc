/*
 * Turns the store's signals into lines of one log. Each signal handler ends in add(), which first
 * logs the cues started since the last line, so sounds and notifications stay in order. The
 * handlers capture this recorder, so it must stay at its address while they are connected.
 */
#include "tests/support/StoreRecorder.hpp"

#include "engine/core/Json.hpp"

namespace testing_support {

StoreRecorder::StoreRecorder(game::GameState& s, const game::AudioManager* audio) : audio_(audio) {
  // Starts from the current position, so cues played before the recorder existed are not logged.
  if (audio_) seen_player_ = audio_->next_player();
  auto note = [this](const char* name) {
    // Keeps only the pointer to the name, which must therefore be a string literal.
    return [this, name](const eng::Json&) { add(name); };
  };
  c_ += s.resources_changed.connect(note("resources_changed"));
  c_ += s.buildings_changed.connect(note("buildings_changed"));
  c_ += s.rooms_changed.connect(note("rooms_changed"));
  c_ += s.quarantine_changed.connect(note("quarantine_changed"));
  c_ += s.code_blue_changed.connect([this](bool on) { add(on ? "code_blue_changed:1" : "code_blue_changed:0"); });
  c_ += s.triage_changed.connect(note("triage_changed"));
  // The number becomes part of the line: a pity of 3 gives "heroes_changed:3".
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

const std::vector<std::string>& StoreRecorder::flush() {
  note_sounds();
  return log_;
}

void StoreRecorder::add(std::string line) {
  note_sounds();
  log_.push_back(std::move(line));
}

void StoreRecorder::clear() {
  // Catches up on cues first, so those started before the clear cannot appear after it.
  flush();
  log_.clear();
}

void StoreRecorder::note_sounds() {
  if (!audio_) return;
  // Walks the ring of players from the last seen one up to the next free one. If the pool held 8,
  // going from 6 to 1 would log players 6, 7 and 0. Equal positions mean no new cue, so fewer than
  // POOL_SIZE cues may start between two calls.
  for (int p = seen_player_; p != audio_->next_player(); p = (p + 1) % game::POOL_SIZE) {
    log_.push_back("sound:" + std::string(audio_->player_cue(p)));
  }
  seen_player_ = audio_->next_player();
}

}  // namespace testing_support
