// The campus's ambient traffic: the road loop, the cruising and parked ambulances, the
// patrolling air ambulance and the walking figures.

#include "game/campus/AirAmbulance3D.hpp"
#include "game/campus/Ambulance3D.hpp"
#include "game/campus/StaffNPC3D.hpp"
#include "tests/game/campus/CampusSceneStage.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testing_support::CampusSceneStage;

// Progress u is split into equal quarters, one per side, so the 10.4 long side and the 18.4 long
// side both take 0.25 of a lap. A corner belongs to the side that starts there: u = 0.25 already
// has heading 180. Values outside 0 to 1 wrap, so 1.25 samples like 0.25 and -0.5 like 0.5.
TEST(CampusTraffic, TheLoopIsSampledBySidesOfEqualShare) {
  const struct {
    double u;
    eng::Vec3 position;
    float heading;
  } cases[] = {
      {0.0, {-5.2f, 0.06f, 15.2f}, 90.f},   {0.125, {0.f, 0.06f, 15.2f}, 90.f},
      {0.25, {5.2f, 0.06f, 15.2f}, 180.f},  {0.375, {5.2f, 0.06f, 6.f}, 180.f},
      {0.5, {5.2f, 0.06f, -3.2f}, -90.f},   {0.875, {-5.2f, 0.06f, 6.f}, 0.f},
      {1.25, {5.2f, 0.06f, 15.2f}, 180.f},  {-0.5, {5.2f, 0.06f, -3.2f}, -90.f},
  };
  for (const auto& c : cases) {
    const game::LoopSample s = game::sample_loop(game::ROAD_LOOP, c.u);
    EXPECT_NEAR(s.position.x, c.position.x, 1e-4) << c.u;
    EXPECT_NEAR(s.position.y, c.position.y, 1e-4) << c.u;
    EXPECT_NEAR(s.position.z, c.position.z, 1e-4) << c.u;
    EXPECT_NEAR(s.heading, c.heading, 1e-4) << c.u;
  }
  // One point makes no side to travel along, so the sample is the zero one and not the point (1,
  // 2, 3) itself. An empty path gives the same.
  const eng::Vec3 one[] = {{1, 2, 3}};
  EXPECT_EQ(game::sample_loop(one, 0.3).position, eng::Vec3(0.f));
  EXPECT_EQ(game::sample_loop({}, 0.3).heading, 0.f);
}

TEST(CampusTraffic, AmbulancesCruiseALapIn18SecondsAndTwoStandParked) {
  CampusSceneStage stage;
  const game::CampusTraffic& traffic = stage.campus().traffic();
  ASSERT_EQ(traffic.cruisers().size(), 2u);
  const auto& first = traffic.cruisers()[0];
  EXPECT_EQ(first.node->name(), "CruisingAmbulance_0");
  EXPECT_EQ(traffic.cruisers()[1].node->name(), "CruisingAmbulance_1");
  // The second ambulance starts 0.48 of a lap on, which keeps the two nearly opposite. It is
  // compared exactly because this test has not run a frame yet.
  EXPECT_EQ(traffic.cruisers()[1].u, 0.48);
  EXPECT_TRUE(dynamic_cast<game::Ambulance3D*>(first.node)->lights_active);
  // One lap takes 1 / 0.055 seconds; the heading turns at each corner on the way.
  std::vector<float> headings;
  const double lap = 1.0 / 0.055;
  // 18.18 seconds at 60 frames a second round to 1091 frames. That passes u = 1 by less than
  // 0.0001, so the last heading seen is the first side's 90 again.
  const int frames = static_cast<int>(std::round(lap * 60.0));
  for (int i = 0; i < frames; ++i) {
    stage.frame();
    const float h = first.node->rotation_degrees().y;
    // The heading is constant along a side, so recording only changes reduces the lap to five
    // entries.
    if (headings.empty() || headings.back() != h) headings.push_back(h);
  }
  EXPECT_NEAR(lap, 18.2, 0.05);
  EXPECT_EQ(headings, (std::vector<float>{90.f, 180.f, -90.f, 0.f, 90.f}));
  EXPECT_NEAR(first.node->position().x, -5.2f, 0.05f);
  EXPECT_NEAR(first.node->position().z, 15.2f, 0.05f);

  const struct {
    const char* name;
    eng::Vec3 at;
    float turn;
    bool lights;
  } parked[] = {{"ParkedERAmbulance", {-6.8f, 0.06f, 6.2f}, -90.f, true},
                {"ParkedBayAmbulance", {-2.1f, 0.06f, 11.4f}, 180.f, false}};
  for (const auto& p : parked) {
    auto* node = dynamic_cast<game::Ambulance3D*>(stage.campus().find_child(p.name, true));
    ASSERT_TRUE(node) << p.name;
    EXPECT_EQ(node->position(), p.at);
    EXPECT_EQ(node->rotation_degrees().y, p.turn);
    EXPECT_EQ(node->lights_active, p.lights);
  }
}

TEST(CampusTraffic, TheHelicopterCirclesItsEllipseAndFiguresTurnAtTheEndsOfTheirPaths) {
  CampusSceneStage stage;
  game::HospitalCampus3D& c = stage.campus();
  const game::CampusTraffic& traffic = c.traffic();
  eng::Node3D* heli = traffic.helicopter();
  ASSERT_TRUE(dynamic_cast<game::AirAmbulance3D*>(heli));
  EXPECT_EQ(heli->name(), "PatrolAirAmbulance");
  // Before its first update the helicopter stands at its placed position, which is not on the
  // ellipse: the formula below gives (14.5, 10.6, -1.5) at t = 0.
  EXPECT_EQ(heli->position(), eng::Vec3(11.f, 10.2f, 4.f));
  EXPECT_EQ(heli->scale(), eng::Vec3(0.85f));
  ASSERT_EQ(traffic.walkers().size(), 6u);
  const char* roles[] = {"doctor", "paramedic", "doctor", "paramedic", "doctor", "patient"};
  for (std::size_t i = 0; i < 6; ++i) {
    auto* figure = dynamic_cast<game::StaffNPC3D*>(traffic.walkers()[i].node);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->role(), roles[i]);
    // The phases 0, 1.1, 2.2 and so on keep the figures from stepping in unison.
    EXPECT_FLOAT_EQ(figure->walk_phase, 1.1f * static_cast<float>(i));
  }
  const game::CampusTraffic::Walker& patient = traffic.walkers()[5];
  EXPECT_DOUBLE_EQ(patient.u, 0.35);
  EXPECT_EQ(patient.node->position(), eng::Vec3(2.6f, 0.08f, 12.6f));
  EXPECT_EQ(patient.node->rotation_degrees().y, 180.f);

  // 300 frames are 5 seconds, so a is 1.4 radians and the helicopter's yaw about -80.2 degrees.
  for (int i = 0; i < 300; ++i) stage.frame();
  const double t = c.elapsed(), a = 0.28 * t;
  EXPECT_NEAR(heli->position().x, 14.5 * std::cos(a), 1e-4);
  EXPECT_NEAR(heli->position().y, 10.6 + 0.45 * std::sin(1.4 * t), 1e-4);
  EXPECT_NEAR(heli->position().z, 12.0 * std::sin(a) - 1.5, 1e-4);
  EXPECT_NEAR(heli->rotation_degrees().x, 6.f, 1e-5);
  EXPECT_NEAR(heli->rotation_degrees().y, -a * 180.0 / 3.14159265358979, 1e-3);
  EXPECT_NEAR(heli->rotation_degrees().z, -12.f, 1e-5);

  // The patient walks from (2.6, 12.6) toward (2.6, 7.4) at 0.08 lengths a second from
  // 0.35: at the end it stands exactly there, then walks back.
  EXPECT_NEAR(patient.u, 0.35 + 5 * 0.08, 1e-9);
  while (patient.direction == 1) stage.frame();
  // From 0.75 the end is 187.5 steps of 0.08 / 60 away, so the 188th would overshoot. The exact
  // 1.0 shows that u is clamped, and the direction flips in that same frame.
  EXPECT_EQ(patient.u, 1.0);
  EXPECT_EQ(patient.node->position(), eng::Vec3(2.6f, 0.08f, 7.4f));
  EXPECT_EQ(patient.node->rotation_degrees().y, 0.f);  // turned back toward +z
  stage.frame();
  EXPECT_LT(patient.u, 1.0);
  EXPECT_GT(patient.node->position().z, 7.4f);
  // The traffic keeps moving while the interior hides it.
  c.set_mode("interior", true);
  const eng::Vec3 before = traffic.cruisers()[0].node->position();
  stage.frame();
  EXPECT_NE(traffic.cruisers()[0].node->position(), before);
}

// Cruising and parked ambulances come from the same model, so removing it takes away both kinds.
TEST(CampusTraffic, APrefabThatCannotBeMadeLeavesOutThatKindOnly) {
  CampusSceneStage stage({.packaged = [](game::ModelRegistry& m) { m.remove("scenes/campus/prefabs/Ambulance3D"); }});
  const game::CampusTraffic& traffic = stage.campus().traffic();
  EXPECT_TRUE(traffic.cruisers().empty());
  EXPECT_EQ(stage.campus().find_child("ParkedERAmbulance", true), nullptr);
  EXPECT_TRUE(traffic.helicopter());
  EXPECT_EQ(traffic.walkers().size(), 6u);
  // The frames run with an empty cruiser list, which the update has to cope with.
  for (int i = 0; i < 10; ++i) stage.frame();
}

}  // namespace
