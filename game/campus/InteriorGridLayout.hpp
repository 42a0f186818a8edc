#pragma once
// The interior plan's rules without any scene: the room types with their aliases, prefabs
// and showcase slots, the layout test and re-slotting of the store's rooms, the
// demonstration rooms and the free test for a placement. Rooms are JSON records with
// "id", "type", "level", "gx", "gy", "rot", "w" and "h".

#include "engine/core/Json.hpp"

#include <array>
#include <glm/vec2.hpp>
#include <string_view>

namespace game::interior {

inline constexpr int GRID_W = 8;
inline constexpr int GRID_H = 6;

struct RoomType {
  std::string_view type;    // canonical
  std::string_view alias;   // the content catalog's name for it
  std::string_view prefab;  // packaged scene
  glm::ivec2 showcase;      // lowest corner tile of its slot
};

inline constexpr std::array<RoomType, 8> ROOM_TYPES{{
    {"triage", "triage_desk", "scenes/campus/prefabs/RoomTriage", {0, 4}},
    {"er_bay", "dispatch_console", "scenes/campus/prefabs/RoomERBay", {2, 4}},
    {"or", "trauma_or", "scenes/campus/prefabs/RoomOR", {2, 0}},
    {"icu", "icu_bed", "scenes/campus/prefabs/RoomICU", {4, 0}},
    {"quarantine_cell", "isolation_pod", "scenes/campus/prefabs/RoomQuarantineCell", {6, 0}},
    {"pharmacy", "pharmacy_rack", "scenes/campus/prefabs/RoomPharmacy", {4, 4}},
    {"lounge", "staff_lounge", "scenes/campus/prefabs/RoomLounge", {6, 4}},
    {"chief_office", "lab_bench", "scenes/campus/prefabs/RoomChiefOffice", {0, 0}},
}};

// Where rooms go, in order, once their showcase slot is taken.
inline constexpr std::array<glm::ivec2, 8> FALLBACK_SLOTS{
    {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {0, 4}, {2, 4}, {4, 4}, {6, 4}}};

// The entry of a canonical type; any other text gives the triage entry.
const RoomType& room_type_of(std::string_view canonical);
// Canonical types and aliases map to the canonical type, anything else to "triage".
std::string_view resolve_room_type(std::string_view raw);
// The footprint of a type in tiles (columns, rows): 2 x 2 for every type, known or not.
glm::ivec2 room_size(std::string_view type);
// A footprint turned by quarter turns: columns and rows swap for odd turns.
glm::ivec2 turned(glm::ivec2 size, int rot);
// Quarter turns modulo 4, also for negative values.
int quarter_turns(std::int64_t rot);

// Whether the store's rooms may keep their places: each 2 x 2 at its "gx", "gy" (default
// 0) inside the plan, its corner not in the corridor rows 2 and 3, sharing no tile with an
// earlier room.
bool layout_valid(const eng::JsonArray& rooms);
// The rooms as the grid shows them: copies with the type resolved, "w" and "h" 2, whole
// "gx", "gy" and "rot", and, when the layout is invalid, each room moved to its type's
// showcase slot, else the first free fallback slot, else its showcase slot regardless.
// Entries that are not objects are not rooms and are left out.
eng::JsonArray lay_out_rooms(const eng::JsonArray& store_rooms);
// One room of each type in its showcase slot.
eng::JsonArray demo_rooms();

// The block of a room record (corner, footprint turned by its "rot").
struct Block {
  glm::ivec2 corner{0};
  glm::ivec2 size{2};
  bool contains(glm::ivec2 tile) const {
    return tile.x >= corner.x && tile.x < corner.x + size.x && tile.y >= corner.y && tile.y < corner.y + size.y;
  }
  // Blocks that only touch do not overlap.
  bool overlaps(const Block& o) const {
    return corner.x < o.corner.x + o.size.x && corner.x + size.x > o.corner.x && corner.y < o.corner.y + o.size.y &&
           corner.y + size.y > o.corner.y;
  }
};
Block block_of(const eng::Json& room);
// A block inside the plan that overlaps none of the rooms.
bool is_free(const Block& block, const eng::JsonArray& rooms);

}  // namespace game::interior
