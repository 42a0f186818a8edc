// The plan's coordinates and the rules that decide where the store's rooms are shown.

#include "game/campus/InteriorGrid3D.hpp"
#include "game/campus/InteriorGridLayout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using game::InteriorGrid3D;
namespace interior = game::interior;
namespace js = eng::js;

// "r0", "r1", ...
std::string room_id(int i) {
  // The longest int, -2147483648, needs 13 bytes with the "r" and the closing zero, so 16 are
  // enough.
  char id[16];
  std::snprintf(id, sizeof id, "r%d", i);
  return id;
}

// The other fields, such as "rot" and "level", are left out, so these layouts also rely on what
// the grid assumes for absent ones.
eng::JsonObject room(std::string_view id, std::string_view type, eng::Json gx, eng::Json gy) {
  return eng::JsonObject{{"id", id}, {"type", type}, {"gx", gx}, {"gy", gy}};
}

// Where each room of the list ended up, as "id@gx,gy".
std::vector<std::string> places(const eng::JsonArray& rooms) {
  std::vector<std::string> out;
  for (const auto& r : rooms) {
    char place[64];
    std::snprintf(place, sizeof place, "@%d,%d", static_cast<int>(js::get_int(r, "gx")),
                  static_cast<int>(js::get_int(r, "gy")));
    out.push_back(js::get_text(r, "id").append(place));
  }
  return out;
}

// The plan is 8 by 6 tiles of 2.6 each, centred on the origin, and a block maps to its centre.
// Tile (0, 0) gives x = -10.4 + 1.3 = -9.1, and the 2 by 2 block at (6, 4) gives x = -10.4 + 7 *
// 2.6 = 7.8.
TEST(InteriorGridLayout, CoordinatesMapTilesToThePlanAndBack) {
  EXPECT_NEAR(InteriorGrid3D::get_total_size().x, 20.8f, 1e-5f);
  EXPECT_NEAR(InteriorGrid3D::get_total_size().y, 15.6f, 1e-5f);
  const eng::Vec3 corner = InteriorGrid3D::grid_to_local(0, 0);
  EXPECT_NEAR(corner.x, -9.1f, 1e-5f);
  EXPECT_NEAR(corner.z, -6.5f, 1e-5f);
  const eng::Vec3 block = InteriorGrid3D::grid_to_local(6, 4, 2, 2);
  EXPECT_NEAR(block.x, 7.8f, 1e-5f);
  EXPECT_NEAR(block.z, 5.2f, 1e-5f);
  EXPECT_EQ(block.y, 0.f);
  for (int gy = 0; gy < InteriorGrid3D::GRID_H; ++gy) {
    for (int gx = 0; gx < InteriorGrid3D::GRID_W; ++gx) {
      EXPECT_EQ(InteriorGrid3D::local_to_grid(InteriorGrid3D::grid_to_local(gx, gy)), glm::ivec2(gx, gy));
    }
  }
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // Points off the plan go to the nearest edge tile. The right edge, 10.4, would compute as column
  // 8 and is held at 7. Infinities clamp the same way, and NaN, which has no nearest tile, gives
  // 0. A point on the line between two tiles belongs to the higher one: the origin is in (4, 3),
  // and just below it is (3, 2).
  struct Case {
    eng::Vec3 point;
    glm::ivec2 tile;
  } cases[] = {
      {{-10.4f, 0, -7.8f}, {0, 0}},    {{10.39f, 0, 7.79f}, {7, 5}},  {{10.4f, 0, 7.8f}, {7, 5}},
      {{-50.f, 0, 3.f}, {0, 4}},       {{50.f, 0, -50.f}, {7, 0}},    {{inf, 0, -inf}, {7, 0}},
      {{nan, 0, nan}, {0, 0}},         {{0.f, 0, 0.f}, {4, 3}},       {{-0.01f, 0, -0.01f}, {3, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InteriorGrid3D::local_to_grid(c.point), c.tile) << c.point.x << "," << c.point.z;
  }
}

TEST(InteriorGridLayout, TypesResolveWithTheirAliases) {
  struct Case {
    const char* raw;
    const char* type;
  } cases[] = {{"triage", "triage"},           {"triage_desk", "triage"},
               {"er_bay", "er_bay"},           {"dispatch_console", "er_bay"},
               {"or", "or"},                   {"trauma_or", "or"},
               {"icu", "icu"},                 {"icu_bed", "icu"},
               {"quarantine_cell", "quarantine_cell"}, {"isolation_pod", "quarantine_cell"},
               {"pharmacy", "pharmacy"},       {"pharmacy_rack", "pharmacy"},
               {"lounge", "lounge"},           {"staff_lounge", "lounge"},
               {"chief_office", "chief_office"}, {"lab_bench", "chief_office"},
               {"ICU", "triage"},              {"", "triage"},
               {"helipad", "triage"}};
  for (const Case& c : cases) EXPECT_EQ(InteriorGrid3D::resolve_room_type(c.raw), c.type) << c.raw;
  EXPECT_EQ(interior::room_size("lounge"), glm::ivec2(2, 2));
  EXPECT_EQ(interior::room_size("anything"), glm::ivec2(2, 2));
  // The remainder of a negative number is negative in C++, so -1 has to be brought back up to 3.
  // The smallest 64-bit value is a multiple of 4 and gives 0; negating it first would overflow.
  EXPECT_EQ(interior::quarter_turns(-1), 3);
  EXPECT_EQ(interior::quarter_turns(6), 2);
  EXPECT_EQ(interior::quarter_turns(std::numeric_limits<std::int64_t>::min()), 0);
}

// Store layouts and where the grid shows their rooms.
TEST(InteriorGridLayout, ValidLayoutsKeepTheirPlacesAndInvalidOnesReslot) {
  // A layout is kept only if no room has its corner in rows 2 or 3, overlaps another or leaves the
  // plan. One bad room moves them all: each goes, in list order, to its type's showcase slot or,
  // if that is taken, to the first free fallback slot. In the last case b finds 4,0 taken and gets
  // 0,0, c then gets 2,0, and d skips 4,0 for 6,0.
  struct Case {
    const char* name;
    eng::JsonArray rooms;
    std::vector<std::string> expected;
  } cases[] = {
      {"valid, touching and reaching into the corridor",
       {room("a", "icu", 0, 0), room("b", "or", 2, 1), room("c", "lounge", 6, 4), room("d", "triage", 4, 0)},
       {"a@0,0", "b@2,1", "c@6,4", "d@4,0"}},
      {"a corner in corridor row 2 re-slots every room",
       {room("a", "icu", 0, 0), room("b", "or", 3, 2), room("c", "lounge", 0, 4)},
       {"a@4,0", "b@2,0", "c@6,4"}},
      {"a corner in corridor row 3",
       {room("a", "pharmacy", 0, 0), room("b", "icu", 5, 3)},
       {"a@4,4", "b@4,0"}},
      {"overlap", {room("a", "icu", 0, 0), room("b", "triage", 1, 1)}, {"a@4,0", "b@0,4"}},
      {"past the right edge", {room("a", "icu", 7, 0)}, {"a@4,0"}},
      {"below the bottom edge", {room("a", "or", 0, 5)}, {"a@2,0"}},
      {"negative", {room("a", "lounge", -1, 0)}, {"a@6,4"}},
      {"two of a type: the second takes the first free fallback slot",
       {room("a", "icu", 0, 2), room("b", "icu", 0, 0), room("c", "chief_office", 0, 0), room("d", "icu", 0, 0)},
       {"a@4,0", "b@0,0", "c@2,0", "d@6,0"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(places(interior::lay_out_rooms(c.rooms)), c.expected) << c.name;
  }
}

TEST(InteriorGridLayout, ANinthRoomIsDrawnOverItsShowcaseSlot) {
  eng::JsonArray rooms;
  int i = 0;
  // Placing all rooms at 0,2 makes the layout invalid, so the eight types spread over their
  // showcase slots and leave no block free for the ninth.
  for (const auto& t : interior::ROOM_TYPES) rooms.emplace_back(room(room_id(i++), t.type, 0, 2));
  rooms.emplace_back(room("ninth", "isolation_pod", 0, 0));
  const eng::JsonArray shown = interior::lay_out_rooms(rooms);
  ASSERT_EQ(shown.size(), 9u);
  for (std::size_t k = 0; k < 8; ++k) {
    const glm::ivec2 slot = interior::ROOM_TYPES[k].showcase;
    EXPECT_EQ(js::get_int(shown[k], "gx"), slot.x);
    EXPECT_EQ(js::get_int(shown[k], "gy"), slot.y);
  }
  // With no free slot left, the room is still shown, on the slot of its resolved type, sharing 6,0
  // with the room already there.
  EXPECT_EQ(places({shown[8]}), std::vector<std::string>{"ninth@6,0"});
  EXPECT_EQ(js::get_text(shown[8], "type"), "quarantine_cell");
}

// Whatever the server sends as rooms, every record that is an object is shown somewhere
// on the plan, whole, as one of the eight types.
TEST(InteriorGridLayout, HostileRecordsAreShownOnThePlan) {
  // Far beyond any integer type, so a plain conversion of it to an integer would be undefined
  // behaviour.
  const double huge = 1e300;
  const eng::JsonArray rooms{
      eng::JsonObject{},
      eng::JsonObject{{"type", 12}, {"gx", "x"}, {"gy", eng::JsonArray{1}}},
      eng::JsonObject{{"type", "icu"}, {"gx", huge}, {"gy", -huge}, {"rot", -7}, {"w", 40}, {"h", -3}},
      eng::JsonObject{{"id", "dup"}, {"type", nullptr}, {"gx", 2.9}, {"gy", 0.5}, {"rot", 1e30}},
      eng::JsonObject{{"id", "dup"}, {"type", "or"}, {"gx", std::numeric_limits<std::int64_t>::min()},
                      {"gy", std::numeric_limits<std::uint64_t>::max()}},
      eng::Json("not a room"),
      eng::Json(nullptr),
      eng::JsonObject{{"id", eng::JsonObject{{"a", 1}}}, {"type", "ICU"}, {"level", -huge}},
  };
  const eng::JsonArray shown = interior::lay_out_rooms(rooms);
  // Eight entries go in. The string and the null are dropped, while the empty object stays, and so
  // do both rooms with the same id.
  ASSERT_EQ(shown.size(), 6u);
  for (const auto& r : shown) {
    const auto b = interior::block_of(r);
    EXPECT_GE(b.corner.x, 0);
    EXPECT_GE(b.corner.y, 0);
    EXPECT_LE(b.corner.x + b.size.x, interior::GRID_W);
    EXPECT_LE(b.corner.y + b.size.y, interior::GRID_H);
    // The size comes from the type and not from the record, so a "w" of 40 and an "h" of -3 have
    // no effect.
    EXPECT_EQ(b.size, glm::ivec2(2, 2));
    const int rot = static_cast<int>(js::get_int(r, "rot"));
    EXPECT_TRUE(rot >= 0 && rot < 4);
    // Resolving the type again changes nothing, which shows that the record already carries a
    // resolved name and no alias.
    EXPECT_EQ(js::get_text(r, "type"), InteriorGrid3D::resolve_room_type(js::get_text(r, "type")));
  }
  // The order of the records is kept, so this is the one with "rot" -7, and -7 + 8 = 1.
  EXPECT_EQ(js::get_int(shown[2], "rot"), 1);
}

TEST(InteriorGridLayout, FreeTestWithEdgesAndTouchingBlocks) {
  // A single valid room keeps its place, so columns 2 and 3 of rows 0 and 1 are taken.
  const eng::JsonArray rooms = interior::lay_out_rooms({room("a", "icu", 2, 0)});
  struct Case {
    glm::ivec2 corner;
    // Sharing an edge is allowed, as at (0, 0) and (4, 0), but sharing one tile is not: (1, 1)
    // also covers (2, 1). A block must fit whole, so (7, 4) fails because it would need a ninth
    // column. The corridor rule is not part of this test, which is why (2, 2) and (2, 3) count as
    // free.
    bool free;
  } cases[] = {{{0, 0}, true},  {{4, 0}, true},  {{2, 2}, true},  {{1, 0}, false}, {{3, 1}, false},
               {{1, 1}, false}, {{6, 4}, true},  {{7, 4}, false}, {{6, 5}, false}, {{-1, 0}, false},
               {{0, -1}, false}, {{2, 3}, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(interior::is_free({c.corner, {2, 2}}, rooms), c.free) << c.corner.x << "," << c.corner.y;
  }
}

}  // namespace
