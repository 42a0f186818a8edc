#include "game/world/MapMarchConvoy.hpp"
#include "game/world/WorldMapStyles.hpp"
#include "tests/game/world/WorldTestStage.hpp"

#include <glm/gtx/norm.hpp>

#include <string>

using game::MapMarchConvoy;

namespace {

constexpr double kNow = 1'700'000'000.0;  // the stage clock, in seconds

class Convoy : public testing_support::WorldTestStage {
 protected:
  MapMarchConvoy* convoy(const std::string& record, eng::Vec3 from = {-10, 0, 0}, eng::Vec3 to = {10, 0, 0}) {
    auto* c = add<MapMarchConvoy>();
    c->setup(json(record.c_str()), from, to);
    return c;
  }
  static std::string times(double depart, double arrive, double ret = 0) {
    return R"({"startedAt":)" + std::to_string(depart) + R"(,"arrivesAt":)" + std::to_string(arrive) +
           R"(,"returnsAt":)" + std::to_string(ret) + "}";
  }
  static eng::Vec3 lifted(const MapMarchConvoy& c, double t) {
    return c.curve_point(t) + eng::Vec3(0, c.air() ? 0.65f : 0.32f, 0);
  }
  static void expect_at(const MapMarchConvoy& c, double t) {
    EXPECT_NEAR(c.progress(), t, 1e-6);
    EXPECT_LT(glm::distance(c.position(), lifted(c, t)), 1e-3f);
  }
};

TEST_F(Convoy, FollowsItsTimesOutAndBack) {
  const struct {
    std::string record;
    double progress;
    const char* label;
    bool returning;
  } cases[] = {
      // departed 15 s ago, arrives in 45 s
      {times(kNow - 15, kNow + 45), 0.25, "00:45", false},
      // the same in milliseconds
      {times((kNow - 15) * 1000, (kNow + 45) * 1000), 0.25, "00:45", false},
      // not yet departed
      {times(kNow + 10, kNow + 70), 0.0, "01:10", false},
      // 30 s into a 60 s way back
      {times(kNow - 90, kNow - 30, kNow + 30), 0.5, "↩ 00:30", true},
      // back home
      {times(kNow - 90, kNow - 60, kNow - 1), 0.0, "00:00", false},
      // arrived, no way back
      {times(kNow - 90, kNow - 60), 1.0, "00:00", false},
      // a return time before the arrival is no way back
      {times(kNow - 90, kNow - 60, kNow - 70), 1.0, "00:00", false},
      // departing and arriving at once: it has arrived
      {times(kNow - 5, kNow - 5), 1.0, "00:00", false},
      // a departure after the arrival counts as the arrival
      {times(kNow + 50, kNow + 20), 0.0, "00:20", false},
      // an arrival an hour away
      {times(kNow - 600, kNow + 3600), 600.0 / 4200.0, "01:00:00", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    MapMarchConvoy* m = convoy(c.record);
    EXPECT_TRUE(m->timestamp_mode());
    expect_at(*m, c.progress);
    EXPECT_EQ(m->timer_label()->text, c.label);
    EXPECT_EQ(m->returning(), c.returning);
  }
}

TEST_F(Convoy, HeadsAlongItsWayAndBackTowardTheStart) {
  MapMarchConvoy* out = convoy(times(kNow - 30, kNow + 30), {0, 0, 10}, {0, 0, -10});
  MapMarchConvoy* back = convoy(times(kNow - 90, kNow - 30, kNow + 30), {0, 0, 10}, {0, 0, -10});
  const auto nose = [](const MapMarchConvoy& c) {
    return eng::Vec3(c.model()->global_transform() * eng::Vec4(0, 0, 1, 0));
  };
  // Halfway along a way toward -z the nose points to -z, and on the way back to +z.
  EXPECT_LT(nose(*out).z, -0.9f);
  EXPECT_GT(nose(*back).z, 0.9f);
  // Ten seconds later both have moved on their way.
  const float out_z = out->position().z, back_z = back->position().z;
  clock_.advance(10);
  tree_.update(10);
  EXPECT_LT(out->position().z, out_z - 1);
  EXPECT_GT(back->position().z, back_z + 1);
}

TEST_F(Convoy, LoopsWithoutTimesOrWhenTold) {
  MapMarchConvoy* loop = convoy(R"({"demoLoop":true,"demoProgress":0.9,"arrivesAt":1700000100})");
  EXPECT_FALSE(loop->timestamp_mode());
  expect_at(*loop, 0.9);
  EXPECT_EQ(loop->timer_label()->text, "00:02");
  tree_.update(2.0);  // 0.9 + 0.15: past the end, round again
  expect_at(*loop, 0.05);
  EXPECT_EQ(loop->timer_label()->text, "00:13");

  MapMarchConvoy* plain = convoy(R"({"demoProgress":0})");
  EXPECT_FALSE(plain->timestamp_mode());
  EXPECT_EQ(plain->timer_label()->text, "00:14");  // a whole loop is about 13.3 s
  // Without a starting point it starts somewhere in the first 70 % of the way.
  for (int i = 0; i < 20; ++i) {
    MapMarchConvoy* any = convoy("{}");
    EXPECT_GE(any->progress(), 0.0);
    EXPECT_LT(any->progress(), 0.7);
  }
  EXPECT_NEAR(convoy(R"({"demoProgress":3})")->progress(), 0.95, 1e-9);
  EXPECT_NEAR(convoy(R"({"demoProgress":-1})")->progress(), 0.0, 1e-9);
}

TEST_F(Convoy, GroundAndAirPaths) {
  const struct {
    const char* record;
    bool air;
  } cases[] = {
      {R"({"type":"gather","units":{"ambulance":10}})", false},
      {R"({"type":"gather","units":{"ambulance":10,"air_ambulance":1}})", true},
      {R"({"units":{"t3_air_ambulance":2}})", true},
      {R"({"units":{"air_ambulance":0,"t3_air_ambulance":3}})", false},  // the first key present decides
      {R"({"type":"SCOUT"})", true},
      {R"({"type":"rally"})", true},
      {R"({"type":"air_rescue"})", true},
      {R"({"isAir":true})", true},
      {R"({"units":"lots"})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    MapMarchConvoy* m = convoy(c.record, {0, 0, 0}, {20, 0, 0});
    EXPECT_EQ(m->air(), c.air);
    // dist 20: the arc is 0.22 x 20 = 4.4 in the air, the path bows 2.8 to the right.
    EXPECT_NEAR(m->arc_height(), c.air ? 4.4f : 0.f, 1e-4f);
    EXPECT_NEAR(m->control_point().y, m->arc_height(), 1e-4f);
    EXPECT_NEAR(m->control_point().z, 2.8f, 1e-4f);  // moving +x, right is +z
    EXPECT_TRUE(m->model()->find_child(c.air ? "Rotor" : "Cab", true));
    EXPECT_FLOAT_EQ(m->timer_label()->position().y, c.air ? 2.25f : 1.95f);
  }
  // Short and long ways keep the arc and the bow within their limits.
  EXPECT_NEAR(convoy(R"({"isAir":true})", {0, 0, 0}, {2, 0, 0})->arc_height(), 2.2f, 1e-4f);
  EXPECT_NEAR(convoy(R"({"isAir":true})", {-40, 0, 0}, {40, 0, 0})->arc_height(), 6.2f, 1e-4f);
  EXPECT_NEAR(convoy("{}", {-40, 0, 0}, {40, 0, 0})->control_point().z, 3.6f, 1e-4f);
}

TEST_F(Convoy, AMarchThatStaysInPlaceBowsOutAndBack) {
  MapMarchConvoy* m = convoy(R"({"demoProgress":0})", {3, 0, 4}, {3, 0, 4});
  EXPECT_NEAR(glm::distance(m->control_point(), eng::Vec3(3.8f, 0, 4)), 0.f, 1e-5f);
  EXPECT_NEAR(glm::distance(m->curve_point(0.5), eng::Vec3(3.4f, 0, 4)), 0.f, 1e-5f);
  // Ten steps; near the turn the dashes are shorter than 0.05 and left out, so four remain.
  EXPECT_EQ(m->dashes()->instance_count(), 4u);
  EXPECT_TRUE(m->trail()->find_child("StartRing"));
  EXPECT_TRUE(m->trail()->find_child("TargetRing"));
}

TEST_F(Convoy, TrailStaysWhereItWasLaid) {
  MapMarchConvoy* m = convoy(R"({"demoProgress":0.1,"faction":"alliance"})", {-12, 0, 5}, {14, 0, -9});
  const float dist = glm::distance(eng::Vec3(-12, 0, 5), eng::Vec3(14, 0, -9));
  EXPECT_EQ(m->dashes()->instance_count(), static_cast<std::size_t>(0.95f * dist));
  const auto* start_ring = static_cast<const eng::Node3D*>(m->trail()->find_child("StartRing"));
  ASSERT_TRUE(start_ring);
  const eng::Mat4 dash = m->dashes()->global_transform();
  tree_.update(3.0);
  EXPECT_GT(glm::distance(m->position(), lifted(*m, 0.1)), 1.f);  // the vehicle moved on
  const eng::Mat4 after = m->dashes()->global_transform();
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(after[c][r], dash[c][r], 1e-4f);
  }
  EXPECT_LT(glm::distance(start_ring->global_position(), eng::Vec3(-12, 0.24f, 5)), 1e-4f);
  // Dashes follow the curve, raised above the ground.
  const eng::Vec3 first(dash * m->dashes()->instance_transforms()[0][3]);
  const double half_dash = 0.55 / (2.0 * static_cast<double>(m->dashes()->instance_count()));
  EXPECT_LT(glm::distance(first, m->curve_point(half_dash) + eng::Vec3(0, 0.26f, 0)), 0.05f);
  EXPECT_EQ(m->color(), game::WorldMapStyles::COL_ALLIANCE);
}

TEST_F(Convoy, PickAreaColoursAndSirens) {
  MapMarchConvoy* m = convoy(R"({"relation":"rival","isAir":true})");
  ASSERT_TRUE(m->hit_area());
  EXPECT_EQ(m->hit_area()->tag, game::WorldMapStyles::MARCH_TAG);
  EXPECT_EQ(m->hit_area()->subject, m);
  EXPECT_EQ(m->hit_area()->radius, 1.5f);
  EXPECT_EQ(m->hit_area()->height, 2.2f);
  EXPECT_EQ(m->color(), game::WorldMapStyles::COL_RIVAL);
  EXPECT_EQ(m->timer_label()->color, game::WorldMapStyles::COL_RIVAL);
  EXPECT_EQ(convoy("{}")->color(), game::WorldMapStyles::COL_SELF);

  auto siren = [&](const char* name) {
    return static_cast<const eng::MeshInstance*>(m->model()->find_child(name, true))->emission_energy();
  };
  // One siren is lit while the other is dimmed to 0.18 of its light, by turns.
  tree_.update(0.0);
  const float full = std::max(siren("RedSiren"), siren("BlueSiren"));
  int red_first = 0, blue_first = 0;
  for (int i = 0; i < 60; ++i) {
    tree_.update(1.0 / 60.0);
    const float red = siren("RedSiren"), blue = siren("BlueSiren");
    const float dim = 0.18f * full;
    EXPECT_TRUE((red == full && std::abs(blue - dim) < 1e-5f) || (std::abs(red - dim) < 1e-5f && blue == full));
    red_first += red == full;
    blue_first += blue == full;
  }
  EXPECT_GT(red_first, 20);  // 7.5 alternations a second
  EXPECT_GT(blue_first, 20);
  EXPECT_EQ(m->get_march_data(), json(R"({"relation":"rival","isAir":true})"));
}

}  // namespace
