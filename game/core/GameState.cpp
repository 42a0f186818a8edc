/*
 * Takes in server documents, keeps them as the collections that screens draw from and announces
 * what changed. A typical writer checks a section's kind, moves it out of the document it owns,
 * runs it through the normalize functions and emits the matching signal. apply_snapshot passes
 * quarantine, units and marches to helpers, so units and marches get the same treatment when they
 * arrive in another document. The player has to be in place before marches are normalised, because
 * that step is given the player's id. The constructor loads the demonstration data, so the
 * collections are filled before any server answer.
 */
#include "game/core/GameState.hpp"

#include "engine/core/Clock.hpp"
#include "game/core/DemoState.hpp"
#include "game/core/Saturating.hpp"
#include "game/core/StateNormalize.hpp"

#include <cmath>

namespace game {
namespace {

using eng::Json;
namespace js = eng::js;

// 10^10 read as seconds lies in the year 2286 and read as milliseconds in April 1970, so
// present-day timestamps of either unit fall clearly on their own side.
constexpr std::int64_t MILLISECONDS_FROM = 10'000'000'000;

// Takes a key's value out of a snapshot we own (no copy).
Json take(eng::JsonObject& from, std::string_view key) {
  // A missing key gives null. A key that is found stays in the object with a moved-from value, so
  // each section should be taken only once.
  auto it = from.find(key);
  if (it == from.end()) return nullptr;
  return std::move(it->value());
}

// False for a missing key as well as for a value of another kind, JSON null included. Callers skip
// the section in both cases and the stored collection stays as it was.
bool has_kind(const eng::JsonObject& from, std::string_view key, boost::json::kind kind) {
  const Json* v = from.if_contains(key);
  return v && v->kind() == kind;
}

bool has_list(const eng::JsonObject& from, std::string_view key) {
  return has_kind(from, key, boost::json::kind::array);
}

bool has_object(const eng::JsonObject& from, std::string_view key) {
  return has_kind(from, key, boost::json::kind::object);
}

}  // namespace

// The collections are declared before storage_, so each has copied the storage pointer by the time
// storage_ moves it away. Declaring storage_ earlier would leave them with a moved-from pointer.
GameState::GameState(const eng::Clock& clock, const DataRegistry* registry, const eng::Translations* translations,
                     eng::JsonStorage storage)
    : player(eng::JsonObject(storage)),
      resources(eng::JsonObject(storage)),
      buildings(eng::JsonArray(storage)),
      rooms(eng::JsonArray(storage)),
      timers(eng::JsonArray(storage)),
      quarantine(eng::JsonObject(storage)),
      triage_cases(eng::JsonArray(storage)),
      heroes(eng::JsonArray(storage)),
      gacha_info(eng::JsonObject(storage)),
      units(eng::JsonObject(storage)),
      wounded(eng::JsonObject(storage)),
      training_queue(eng::JsonArray(storage)),
      healing_queue(eng::JsonArray(storage)),
      research(eng::JsonObject(storage)),
      world_nodes(eng::JsonArray(storage)),
      red_zone(eng::JsonObject({{"minX", 14}, {"maxX", 26}, {"minY", 14}, {"maxY", 26}}, storage)),
      marches(eng::JsonArray(storage)),
      rallies(eng::JsonArray(storage)),
      alliance(eng::JsonObject(storage)),
      alliance_members(eng::JsonArray(storage)),
      alliance_list(eng::JsonArray(storage)),
      chat_messages(eng::JsonObject({{"global", eng::JsonArray{}}, {"alliance", eng::JsonArray{}}}, storage)),
      mail(eng::JsonArray(storage)),
      quests(eng::JsonArray(storage)),
      bag(eng::JsonArray(storage)),
      shop_items(eng::JsonArray(storage)),
      vip_info(eng::JsonObject(storage)),
      leaderboards(eng::JsonObject({{"players", eng::JsonArray{}}, {"alliances", eng::JsonArray{}}}, storage)),
      clock_(clock),
      storage_(std::move(storage)),
      registry_(registry),
      translations_(translations) {
  // Runs last because it uses the clock, the registry and the translations. Nobody can have
  // subscribed yet, so the signals it emits reach no one.
  load_offline_demo_state();
}

// ---- time -------------------------------------------------------------------------------

std::int64_t GameState::now_unix() const {
  const double t = std::floor(clock_.now());
  // Converting a double beyond the 64-bit range is undefined, and the limits sit just inside 2^63,
  // about 9.22e18. The negated test also sends NaN to 0, since every comparison with NaN is false.
  if (!(t > -9.2e18 && t < 9.2e18)) return 0;
  return static_cast<std::int64_t>(t);
}

std::int64_t GameState::now_ms() const {
  return saturating_add(clock_.now_ms(), server_time_offset_ms);
}

std::int64_t GameState::remaining_seconds(std::int64_t timestamp) const {
  if (timestamp <= 0) return 0;
  std::int64_t left = 0;
  if (timestamp > MILLISECONDS_FROM) {
    // The division drops the fraction: 1,999 ms left count as 1 second and 999 ms as 0, so a timer
    // reads 0 during its last second.
    left = saturating_sub(timestamp, now_ms()) / 1000;
  } else {
    // Seconds are compared with the local clock: the server offset is not applied here.
    left = saturating_sub(timestamp, now_unix());
  }
  return left > 0 ? left : 0;
}

std::int64_t GameState::remaining_seconds(const eng::Json& timestamp) const {
  // The fallback of 0 makes a value that cannot be read as a number count as a timer with no time
  // left.
  return remaining_seconds(js::to_int(timestamp, 0));
}

// ---- queries ----------------------------------------------------------------------------

double GameState::get_resource(std::string_view key) const {
  return js::get_real(resources, key, 0.0);
}

// Returns a count rather than a yes or no: the alliance's help requests plus the timers for which
// no help was asked. Two requests and three timers, one of them flagged, give 4. A timer without
// the flag counts as not asked.
std::int64_t GameState::has_pending_help() const {
  std::int64_t count = 0;
  if (const auto* requests = js::find_array(alliance, "help_requests")) {
    count += static_cast<std::int64_t>(requests->size());
  }
  if (const auto* list = timers.if_array()) {
    for (const auto& t : *list) {
      if (!js::get_flag(t, "helpRequested", false)) ++count;
    }
  }
  return count;
}

std::int64_t GameState::get_unread_mail_count() const {
  // A positive stored count wins over the records, whatever their "read" flags say. Only at 0 or
  // below are the records counted, so code that marks mail as read must also reset the stored
  // count to make it show.
  if (unread_mail_count > 0) return unread_mail_count;
  std::int64_t count = 0;
  if (const auto* list = mail.if_array()) {
    for (const auto& m : *list) {
      if (m.is_object() && !js::get_flag(m, "read", false)) ++count;
    }
  }
  return count;
}

std::int64_t GameState::get_claimable_quests_count() const {
  std::int64_t count = 0;
  if (const auto* list = quests.if_array()) {
    for (const auto& q : *list) {
      if (js::get_text(q, "status") == "claimable") ++count;
    }
  }
  return count;
}

// ---- snapshot ---------------------------------------------------------------------------

void GameState::apply_snapshot(eng::Json snapshot) {
  if (auto* snap = snapshot.if_object()) {
    if (const Json* t = snap->if_contains("serverTime"); t && t->is_number()) {
      // Server time 1,000,500 against a local 1,000,000 stores an offset of 500. It is set before
      // the other sections so that whatever calls now_ms() while they are applied gets the new
      // time.
      server_time_offset_ms = saturating_sub(js::to_int(*t), clock_.now_ms());
    }
    if (has_object(*snap, "player")) {
      player = take(*snap, "player");
      normalize::player(player);
    }
    if (has_object(*snap, "resources")) {
      resources = take(*snap, "resources");
      resources_changed.emit(resources);
    }
    if (has_list(*snap, "buildings")) {
      buildings = normalize::objects_of(take(*snap, "buildings"));
      // Normalised in place before the signal goes out, so that subscribers find the derived keys
      // already there. The other lists that are normalised here follow the same order.
      for (auto& b : buildings.get_array()) normalize::building(b, *this);
      buildings_changed.emit(buildings);
    }
    if (has_list(*snap, "rooms")) {
      rooms = normalize::objects_of(take(*snap, "rooms"));
      for (auto& r : rooms.get_array()) normalize::room(r, *this);
      rooms_changed.emit(rooms);
    }
    if (has_list(*snap, "timers")) {
      // Timers have no signal of their own, and neither has the bag below. Their changes are
      // announced by state_updated at the end.
      timers = normalize::objects_of(take(*snap, "timers"));
    }
    if (has_object(*snap, "quarantine")) {
      apply_quarantine(take(*snap, "quarantine"));
    }
    // Either spelling is accepted, and the camelCase one wins when both hold lists.
    const char* triage_key = has_list(*snap, "triageCases")    ? "triageCases"
                             : has_list(*snap, "triage_cases") ? "triage_cases"
                                                               : nullptr;
    if (triage_key) {
      triage_cases = normalize::objects_of(take(*snap, triage_key));
      for (auto& c : triage_cases.get_array()) normalize::triage_case(c);
      triage_changed.emit(triage_cases);
    }
    if (has_object(*snap, "gacha")) {
      gacha_info = take(*snap, "gacha");
      if (const Json* pity = gacha_info.get_object().if_contains("pityCounter")) {
        // Read before the heroes section because heroes_changed carries this counter. An
        // unreadable value keeps the old one.
        gacha_pity = js::to_int(*pity, gacha_pity);
      }
    }
    if (has_list(*snap, "heroes")) {
      heroes = normalize::objects_of(take(*snap, "heroes"));
      for (auto& h : heroes.get_array()) normalize::hero(h, registry_);
      heroes_changed.emit(heroes, gacha_pity);
    }
    if (has_object(*snap, "units")) {
      apply_units_payload(take(*snap, "units"));
    }
    if (has_object(*snap, "research")) {
      research = take(*snap, "research");
      // Must come before the signal: it replaces any "levels" in the sent object with those worked
      // out from its items.
      rebuild_research_levels();
      research_changed.emit(research);
    }
    if (has_object(*snap, "alliance")) {
      alliance = take(*snap, "alliance");
      auto& p = js::ensure_object(player);
      const Json* tag = alliance.get_object().if_contains("tag");
      // Fills the tag in only when the player has none. Since the player section was applied
      // further up, a tag that came with it is kept.
      if (tag && !p.contains("alliance_tag")) p["alliance_tag"] = js::to_text(*tag);
      alliance_updated.emit(alliance);
    }
    if (has_list(*snap, "marches")) apply_marches(take(*snap, "marches"));
    if (has_list(*snap, "quests")) {
      quests = normalize::objects_of(take(*snap, "quests"));
      quests_updated.emit(quests);
    }
    if (has_list(*snap, "bag")) {
      bag = normalize::objects_of(take(*snap, "bag"));
    }
    if (const Json* n = snap->if_contains("unreadMailCount"); n && n->is_number()) {
      unread_mail_count = js::to_int(*n);
    }
  }
  // Sent last, so a handler that redraws everything sees all the sections of this snapshot in
  // place.
  state_updated.emit();
}

void GameState::apply_quarantine(eng::Json sent) {
  if (!sent.is_object()) return;
  const bool before = code_blue_active;
  normalize::quarantine(sent);
  // at() and as_bool() throw on a missing key or another kind, so this line relies on
  // normalize::quarantine leaving a bool under this key.
  code_blue_active = sent.get_object().at("code_blue_active").as_bool();
  quarantine = std::move(sent);
  quarantine_changed.emit(quarantine);
  // Sent only when the flag flips, and after quarantine has been replaced, so handlers of either
  // signal see the flag and the record agree.
  if (code_blue_active != before) code_blue_changed.emit(code_blue_active);
}

void GameState::apply_marches(eng::Json list) {
  marches = normalize::objects_of(std::move(list));
  const std::string player_id = js::get_text(player, "id");
  for (auto& m : marches.get_array()) normalize::march(m, player_id);
  marches_updated.emit(marches);
}

// ---- units ------------------------------------------------------------------------------

void GameState::apply_units_payload(eng::Json payload) {
  auto* p = payload.if_object();
  if (!p) return;
  // Points into payload, as does the wounded map below. Keep payload's keys unchanged until the
  // last use of both; the queues are taken only after that.
  const Json* capacity = p->if_contains("hospitalCapacity");
  if (const Json* counts = p->if_contains("counts"); counts && counts->is_object()) {
    auto count = [&](std::string_view key, std::string_view alias) {
      const Json* v = js::first_present(*counts, {key, alias});
      return v ? js::to_int(*v, 0) : 0;
    };
    // Replaces the units as a whole: keys outside these five are dropped and missing counts become
    // 0. Counts of {"t1_paramedic": 40} without a capacity give 40 paramedics, 0 of the others and
    // 600 beds.
    eng::JsonObject next;
    next["paramedic"] = count("paramedic", "t1_paramedic");
    next["ambulance"] = count("ambulance", "t2_ambulance");
    next["air_ambulance"] = count("air_ambulance", "t3_air_ambulance");
    next["cbrn_unit"] = count("cbrn_unit", "t4_cbrn");
    next["hospital_capacity"] = capacity ? js::to_int(*capacity, 600) : 600;
    units = std::move(next);
  } else {
    // Without "counts" the payload is taken to be in the stored form already. It is copied, not
    // moved, because its other keys are still read below.
    units = *p;
  }
  if (const Json* hurt = p->if_contains("wounded"); hurt && hurt->is_object()) {
    // The beds come from this payload's capacity if it has one, then from the units just stored,
    // then from the default of 600.
    std::int64_t beds = 600;
    if (capacity) {
      beds = js::to_int(*capacity, 600);
    } else if (const Json* stored = units.get_object().if_contains("hospital_capacity")) {
      beds = js::to_int(*stored, 600);
    }
    eng::JsonObject next;
    for (std::string_view key : {"paramedic", "ambulance", "air_ambulance", "cbrn_unit"}) {
      next[key] = js::get_int(*hurt, key, 0);
    }
    next["hospital_capacity"] = beds;
    wounded = std::move(next);
  }
  if (has_list(*p, "trainingQueue")) training_queue = normalize::objects_of(take(*p, "trainingQueue"));
  if (has_list(*p, "healingQueue")) healing_queue = normalize::objects_of(take(*p, "healingQueue"));
  // One signal covers units, wounded and both queues, so it is sent even when only a queue was
  // replaced.
  units_changed.emit(units, wounded);
}

// ---- world map --------------------------------------------------------------------------

void GameState::apply_world_map(eng::Json payload) {
  auto* p = payload.if_object();
  if (!p) return;
  // Stored before the entities are announced, so a handler of world_map_updated already sees the
  // new zone. A payload without entities changes the zone without that signal.
  if (has_object(*p, "redZone")) red_zone = take(*p, "redZone");
  if (has_list(*p, "entities")) {
    world_nodes = normalize::objects_of(take(*p, "entities"));
    for (auto& e : world_nodes.get_array()) normalize::map_entity(e);
    world_map_updated.emit(world_nodes);
  }
  if (has_list(*p, "marches")) apply_marches(take(*p, "marches"));
  if (has_list(*p, "rallies")) {
    rallies = normalize::objects_of(take(*p, "rallies"));
    // The alliance receives its own copy of the rallies, and later changes to one copy do not
    // reach the other. alliance_updated announces both, as rallies have no signal.
    js::ensure_object(alliance)["rallies"] = rallies;
    alliance_updated.emit(alliance);
  }
}

// ---- demonstration state ----------------------------------------------------------------

void GameState::load_offline_demo_state() {
  // Collections are replaced quietly; only the units payload and the world map announce,
  // and state_updated at the end tells everyone to redraw.
  const std::int64_t n = now_ms();
  // The player comes first because apply_world_map below can pass marches on, and their
  // normalisation reads the player's id.
  player = demo::player();
  resources = demo::resources();
  buildings = demo::buildings(n);
  for (auto& b : buildings.get_array()) normalize::building(b, *this);
  rooms = demo::rooms();
  for (auto& r : rooms.get_array()) normalize::room(r, *this);
  timers = demo::timers(n);
  quarantine = demo::quarantine();
  code_blue_active = false;
  triage_cases = demo::triage_cases();
  for (auto& c : triage_cases.get_array()) normalize::triage_case(c);
  heroes = demo::heroes();
  for (auto& h : heroes.get_array()) normalize::hero(h, registry_);
  gacha_info = demo::gacha_info();
  // Set by hand, since gacha_info is stored here without the pityCounter lookup that a snapshot
  // performs.
  gacha_pity = 22;
  apply_units_payload(demo::units_payload(n));
  research = demo::research(translations_);
  rebuild_research_levels();
  apply_world_map(demo::world_map(n));
  alliance = demo::alliance(n);
  alliance_members = demo::alliance_members();
  alliance_list = demo::alliance_list();
  chat_messages = demo::chat_messages(n);
  mail = demo::mail(n);
  unread_mail_count = 2;
  quests = demo::quests();
  bag = demo::bag();
  shop_items = demo::shop_items();
  vip_info = demo::vip_info();
  leaderboards = demo::leaderboards();
  state_updated.emit();
}

// ---- research ---------------------------------------------------------------------------

void GameState::rebuild_research_levels() {
  // Only rebuilds the map; announcing it is left to the caller, as the snapshot and the offline
  // research step do.
  eng::JsonObject levels = normalize::research_levels(research);
  js::ensure_object(research)["levels"] = std::move(levels);
}

// ---- chat -------------------------------------------------------------------------------

void GameState::append_chat_message(eng::Json message) {
  if (!message.is_object()) return;
  std::string channel = js::get_text(message, "channel", "global");
  if (channel.empty()) channel = "global";
  if (!is_chat_channel(channel)) return;
  auto& list = js::ensure_array(js::ensure_object(chat_messages)[channel]);
  list.emplace_back(std::move(message));
  // Drops the oldest message. One removal per call is enough to hold a channel filled by appends
  // alone at 100.
  if (list.size() > CHAT_CHANNEL_LIMIT) list.erase(list.begin());
  // Subscribers get their own copy: one of them may file another message, which can move
  // the stored ones.
  const Json received = list.back();
  chat_message_received.emit(received);
}

void GameState::set_chat_history(std::string_view channel, eng::Json messages) {
  if (!messages.is_array() || !is_chat_channel(channel)) return;
  auto& list = js::ensure_array(js::ensure_object(chat_messages)[channel]);
  list = normalize::objects_of(std::move(messages));
  // An empty history still clears the stored channel, but there is no message to announce it with.
  // Otherwise the whole history is announced once, through a copy of its last message.
  if (list.empty()) return;
  const Json last = list.back();
  chat_message_received.emit(last);
}

// ---- code blue and toasts ---------------------------------------------------------------

void GameState::set_code_blue(bool active, std::string_view reason) {
  const bool changed = active != code_blue_active;
  code_blue_active = active;
  auto& q = js::ensure_object(quarantine);
  q["code_blue_active"] = active;
  q["codeBlueActive"] = active;
  if (!reason.empty()) q["codeBlueReason"] = reason;
  // Up to here the record is updated even when the flag stays the same, so a new reason is stored
  // without a signal. An empty reason leaves the previous one in place.
  if (!changed) return;
  code_blue_changed.emit(active);
  quarantine_changed.emit(quarantine);
}

void GameState::request_toast(std::string_view text, std::string_view kind) {
  // The signal hands out references to these temporaries, which last until emit returns. A handler
  // that needs the text later has to copy it.
  toast_requested.emit(std::string(text), std::string(kind));
}

}  // namespace game
