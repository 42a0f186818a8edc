/*
 * Steps vehicles and walking figures by known amounts of time and compares lamps, rotors and limbs
 * with values worked out in the test. Motion is expected as a sine or a steady turn of accumulated
 * time, in radians, and converted to the degrees that nodes report. The objects standing alone are
 * built with rebuild() and updated directly, while the last test leaves building and updating to a
 * scene tree. Active flags are switched off after some motion, so that the resting state can be
 * told from the starting one.
 */
#include "engine/scene/SceneTree.hpp"
#include "game/campus/AirAmbulance3D.hpp"
#include "game/campus/Ambulance3D.hpp"
#include "game/campus/CampusKit.hpp"
#include "game/campus/StaffNPC3D.hpp"
#include "tests/game/campus/ModelParts.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The expected angles are written in radians, while nodes hold float degrees.
float deg(double rad) { return static_cast<float>(rad * 180.0 / std::numbers::pi); }

// Vehicles and figures are locals of the tests, so they are gone before the kit and palette are
// destroyed.
struct TrafficTest : testing::Test {
  game::CampusKit campus;
  const eng::MaterialPtr& mat(std::string_view key) { return campus.palette.get_mat(key); }
};

TEST_F(TrafficTest, AmbulanceLampsTakeTurnsAndShowPlainColoursWhenOff) {
  game::Ambulance3D amb(campus.kit);
  amb.rebuild();
  // Fatal, because the lamps are dereferenced from here on.
  ASSERT_TRUE(amb.light_red());
  EXPECT_EQ(amb.light_red(), amb.find_child("LightRed", true));
  EXPECT_EQ(amb.light_blue(), amb.find_child("LightBlue", true));
  EXPECT_NEAR(amb.light_red()->global_position().y, 1.7f, 1e-5f);
  const eng::Aabb box = testing_support::bounds_under(amb);
  EXPECT_NEAR(box.max.z - box.min.z, 2.8f, 0.1f);
  EXPECT_NEAR(box.max.x - box.min.x, 1.42f, 0.05f);
  EXPECT_EQ(testing_support::coplanar_faces(amb), std::vector<std::string>{});

  // Each lamp is lit half of the time, about 0.37 s in a row, never both at once.
  const double dt = 1.0 / 1000;
  // The run of red frames falls back to zero whenever blue is lit, so longest ends as the longest
  // unbroken red phase.
  int run = 0, longest = 0, red_lit = 0;
  const int frames = 3000;
  for (int i = 0; i < frames; ++i) {
    amb.update(dt);
    const bool red = amb.light_red()->material() == mat("emissive_red");
    const bool blue = amb.light_blue()->material() == mat("emissive_blue");
    ASSERT_NE(red, blue) << i;
    EXPECT_EQ(red ? amb.light_blue()->material() : amb.light_red()->material(), mat("concrete_dark"));
    red_lit += red;
    run = red ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  // A half turn at 8.5 rad/s lasts pi / 8.5, about 0.370 s; the tolerance is two steps of 1 ms.
  EXPECT_NEAR(longest * dt, std::numbers::pi / 8.5, 0.002);
  // Three seconds are 25.5 rad, a little over four full turns, so the share is close to a half but
  // not exact.
  EXPECT_NEAR(static_cast<double>(red_lit) / frames, 0.5, 0.05);

  amb.lights_active = false;
  amb.update(0.3);
  // Switched off, the lamps show their own plain colours, unlike the dark grey of a lamp waiting
  // for its turn.
  EXPECT_EQ(amb.light_red()->material(), mat("emergency_red"));
  EXPECT_EQ(amb.light_blue()->material(), mat("emergency_blue"));
}

TEST_F(TrafficTest, AirAmbulanceRotorsAndBeaconStopWhenInactive) {
  game::AirAmbulance3D heli(campus.kit);
  heli.rebuild();
  const auto& p = heli.parts();
  ASSERT_TRUE(p.main_rotor && p.tail_rotor && p.beacon);
  EXPECT_NEAR(p.main_rotor->global_position().y, 1.72f, 1e-5f);
  EXPECT_EQ(testing_support::coplanar_faces(heli), std::vector<std::string>{});
  heli.update(0.1);
  // Over 0.1 s the main rotor turns 1.4 rad (about 80 degrees) about y and the tail rotor 2.2 rad
  // (about 126 degrees) about x.
  EXPECT_NEAR(p.main_rotor->rotation_degrees().y, deg(1.4), 1e-3f);
  EXPECT_NEAR(p.tail_rotor->rotation_degrees().x, deg(2.2), 1e-3f);
  EXPECT_EQ(p.beacon->material(), std::sin(0.65) > 0 ? mat("emissive_red") : mat("concrete_dark"));
  heli.update(0.4);  // sin(6.5 * 0.5) < 0: dark
  EXPECT_EQ(p.beacon->material(), mat("concrete_dark"));
  heli.rotors_active = false;
  // Copied by value, so it keeps the angle from before the update.
  const eng::Vec3 main = p.main_rotor->rotation_degrees();
  heli.update(1.0);
  EXPECT_EQ(p.main_rotor->rotation_degrees(), main);
  EXPECT_EQ(p.beacon->material(), mat("concrete_dark"));
}

TEST_F(TrafficTest, WalkingFigureSwingsItsLimbsWithItsPhase) {
  struct Case {
    const char* role;
    // The rate is in radians per second, the swing in radians, the bounce in units of height.
    double rate, swing, bounce;
    const char* torso;
  } cases[] = {
      {"doctor", 6.8, 0.38, 0.045, "clinical_white"},
      {"paramedic", 6.8, 0.38, 0.045, "emergency_red"},
      {"code_blue", 11.5, 0.55, 0.09, "uniform_code_blue"},
      {"patient", 6.8, 0.38, 0.045, "fabric_blue"},
      {"janitor", 6.8, 0.38, 0.045, "clinical_white"},
  };
  // The last role has no look of its own and walks and dresses like the doctor.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    game::StaffNPC3D npc(campus.kit, c.role);
    npc.walk_phase = 0.5f;
    npc.rebuild();
    const auto& pv = npc.pivots();
    ASSERT_TRUE(pv.body && pv.left_leg && pv.right_leg && pv.left_arm && pv.right_arm);
    // The torso is the body's first mesh after the legs' pivots.
    const auto parts = testing_support::meshes_under(*pv.body);
    // Each leg contributes one mesh, so the torso has index 2.
    EXPECT_EQ(parts[2]->material(), mat(c.torso));
    // Measured before the first update, while no bounce lifts the body.
    EXPECT_NEAR(testing_support::bounds_under(npc).max.y, 1.22f, 0.01f);
    EXPECT_EQ(testing_support::coplanar_faces(npc), std::vector<std::string>{});
    npc.update(0.05);
    // For the doctor: 0.5 + 6.8 x 0.05 = 0.84, sin(0.84) x 0.38 = 0.283 rad, so the left leg is at
    // 16.2 degrees and the right at -16.2.
    const double phase = 0.5 + c.rate * 0.05;
    const double swing = std::sin(phase) * c.swing;
    EXPECT_NEAR(npc.phase(), phase, 1e-9);
    EXPECT_NEAR(pv.left_leg->rotation_degrees().x, deg(swing), 1e-3f);
    EXPECT_NEAR(pv.right_leg->rotation_degrees().x, deg(-swing), 1e-3f);
    // Each arm swings against the leg on its own side, with 0.85 of its angle.
    EXPECT_NEAR(pv.left_arm->rotation_degrees().x, deg(-0.85 * swing), 1e-3f);
    EXPECT_NEAR(pv.right_arm->rotation_degrees().x, deg(0.85 * swing), 1e-3f);
    // The absolute value lifts the body twice per full cycle and never below the ground.
    EXPECT_NEAR(pv.body->position().y, std::abs(std::sin(phase)) * c.bounce, 1e-6);
  }
}

TEST_F(TrafficTest, StoppedFigureRestsAndFiguresOfOtherPhasesStepApart) {
  eng::DeferredFree bin;
  eng::SceneTree tree(bin);
  auto* a = tree.root().emplace_child<game::StaffNPC3D>(campus.kit, "paramedic");
  auto b_owned = std::make_unique<game::StaffNPC3D>(campus.kit, "paramedic");
  // The phase is set before the figure joins the tree, which is why it is created outside and
  // moved in.
  b_owned->walk_phase = 2.1f;
  auto* b = tree.root().add_child(std::move(b_owned));
  tree.update(1.0 / 60);
  EXPECT_NE(a->pivots().left_leg->rotation_degrees().x, b->pivots().left_leg->rotation_degrees().x);

  a->walking = false;
  const eng::Vec3 leg = a->pivots().left_leg->rotation_degrees();
  tree.update(0.5);
  // Stopping drops the body back to its origin, but the legs keep the angle they had.
  EXPECT_EQ(a->pivots().body->position(), eng::Vec3(0.f));
  EXPECT_EQ(a->pivots().left_leg->rotation_degrees(), leg);

  // A new role in the scene rebuilds the figure.
  a->set_role("code_blue");
  // Collected anew through pivots(), since the change of role replaced the earlier nodes.
  const auto parts = testing_support::meshes_under(*a->pivots().body);
  EXPECT_EQ(parts[2]->material(), mat("uniform_code_blue"));
  // The old figure's group was replaced, not joined by a second one.
  EXPECT_EQ(a->find_child("ModelSlot")->child_count(), 1u);
}

}  // namespace
