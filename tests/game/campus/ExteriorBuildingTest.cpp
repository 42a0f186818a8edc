/*
 * Building exteriors are made from a shared kit and driven by hand-picked time steps, then their
 * lamps, glow strips, rotors and dish are compared with formulas of the elapsed time. Building a
 * model fills its parts, the alarm flag selects the colours, and update() applies them, so the
 * tests build first, set the flag next and then update. Lamps and strips change look by switching
 * between palette materials, which is why expected looks are fetched from the same palette by key.
 * The last tests cover a type change inside a scene tree and a model slot that is already filled.
 */
#include "engine/scene/SceneTree.hpp"
#include "game/campus/CampusKit.hpp"
#include "game/campus/ExteriorBuildingVisual.hpp"
#include "tests/game/campus/ModelParts.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using game::ExteriorBuildingVisual;
using testing_support::bounds_under;
using testing_support::label_texts;

// GoogleTest makes a new fixture for each test, so the palette and its count of created materials
// start afresh. The buildings are locals of the tests and are gone before the kit they were built
// from.
struct BuildingTest : testing::Test {
  game::CampusKit campus;

  std::unique_ptr<ExteriorBuildingVisual> make(std::string_view type) {
    auto b = std::make_unique<ExteriorBuildingVisual>(campus.kit, type);
    // Outside a scene tree the model has to be built by an explicit call. In the type change test
    // below, entering the tree does it.
    b->rebuild();
    return b;
  }
  const eng::MaterialPtr& mat(std::string_view key) { return campus.palette.get_mat(key); }
  std::vector<std::string> beacon_names(const ExteriorBuildingVisual& b) {
    std::vector<std::string> out;
    for (const auto& beacon : b.parts().beacons) out.push_back(beacon.lamp->name());
    return out;
  }
};

// Each design: its beacons in order, its glow strips' built looks, its moving parts and
// sign, standing on the ground around its origin.
TEST_F(BuildingTest, EachDesignHasItsNamedParts) {
  struct Case {
    const char* type;
    std::vector<std::string> beacons;
    std::vector<const char*> strips;
    bool rotors, dish;
    const char* sign;
  } cases[] = {
      {"hq", {"beacon_red"}, {"gold_accent"}, false, true, "112 HQ"},
      {"er", {"beacon_red"}, {}, false, false, "ACİL 112"},
      {"or_icu", {"beacon_green"}, {"neon_teal"}, false, false, "OR / ICU"},
      {"quarantine", {"beacon_amber", "beacon_amber"}, {"emissive_amber"}, false, false, "KARANTİNA"},
      {"garage", {"beacon_amber"}, {}, false, false, "GARAJ 112"},
      {"helipad", {"beacon_amber", "beacon_green", "beacon_amber", "beacon_green"}, {}, true, false, nullptr},
      {"research", {"beacon_blue"}, {}, false, true, "AR-GE LAB"},
      {"energy", {"beacon_green"}, {"neon_teal", "neon_teal"}, false, false, "ENERJİ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto b = make(c.type);
    EXPECT_EQ(beacon_names(*b), c.beacons);
    // This stops the case on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(b->parts().glow_strips.size(), c.strips.size());
    for (std::size_t i = 0; i < c.strips.size(); ++i) {
      // The look stored at build time and the one now worn must agree, since the stored one is
      // what the strip goes back to after an alarm.
      EXPECT_EQ(b->parts().glow_strips[i].built, mat(c.strips[i]));
      EXPECT_EQ(b->parts().glow_strips[i].strip->material(), mat(c.strips[i]));
    }
    EXPECT_EQ(b->parts().main_rotor != nullptr, c.rotors);
    EXPECT_EQ(b->parts().tail_rotor != nullptr, c.rotors);
    EXPECT_EQ(b->parts().dish != nullptr, c.dish);
    const auto texts = label_texts(*b);
    if (c.sign) {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0], c.sign);
      EXPECT_FALSE(testing_support::labels_under(*b)[0]->billboard);
    } else {
      EXPECT_TRUE(texts.empty());
    }
    const eng::Aabb box = bounds_under(*b);
    EXPECT_NEAR(box.min.y, 0.f, 0.01f);
    EXPECT_LT(std::abs(box.center().x), 1.2f);
    EXPECT_LT(std::abs(box.center().z), 1.2f);
    EXPECT_LT(box.max.x, 5.f);
    EXPECT_GT(box.min.x, -5.f);
    EXPECT_EQ(testing_support::coplanar_faces(*b), std::vector<std::string>{});
  }
  // The helipad's helicopter is found by name; an unknown type builds the HQ.
  EXPECT_TRUE(make("helipad")->find_child("ParkedAirAmbulance", true));
  auto other = make("command_tower");
  EXPECT_EQ(label_texts(*other), std::vector<std::string>{"112 HQ"});
  // The requested name is kept as it was given, although the HQ design stands in for it.
  EXPECT_EQ(other->building_type(), "command_tower");
  // The tallest designs reach their stated heights.
  EXPECT_NEAR(bounds_under(*make("hq")).max.y, 9.4f, 0.1f);
  EXPECT_NEAR(bounds_under(*make("energy")).max.y, 4.93f, 0.1f);
}

TEST_F(BuildingTest, BeaconsBlinkByColourAndAlternateRedAndAmberDuringTheAlarm) {
  auto heli = make("helipad");   // amber, green, amber, green
  auto hq = make("hq");          // red
  auto lab = make("research");   // blue
  double t = 0;
  // update() takes a time difference, while the tests name absolute times. All three buildings
  // advance together and t carries over into the alarm loop, so the times must keep rising, here
  // from 2.3 to 2.4.
  const auto step_to = [&](double when) {
    for (auto* b : {heli.get(), hq.get(), lab.get()}) b->update(when - t);
    t = when;
  };
  const auto shows = [&](const ExteriorBuildingVisual& b, std::size_t i) { return b.parts().beacons[i].lamp->material(); };
  for (double when : {0.05, 0.3, 0.7, 1.1, 1.6, 2.3}) {
    step_to(when);
    // The lamp is lit a little less than half the time: at 0.05 sin(0.16) is 0.159 and it is on,
    // at 1.1 sin(3.52) is negative and it is dark.
    const bool on = std::sin(3.2 * when) > 0.1;
    EXPECT_EQ(shows(*hq, 0), on ? mat("emissive_red") : mat("concrete_dark")) << when;
    EXPECT_EQ(shows(*lab, 0), on ? mat("emissive_blue") : mat("concrete_dark")) << when;
    for (std::size_t i = 0; i < 4; ++i) {
      // Amber lamps compare with 0 and are shifted by 1.6 radians per index. At 1.1 the first is
      // dark while the third, at sin(6.72), is lit.
      const bool alt = std::sin(3.2 * when + 1.6 * static_cast<double>(i)) > 0;
      const auto& lit = i % 2 == 0 ? (alt ? mat("emissive_amber") : mat("concrete_dark"))
                                   : (on ? mat("emissive_green") : mat("concrete_dark"));
      EXPECT_EQ(shows(*heli, i), lit) << when << " beacon " << i;
    }
  }
  for (auto* b : {heli.get(), hq.get(), lab.get()}) b->set_alert_pulse(true);
  for (double when : {2.4, 2.55, 2.71, 2.9, 3.05}) {
    step_to(when);
    for (std::size_t i = 0; i < 4; ++i) {
      // The blink clock is not restarted by the alarm. At 2.4 lamp 0 has sin(21.6) > 0 and shows
      // red, while lamp 1 has sin(23.2) < 0 and shows amber, although its normal colour is green.
      const bool alt = std::sin(9.0 * when + 1.6 * static_cast<double>(i)) > 0;
      EXPECT_EQ(shows(*heli, i), alt ? mat("emissive_red") : mat("emissive_amber")) << when;
    }
    EXPECT_EQ(shows(*lab, 0), std::sin(9.0 * when) > 0 ? mat("emissive_red") : mat("emissive_amber"));
  }
}

TEST_F(BuildingTest, GlowStripsPulseRedAndBlueThenReturnToTheirLook) {
  std::vector<std::unique_ptr<ExteriorBuildingVisual>> all;
  for (auto type : ExteriorBuildingVisual::BUILDING_TYPES) all.push_back(make(type));
  // Counted once all designs are built, so that only materials made by the alarm itself would
  // raise it.
  const std::size_t made = campus.palette.created();
  for (auto& b : all) b->set_alert_pulse(true);
  double t = 0;
  for (int frame = 0; frame < 240; ++frame) {
    for (auto& b : all) b->update(1.0 / 60);
    t += 1.0 / 60;
    // The strips run at 8 radians a second, apart from the beacons' 9, and without a shift per
    // strip, so one expected look serves all buildings. The 240 frames cover about five full
    // cycles.
    const auto& want = std::sin(8.0 * t) > 0 ? mat("emissive_red") : mat("emissive_blue");
    for (auto& b : all) {
      for (const auto& s : b->parts().glow_strips) ASSERT_EQ(s.strip->material(), want) << frame;
    }
  }
  for (auto& b : all) {
    b->set_alert_pulse(false);
    b->update(1.0 / 60);
    for (const auto& s : b->parts().glow_strips) EXPECT_EQ(s.strip->material(), s.built) << b->building_type();
  }
  EXPECT_EQ(mat("gold_accent"), all[0]->parts().glow_strips[0].strip->material());
  // Only shared palette materials were switched: the palette made none.
  EXPECT_EQ(campus.palette.created(), made);
}

TEST_F(BuildingTest, RotorsTurnAlwaysAndTheDishSways) {
  auto heli = make("helipad");
  heli->set_alert_pulse(true);
  heli->update(0.1);
  const auto deg = [](double rad) { return static_cast<float>(rad * 180.0 / std::numbers::pi); };
  // 1.15 radians in 0.1 seconds is 11.5 a second, and the tail rotor does 19. The second step,
  // without the alarm, adds the same 1.15 again.
  EXPECT_NEAR(heli->parts().main_rotor->rotation_degrees().y, deg(1.15), 1e-3f);
  EXPECT_NEAR(heli->parts().tail_rotor->rotation_degrees().x, deg(1.9), 1e-3f);
  heli->set_alert_pulse(false);
  heli->update(0.1);
  EXPECT_NEAR(heli->parts().main_rotor->rotation_degrees().y, deg(2.3), 1e-3f);
  auto hq = make("hq");
  hq->update(2.0);
  // The dish swings up to 0.75 radians to either side. After 2 seconds the sine's angle is 0.9,
  // which gives about 33.7 degrees.
  EXPECT_NEAR(hq->parts().dish->rotation_degrees().y, deg(std::sin(0.9) * 0.75), 1e-3f);
}

TEST_F(BuildingTest, TypeChangeInTheSceneRebuildsAndKeepsTheAlarm) {
  // The tree holds on to the bin, so the bin is declared first and destroyed last.
  eng::DeferredFree bin;
  eng::SceneTree tree(bin);
  auto* b = tree.root().emplace_child<ExteriorBuildingVisual>(campus.kit, "garage");
  ASSERT_TRUE(b->has_procedural_model());
  EXPECT_EQ(label_texts(*b), std::vector<std::string>{"GARAJ 112"});
  b->set_alert_pulse(true);
  b->set_building_type("quarantine");
  EXPECT_EQ(label_texts(*b), std::vector<std::string>{"KARANTİNA"});
  // The bin has not been flushed here, so the old model must have left the slot during the rebuild
  // itself.
  EXPECT_EQ(b->find_child("ModelSlot")->child_count(), 1u);
  EXPECT_TRUE(b->alert_pulse());
  b->update(0.05);
  const bool alt = std::sin(9.0 * 0.05) > 0;
  EXPECT_EQ(b->parts().beacons[0].lamp->material(), alt ? mat("emissive_red") : mat("emissive_amber"));
}

TEST_F(BuildingTest, AnAuthoredModelInTheSlotStandsAndNothingAnimates) {
  ExteriorBuildingVisual b(campus.kit, "helipad");
  // The slot is filled before rebuild(), which then finds a child there and leaves it alone.
  auto* slot = b.emplace_child<eng::Node3D>("ModelSlot");
  slot->emplace_child<eng::Node3D>("AuthoredHelipad");
  b.rebuild();
  EXPECT_FALSE(b.has_procedural_model());
  EXPECT_EQ(slot->child_count(), 1u);
  EXPECT_TRUE(b.parts().beacons.empty());
  EXPECT_FALSE(b.parts().main_rotor);
  b.set_alert_pulse(true);
  b.update(1.0);
  EXPECT_TRUE(testing_support::meshes_under(b).empty());
}

}  // namespace
