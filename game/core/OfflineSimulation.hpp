#pragma once
// Local stand-ins for the game actions, used when a request fails, so the game stays
// playable without a server. Each one is deliberately simple: no cost, no timer (marches
// excepted), no rule check. It changes the store's records in place, then announces the
// matching store notifications itself and plays its cue; the next server snapshot
// overwrites whatever it did.
//
// Ids made here are a prefix plus the store's server-corrected milliseconds; when a
// record of the same kind already holds that id, the number is counted up until it is
// free, so two actions within one millisecond still get distinct ids.

#include "engine/core/Json.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {
class Random;
}

namespace game {

class AudioManager;
class GameState;

class OfflineSimulation {
 public:
  // Time comes from the store's clock; `audio` may be null (no cues). The store, the
  // generator and the audio service must outlive the simulation.
  OfflineSimulation(GameState& state, eng::Random& random, AudioManager* audio = nullptr);

  // Buildings and rooms.
  void offline_build_building(std::string_view type, std::int64_t x, std::int64_t z);
  void offline_upgrade_building(std::string_view id);
  void offline_collect_building(std::string_view id);
  void offline_place_room(std::string_view type, std::int64_t gx, std::int64_t gy, std::int64_t rot);

  // Quarantine and triage.
  void offline_admit_patient();
  void offline_claim_grant();
  void offline_maintain_quarantine(std::string_view action_type);
  void offline_resolve_triage(std::string_view case_id);

  // Heroes, units and research.
  void offline_upgrade_hero(std::string_view hero_id, std::string_view mode);
  // Returns {"ok": true, "results": [...], "gacha": {"pityCounter", "pityMax"}}; a count
  // the game does not offer (DRAW_COUNTS) draws nothing and answers "ok" false.
  eng::Json offline_pull_gacha(std::int64_t count);
  // Units of a kind the game has (a unit id or tier alias); any other key trains nothing.
  void offline_train_units(std::string_view unit_type, std::int64_t quantity);
  // `units_map`: unit id or alias -> quantity to heal; other keys are skipped.
  void offline_heal_wounded(const eng::Json& units_map);
  void offline_start_research(std::string_view research_id);

  // World map, mail and quests.
  void offline_dispatch_march(const eng::Json& payload);
  void offline_claim_mail(std::string_view mail_id);
  void offline_claim_quest(std::string_view quest_id);
  // Files a chat message that could not be sent, as the player's own, in its channel.
  void offline_file_chat_message(std::string_view channel, std::string_view text);

  // A draw reaching this many since the last top-rarity hero gives the guaranteed hero.
  static constexpr std::int64_t GACHA_PITY_MAX = 50;
  static constexpr std::int64_t MARCH_LEG_MS = 30000;
  // The draws the recruitment screen offers.
  static constexpr std::array<std::int64_t, 2> DRAW_COUNTS{1, 10};

  // prefix + now_ms, counted up past any id already used in `records` (a list).
  std::string local_id(std::string_view prefix, const eng::Json& records) const;
  GameState& state() const { return state_; }

 private:
  void play(std::string_view cue);
  void toast(std::string_view key, std::string_view kind);
  // The catalog's unit id for a unit id or tier alias; empty for anything else.
  static std::string unit_key(std::string_view key);
  static bool offered_draw(std::int64_t count);

  GameState& state_;
  eng::Random& random_;
  AudioManager* audio_;
};

}  // namespace game
