// The interior mode: the campus shows its room grid, hands it taps, hovers and the right
// button, passes its choices on as its own, and runs without it when it is missing.

#include "game/campus/InteriorGrid3D.hpp"
#include "tests/game/campus/CampusSceneStage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using testing_support::CampusSceneStage;
using testing_support::mouse_button;
using testing_support::mouse_move;

// The centre of a tile of the plan, in the world (the grid stands at the campus origin).
eng::Vec3 tile_centre(int gx, int gy) { return game::InteriorGrid3D::grid_to_local(gx, gy); }

TEST(CampusInterior, PlacementRunsThroughTheCampusFromStartToConfirmation) {
  CampusSceneStage stage({.window = testing_support::kRoomyWindow});
  game::HospitalCampus3D& c = stage.campus();
  game::InteriorGrid3D* grid = c.interior_grid();
  ASSERT_TRUE(grid);
  EXPECT_FALSE(grid->visible());
  std::vector<std::tuple<std::string, int, int, int>> confirmed;
  auto watch = c.room_placement_confirmed.connect(
      [&](const std::string& type, int gx, int gy, int rot) { confirmed.emplace_back(type, gx, gy, rot); });

  c.start_room_placement("icu_bed");
  EXPECT_EQ(c.mode(), "interior");
  EXPECT_TRUE(grid->visible());
  EXPECT_FALSE(c.exterior()->visible());
  EXPECT_EQ(c.camera_rig().current().distance, game::EXTERIOR_VIEW.distance);  // gliding, not jumping
  EXPECT_TRUE(grid->placement_active());
  EXPECT_EQ(grid->placement_room_type(), "icu_bed");
  stage.settle();

  // The right button turns the ghost; the pointer moves it.
  stage.send(mouse_button(270, 480, true, eng::MouseRight));
  stage.send(mouse_button(270, 480, false, eng::MouseRight));
  EXPECT_EQ(grid->placement_rot(), 1);
  const eng::Vec2 over = stage.screen_of(tile_centre(1, 2));
  stage.send(mouse_move(over.x, over.y, false));
  EXPECT_EQ(grid->placement_cell(), glm::ivec2(1, 2));

  // A tap on a free spot in the corridor places the room there.
  stage.mouse_tap(stage.screen_of(tile_centre(3, 2)));
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(confirmed[0], std::make_tuple(std::string("icu_bed"), 3, 2, 1));
  EXPECT_FALSE(grid->placement_active());

  // Leaving for the exterior cancels a placement in progress.
  c.start_room_placement("pharmacy");
  c.set_mode("exterior");
  EXPECT_FALSE(grid->placement_active());
  EXPECT_FALSE(grid->visible());
  EXPECT_EQ(confirmed.size(), 1u);
}

TEST(CampusInterior, ARoomTappedInsideIsAnnouncedByTheCampus) {
  CampusSceneStage stage;
  game::HospitalCampus3D& c = stage.campus();
  std::vector<std::string> rooms;
  auto watch = c.room_selected.connect([&](const eng::Json& room) { rooms.push_back(eng::js::get_text(room, "id")); });
  int buildings = 0;
  auto watch_buildings = c.building_selected.connect([&](const std::string&, const eng::Json&) { ++buildings; });
  c.set_mode("interior", true);
  // The demonstration rooms stand in their showcase slots: the chief's office at (0, 0).
  stage.mouse_tap(stage.screen_of(tile_centre(0, 0)));
  EXPECT_EQ(rooms, std::vector<std::string>{"r_office_1"});
  EXPECT_EQ(buildings, 0);
  // The alarm reaches the grid too.
  c.set_code_blue(true);
  EXPECT_TRUE(c.interior_grid()->code_blue_active());
  c.set_code_blue(false);
  EXPECT_FALSE(c.interior_grid()->code_blue_active());
}

TEST(CampusInterior, WithoutTheGridTheInteriorIsEmptyAndModesStillSwitch) {
  CampusSceneStage stage(
      {.packaged = [](game::ModelRegistry& m) { m.remove(std::string(game::INTERIOR_GRID_PATH)); }});
  game::HospitalCampus3D& c = stage.campus();
  EXPECT_EQ(c.interior_grid(), nullptr);
  int announced = 0;
  auto a = c.room_selected.connect([&](const eng::Json&) { ++announced; });
  auto b = c.room_placement_confirmed.connect([&](const std::string&, int, int, int) { ++announced; });
  c.start_room_placement("triage");
  EXPECT_EQ(c.mode(), "interior");
  EXPECT_FALSE(c.exterior()->visible());
  stage.settle();
  stage.send(mouse_button(270, 480, true, eng::MouseRight));
  stage.send(mouse_move(200, 400, false));
  stage.mouse_tap({270, 480});
  c.rotate_room_placement();
  c.cancel_room_placement();
  c.set_code_blue(true);
  c.refresh_from_state();
  EXPECT_EQ(announced, 0);
  c.set_mode("exterior");
  EXPECT_EQ(c.mode(), "exterior");
  EXPECT_TRUE(c.exterior()->visible());
}

}  // namespace
