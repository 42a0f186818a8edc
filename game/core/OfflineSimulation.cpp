/*
 * Carries out the player's actions locally by changing the store's records in place and then
 * announcing the change. A typical action finds its record by id, returns without effect when
 * there is none, raises its numbers with sums that saturate, emits the signal of the touched
 * collection and may add a sound or a toast. New records get an id built from a prefix and the
 * store's time. Rewards are added to the resources silently, so the action that pays them must
 * emit resources_changed itself. Hero draws take their picks from the random source passed in.
 */
#include "game/core/OfflineSimulation.hpp"

#include "engine/core/Random.hpp"
#include "engine/i18n/Translations.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/DataRegistry.hpp"
#include "game/core/GameState.hpp"
#include "game/core/Saturating.hpp"
#include "game/core/StateNormalize.hpp"
#include "game/data/CatalogData.hpp"

#include <algorithm>

namespace game {
namespace {

using eng::Json;
namespace js = eng::js;

// The first object of a list whose "id", as text, equals `id`.
eng::JsonObject* first_with_id(Json& list, std::string_view id) {
  if (auto* items = list.if_array()) {
    for (auto& item : *items) {
      // The pointer leads into the list itself, so it must not be used after the list has grown or
      // been replaced.
      if (auto* o = item.if_object(); o && js::get_text(item, "id") == id) return o;
    }
  }
  return nullptr;
}

// A value that is not a list holds no ids, so local_id can be given a null in place of missing
// records.
bool has_id(const Json& list, std::string_view id) {
  if (const auto* items = list.if_array()) {
    for (const auto& item : *items) {
      if (item.is_object() && js::get_text(item, "id") == id) return true;
    }
  }
  return false;
}

void add_resource(Json& resources, std::string_view key, double amount) {
  // A resource the player lacks starts at 0. No signal is sent here, so that a reward map with
  // several entries needs only one announcement by the caller.
  auto& r = js::ensure_object(resources);
  r[key] = saturating_add(js::get_real(resources, key, 0.0), amount);
}

// Adds every entry of a reward map (resource key -> amount) to the resources.
void add_rewards(Json& resources, const Json& record) {
  if (const auto* rewards = js::find_object(record, "rewards")) {
    for (const auto& [key, amount] : *rewards) add_resource(resources, key, js::to_real(amount));
  }
}

std::int64_t plus(std::int64_t a, std::int64_t b) { return saturating_add(a, b); }

}  // namespace

OfflineSimulation::OfflineSimulation(GameState& state, eng::Random& random, AudioManager* audio)
    : state_(state), random_(random), audio_(audio) {}

void OfflineSimulation::play(std::string_view cue) {
  if (audio_) audio_->play_sfx(cue);
}

void OfflineSimulation::toast(std::string_view key, std::string_view kind) {
  const eng::Translations* tr = state_.translations();
  // Without translations the key itself is shown as the text.
  state_.request_toast(tr ? tr->translate(key) : std::string(key), kind);
}

// Turns a unit's id or one of its aliases into the catalogue id, so counts from differently named
// requests land under one key. An empty result means an unknown unit, and callers must check for
// it before writing.
std::string OfflineSimulation::unit_key(std::string_view key) {
  for (const Json& unit : CatalogData::UNITS()) {
    const std::string id = js::get_text(unit, "id");
    if (id == key) return id;
    if (const auto* aliases = js::find_array(unit, "aliases")) {
      for (const Json& alias : *aliases) {
        if (js::to_text(alias) == key) return id;
      }
    }
  }
  return {};
}

bool OfflineSimulation::offered_draw(std::int64_t count) {
  return std::find(DRAW_COUNTS.begin(), DRAW_COUNTS.end(), count) != DRAW_COUNTS.end();
}

// Two records made in the same millisecond would share an id, so the number is raised until it is
// free: with 1000 and 1001 taken, the result ends in 1002. The id is unique only within the
// records passed in.
std::string OfflineSimulation::local_id(std::string_view prefix, const Json& records) const {
  std::int64_t n = state_.now_ms();
  std::string id = std::string(prefix) + std::to_string(n);
  while (has_id(records, id)) {
    n = plus(n, 1);
    id = std::string(prefix) + std::to_string(n);
  }
  return id;
}

// ---- buildings and rooms ----------------------------------------------------------------

void OfflineSimulation::offline_build_building(std::string_view type, std::int64_t x, std::int64_t z) {
  eng::JsonObject b;
  b["id"] = local_id("b_local_", state_.buildings);
  b["type"] = type;
  b["level"] = 1;
  b["x"] = x;
  // This record does not go through normalize::building, so both sets of position keys are written
  // by hand. The grid's z goes under "y" as well as "gridZ".
  b["y"] = z;
  b["gridX"] = x;
  b["gridZ"] = z;
  b["status"] = "idle";
  b["timer_end"] = 0;
  // An empty resource and an amount of 0 make offline_collect_building return without effect for a
  // new building.
  b["ready_resource"] = "";
  b["ready_amount"] = 0.0;
  js::ensure_array(state_.buildings).emplace_back(std::move(b));
  state_.buildings_changed.emit(state_.buildings);
  play("build");
  toast("TOAST_BUILD_STARTED", "info");
}

void OfflineSimulation::offline_upgrade_building(std::string_view id) {
  // Nothing is charged and no timer starts: the level rises at once. A building without a level
  // counts as 1 and becomes 2.
  auto* b = first_with_id(state_.buildings, id);
  if (!b) return;
  (*b)["level"] = plus(js::get_int(*b, "level", 1), 1);
  state_.buildings_changed.emit(state_.buildings);
  play("build");
  toast("TOAST_OFFLINE_SAVED", "info");
}

void OfflineSimulation::offline_collect_building(std::string_view id) {
  auto* b = first_with_id(state_.buildings, id);
  if (!b) return;
  const std::string resource = js::get_text(*b, "ready_resource");
  const double amount = js::get_real(*b, "ready_amount", 0.0);
  // Written as a negation so that NaN is refused along with zero and negative amounts. Since the
  // amount is set to 0 after paying, a second collection stops here.
  if (resource.empty() || !(amount > 0.0)) return;
  add_resource(state_.resources, resource, amount);
  (*b)["ready_amount"] = 0.0;
  state_.resources_changed.emit(state_.resources);
  state_.buildings_changed.emit(state_.buildings);
  toast("TOAST_COLLECTED", "success");
  play("collect");
}

void OfflineSimulation::offline_place_room(std::string_view type, std::int64_t gx, std::int64_t gy,
                                           std::int64_t rot) {
  // The server's form; the store's room normalisation adds the local keys and the footprint.
  Json r = eng::JsonObject{{"id", local_id("r_local_", state_.rooms)},
                           {"type", type},
                           {"level", 1},
                           {"gridX", gx},
                           {"gridZ", gy},
                           {"rotation", rot}};
  normalize::room(r, state_);
  js::ensure_array(state_.rooms).emplace_back(std::move(r));
  state_.rooms_changed.emit(state_.rooms);
  play("build");
}

// ---- quarantine and triage --------------------------------------------------------------

void OfflineSimulation::offline_admit_patient() {
  auto& q = js::ensure_object(state_.quarantine);
  // Creates the key when it is missing, and ensure_array then makes it a list. The reference
  // points into q, so no key may be added to q while it is in use.
  Json& patients = q["patients"];
  const auto n = static_cast<std::int64_t>(js::ensure_array(patients).size());
  // The risk cycles through 1 to 4 with the number of patients present: with 6 of them the new one
  // gets 1 + 6 % 4 = 3 and the name "Hasta #126".
  const std::int64_t risk = 1 + n % 4;
  eng::JsonObject p;
  p["id"] = local_id("qp_local_", patients);
  p["name"] = "Hasta #" + std::to_string(120 + n);
  p["condition"] = "Gözlem Vakası";
  p["reportedRisk"] = risk;
  p["risk_tier"] = risk;
  p["classified"] = false;
  p["status"] = "pending";
  patients.get_array().emplace_back(std::move(p));
  state_.quarantine_changed.emit(state_.quarantine);
}

void OfflineSimulation::offline_claim_grant() {
  if (!js::get_flag(state_.quarantine, "grant_ready", false)) return;
  auto& q = js::ensure_object(state_.quarantine);
  // A grant without an amount pays 9500. Clearing the flag afterwards makes a second claim stop at
  // the first line, and both spellings are cleared to stay in step.
  add_resource(state_.resources, "budget", js::get_real(state_.quarantine, "grant_amount", 9500.0));
  q["grant_ready"] = false;
  q["grantReady"] = false;
  state_.resources_changed.emit(state_.resources);
  state_.quarantine_changed.emit(state_.quarantine);
  play("collect");
}

void OfflineSimulation::offline_maintain_quarantine(std::string_view action_type) {
  auto& q = js::ensure_object(state_.quarantine);
  if (action_type == "sanitize") {
    // Capped at 100: hygiene of 90 goes to 100, not 105, and a missing value counts as 80. Any
    // action other than "sanitize" raises the energy by the same rule.
    q["hygiene"] = std::min<std::int64_t>(100, plus(js::get_int(state_.quarantine, "hygiene", 80), 15));
  } else {
    const std::int64_t energy = std::min<std::int64_t>(100, plus(js::get_int(state_.quarantine, "energy", 80), 15));
    q["energy"] = energy;
    q["energyLevel"] = energy;
  }
  state_.quarantine_changed.emit(state_.quarantine);
}

void OfflineSimulation::offline_resolve_triage(std::string_view case_id) {
  auto* c = first_with_id(state_.triage_cases, case_id);
  // A case that is already decided pays nothing a second time.
  if (!c || js::get_flag(*c, "resolved", false)) return;
  (*c)["status"] = "resolved";
  (*c)["resolved"] = true;
  // The payment is fixed, whatever the case was. The case stays in the list, marked as resolved.
  add_resource(state_.resources, "budget", 3200.0);
  state_.resources_changed.emit(state_.resources);
  state_.triage_changed.emit(state_.triage_cases);
  play("victory");
}

// ---- heroes, units and research ---------------------------------------------------------

void OfflineSimulation::offline_upgrade_hero(std::string_view hero_id, std::string_view mode) {
  auto* h = first_with_id(state_.heroes, hero_id);
  if (!h) return;
  // Stars stop at 5, gear is written under both spellings, and any other mode raises the level.
  // Whichever branch ran, the power then grows by 350.
  if (mode == "star") {
    (*h)["stars"] = std::min<std::int64_t>(5, plus(js::get_int(*h, "stars", 1), 1));
  } else if (mode == "gear") {
    const std::int64_t gear = plus(js::get_int(*h, "gearLevel", 1), 1);
    (*h)["gearLevel"] = gear;
    (*h)["gear_level"] = gear;
  } else {
    (*h)["level"] = plus(js::get_int(*h, "level", 1), 1);
  }
  (*h)["power"] = plus(js::get_int(*h, "power", 3000), 350);
  state_.heroes_changed.emit(state_.heroes, state_.gacha_pity);
  play("collect");
}

eng::Json OfflineSimulation::offline_pull_gacha(std::int64_t count) {
  const DataRegistry* registry = state_.registry();
  const eng::JsonArray& pool = registry ? registry->get_all_heroes() : CatalogData::HEROES();
  eng::JsonArray results;
  // A count that is not on offer is refused before anything changes: the pity counter is returned
  // as it stands and no signal is sent.
  if (!offered_draw(count)) {
    return eng::JsonObject{{"ok", false},
                           {"results", std::move(results)},
                           {"gacha", eng::JsonObject{{"pityCounter", state_.gacha_pity}, {"pityMax", GACHA_PITY_MAX}}}};
  }
  // With an empty pool no draw takes place, so the counter stays put and the answer is ok with no
  // results.
  for (std::int64_t i = 0; i < count && !pool.empty(); ++i) {
    state_.gacha_pity = plus(state_.gacha_pity, 1);
    // Drawn even when pity is about to replace the pick, so every draw uses up one random number.
    // The upper bound is the last index, hence the minus 1.
    const auto pick_index = random_.range_int(0, static_cast<std::int64_t>(pool.size()) - 1);
    const Json* pick = &pool[static_cast<std::size_t>(pick_index)];
    // Each draw counts before this test, so a counter at GACHA_PITY_MAX - 1 makes the next draw
    // the guaranteed one. Either that or a lucky SSR starts the count again from 0.
    if (state_.gacha_pity >= GACHA_PITY_MAX) {
      // The guarantee rests on the pool's order: whichever hero stands first is given, so
      // reordering the pool changes the reward.
      pick = &pool.front();  // the guaranteed hero
      state_.gacha_pity = 0;
    } else if (js::get_text(*pick, "rarity") == "SSR") {
      state_.gacha_pity = 0;
    }
    results.push_back(eng::JsonObject{{"heroId", js::get_text(*pick, "id")},
                                      {"name", js::get_text(*pick, "name")},
                                      {"rarity", js::get_text(*pick, "rarity")},
                                      {"isNew", false},
                                      {"shardsGained", 10}});
  }
  // Sent for the new pity counter; the hero list itself is not altered by a draw.
  state_.heroes_changed.emit(state_.heroes, state_.gacha_pity);
  return eng::JsonObject{{"ok", true},
                         {"results", std::move(results)},
                         {"gacha", eng::JsonObject{{"pityCounter", state_.gacha_pity}, {"pityMax", GACHA_PITY_MAX}}}};
}

void OfflineSimulation::offline_train_units(std::string_view unit_type, std::int64_t quantity) {
  // Nothing to train: callers pass one or more units of a kind the game has.
  const std::string key = unit_key(unit_type);
  if (quantity <= 0 || key.empty()) return;
  // The units are added at once, without passing through the training queue.
  js::ensure_object(state_.units)[key] = plus(js::get_int(state_.units, key, 0), quantity);
  state_.units_changed.emit(state_.units, state_.wounded);
  play("build");
}

void OfflineSimulation::offline_heal_wounded(const eng::Json& units_map) {
  if (const auto* requested = units_map.if_object()) {
    for (const auto& [requested_key, quantity] : *requested) {
      const std::string key = unit_key(requested_key);
      if (key.empty()) continue;
      const std::int64_t hurt = js::get_int(state_.wounded, key, 0);
      // No more than the wounded can be healed, and a negative request heals none: 20 asked with 8
      // hurt gives 8. If two requested keys name the same unit, the second sees the count already
      // lowered by the first, so nobody is healed twice.
      const std::int64_t healed = std::max<std::int64_t>(0, std::min(js::to_int(quantity), hurt));
      if (healed == 0) continue;
      js::ensure_object(state_.wounded)[key] = hurt - healed;
      js::ensure_object(state_.units)[key] = plus(js::get_int(state_.units, key, 0), healed);
    }
  }
  state_.units_changed.emit(state_.units, state_.wounded);
  play("collect");
}

void OfflineSimulation::offline_start_research(std::string_view research_id) {
  if (Json* items = js::ensure_object(state_.research).if_contains("items")) {
    if (auto* entry = first_with_id(*items, research_id)) {
      // The level stops at the entry's maximum, or at 5 when it names none: level 4 becomes 5 and
      // then stays there.
      const std::int64_t max_level = js::get_int(*entry, "maxLevel", 5);
      (*entry)["level"] = std::min(max_level, plus(js::get_int(*entry, "level", 0), 1));
    }
  }
  // Readers of "levels" would otherwise see the old level, because that map is derived from the
  // items just changed.
  state_.rebuild_research_levels();
  state_.research_changed.emit(state_.research);
  play("collect");
}

// ---- world map, mail and quests ---------------------------------------------------------

void OfflineSimulation::offline_dispatch_march(const eng::Json& payload) {
  const std::int64_t t = state_.now_ms();
  const std::string target = js::get_text(payload, "targetId");
  // A target that is not on the map keeps this position, and its id serves as its name.
  double to_x = 20.0;
  double to_y = 20.0;
  std::string target_name = target;
  if (const auto* node = first_with_id(state_.world_nodes, target)) {
    to_x = js::get_real(*node, "x", 20.0);
    to_y = js::get_real(*node, "y", 20.0);
    target_name = js::get_text(*node, "name", target);
  }
  const auto* units = js::find_object(payload, "units");
  const auto* hero_ids = js::find_array(payload, "heroIds");
  eng::JsonObject m;
  m["id"] = local_id("m_local_", state_.marches);
  m["playerId"] = js::get_text(state_.player, "id", "local");
  m["type"] = js::get_text(payload, "type", "pve");
  m["targetId"] = target;
  m["target_node_id"] = target;
  m["targetName"] = target_name;
  m["from_x"] = js::get_real(state_.player, "mapX", 12.0);
  m["from_y"] = js::get_real(state_.player, "mapY", 16.0);
  m["to_x"] = to_x;
  m["to_y"] = to_y;
  m["faction"] = "own";
  m["status"] = "marching";
  m["depart_at"] = t;
  // Both times count from the same t: arrival after one leg, return after two, so the way back
  // takes as long as the way out.
  m["arrive_at"] = plus(t, MARCH_LEG_MS);
  m["return_at"] = plus(t, 2 * MARCH_LEG_MS);
  m["units"] = units ? *units : eng::JsonObject{};
  m["hero_ids"] = hero_ids ? *hero_ids : eng::JsonArray{};
  js::ensure_array(state_.marches).emplace_back(std::move(m));
  state_.marches_updated.emit(state_.marches);
}

void OfflineSimulation::offline_claim_mail(std::string_view mail_id) {
  if (auto* list = state_.mail.if_array()) {
    for (auto& m : *list) {
      auto* o = m.if_object();
      // Skipping claimed mail keeps its rewards from being paid twice. The loop runs on after a
      // match, so every unclaimed record with this id is claimed.
      if (!o || js::get_text(m, "id") != mail_id || js::get_flag(m, "claimed", false)) continue;
      (*o)["read"] = true;
      (*o)["claimed"] = true;
      add_rewards(state_.resources, m);
    }
  }
  // From now on the unread count is counted from the records.
  state_.unread_mail_count = 0;
  // Sent even when no mail matched, because the unread count has been reset in any case.
  state_.resources_changed.emit(state_.resources);
  state_.mail_updated.emit(state_.mail);
  play("collect");
}

void OfflineSimulation::offline_claim_quest(std::string_view quest_id) {
  if (auto* list = state_.quests.if_array()) {
    for (auto& q : *list) {
      auto* o = q.if_object();
      // Only a claimable quest pays. Its status changes before the rewards are added, so a
      // repeated claim finds nothing to do and sends no signal.
      if (!o || js::get_text(q, "id") != quest_id || js::get_text(q, "status") != "claimable") continue;
      (*o)["status"] = "claimed";
      add_rewards(state_.resources, q);
      state_.resources_changed.emit(state_.resources);
      state_.quests_updated.emit(state_.quests);
      play("collect");
      return;
    }
  }
}

void OfflineSimulation::offline_file_chat_message(std::string_view channel, std::string_view text) {
  // Stands in for the history when the channel has none yet; local_id then finds no id taken.
  const Json none;
  const Json* history = js::find(state_.chat_messages, channel);
  const std::int64_t t = state_.now_ms();
  eng::JsonObject m;
  m["id"] = local_id("local_", history ? *history : none);
  m["channel"] = channel;
  m["senderId"] = js::get_text(state_.player, "id", "local");
  m["senderName"] = js::get_text(state_.player, "display_name", "Dr. Commander");
  m["allianceTag"] = js::get_text(state_.player, "alliance_tag", "TR112");
  m["text"] = text;
  m["createdAt"] = t;
  // The store does the rest: it drops messages for unknown channels, trims the oldest one and
  // announces the new one.
  state_.append_chat_message(std::move(m));
}

}  // namespace game
