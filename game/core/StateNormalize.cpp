/*
 * Gives records a second set of keys with fixed names, types and defaults beside the ones a
 * producer sent. Most keys go through the derive helpers, which take the first source key present,
 * convert its value and overwrite the derived key; others are filled in only when absent, so a
 * value already there stays. Buildings and rooms also ask the store for the time left, and rooms
 * and heroes take fallbacks from the catalogs.
 */
#include "game/core/StateNormalize.hpp"

#include "game/core/DataRegistry.hpp"
#include "game/core/GameState.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

namespace game::normalize {
namespace {

using eng::Json;
namespace js = eng::js;

// Only the key that first_present picks is converted. If its value does not convert, the later
// keys are not tried; `def` goes to the conversion for that case.
std::int64_t int_of(const Json& r, std::initializer_list<std::string_view> keys, std::int64_t def) {
  const Json* v = js::first_present(r, keys);
  return v ? js::to_int(*v, def) : def;
}

double real_of(const Json& r, std::initializer_list<std::string_view> keys, double def) {
  const Json* v = js::first_present(r, keys);
  return v ? js::to_real(*v, def) : def;
}

std::string text_of(const Json& r, std::initializer_list<std::string_view> keys,
                    std::string_view def) {
  const Json* v = js::first_present(r, keys);
  return v ? js::to_text(*v, def) : std::string(def);
}

bool flag_of(const Json& r, std::initializer_list<std::string_view> keys, bool def) {
  const Json* v = js::first_present(r, keys);
  return v ? js::to_flag(*v, def) : def;
}

// A derived key: the first of `from` that is present, converted, else `def`. The value is
// read before the key is written, since a derived key is often one of its own sources.
void derive_int(Json& r, std::string_view key, std::initializer_list<std::string_view> from,
                std::int64_t def) {
  const std::int64_t v = int_of(r, from, def);
  r.get_object()[key] = v;
}

void derive_real(Json& r, std::string_view key, std::initializer_list<std::string_view> from,
                 double def) {
  const double v = real_of(r, from, def);
  r.get_object()[key] = v;
}

void derive_text(Json& r, std::string_view key, std::initializer_list<std::string_view> from,
                 std::string_view def) {
  std::string v = text_of(r, from, def);
  r.get_object()[key] = std::move(v);
}

void derive_flag(Json& r, std::string_view key, std::initializer_list<std::string_view> from,
                 bool def) {
  const bool v = flag_of(r, from, def);
  r.get_object()[key] = v;
}

// "timer_end" must already be in the record, because at() throws on a missing key.
const char* timer_status(const Json& record, const GameState& state) {
  return state.remaining_seconds(record.at("timer_end")) > 0 ? "upgrading" : "idle";
}

// Footprint cell count of a catalog "size" pair, else 1.
std::int64_t size_cell(const eng::JsonObject& def, std::size_t index) {
  // A size of [3, 2] gives 3 for index 0 and 2 for index 1; a short list such as [3] still gives 1
  // for index 1.
  const auto* size = def.if_contains("size");
  const auto* list = size ? size->if_array() : nullptr;
  if (!list || list->size() <= index) return 1;
  return js::to_int((*list)[index], 1);
}

}  // namespace

// Each normaliser reserves room for its derived keys first, so a record grows only once.

eng::JsonArray objects_of(eng::Json&& list) {
  auto* in = list.if_array();
  if (!in) return {};
  // Compacted in place: the usual all-objects list moves out without a new allocation.
  auto kept = std::remove_if(in->begin(), in->end(), [](const Json& e) { return !e.is_object(); });
  in->erase(kept, in->end());
  return std::move(*in);
}

void player(eng::Json& record) {
  auto& o = record.get_object();
  o.reserve(o.size() + 8);
  derive_text(record, "display_name", {"displayName", "display_name"}, "Dr. Commander");
  // The producer's spelling comes first in these lists, so it wins over a derived key left from an
  // earlier pass: hqLevel 7 beside level 5 makes level 7.
  derive_int(record, "level", {"hqLevel", "level"}, 1);
  derive_int(record, "vip_level", {"vipLevel", "vip_level"}, 0);
  derive_int(record, "power", {"powerScore", "power"}, 0);
  derive_text(record, "alliance_id", {"allianceId", "alliance_id"}, "");
  derive_text(record, "avatar_hero_id", {"avatarId", "avatar_hero_id"}, "hero_chief");
  derive_flag(record, "is_guest", {"isGuest", "is_guest"}, false);
  // Each coordinate falls back by itself: mapX 30 without a mapY gives [30, 16].
  const std::int64_t map_x = js::get_int(record, "mapX", 14);
  const std::int64_t map_y = js::get_int(record, "mapY", 16);
  o["hq_coords"] = eng::JsonArray{map_x, map_y};
}

void building(eng::Json& record, const GameState& state) {
  auto& o = record.get_object();
  o.reserve(o.size() + 6);
  derive_int(record, "x", {"gridX", "x"}, 0);
  derive_int(record, "y", {"gridZ", "y"}, 0);
  derive_int(record, "timer_end", {"upgradeEndsAt", "timer_end"}, 0);
  // Has to follow the line that derives "timer_end", since timer_status reads that key and not
  // "upgradeEndsAt".
  o["status"] = timer_status(record, state);
  // With no pendingResource the ready pair is reset to an empty type and 0, and an object fills
  // it. A value of another type writes neither key.
  const Json* pending = o.if_contains("pendingResource");
  if (!pending) {
    o["ready_resource"] = "";
    o["ready_amount"] = 0.0;
  } else if (pending->is_object()) {
    // Both values are copied out before the first write, so `pending`, which points into this same
    // object, is not used after keys are added to it.
    std::string type = js::get_text(*pending, "type");
    const double amount = js::get_real(*pending, "amount");
    o["ready_resource"] = std::move(type);
    o["ready_amount"] = amount;
  }
}

void room(eng::Json& record, const GameState& state) {
  auto& o = record.get_object();
  o.reserve(o.size() + 7);
  // The catalog only backs up the footprint. With a catalog size of [3, 2], a record that has w 4
  // and no h gets w 4 and h 2; with no registry the empty definition makes a missing side 1.
  const eng::JsonObject& def = state.registry()
                                   ? state.registry()->get_room_def(js::get_text(record, "type"))
                                   : js::empty_object();
  derive_int(record, "gx", {"gridX", "gx"}, 0);
  derive_int(record, "gy", {"gridZ", "gy"}, 0);
  derive_int(record, "rot", {"rotation", "rot"}, 0);
  derive_int(record, "w", {"w"}, size_cell(def, 0));
  derive_int(record, "h", {"h"}, size_cell(def, 1));
  derive_int(record, "timer_end", {"upgradeEndsAt", "timer_end"}, 0);
  o["status"] = timer_status(record, state);
}

void quarantine(eng::Json& record) {
  auto& o = record.get_object();
  o.reserve(o.size() + 4);
  // A record without these keys reads as energy 80 and a grant of 8500, with both flags off.
  derive_int(record, "energy", {"energyLevel", "energy"}, 80);
  derive_flag(record, "code_blue_active", {"codeBlueActive", "code_blue_active"}, false);
  derive_flag(record, "grant_ready", {"grantReady", "grant_ready"}, false);
  derive_int(record, "grant_amount", {"grantAmount", "grant_amount"}, 8500);
}

void triage_case(eng::Json& record) {
  auto& o = record.get_object();
  o.reserve(o.size() + 3);
  // Worked out again on each call, and a record without a status counts as active. The name and
  // options below are filled in only when absent.
  const bool resolved = js::get_text(record, "status", "active") == "resolved";
  o["resolved"] = resolved;
  if (!o.contains("patient_name")) {
    std::string name = js::get_text(record, "title", "Emergency Case");
    o["patient_name"] = std::move(name);
  }
  if (!o.contains("options")) {
    if (const auto* choices = js::find_array(record, "choices")) {
      // Copied so that "choices" stays in the record, and copied before the insertion because
      // `choices` points into the object that is about to grow.
      eng::JsonArray copy = *choices;
      o["options"] = std::move(copy);
    }
  }
}

void hero(eng::Json& record, const DataRegistry* registry) {
  auto& o = record.get_object();
  o.reserve(o.size() + 3);
  const eng::JsonObject& def =
      registry ? registry->get_hero_def(js::get_text(record, "id")) : js::empty_object();
  // Existing value first, then the catalog's, then a fixed text, so a hero the catalog does not
  // describe still has a portrait and a class.
  if (!o.contains("portrait_path")) {
    const Json* p = def.if_contains("portrait_path");
    o["portrait_path"] = p ? js::to_text(*p) : std::string("assets/portraits/hero_chief.png");
  }
  if (!o.contains("hero_class")) {
    const Json* c = def.if_contains("hero_class");
    o["hero_class"] = c ? js::to_text(*c) : std::string("Command");
  }
  if (!o.contains("gear_level")) {
    const std::int64_t gear = js::get_int(record, "gearLevel", 1);
    o["gear_level"] = gear;
  }
}

void march(eng::Json& record, std::string_view player_id) {
  auto& o = record.get_object();
  o.reserve(o.size() + 10);
  // The default origin 14, 16 is the same pair that player() falls back to for "hq_coords", so the
  // two must change together.
  derive_real(record, "from_x", {"originX", "from_x"}, 14);
  derive_real(record, "from_y", {"originY", "from_y"}, 16);
  derive_real(record, "to_x", {"targetX", "to_x"}, 20);
  derive_real(record, "to_y", {"targetY", "to_y"}, 20);
  derive_text(record, "target_node_id", {"targetId", "target_node_id"}, "");
  derive_int(record, "depart_at", {"startedAt", "depart_at"}, 0);
  derive_int(record, "arrive_at", {"arrivesAt", "arrive_at"}, 0);
  derive_int(record, "return_at", {"returnsAt", "return_at"}, 0);
  const Json* heroes = js::first_present(record, {"heroIds", "hero_ids"});
  // A copy is needed because `heroes` may be the very "hero_ids" entry replaced below. Anything
  // but a list becomes an empty list.
  eng::JsonArray hero_ids = heroes && heroes->is_array() ? heroes->get_array() : eng::JsonArray{};
  o["hero_ids"] = std::move(hero_ids);
  if (!o.contains("faction")) {
    // A march by "p1" is "own" when the player's id is "p1" and "alliance" when it is "p2".
    // Without a playerId it is "own" only if the player's id is empty too. A faction already in
    // the record is kept.
    const Json* owner = o.if_contains("playerId");
    const bool own = owner ? js::to_text(*owner) == player_id : player_id.empty();
    o["faction"] = own ? "own" : "alliance";
  }
}

void map_entity(eng::Json& record) {
  auto& o = record.get_object();
  o.reserve(o.size() + 4);
  const std::string kind = js::get_text(record, "kind");
  const char* type = nullptr;
  if (kind == "hub") {
    type = "red_zone_hub";
  } else if (kind == "boss") {
    type = "boss";
  } else if (kind == "depot") {
    type = "supply";
  } else if (kind == "campus") {
    type = "player_hospital";
  } else if (kind == "incident") {
    type = js::get_text(record, "subType") == "accident" ? "accident" : "outbreak";
  }
  // A known kind overrides any type sent with it: kind "depot" with type "boss" ends as "supply".
  // An unknown kind leaves an existing type alone.
  if (type) {
    o["type"] = type;
  } else if (!o.contains("type")) {
    o["type"] = "supply";
  }
  std::string owner = js::get_text(record, "ownerId");
  std::string tag = js::get_text(record, "ownerAllianceTag");
  const std::int64_t max_hp = js::get_int(record, "maxHp", 100000);
  o["owner_id"] = std::move(owner);
  o["alliance_tag"] = std::move(tag);
  o["max_hp"] = max_hp;
}

eng::JsonObject research_levels(const eng::Json& research) {
  eng::JsonObject levels;
  const auto* items = js::find_array(research, "items");
  if (!items) return levels;
  for (const auto& item : *items) {
    if (!item.is_object()) continue;
    // If an id appears twice, the later item wins: levels 2 and then 3 leave 3. An item without a
    // level counts as 0.
    levels[js::get_text(item, "id")] = js::get_int(item, "level", 0);
  }
  return levels;
}

}  // namespace game::normalize
