// Every room type from the interior camera's angle, the vehicles and the staff roles,
// rendered headless and written to <temp>/shots/ to be looked at.

#include "game/campus/AirAmbulance3D.hpp"
#include "game/campus/Ambulance3D.hpp"
#include "game/campus/InteriorRoomVisual.hpp"
#include "game/campus/StaffNPC3D.hpp"
#include "tests/game/campus/CampusShot.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::CampusShot;

// The share of pixels of `a` that differ from `b`.
double changed(const eng::Image& a, const eng::Image& b) {
  // Sums the differences of red, green and blue and ignores alpha. Differences of 10, 10 and 10
  // make 30 and do not count; 11, 10 and 10 do. Both images must have the same size, since b is
  // read at a's indices.
  std::size_t n = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
            std::abs(a.rgba[i + 2] - b.rgba[i + 2]) > 30) {
      ++n;
    }
  }
  return static_cast<double>(n) / static_cast<double>(a.rgba.size() / 4);
}

TEST(InteriorScreenshot, EveryRoomTypeFromTheInteriorCamera) {
  CampusShot shot(480, 480);
  // Stops the test here if the renderer could not be set up, before anything is drawn.
  ASSERT_TRUE(shot.ok());
  shot.add_lawn();
  const testing_support::CampusView view{.target = {0, 0.7f, 0.2f}, .distance = 9.5f, .pitch = -50.f, .yaw = -10.f};
  // Taken with the lawn already in place, so later differences come from the room and not from the
  // ground.
  const eng::Image empty = shot.shoot(view);
  std::vector<eng::Image> cells;
  for (std::string_view type : game::InteriorRoomVisual::ROOM_TYPES) {
    auto* room = shot.world().emplace_child<game::InteriorRoomVisual>(shot.kit().kit, type);
    room->rebuild();
    const eng::Image img = shot.shoot(view);
    // Not fatal: a type that fails is still added to the sheet, where it can be looked at.
    EXPECT_GT(changed(img, empty), 0.2) << type;
    cells.push_back(img);
    // Rooms share one spot, so each is released after its picture instead of piling up with the
    // next.
    room->queue_free();
  }
  CampusShot::save(CampusShot::contact_sheet(cells, 4), "rooms_sheet.png");
}

TEST(InteriorScreenshot, VehiclesAndStaffRoles) {
  CampusShot shot(960, 540);
  ASSERT_TRUE(shot.ok());
  shot.add_lawn();
  const testing_support::CampusView view{.target = {-0.6f, 0.9f, 0.6f}, .distance = 10.f, .pitch = -30.f, .yaw = 0.f};
  const eng::Image empty = shot.shoot(view);
  auto& k = shot.kit().kit;
  auto* amb = shot.world().emplace_child<game::Ambulance3D>(k);
  amb->set_transform({-4.2f, 0, 0.5f}, {0, 35, 0}, eng::Vec3(1.f));
  amb->rebuild();
  // A short step puts the lamps, and below the rotors and beacon, into a running state before the
  // picture.
  amb->update(0.1);
  auto* heli = shot.world().emplace_child<game::AirAmbulance3D>(k);
  heli->set_transform({1.2f, 0, -1.5f}, {0, -30, 0}, eng::Vec3(1.f));
  heli->rebuild();
  heli->update(0.1);
  const char* roles[] = {"doctor", "paramedic", "code_blue", "patient"};
  for (int i = 0; i < 4; ++i) {
    auto* npc = shot.world().emplace_child<game::StaffNPC3D>(k, roles[i]);
    // Catches the figure in mid-stride: sin(1.1) x 0.38 is about 0.34 rad, or 19 degrees of leg
    // swing at the normal walk.
    npc->walk_phase = 1.1f;
    // The four figures stand in a row at x = -1.6, -0.5, 0.6 and 1.7.
    npc->set_transform({-1.6f + 1.1f * static_cast<float>(i), 0, 3.0f}, {0, 20, 0}, eng::Vec3(1.f));
    npc->rebuild();
    // A zero step applies the pose of the starting phase without moving it on.
    npc->update(0.0);
  }
  const eng::Image img = shot.shoot(view);
  CampusShot::save(img, "vehicles_and_staff.png");
  EXPECT_GT(changed(img, empty), 0.1);
}

TEST(InteriorScreenshot, RoomsOnThePlanWithTrafficFromTheInteriorView) {
  CampusShot shot(540, 960);
  ASSERT_TRUE(shot.ok());
  shot.add_lawn(90.f);
  // The helper returns the nodes it placed, and each gets one step so that moving parts are posed.
  for (auto* n : testing_support::place_rooms_and_traffic(shot.world(), shot.kit().kit)) n->update(0.1);
  const eng::Image img = shot.shoot(testing_support::kInteriorView);
  CampusShot::save(img, "rooms_plan.png");
  // Read after shoot(), as it describes the rendered picture. There is no empty picture to compare
  // with here, so the triangle count shows that the rooms and traffic were drawn.
  EXPECT_GT(shot.stats().triangles, 5000);
}

}  // namespace
