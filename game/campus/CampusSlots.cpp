/*
 * Maps building records and taps onto the fixed slots. Raw types go through resolve_building_type
 * first, and the canonical type it returns is what the slot and record functions compare.
 * records_by_slot uses it to sort a collection into slot order and fills the gaps with defaults.
 */
#include "game/campus/CampusSlots.hpp"

#include <limits>

namespace game {

std::string_view resolve_building_type(std::string_view raw) {
  for (const BuildingSlot& s : BUILDING_SLOTS) {
    if (raw == s.type || (!s.alias.empty() && raw == s.alias)) return s.type;
  }
  // An empty or unknown type ends here as hq. The returned view points into the slot table, not
  // into `raw`.
  return BUILDING_SLOTS[0].type;
}

// Aliases do not match: "icu_wing" gives null and has to be resolved to "or_icu" first.
const BuildingSlot* building_slot(std::string_view type) {
  for (const BuildingSlot& s : BUILDING_SLOTS) {
    if (s.type == type) return &s;
  }
  return nullptr;
}

ResourceLook resource_look(std::string_view key) {
  if (key == "budget") return {{0.98f, 0.78f, 0.22f}, "₺ Bütçe"};
  if (key == "medicine") return {{0.18f, 0.88f, 0.78f}, "+ İlaç"};
  if (key == "energy") return {{0.32f, 0.78f, 1.0f}, "⚡ Enerji"};
  if (key == "research") return {{0.68f, 0.56f, 1.0f}, "✦ AR-GE"};
  return {{0.98f, 0.82f, 0.25f}, std::string(key)};
}

eng::Json default_building_record(std::string_view type) {
  return eng::JsonObject{{"id", "bld_" + std::string(type)},
                         {"type", type},
                         {"level", 1},
                         {"status", "idle"},
                         {"ready_resource", ""},
                         {"ready_amount", 0.0}};
}

eng::Json demo_buildings() {
  struct Row {
    std::string_view type;
    int level;
    std::string_view status, resource;
    double amount;
  };
  static constexpr Row kRows[] = {
      {"hq", 4, "idle", "budget", 4250},        {"er", 3, "idle", "", 0},
      {"or_icu", 2, "upgrading", "", 0},        {"quarantine", 2, "idle", "medicine", 680},
      {"garage", 3, "idle", "", 0},             {"helipad", 2, "idle", "", 0},
      {"research", 2, "idle", "research", 190}, {"energy", 3, "idle", "energy", 540},
  };
  eng::JsonArray out;
  for (const Row& r : kRows) {
    out.emplace_back(eng::JsonObject{{"id", "bld_" + std::string(r.type)},
                                     {"type", r.type},
                                     {"level", r.level},
                                     {"status", r.status},
                                     {"ready_resource", r.resource},
                                     {"ready_amount", r.amount}});
  }
  return out;
}

std::string building_id(const eng::Json& record, std::string_view type) {
  // An empty id would name no object and select nothing: it counts as none.
  std::string id = eng::js::get_text(record, "id");
  return id.empty() ? "bld_" + std::string(type) : id;
}

std::array<eng::Json, BUILDING_SLOTS.size()> records_by_slot(const eng::Json& buildings) {
  std::array<eng::Json, BUILDING_SLOTS.size()> out;
  // An input that is not an array gives eight default records, not the demonstration buildings.
  if (const auto* list = buildings.if_array()) {
    for (const eng::Json& record : *list) {
      if (!record.is_object()) continue;
      // The view may outlive the text read from the record, since it points into the slot table.
      const std::string_view type = resolve_building_type(eng::js::get_text(record, "type"));
      for (std::size_t i = 0; i < BUILDING_SLOTS.size(); ++i) {
        if (BUILDING_SLOTS[i].type != type) continue;
        // Overwriting makes the last record win: an "icu_wing" at level 1 followed by an "or_icu"
        // at level 3 leaves level 3 in slot 1.
        out[i] = record;
        out[i].as_object()["type"] = type;
      }
    }
  }
  for (std::size_t i = 0; i < BUILDING_SLOTS.size(); ++i) {
    // Only objects are stored above, so null marks a slot that no record reached.
    if (out[i].is_null()) out[i] = default_building_record(BUILDING_SLOTS[i].type);
  }
  return out;
}

int nearest_on_ground(std::span<const eng::Vec3> points, const eng::Vec3& p, float radius) {
  int best = -1;
  float best_distance = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Height is left out, so a point straight above `p` is at distance 0. With points 3 and 2
    // away, a radius of 4 picks the second, while a radius of 2 gives -1 because the limit itself
    // is excluded.
    const float d = glm::length(eng::Vec2(points[i].x - p.x, points[i].z - p.z));
    // Strictly nearer: on equal distances the earlier point stays.
    if (d < radius && d < best_distance) {
      best = static_cast<int>(i);
      best_distance = d;
    }
  }
  return best;
}

}  // namespace game
