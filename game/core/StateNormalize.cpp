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

const char* timer_status(const Json& record, const GameState& state) {
  return state.remaining_seconds(record.at("timer_end")) > 0 ? "upgrading" : "idle";
}

// Footprint cell count of a catalog "size" pair, else 1.
std::int64_t size_cell(const eng::JsonObject& def, std::size_t index) {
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
  const std::string display_name = text_of(record, {"displayName", "display_name"}, "Dr. Commander");
  const std::int64_t level = int_of(record, {"hqLevel", "level"}, 1);
  const std::int64_t vip_level = int_of(record, {"vipLevel", "vip_level"}, 0);
  const std::int64_t power = int_of(record, {"powerScore", "power"}, 0);
  const std::string alliance_id = text_of(record, {"allianceId", "alliance_id"}, "");
  const std::string avatar = text_of(record, {"avatarId", "avatar_hero_id"}, "hero_chief");
  const bool is_guest = flag_of(record, {"isGuest", "is_guest"}, false);
  const std::int64_t map_x = js::get_int(record, "mapX", 14);
  const std::int64_t map_y = js::get_int(record, "mapY", 16);
  o["display_name"] = display_name;
  o["level"] = level;
  o["vip_level"] = vip_level;
  o["power"] = power;
  o["alliance_id"] = alliance_id;
  o["avatar_hero_id"] = avatar;
  o["is_guest"] = is_guest;
  o["hq_coords"] = eng::JsonArray{map_x, map_y};
}

void building(eng::Json& record, const GameState& state) {
  auto& o = record.get_object();
  o.reserve(o.size() + 6);
  const std::int64_t x = int_of(record, {"gridX", "x"}, 0);
  const std::int64_t y = int_of(record, {"gridZ", "y"}, 0);
  const std::int64_t timer_end = int_of(record, {"upgradeEndsAt", "timer_end"}, 0);
  o["x"] = x;
  o["y"] = y;
  o["timer_end"] = timer_end;
  o["status"] = timer_status(record, state);
  const Json* pending = o.if_contains("pendingResource");
  if (!pending) {
    o["ready_resource"] = "";
    o["ready_amount"] = 0.0;
  } else if (pending->is_object()) {
    std::string type = js::get_text(*pending, "type");
    const double amount = js::get_real(*pending, "amount");
    o["ready_resource"] = std::move(type);
    o["ready_amount"] = amount;
  }
}

void room(eng::Json& record, const GameState& state) {
  auto& o = record.get_object();
  o.reserve(o.size() + 7);
  const std::int64_t gx = int_of(record, {"gridX", "gx"}, 0);
  const std::int64_t gy = int_of(record, {"gridZ", "gy"}, 0);
  const std::int64_t rot = int_of(record, {"rotation", "rot"}, 0);
  const std::int64_t timer_end = int_of(record, {"upgradeEndsAt", "timer_end"}, 0);
  const eng::JsonObject& def = state.registry()
                                   ? state.registry()->get_room_def(js::get_text(record, "type"))
                                   : js::empty_object();
  const std::int64_t w = js::get_int(record, "w", size_cell(def, 0));
  const std::int64_t h = js::get_int(record, "h", size_cell(def, 1));
  o["gx"] = gx;
  o["gy"] = gy;
  o["rot"] = rot;
  o["w"] = w;
  o["h"] = h;
  o["timer_end"] = timer_end;
  o["status"] = timer_status(record, state);
}

void quarantine(eng::Json& record) {
  auto& o = record.get_object();
  o.reserve(o.size() + 4);
  const std::int64_t energy = int_of(record, {"energyLevel", "energy"}, 80);
  const bool code_blue = flag_of(record, {"codeBlueActive", "code_blue_active"}, false);
  const bool grant_ready = flag_of(record, {"grantReady", "grant_ready"}, false);
  const std::int64_t grant_amount = int_of(record, {"grantAmount", "grant_amount"}, 8500);
  o["energy"] = energy;
  o["code_blue_active"] = code_blue;
  o["grant_ready"] = grant_ready;
  o["grant_amount"] = grant_amount;
}

void triage_case(eng::Json& record) {
  auto& o = record.get_object();
  o.reserve(o.size() + 3);
  const bool resolved = js::get_text(record, "status", "active") == "resolved";
  o["resolved"] = resolved;
  if (!o.contains("patient_name")) {
    std::string name = js::get_text(record, "title", "Emergency Case");
    o["patient_name"] = std::move(name);
  }
  if (!o.contains("options")) {
    if (const auto* choices = js::find_array(record, "choices")) {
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

void march(eng::Json& record, const eng::Json& player) {
  auto& o = record.get_object();
  o.reserve(o.size() + 10);
  const double from_x = real_of(record, {"originX", "from_x"}, 14);
  const double from_y = real_of(record, {"originY", "from_y"}, 16);
  const double to_x = real_of(record, {"targetX", "to_x"}, 20);
  const double to_y = real_of(record, {"targetY", "to_y"}, 20);
  std::string target = text_of(record, {"targetId", "target_node_id"}, "");
  const std::int64_t depart = int_of(record, {"startedAt", "depart_at"}, 0);
  const std::int64_t arrive = int_of(record, {"arrivesAt", "arrive_at"}, 0);
  const std::int64_t ret = int_of(record, {"returnsAt", "return_at"}, 0);
  const Json* heroes = js::first_present(record, {"heroIds", "hero_ids"});
  eng::JsonArray hero_ids = heroes && heroes->is_array() ? heroes->get_array() : eng::JsonArray{};
  o["from_x"] = from_x;
  o["from_y"] = from_y;
  o["to_x"] = to_x;
  o["to_y"] = to_y;
  o["target_node_id"] = std::move(target);
  o["depart_at"] = depart;
  o["arrive_at"] = arrive;
  o["return_at"] = ret;
  o["hero_ids"] = std::move(hero_ids);
  if (!o.contains("faction")) {
    const bool own = js::get_text(record, "playerId") == js::get_text(player, "id");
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
    levels[js::get_text(item, "id")] = js::get_int(item, "level", 0);
  }
  return levels;
}

}  // namespace game::normalize
