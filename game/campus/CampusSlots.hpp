#pragma once
// The campus's fixed layout of buildings: eight slots, one per canonical building type,
// in slot order (the order of creation and the tie-break of a tap), with the type's
// aliases, prefab, place, short label and badge height; the resource looks of the collect
// bubbles; and the records a slot shows (the last store record of its type, else a
// default), with the demonstration buildings for an absent or empty store.

#include "engine/core/Color.hpp"
#include "engine/core/Geometry.hpp"
#include "engine/core/Json.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace game {

struct BuildingSlot {
  std::string_view type;
  std::string_view alias;   // empty: none
  std::string_view prefab;  // packaged scene
  float x, z;
  std::string_view label;  // short Turkish name on the level pill
  float badge_height;      // above the building's origin
};

inline constexpr std::array<BuildingSlot, 8> BUILDING_SLOTS{{
    {"hq", "", "scenes/campus/prefabs/BuildingHQ", 0.0f, -7.2f, "112 HQ", 8.0f},
    {"or_icu", "icu_wing", "scenes/campus/prefabs/BuildingORICU", -8.8f, -7.6f, "OR/ICU", 6.0f},
    {"quarantine", "quarantine_wing", "scenes/campus/prefabs/BuildingQuarantine", 8.8f, -7.6f, "KARANTİNA", 4.9f},
    {"er", "emergency_room", "scenes/campus/prefabs/BuildingER", -8.8f, 1.2f, "ACİL", 4.9f},
    {"research", "research_lab", "scenes/campus/prefabs/BuildingResearch", 8.8f, 1.0f, "AR-GE", 4.9f},
    {"garage", "ambulance_bay", "scenes/campus/prefabs/BuildingGarage", -8.6f, 10.6f, "GARAJ", 4.9f},
    {"helipad", "", "scenes/campus/prefabs/BuildingHelipad", 8.8f, 10.8f, "HELİPED", 4.9f},
    {"energy", "power_plant", "scenes/campus/prefabs/BuildingEnergy", -5.2f, -15.6f, "ENERJİ", 4.9f},
}};

// The canonical type of a raw type: itself or its alias's type; anything else is "hq".
std::string_view resolve_building_type(std::string_view raw);
// The slot of a canonical type; null for any other string.
const BuildingSlot* building_slot(std::string_view type);

// How a collect bubble looks for a resource key; an unknown key is labelled with itself.
struct ResourceLook {
  eng::Color color;
  std::string label;
};
ResourceLook resource_look(std::string_view key);

// The record a slot shows when the store has none of its type.
eng::Json default_building_record(std::string_view type);
// The eight buildings shown without a store or with an empty collection.
eng::Json demo_buildings();
// A building's id: its "id", or "bld_" and its type when it has none.
std::string building_id(const eng::Json& record, std::string_view type);

// One record per slot, in slot order: a copy of the last record of the collection whose
// type resolves to the slot's, with "type" made canonical, or the slot's default record.
std::array<eng::Json, BUILDING_SLOTS.size()> records_by_slot(const eng::Json& buildings);

// The index of the point nearest to `p` on the ground (x and z) and closer than `radius`;
// on equal distances the earlier point; -1 for none.
int nearest_on_ground(std::span<const eng::Vec3> points, const eng::Vec3& p, float radius);

}  // namespace game
