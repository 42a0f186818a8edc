// The interior grid as the campus drives it: ground points for hovers and taps, the
// store's rooms, patients and code blue flag, and what it shows and announces.

#include "engine/scene/Label3D.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "engine/scene/ParticleEmitter.hpp"
#include "engine/scene/PointLight.hpp"
#include "game/campus/InteriorGridLayout.hpp"
#include "game/campus/InteriorRoomVisual.hpp"
#include "game/campus/StaffNPC3D.hpp"
#include "tests/game/campus/InteriorGridFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace {

using game::InteriorGrid3D;
using testing_support::GridWorld;
namespace js = eng::js;

// "r0", "r1", ...
std::string grid_room_id(int i) {
  char id[16];
  std::snprintf(id, sizeof id, "r%d", i);
  return id;
}

eng::JsonObject room(std::string_view id, std::string_view type, int gx, int gy, int rot = 0) {
  return eng::JsonObject{{"id", id}, {"type", type}, {"level", 2}, {"gx", gx}, {"gy", gy}, {"rot", rot}};
}

// The world point over the middle of a tile (the grid may stand anywhere in the world).
eng::Vec3 over_tile(const InteriorGrid3D& grid, int gx, int gy) {
  return grid.to_global(InteriorGrid3D::grid_to_local(gx, gy));
}

struct Recorder {
  explicit Recorder(InteriorGrid3D& grid) {
    c1 = grid.room_placement_confirmed.connect(
        [this](const std::string& type, int gx, int gy, int rot) { confirmed.emplace_back(type, gx, gy, rot); });
    c2 = grid.room_selected.connect([this](const eng::Json& record) { selected.push_back(record); });
  }
  std::vector<std::tuple<std::string, int, int, int>> confirmed;
  std::vector<eng::Json> selected;
  eng::Connection c1, c2;
};

// The room objects in order.
std::vector<std::string> object_names(const InteriorGrid3D& grid) {
  std::vector<std::string> out;
  grid.find_child("Rooms")->for_each_child([&](const eng::Node& n) { out.push_back(n.name()); });
  return out;
}

// The turn from one angle in degrees to another, within (-180, 180].
float turn(float from, float to) {
  const float d = std::fmod(to - from, 360.f);
  return d > 180.f ? d - 360.f : d <= -180.f ? d + 360.f : d;
}

TEST(InteriorGrid, WithoutAStoreTheDemoRoomsStandOnTheirShowcaseSlots) {
  GridWorld w(GridWorld::Store::None);
  InteriorGrid3D& grid = w.make_grid();
  ASSERT_EQ(grid.rooms().size(), 8u);
  const std::vector<std::string> ids{"rm_chief", "rm_or",     "rm_icu",   "rm_quar",
                                     "rm_triage", "rm_erbay", "rm_pharm", "rm_lounge"};
  EXPECT_EQ(object_names(grid), ids);
  for (const auto& r : grid.rooms()) {
    auto* visual = dynamic_cast<game::InteriorRoomVisual*>(grid.room_object(js::get_text(r, "id")));
    ASSERT_TRUE(visual);
    EXPECT_EQ(visual->room_type(), js::get_text(r, "type"));
    EXPECT_TRUE(visual->has_procedural_model());
    EXPECT_EQ(visual->grid_size(), glm::ivec2(2, 2));
    const eng::Vec3 centre =
        InteriorGrid3D::grid_to_local(static_cast<int>(js::get_int(r, "gx")), static_cast<int>(js::get_int(r, "gy")), 2, 2);
    EXPECT_NEAR(glm::distance(visual->position(), centre + eng::Vec3(0, 0.05f, 0)), 0.f, 1e-5f);
    // The level label near the front-left corner.
    bool labelled = false;
    visual->for_each_child([&](const eng::Node& n) {
      if (n.kind() == eng::NodeKind::Label3D) {
        labelled = static_cast<const eng::Label3D&>(n).text == "Lv." + std::to_string(js::get_int(r, "level"));
      }
    });
    EXPECT_TRUE(labelled) << js::get_text(r, "id");
  }
  EXPECT_EQ(js::get_int(grid.rooms()[0], "level"), 3);
  EXPECT_FALSE(grid.code_blue_active());
  // The crew and the walkers came from the staff prefab.
  for (const auto& r : grid.crew()) ASSERT_TRUE(r.figure);
  for (const auto& s : grid.ambient_staff()) ASSERT_TRUE(s.figure);
  EXPECT_EQ(grid.crew()[0].figure->role(), "code_blue");
  EXPECT_EQ(grid.ambient_staff()[1].figure->role(), "paramedic");
}

TEST(InteriorGrid, StoreRoomsFollowTheStoreAndTheOfflineDemoIsReslotted) {
  GridWorld w(GridWorld::Store::Demo);
  InteriorGrid3D& grid = w.make_grid();
  // The demonstration state has rooms in the corridor rows: showcase arrangement.
  ASSERT_EQ(grid.rooms().size(), 8u);
  for (const auto& r : grid.rooms()) {
    const auto& slot = game::interior::room_type_of(js::get_text(r, "type")).showcase;
    EXPECT_EQ(js::get_int(r, "gx"), slot.x) << js::get_text(r, "id");
    EXPECT_EQ(js::get_int(r, "gy"), slot.y) << js::get_text(r, "id");
  }
  // The store itself is untouched.
  EXPECT_EQ(js::get_int(w.state->rooms.get_array()[3], "gy"), 2);

  w.set_rooms({room("a", "icu_bed", 0, 0, 1), room("b", "mystery", 2, 1)});
  ASSERT_EQ(grid.rooms().size(), 2u);
  EXPECT_EQ(object_names(grid), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(js::get_text(grid.rooms()[0], "type"), "icu");
  EXPECT_EQ(js::get_text(grid.rooms()[1], "type"), "triage");
  EXPECT_FLOAT_EQ(grid.room_object("a")->rotation_degrees().y, 90.f);
  EXPECT_EQ(w.tree.root().find_child("a", true), grid.room_object("a"));

  // A ninth room is drawn over its showcase slot: nine objects, two at one spot.
  eng::JsonArray nine;
  int i = 0;
  for (const auto& t : game::interior::ROOM_TYPES) nine.emplace_back(room(grid_room_id(i++), t.type, 0, 2));
  nine.emplace_back(room("extra", "lounge", 0, 0));
  w.set_rooms(std::move(nine));
  ASSERT_TRUE(grid.room_object("extra"));
  EXPECT_EQ(grid.room_object("extra")->position(), grid.room_object("r6")->position());

  // An empty collection shows the demonstration rooms.
  w.set_rooms({});
  EXPECT_EQ(grid.rooms().size(), 8u);
  EXPECT_TRUE(grid.room_object("rm_lounge"));
}

// Hostile rooms from the server: every object record gets a room object on the plan.
TEST(InteriorGrid, HostileRoomsNeverVanish) {
  GridWorld w(GridWorld::Store::Empty);
  InteriorGrid3D& grid = w.make_grid();
  w.set_rooms({eng::JsonObject{},
               eng::JsonObject{{"type", eng::JsonArray{}}, {"gx", 1e300}, {"gy", "-9"}, {"rot", -1}, {"level", 1e300}},
               eng::JsonObject{{"id", ""}, {"type", "lounge"}, {"gx", -4}, {"gy", 99}},
               eng::JsonObject{{"id", "twin"}, {"type", "or"}, {"gx", 0}, {"gy", 0}},
               eng::JsonObject{{"id", "twin"}, {"type", "or"}, {"gx", 0}, {"gy", 0}}});
  w.frames(3);
  ASSERT_EQ(grid.rooms().size(), 5u);
  // Missing and empty ids name the object after its type and place; twins both stand.
  EXPECT_EQ(object_names(grid), (std::vector<std::string>{"triage_0_4", "triage_0_0", "lounge_6_4", "twin", "twin"}));
  EXPECT_EQ(grid.room_object("twin")->position(), InteriorGrid3D::grid_to_local(2, 0, 2, 2) + eng::Vec3(0, 0.05f, 0));

  // Lists far past what the plan holds: every room is kept, the first ones are drawn.
  eng::JsonArray flood(5000, eng::JsonObject{{"type", "icu"}, {"gx", 0}, {"gy", 0}});
  w.set_rooms(std::move(flood));
  w.state->quarantine = eng::JsonObject{{"patients", eng::JsonArray(5000, eng::JsonObject{{"risk_tier", 3}})}};
  w.state->quarantine_changed.emit(w.state->quarantine);
  EXPECT_EQ(grid.rooms().size(), 5000u);
  EXPECT_EQ(object_names(grid).size(), InteriorGrid3D::MAX_DRAWN);
  EXPECT_EQ(grid.risk_markers().size(), InteriorGrid3D::MAX_DRAWN);
  Recorder rec(grid);
  EXPECT_TRUE(grid.handle_world_tap(over_tile(grid, 4, 4)));
  ASSERT_EQ(rec.selected.size(), 1u);
  EXPECT_EQ(js::get_int(rec.selected[0], "gx"), 4);
}

TEST(InteriorGrid, PlacementGhostTurnsGreenOrRedAndClampsToThePlan) {
  GridWorld w(GridWorld::Store::Empty);
  InteriorGrid3D& grid = w.make_grid();
  grid.set_position({3.f, 0.f, -2.f});  // hovers and taps are world points
  w.set_rooms({room("a", "er_bay", 2, 4), room("b", "icu", 4, 0)});
  Recorder rec(grid);
  auto& valid_look = *w.kit.palette.get_mat("ghost_valid");
  auto& invalid_look = *w.kit.palette.get_mat("ghost_invalid");

  // (2, 4) is taken: red at once.
  grid.start_placement("icu_bed");
  EXPECT_TRUE(grid.placement_active());
  EXPECT_TRUE(grid.ghost()->visible());
  EXPECT_TRUE(grid.grid_overlay()->visible());
  EXPECT_EQ(grid.placement_cell(), glm::ivec2(2, 4));
  EXPECT_FALSE(grid.placement_valid());
  EXPECT_EQ(grid.ghost_box()->material().get(), &invalid_look);

  struct Case {
    const char* name;
    glm::ivec2 tile;  // hovered
    glm::ivec2 cell;  // where the ghost stands
    bool valid;
  } cases[] = {
      {"free corner", {0, 0}, {0, 0}, true},
      {"touching the ICU on its left", {2, 0}, {2, 0}, true},
      {"sharing a column with the ICU", {3, 0}, {3, 0}, false},
      {"sharing a row with the ICU", {4, 1}, {4, 1}, false},
      {"right edge: the block starts at column 6", {7, 2}, {6, 2}, true},
      {"bottom edge: the block starts at row 4", {0, 5}, {0, 4}, true},
      {"corridor rows are free", {3, 2}, {3, 2}, true},
      {"touching the ER bay from above", {2, 2}, {2, 2}, true},
      {"overlapping the ER bay", {3, 3}, {3, 3}, false},
  };
  for (const Case& c : cases) {
    grid.handle_world_hover(over_tile(grid, c.tile.x, c.tile.y));
    EXPECT_EQ(grid.placement_cell(), c.cell) << c.name;
    EXPECT_EQ(grid.placement_valid(), c.valid) << c.name;
    EXPECT_EQ(grid.ghost_box()->material().get(), c.valid ? &valid_look : &invalid_look) << c.name;
    const eng::Vec3 centre = InteriorGrid3D::grid_to_local(c.cell.x, c.cell.y, 2, 2);
    EXPECT_NEAR(glm::distance(grid.ghost()->position(), centre), 0.f, 1e-5f) << c.name;
  }
  // Far off the plan the hover still lands on the nearest edge tile.
  grid.handle_world_hover(grid.to_global({100.f, 0.f, 100.f}));
  EXPECT_EQ(grid.placement_cell(), glm::ivec2(6, 4));

  // Rotation keeps the 2 x 2 footprint; it turns only while placing.
  for (int i = 1; i <= 5; ++i) {
    grid.rotate_placement();
    EXPECT_EQ(grid.placement_rot(), i % 4);
  }
  EXPECT_TRUE(rec.confirmed.empty());

  // A new start begins again at (2, 4) with rotation 0.
  grid.start_placement("lounge");
  EXPECT_EQ(grid.placement_rot(), 0);
  EXPECT_EQ(grid.placement_cell(), glm::ivec2(2, 4));

  grid.cancel_placement();
  EXPECT_FALSE(grid.placement_active());
  EXPECT_FALSE(grid.ghost()->visible());
  EXPECT_FALSE(grid.grid_overlay()->visible());
  grid.rotate_placement();
  EXPECT_EQ(grid.placement_rot(), 0);
  grid.handle_world_hover(over_tile(grid, 0, 0));
  EXPECT_EQ(grid.placement_cell(), glm::ivec2(2, 4));
  EXPECT_TRUE(rec.confirmed.empty());
}

TEST(InteriorGrid, TapsConfirmAFreePlacementOnceAndSelectRooms) {
  GridWorld w(GridWorld::Store::Empty);
  InteriorGrid3D& grid = w.make_grid();
  grid.set_position({-1.f, 0.f, 4.f});
  w.set_rooms({room("a", "er_bay", 2, 4), room("b", "isolation_pod", 6, 0, 3)});
  Recorder rec(grid);

  // On a taken spot the red ghost stays and the placement runs on.
  grid.start_placement("icu_bed");
  grid.rotate_placement();
  EXPECT_TRUE(grid.handle_world_tap(over_tile(grid, 7, 1)));
  EXPECT_EQ(grid.placement_cell(), glm::ivec2(6, 1));
  EXPECT_TRUE(grid.placement_active());
  EXPECT_TRUE(rec.confirmed.empty());
  // A tap off the plan changes nothing.
  EXPECT_FALSE(grid.handle_world_tap(grid.to_global({11.5f, 0.f, 0.f})));
  EXPECT_FALSE(grid.handle_world_tap(grid.to_global({0.f, 0.f, -8.7f})));
  EXPECT_EQ(grid.placement_cell(), glm::ivec2(6, 1));
  // Just inside the 0.55 margin a tap counts and lands on the edge tile.
  grid.rotate_placement();
  EXPECT_TRUE(grid.handle_world_tap(grid.to_global({11.4f, 0.f, 8.5f})));
  ASSERT_EQ(rec.confirmed.size(), 1u);
  EXPECT_EQ(rec.confirmed[0], std::make_tuple(std::string("icu_bed"), 6, 4, 2));
  EXPECT_FALSE(grid.placement_active());
  EXPECT_FALSE(grid.ghost()->visible());
  EXPECT_TRUE(rec.selected.empty());

  // Outside placement a tap on a room announces its record as shown.
  EXPECT_TRUE(grid.handle_world_tap(over_tile(grid, 7, 1)));
  ASSERT_EQ(rec.selected.size(), 1u);
  EXPECT_EQ(js::get_text(rec.selected[0], "id"), "b");
  EXPECT_EQ(js::get_text(rec.selected[0], "type"), "quarantine_cell");
  EXPECT_EQ(js::get_int(rec.selected[0], "rot"), 3);
  EXPECT_EQ(js::get_int(rec.selected[0], "w"), 2);
  EXPECT_TRUE(grid.selection_footprint()->visible());
  EXPECT_NEAR(glm::distance(grid.selection_footprint()->position(),
                            InteriorGrid3D::grid_to_local(6, 0, 2, 2) + eng::Vec3(0, 0.11f, 0)),
              0.f, 1e-5f);
  // The footprint stays through a refresh; a tap on the floor hides it.
  grid.refresh_from_state();
  EXPECT_TRUE(grid.selection_footprint()->visible());
  EXPECT_FALSE(grid.handle_world_tap(over_tile(grid, 0, 0)));
  EXPECT_FALSE(grid.selection_footprint()->visible());
  EXPECT_EQ(rec.selected.size(), 1u);

  // While placing, a tap on a room does not select it.
  grid.start_placement("or");
  EXPECT_TRUE(grid.handle_world_tap(over_tile(grid, 3, 5)));
  EXPECT_TRUE(grid.placement_active());
  EXPECT_EQ(rec.selected.size(), 1u);
  // One tap on a free tile moves and confirms at once, with the type as it was given.
  EXPECT_TRUE(grid.handle_world_tap(over_tile(grid, 0, 0)));
  ASSERT_EQ(rec.confirmed.size(), 2u);
  EXPECT_EQ(rec.confirmed[1], std::make_tuple(std::string("or"), 0, 0, 0));
  EXPECT_FALSE(grid.handle_world_tap(over_tile(grid, 0, 0)));
  EXPECT_EQ(rec.confirmed.size(), 2u);
}

// A listener that starts a new placement from the confirmation sees it run.
TEST(InteriorGrid, AListenerMayStartAnotherPlacementFromTheConfirmation) {
  GridWorld w(GridWorld::Store::Empty);
  InteriorGrid3D& grid = w.make_grid();
  int confirmations = 0;
  auto c = grid.room_placement_confirmed.connect([&](const std::string&, int, int, int) {
    if (++confirmations == 1) grid.start_placement("lounge");
  });
  grid.start_placement("icu");
  grid.handle_world_tap(over_tile(grid, 0, 2));
  EXPECT_EQ(confirmations, 1);
  EXPECT_TRUE(grid.placement_active());
  EXPECT_EQ(grid.placement_room_type(), "lounge");
}

TEST(InteriorGrid, ARoomWithoutItsPrefabIsLeftOutButStillTakesItsTiles) {
  GridWorld w(GridWorld::Store::Empty);
  game::ModelRegistry partial;
  for (std::string_view path : {"scenes/campus/prefabs/RoomTriage", "scenes/campus/prefabs/StaffNPC3D"}) {
    partial.add(std::string(path), [&w, path](const game::ViewContext& c) { return w.models.instantiate(path, c); });
  }
  w.context.models = &partial;
  partial.add(std::string(game::INTERIOR_GRID_PATH),
              [&w](const game::ViewContext& c) { return w.models.instantiate(game::INTERIOR_GRID_PATH, c); });
  InteriorGrid3D& grid = w.make_grid();
  w.set_rooms({room("q", "quarantine_cell", 6, 0), room("t", "mystery", 0, 4)});
  EXPECT_EQ(object_names(grid), std::vector<std::string>{"t"});
  EXPECT_EQ(grid.rooms().size(), 2u);
  // Patients of tier 4 find no quarantine cell object: no marker; tier 1 the triage room.
  w.state->quarantine = eng::JsonObject{{"patients", eng::JsonArray{eng::JsonObject{{"risk_tier", 4}},
                                                                    eng::JsonObject{{"risk_tier", 1}}}}};
  w.state->quarantine_changed.emit(w.state->quarantine);
  ASSERT_EQ(grid.risk_markers().size(), 1u);
  EXPECT_EQ(grid.risk_markers()[0].root->name(), "RiskMarker_1");
  Recorder rec(grid);
  EXPECT_TRUE(grid.handle_world_tap(over_tile(grid, 7, 1)));
  ASSERT_EQ(rec.selected.size(), 1u);
  EXPECT_EQ(js::get_text(rec.selected[0], "id"), "q");
  grid.start_placement("icu");
  grid.handle_world_hover(over_tile(grid, 6, 0));
  EXPECT_FALSE(grid.placement_valid());
}

TEST(InteriorGrid, RiskMarkersFollowThePatients) {
  GridWorld w(GridWorld::Store::None);
  InteriorGrid3D& grid = w.make_grid();
  // No patients: the four demonstration tiers over quarantine, ICU, ER bay and triage.
  ASSERT_EQ(grid.risk_markers().size(), 4u);
  const char* over[] = {"rm_quar", "rm_icu", "rm_erbay", "rm_triage"};
  for (int i = 0; i < 4; ++i) {
    const auto& m = grid.risk_markers()[static_cast<std::size_t>(i)];
    EXPECT_EQ(m.tier, 4 - i);
    EXPECT_EQ(m.root->name(), "RiskMarker_" + std::to_string(i));
    EXPECT_EQ(m.label->text, "RİSK " + std::to_string(4 - i));
    EXPECT_EQ(m.cube->material(), w.kit.palette.get_mat("risk_" + std::to_string(4 - i)));
    EXPECT_FALSE(m.cube->cast_shadow());
    const eng::Vec3 room_at = grid.room_object(over[i])->position();
    EXPECT_NEAR(glm::distance(m.root->position(), room_at + eng::Vec3(0, 2.55f, 0.2f)), 0.f, 1e-5f) << over[i];
  }

  GridWorld s(GridWorld::Store::Empty);
  InteriorGrid3D& g = s.make_grid();
  s.set_rooms({room("q1", "quarantine_cell", 6, 0), room("q2", "isolation_pod", 4, 4), room("t", "triage", 0, 0)});
  auto set_patients = [&](eng::JsonArray patients) {
    s.state->quarantine = eng::JsonObject{{"patients", std::move(patients)}};
    s.state->quarantine_changed.emit(s.state->quarantine);
  };
  set_patients({eng::JsonObject{{"risk_tier", 7}}, eng::JsonObject{{"risk_tier", 0}},
                eng::JsonObject{{"risk_tier", 3}}, eng::JsonObject{{"risk_tier", 4}, {"room_id", "q2"}},
                eng::JsonObject{{"risk_tier", 2}, {"room_id", "t"}}, eng::JsonObject{{"risk_tier", 1}, {"room_id", "gone"}},
                eng::Json("junk")});
  std::vector<std::tuple<int, std::string>> shown;
  for (const auto& m : g.risk_markers()) {
    for (const char* id : {"q1", "q2", "t"}) {
      if (glm::distance(m.root->position(), g.room_object(id)->position() + eng::Vec3(0, 2.55f, 0.2f)) < 1e-4f) {
        shown.emplace_back(m.tier, id);
      }
    }
  }
  // Tier 7 counts as 4, 0 as 1; tier 3 finds no ICU; a room id wins over the tier's type;
  // an unknown room id falls back to the type; an entry that is not a record is tier 1.
  EXPECT_EQ(shown, (std::vector<std::tuple<int, std::string>>{
                       {4, "q1"}, {1, "t"}, {4, "q2"}, {2, "t"}, {1, "t"}, {1, "t"}}));
  EXPECT_EQ(g.risk_markers()[2].root->name(), "RiskMarker_3");

  // Discharged: the markers follow.
  set_patients({eng::JsonObject{{"risk_tier", 3}, {"room_id", "q1"}}});
  ASSERT_EQ(g.risk_markers().size(), 1u);
  EXPECT_EQ(g.risk_markers()[0].tier, 3);
  s.frames(1);
  EXPECT_EQ(g.find_child("RiskMarkers")->child_count(), 1u);

  // The cubes spin faster during the alarm and bob within their marker.
  const float before = g.risk_markers()[0].cube->rotation_degrees().y;
  s.frames(10);
  EXPECT_NEAR(turn(before, g.risk_markers()[0].cube->rotation_degrees().y), glm::degrees(1.2f * 10.f / 60.f), 0.01f);
  g.set_code_blue(true);
  const float before_alarm = g.risk_markers()[0].cube->rotation_degrees().y;
  s.frames(10);
  EXPECT_NEAR(turn(before_alarm, g.risk_markers()[0].cube->rotation_degrees().y), glm::degrees(2.6f * 10.f / 60.f),
              0.01f);
  EXPECT_EQ(g.risk_markers()[0].cube->rotation_degrees().x, 45.f);
  EXPECT_LE(std::abs(g.risk_markers()[0].cube->position().y), 0.12f);
  EXPECT_EQ(g.risk_markers()[0].label->position().y, 0.52f);
}

// Every pulse light of the rooms: (room id, its current material).
std::vector<std::pair<std::string, const eng::Material*>> pulse_looks(const InteriorGrid3D& grid) {
  std::vector<std::pair<std::string, const eng::Material*>> out;
  for (const auto& r : grid.rooms()) {
    auto* visual = dynamic_cast<game::InteriorRoomVisual*>(grid.room_object(js::get_text(r, "id")));
    if (!visual) continue;
    for (const auto* light : visual->pulse_lights()) out.emplace_back(visual->name(), light->material().get());
  }
  return out;
}

TEST(InteriorGrid, CodeBlueShowsTheCrisisAndItsEndRestoresEveryLight) {
  GridWorld w(GridWorld::Store::Demo);
  InteriorGrid3D& grid = w.make_grid();
  w.frames(5);
  const auto calm_looks = pulse_looks(grid);
  ASSERT_EQ(calm_looks.size(), 2u);  // the ICU's status bar and the quarantine cell's beacon
  EXPECT_FALSE(grid.code_blue_group()->visible());

  w.state->set_code_blue(true);
  EXPECT_TRUE(grid.code_blue_active());
  EXPECT_TRUE(grid.code_blue_group()->visible());
  for (const auto& r : grid.rooms()) {
    const std::string type = js::get_text(r, "type");
    auto* visual = dynamic_cast<game::InteriorRoomVisual*>(grid.room_object(js::get_text(r, "id")));
    EXPECT_EQ(visual->code_blue(), type == "icu" || type == "quarantine_cell") << type;
  }
  EXPECT_TRUE(grid.sparks()->emitting());
  EXPECT_EQ(grid.banner()->text, "⚠ KOD MAVİ AKTİF");
  ASSERT_EQ(grid.siren_rings()[1]->name(), "SirenRing_1");

  // Lights pulse, rings swell and rise, the crew runs to its targets and stops.
  float lo = 100.f, hi = 0.f;
  const auto red = w.kit.palette.get_mat("emissive_red").get();
  bool seen_red = false;
  for (int i = 0; i < 150; ++i) {
    w.frames(1);
    lo = std::min(lo, grid.alarm_lights()[1]->energy);
    hi = std::max(hi, grid.alarm_lights()[1]->energy);
    for (const auto& [id, look] : pulse_looks(grid)) seen_red = seen_red || look == red;
    const auto& ring = *grid.siren_rings()[0];
    EXPECT_NEAR(ring.position().y, 0.25f + 0.75f * (ring.scale().x - 0.65f) / 2.25f, 1e-4f);
  }
  EXPECT_TRUE(seen_red);
  EXPECT_NEAR(lo, 1.8f, 0.1f);
  EXPECT_NEAR(hi, 7.0f, 0.1f);
  EXPECT_GT(grid.sparks()->live_count(), 10u);
  for (const auto& r : grid.crew()) {
    EXPECT_EQ(r.progress, 1.f);
    EXPECT_NEAR(glm::distance(r.figure->position(), r.target), 0.f, 1e-5f);
    EXPECT_FALSE(r.figure->walking);
  }
  EXPECT_EQ(grid.crew()[2].target, eng::Vec3(3.4f, 0.1f, -1.8f));

  // Every call with true sends the crew back to its start, the store's refresh included.
  grid.refresh_from_state();
  for (const auto& r : grid.crew()) {
    EXPECT_EQ(r.progress, 0.f);
    EXPECT_EQ(r.figure->position(), r.start);
    EXPECT_TRUE(r.figure->walking);
  }

  w.state->set_code_blue(false);
  w.frames(1);
  EXPECT_FALSE(grid.code_blue_group()->visible());
  EXPECT_FALSE(grid.sparks()->emitting());
  EXPECT_EQ(pulse_looks(grid), calm_looks);
  for (const auto& r : grid.rooms()) {
    EXPECT_FALSE(dynamic_cast<game::InteriorRoomVisual*>(grid.room_object(js::get_text(r, "id")))->code_blue());
  }
  // A refresh while the store's flag is off keeps it off.
  grid.set_code_blue(true);
  grid.refresh_from_state();
  EXPECT_FALSE(grid.code_blue_active());
}

TEST(InteriorGrid, CorridorStaffWalkBackAndForthFacingTheirWay) {
  GridWorld w(GridWorld::Store::None);
  InteriorGrid3D& grid = w.make_grid();
  const auto& staff = grid.ambient_staff();
  EXPECT_EQ(staff[0].figure->position(), staff[0].p0);
  EXPECT_FLOAT_EQ(staff[1].u, 0.525f);
  EXPECT_FLOAT_EQ(staff[2].u, 0.f);
  EXPECT_EQ(grid.find_child("Floor")->find_child("CorridorStaff_2"), staff[2].figure);
  bool turned_back = false;
  for (int i = 0; i < 60 * 10; ++i) {
    w.frames(1);
    for (const auto& s : staff) {
      EXPECT_GE(s.u, 0.f);
      EXPECT_LE(s.u, 1.f);
      const float yaw = s.figure->rotation_degrees().y;
      EXPECT_FLOAT_EQ(yaw, (s.p1.x - s.p0.x) * s.direction > 0 ? 90.f : -90.f);
      EXPECT_NEAR(glm::distance(s.figure->position(), s.p0 + (s.p1 - s.p0) * s.u), 0.f, 1e-4f);
    }
    turned_back = turned_back || staff[1].direction < 0;
  }
  // The paramedic started past half way: it reached its far end and turned within 4 s.
  EXPECT_TRUE(turned_back);
}

}  // namespace
