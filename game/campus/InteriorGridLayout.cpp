/*
 * Decides where rooms stand on the tile plan, working on JSON records alone. Store rooms go
 * through layout_valid first, and lay_out_rooms then either keeps their corners or moves the whole
 * list to showcase and fallback slots. Placement goes the other way: is_free tests a candidate
 * block against records that block_of turns into tile rectangles. The functions keep no state
 * between calls; they share the constant tables ROOM_TYPES and FALLBACK_SLOTS, whose contents and
 * order the fallbacks rely on.
 */
#include "game/campus/InteriorGridLayout.hpp"

#include <algorithm>
#include <vector>

namespace game::interior {

namespace js = eng::js;

namespace {

// A whole number of tiles from a record, limited so that sums of a few never overflow;
// anything that far out is off the plan either way.
int tile_of(const eng::Json& room, std::string_view key, std::int64_t def = 0) {
  constexpr std::int64_t limit = 1 << 20;
  return static_cast<int>(std::clamp<std::int64_t>(js::get_int(room, key, def), -limit, limit));
}

}  // namespace

const RoomType& room_type_of(std::string_view canonical) {
  for (const RoomType& t : ROOM_TYPES) {
    if (t.type == canonical) return t;
  }
  // The fallback is the first table entry, so triage must stay at index 0 of ROOM_TYPES;
  // resolve_room_type relies on the same order.
  return ROOM_TYPES[0];
}

std::string_view resolve_room_type(std::string_view raw) {
  for (const RoomType& t : ROOM_TYPES) {
    if (raw == t.type || raw == t.alias) return t.type;
  }
  return ROOM_TYPES[0].type;
}

glm::ivec2 room_size(std::string_view /*type*/) { return {2, 2}; }

glm::ivec2 turned(glm::ivec2 size, int rot) { return rot % 2 != 0 ? glm::ivec2(size.y, size.x) : size; }

// C++ keeps the sign of the dividend in %, so the second step lifts negatives: -1 gives (-1 + 4) %
// 4 = 3.
int quarter_turns(std::int64_t rot) { return static_cast<int>(((rot % 4) + 4) % 4); }

bool layout_valid(const eng::JsonArray& rooms) {
  std::vector<Block> taken;
  taken.reserve(rooms.size());
  for (const eng::Json& room : rooms) {
    if (!room.is_object()) continue;
    const Block b{{tile_of(room, "gx"), tile_of(room, "gy")}, {2, 2}};
    // The last corner that fits a 2 x 2 room is (6, 4) on the 8 x 6 plan.
    if (b.corner.x < 0 || b.corner.y < 0 || b.corner.x > GRID_W - 2 || b.corner.y > GRID_H - 2) return false;
    if (b.corner.y == 2 || b.corner.y == 3) return false;
    for (const Block& earlier : taken) {
      if (b.overlaps(earlier)) return false;
    }
    taken.push_back(b);
  }
  return true;
}

eng::JsonArray lay_out_rooms(const eng::JsonArray& store_rooms) {
  const bool valid = layout_valid(store_rooms);
  eng::JsonArray out;
  out.reserve(store_rooms.size());
  std::array<bool, FALLBACK_SLOTS.size()> taken{};
  // Each showcase slot must also appear in FALLBACK_SLOTS. Otherwise find returns the end, the
  // index is 8 and the access to taken runs out of bounds.
  auto slot_index = [](glm::ivec2 slot) {
    return static_cast<std::size_t>(std::find(FALLBACK_SLOTS.begin(), FALLBACK_SLOTS.end(), slot) - FALLBACK_SLOTS.begin());
  };
  for (const eng::Json& source : store_rooms) {
    if (!source.is_object()) continue;
    eng::JsonObject room = source.get_object();
    const RoomType& type = room_type_of(resolve_room_type(js::get_text(source, "type", "triage")));
    glm::ivec2 corner{tile_of(source, "gx"), tile_of(source, "gy")};
    if (!valid) {
      corner = type.showcase;
      // With two triage rooms in an invalid layout, the first takes (0, 4) and the second gets the
      // first free fallback slot, (0, 0). A chief_office after them finds (0, 0) taken and moves
      // on to (2, 0). From the ninth room on nothing is free, so rooms share their showcase slot.
      if (taken[slot_index(corner)]) {
        const auto free = std::find(taken.begin(), taken.end(), false);
        if (free != taken.end()) corner = FALLBACK_SLOTS[static_cast<std::size_t>(free - taken.begin())];
      }
      taken[slot_index(corner)] = true;
    }
    room["type"] = type.type;
    room["gx"] = corner.x;
    room["gy"] = corner.y;
    room["rot"] = quarter_turns(js::get_int(source, "rot", 0));
    room["w"] = 2;
    room["h"] = 2;
    out.emplace_back(std::move(room));
  }
  return out;
}

eng::JsonArray demo_rooms() {
  struct Row {
    std::string_view id, type;
    int level;
  };
  // The showcase slots of the eight types differ, so these rooms pass layout_valid unchanged.
  constexpr Row rows[] = {{"rm_chief", "chief_office", 3}, {"rm_or", "or", 2},         {"rm_icu", "icu", 2},
                          {"rm_quar", "quarantine_cell", 2}, {"rm_triage", "triage", 3}, {"rm_erbay", "er_bay", 2},
                          {"rm_pharm", "pharmacy", 2},      {"rm_lounge", "lounge", 1}};
  eng::JsonArray out;
  out.reserve(std::size(rows));
  for (const Row& r : rows) {
    const glm::ivec2 slot = room_type_of(r.type).showcase;
    out.emplace_back(eng::JsonObject{{"id", r.id},
                                     {"type", r.type},
                                     {"level", r.level},
                                     {"gx", slot.x},
                                     {"gy", slot.y},
                                     {"rot", 0},
                                     {"w", 2},
                                     {"h", 2},
                                     {"status", "active"}});
  }
  return out;
}

Block block_of(const eng::Json& room) {
  const glm::ivec2 size{tile_of(room, "w", 2), tile_of(room, "h", 2)};
  return {{tile_of(room, "gx"), tile_of(room, "gy")}, turned(size, quarter_turns(js::get_int(room, "rot", 0)))};
}

bool is_free(const Block& block, const eng::JsonArray& rooms) {
  if (block.corner.x < 0 || block.corner.y < 0 || block.corner.x + block.size.x > GRID_W ||
      block.corner.y + block.size.y > GRID_H) {
    return false;
  }
  return std::none_of(rooms.begin(), rooms.end(), [&](const eng::Json& room) { return block.overlaps(block_of(room)); });
}

}  // namespace game::interior
