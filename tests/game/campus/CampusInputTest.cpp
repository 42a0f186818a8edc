// Input reaching the campus through the interface, as the platform delivers it: taps and
// drags at their thresholds, fingers, pinches, the wheel, pan limits, what a tap picks,
// and collect bubbles that take their press for themselves.

#include "engine/ui/Button.hpp"
#include "game/campus/CampusSlots.hpp"
#include "tests/game/campus/CampusSceneStage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::CampusSceneStage;
using testing_support::touch;
using testing_support::wheel;

struct Selections {
  explicit Selections(game::HospitalCampus3D& c)
      : watch(c.building_selected.connect([this](const std::string& id, const eng::Json& record) {
          ids.push_back(id);
          types.push_back(eng::js::get_text(record, "type"));
        })) {}
  std::vector<std::string> ids, types;
  eng::Connection watch;
};

eng::Vec2 screen_of_building(CampusSceneStage& stage, std::string_view id) {
  return stage.screen_of(stage.campus().building(id)->node->global_position());
}

TEST(CampusInput, APressIsATapBelowItsThresholdAndADragFromIt) {
  const struct {
    bool finger;
    float travel;
    bool tap;
  } cases[] = {{false, 0, true}, {false, 11, true}, {false, 12, false},
               {true, 0, true},  {true, 13, true},  {true, 14, false}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(std::string(tc.finger ? "finger " : "mouse ") + std::to_string(tc.travel));
    CampusSceneStage stage({.window = testing_support::kRoomyWindow});
    game::HospitalCampus3D& c = stage.campus();
    Selections seen(c);
    const int cues = stage.audio().next_player();
    const eng::Vec2 at = screen_of_building(stage, "b_hq_1");
    if (tc.finger) {
      stage.touch_press_travel(at, tc.travel);
    } else {
      stage.mouse_press_travel(at, tc.travel);
    }
    if (tc.tap) {
      EXPECT_EQ(seen.ids, std::vector<std::string>{"b_hq_1"});
      EXPECT_EQ(seen.types, std::vector<std::string>{"hq"});  // the record of the last rebuild
      EXPECT_EQ(c.selected_building_id(), "b_hq_1");
      EXPECT_TRUE(c.selection_ring()->visible());
      EXPECT_EQ(c.selection_ring()->position(), eng::Vec3(0.f, 0.05f, -7.2f));
      EXPECT_EQ(stage.audio().player_cue(cues), "click");
    } else {
      EXPECT_TRUE(seen.ids.empty());
      EXPECT_EQ(c.selected_building_id(), "");
    }
    // Every press that moves drags the ground along: right moves the target toward -x.
    EXPECT_LE(c.camera_rig().target().target.x, tc.travel > 0 ? -0.5f * tc.travel * 56.5f * 0.00145f : 0.f);
  }
}

TEST(CampusInput, ReleasingOneFingerOfTwoNeverTapsAndAPinchZoomsWithinItsLimits) {
  CampusSceneStage stage({.window = testing_support::kRoomyWindow});
  game::HospitalCampus3D& c = stage.campus();
  Selections seen(c);
  const eng::Vec2 at = screen_of_building(stage, "b_hq_1");
  stage.send(touch(eng::InputType::TouchDown, 0, at.x, at.y));
  stage.send(touch(eng::InputType::TouchDown, 1, at.x + 100, at.y));
  stage.send(touch(eng::InputType::TouchUp, 1, at.x + 100, at.y));
  stage.send(touch(eng::InputType::TouchUp, 0, at.x, at.y));
  // Either finger first.
  stage.send(touch(eng::InputType::TouchDown, 0, at.x, at.y));
  stage.send(touch(eng::InputType::TouchDown, 1, at.x + 100, at.y));
  stage.send(touch(eng::InputType::TouchUp, 0, at.x, at.y));
  stage.send(touch(eng::InputType::TouchUp, 1, at.x + 100, at.y));
  EXPECT_TRUE(seen.ids.empty());

  // Spreading the fingers 50 pixels brings the camera 4 closer; pinching far stops at the limits.
  stage.send(touch(eng::InputType::TouchDown, 0, 200, 500));
  stage.send(touch(eng::InputType::TouchDown, 1, 300, 500));
  stage.send(touch(eng::InputType::TouchDrag, 1, 350, 500));
  EXPECT_FLOAT_EQ(c.camera_rig().target().distance, 56.5f - 4.f);
  const eng::Vec3 target = c.camera_rig().target().target;
  for (float x = 350; x <= 1000; x += 50) stage.send(touch(eng::InputType::TouchDrag, 1, x, 500));
  EXPECT_EQ(c.camera_rig().target().distance, 16.f);
  for (float x = 1000; x >= 201; x -= 50) stage.send(touch(eng::InputType::TouchDrag, 1, x, 500));
  EXPECT_EQ(c.camera_rig().target().distance, 62.f);
  EXPECT_EQ(c.camera_rig().target().target, target);  // a pinch does not pan
  stage.send(touch(eng::InputType::TouchUp, 1, 201, 500));
  stage.send(touch(eng::InputType::TouchUp, 0, 200, 500));
  EXPECT_TRUE(seen.ids.empty());
}

TEST(CampusInput, TheWheelZoomsInStepsAndStopsAt16And62) {
  CampusSceneStage stage({.window = testing_support::kRoomyWindow});
  game::HospitalCampus3D& c = stage.campus();
  stage.send(wheel(270, 480, 1));
  EXPECT_FLOAT_EQ(c.camera_rig().target().distance, 56.5f - 3.2f);
  for (int i = 0; i < 30; ++i) stage.send(wheel(270, 480, 1));
  EXPECT_EQ(c.camera_rig().target().distance, 16.f);
  for (int i = 0; i < 30; ++i) stage.send(wheel(270, 480, -1));
  EXPECT_EQ(c.camera_rig().target().distance, 62.f);
  // The views themselves are set whatever the wheel did.
  c.focus_building("b_hq_1");
  EXPECT_EQ(c.camera_rig().target().distance, 24.f);
  c.set_mode("exterior");
  EXPECT_EQ(c.camera_rig().target().distance, 56.5f);
}

TEST(CampusInput, PanningStopsAtTheLimitsOfTheMode) {
  const struct {
    const char* mode;
    float dx, dy;
    bool on_x;  // which coordinate reaches its limit
    float limit;
  } cases[] = {
      {"exterior", -20000, 0, true, 14},   {"exterior", 20000, 0, true, -14},
      {"exterior", 0, 20000, false, -16},  {"exterior", 0, -20000, false, 16},
      {"interior", -20000, 0, true, 9},    {"interior", 20000, 0, true, -9},
      {"interior", 0, 20000, false, -11},  {"interior", 0, -20000, false, 11},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(std::string(tc.mode) + " " + std::to_string(tc.dx) + "," + std::to_string(tc.dy));
    CampusSceneStage stage({.window = testing_support::kRoomyWindow});
    game::HospitalCampus3D& c = stage.campus();
    c.set_mode(tc.mode, true);
    stage.send(testing_support::mouse_button(270, 480, true));
    stage.send(testing_support::mouse_move(270 + tc.dx, 480 + tc.dy, true));
    stage.send(testing_support::mouse_button(270 + tc.dx, 480 + tc.dy, false));
    const eng::Vec3 t = c.camera_rig().target().target;
    EXPECT_EQ(tc.on_x ? t.x : t.z, tc.limit);
  }
  // A small drag at yaw 0: down moves the target away from the camera, 15 % further per pixel.
  CampusSceneStage stage({.window = testing_support::kRoomyWindow});
  game::HospitalCampus3D& c = stage.campus();
  stage.send(testing_support::mouse_button(270, 480, true));
  stage.send(testing_support::mouse_move(280, 490, true));
  const float s = 56.5f * 0.00145f;
  EXPECT_NEAR(c.camera_rig().target().target.x, -10 * s, 1e-5);
  EXPECT_NEAR(c.camera_rig().target().target.z, 1.f - 10 * s * 1.15f, 1e-5);
}

TEST(CampusInput, ATapPicksTheNearestBuildingUnder5Point6WithSlotOrderBreakingTies) {
  const std::vector<eng::Vec3> pair{{0, 0, 0}, {2, 0, 0}};
  const std::vector<eng::Vec3> swapped{{2, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(game::nearest_on_ground(pair, {1, 5, 0}, 5.6f), 0);  // equal distances: the first
  EXPECT_EQ(game::nearest_on_ground(swapped, {1, 0, 0}, 5.6f), 0);
  EXPECT_EQ(game::nearest_on_ground(pair, {1.2f, 0, 0}, 5.6f), 1);
  EXPECT_EQ(game::nearest_on_ground(pair, {-5.6f, 0, 0}, 5.6f), -1);  // 5.6 is too far
  EXPECT_EQ(game::nearest_on_ground(pair, {-5.5f, 0, 0}, 5.6f), 0);
  EXPECT_EQ(game::nearest_on_ground(pair, {0, 0, 0}, 5.6f), 0);

  CampusSceneStage stage;
  game::HospitalCampus3D& c = stage.campus();
  Selections seen(c);
  // Near the ER and the OR/ICU, nearer the ER: the ER.
  stage.mouse_tap(stage.screen_of({-8.8f, 0.f, -2.f}));
  stage.mouse_tap(stage.screen_of({-7.f, 0.f, 9.5f}));  // the garage
  EXPECT_EQ(seen.ids, (std::vector<std::string>{"b_er_1", "b_gar_1"}));
  EXPECT_EQ(seen.types, (std::vector<std::string>{"er", "garage"}));
  // On the entrance road nothing is near: the selection clears and the ring hides.
  stage.mouse_tap(stage.screen_of({0.f, 0.f, 18.f}));
  EXPECT_EQ(seen.ids.size(), 2u);
  EXPECT_EQ(c.selected_building_id(), "");
  EXPECT_FALSE(c.selection_ring()->visible());
  // Inside, taps are the grid's: no building is picked.
  c.set_mode("interior", true);
  stage.mouse_tap({270, 480});
  EXPECT_EQ(seen.ids.size(), 2u);
}

TEST(CampusInput, ABubblePressCollectsOnceAndNeverReachesTheCampus) {
  CampusSceneStage stage;
  game::HospitalCampus3D& c = stage.campus();
  Selections seen(c);
  struct Collected {
    std::string id, key;
    double amount;
  };
  std::vector<Collected> collected;
  auto watch = c.resource_collected.connect(
      [&](const std::string& id, const std::string& key, double amount) { collected.push_back({id, key, amount}); });
  stage.frame();
  stage.frame();
  const eng::ui::Button* bubble = c.badges().bubble("b_hq_1");
  ASSERT_TRUE(bubble);
  const eng::Vec2 at = stage.ui().to_window(bubble->global_rect().center());
  const int events = stage.view_events;
  const int cues = stage.audio().next_player();
  for (bool finger : {true, false}) {
    if (finger) {
      stage.send(touch(eng::InputType::TouchDown, 0, at.x, at.y));
      stage.send(touch(eng::InputType::TouchUp, 0, at.x, at.y));
    } else {
      stage.mouse_tap(at);  // on the same spot again: the bubble is gone
    }
  }
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected[0].id, "b_hq_1");
  EXPECT_EQ(collected[0].key, "budget");
  EXPECT_EQ(collected[0].amount, 2400.0);
  EXPECT_EQ(stage.audio().player_cue(cues), "collect");
  EXPECT_EQ(c.badges().bubble("b_hq_1"), nullptr);
  EXPECT_TRUE(c.badges().pill("b_hq_1"));
  // The finger's press and release stayed with the bubble; the mouse's reached the campus.
  EXPECT_EQ(stage.view_events, events + 2);
  // The bubble comes back with the next rebuild while the record still has resources ready.
  c.refresh_from_state();
  EXPECT_TRUE(c.badges().bubble("b_hq_1"));
}

TEST(CampusInput, AHiddenCampusTakesNoInputAndForgetsAGestureHalfWay) {
  CampusSceneStage stage({.window = testing_support::kRoomyWindow});
  game::HospitalCampus3D& c = stage.campus();
  Selections seen(c);
  const eng::Vec2 at = screen_of_building(stage, "b_hq_1");
  stage.send(testing_support::mouse_button(at.x, at.y, true));
  c.set_visible(false);  // the main scene shows the map
  stage.send(testing_support::mouse_move(at.x + 300, at.y, true));
  stage.send(wheel(at.x, at.y, 3));
  stage.send(testing_support::mouse_button(at.x, at.y, false));
  c.set_visible(true);
  stage.send(testing_support::mouse_button(at.x, at.y, false));
  EXPECT_TRUE(seen.ids.empty());
  EXPECT_EQ(c.camera_rig().target().target, game::EXTERIOR_VIEW.target);
  EXPECT_EQ(c.camera_rig().target().distance, game::EXTERIOR_VIEW.distance);
}

TEST(CampusCamera, TheGroundUnderAScreenPointAndTheOriginWhereThereIsNone) {
  game::CampusCameraRig rig;
  const eng::Vec2 viewport{540, 960};
  rig.apply_view(game::EXTERIOR_VIEW, true);
  const eng::Vec3 centre = rig.ground_point({270, 480}, viewport);
  EXPECT_NEAR(centre.x, 0.f, 1e-3);
  EXPECT_NEAR(centre.z, 1.f, 1e-3);
  EXPECT_EQ(centre.y, 0.f);
  const eng::Vec3 hq = rig.ground_point(rig.camera().project({0, 0, -7.2f}, viewport), viewport);
  EXPECT_NEAR(hq.z, -7.2f, 1e-3);
  // Level with the horizon, and looking up: no ground.
  rig.apply_view({.target = {0, 2, 0}, .distance = 10, .pitch = 0, .yaw = 0}, true);
  EXPECT_EQ(rig.ground_point({270, 480}, viewport), eng::Vec3(0.f));
  rig.apply_view({.target = {0, 10, 0}, .distance = 10, .pitch = 30, .yaw = 0}, true);
  EXPECT_EQ(rig.ground_point({270, 480}, viewport), eng::Vec3(0.f));
}

}  // namespace
