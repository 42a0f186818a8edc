// The campus view as the main scene drives it: buildings from the store's records, the
// demonstration buildings, badges, modes, code blue, focus and the command-line preview.

#include "engine/scene/DirectionalLight.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/campus/AnimationMath.hpp"
#include "game/campus/CampusSlots.hpp"
#include "game/campus/ExteriorBuildingVisual.hpp"
#include "tests/game/campus/CampusSceneStage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using testing_support::CampusSceneSettings;
using testing_support::CampusSceneStage;

// The ids come in the order of the campus's list, which follows the order of the slots.
std::vector<std::string> ids(const game::HospitalCampus3D& c) {
  std::vector<std::string> out;
  for (const auto& b : c.buildings()) out.push_back(b.id);
  return out;
}

std::string pill_text(const game::HospitalCampus3D& c, std::string_view id) {
  const eng::ui::Control* pill = c.badges().pill(id);
  const auto* label = pill ? dynamic_cast<const eng::ui::Label*>(pill->find("LevelText")) : nullptr;
  return label ? label->text() : "<none>";
}

// Assigning the field tells nobody, so the signal is emitted by hand for the campus to react to.
// The text must be valid JSON, because the parse result is dereferenced unchecked.
void set_buildings(game::GameState& state, const char* json) {
  state.buildings = *eng::parse_json(json);
  state.buildings_changed.emit(state.buildings);
}

TEST(HospitalCampus, StoreRecordsOfAliasedAndUnknownTypesLandInTheirSlots) {
  CampusSceneStage stage;
  // Two records compete for the er slot and two for the hq slot, and in both cases the later one
  // wins. The slots that no record claims are filled with "bld_" buildings.
  set_buildings(stage.state(), R"([
    {"id":"b_er_a","type":"er","level":2},
    {"id":"b_hq","type":"hq","level":3},
    {"id":"b_er_b","type":"emergency_room","level":6},
    {"id":"b_tower","type":"command_tower","level":7},
    {"id":"b_lab","type":"research_lab","level":3,"ready_resource":"research","ready_amount":12.9}
  ])");
  const game::HospitalCampus3D& c = stage.campus();
  EXPECT_EQ(ids(c), (std::vector<std::string>{"b_tower", "bld_or_icu", "bld_quarantine", "b_er_b", "b_lab",
                                              "bld_garage", "bld_helipad", "bld_energy"}));
  for (std::size_t i = 0; i < c.buildings().size(); ++i) {
    const auto& b = c.buildings()[i];
    EXPECT_EQ(b.node->name(), b.id);
    EXPECT_EQ(b.node->position(), eng::Vec3(game::BUILDING_SLOTS[i].x, 0.f, game::BUILDING_SLOTS[i].z)) << b.id;
    // The campus's copy of a record carries the type of its slot: b_er_b came in as
    // "emergency_room" and is held as "er".
    EXPECT_EQ(eng::js::get_text(b.record, "type"), game::BUILDING_SLOTS[i].type) << b.id;
    auto* model = dynamic_cast<game::ExteriorBuildingVisual*>(b.node);
    ASSERT_TRUE(model) << b.id;
    EXPECT_EQ(model->building_type(), game::BUILDING_SLOTS[i].type);
  }
  // The record that lost its slot is gone entirely, not kept hidden.
  EXPECT_EQ(c.building("b_er_a"), nullptr);
  EXPECT_EQ(pill_text(c, "b_er_b"), "ACİL Lv.6");
  EXPECT_EQ(pill_text(c, "b_tower"), "112 HQ Lv.7");
  EXPECT_EQ(pill_text(c, "bld_helipad"), "HELİPED Lv.1");
  // Only b_lab has a resource ready, and the buildings that fill empty slots bring no bubble of
  // their own.
  EXPECT_EQ(c.badges().bubble_count(), 1u);
  ASSERT_TRUE(c.badges().bubble("b_lab"));
  // The amount is cut to a whole number, not rounded: 12.9 shows as 12.
  EXPECT_EQ(c.badges().bubble("b_lab")->text(), "✦ AR-GE\n+12");
  EXPECT_EQ(c.scaffold("b_er_b"), nullptr);
  // The store keeps its own records.
  EXPECT_EQ(eng::js::get_text(stage.state().buildings.as_array()[2], "type"), "emergency_room");
}

TEST(HospitalCampus, AnEmptyCollectionOrNoStoreShowsTheDemonstrationBuildingsWithTheOrIcuUnderAScaffold) {
  // An empty list from the store and no store at all must lead to the same campus, so both run
  // through the same checks.
  for (bool with_state : {true, false}) {
    SCOPED_TRACE(with_state ? "empty store" : "no store");
    CampusSceneStage stage({.with_state = with_state});
    if (with_state) set_buildings(stage.state(), "[]");
    const game::HospitalCampus3D& c = stage.campus();
    EXPECT_EQ(ids(c), (std::vector<std::string>{"bld_hq", "bld_or_icu", "bld_quarantine", "bld_er", "bld_research",
                                                "bld_garage", "bld_helipad", "bld_energy"}));
    EXPECT_EQ(pill_text(c, "bld_hq"), "112 HQ Lv.4");
    EXPECT_EQ(pill_text(c, "bld_quarantine"), "KARANTİNA Lv.2");
    const struct {
      const char* id;
      const char* text;
    } bubbles[] = {{"bld_hq", "₺ Bütçe\n+4250"},
                   {"bld_quarantine", "+ İlaç\n+680"},
                   {"bld_research", "✦ AR-GE\n+190"},
                   {"bld_energy", "⚡ Enerji\n+540"}};
    EXPECT_EQ(c.badges().bubble_count(), std::size(bubbles));
    for (const auto& b : bubbles) {
      ASSERT_TRUE(c.badges().bubble(b.id)) << b.id;
      EXPECT_EQ(c.badges().bubble(b.id)->text(), b.text);
    }
    EXPECT_EQ(c.badges().pill_count(), 8u);
    // Only the OR/ICU is being upgraded: its scaffold stands on it with the crane.
    for (const auto& b : c.buildings()) EXPECT_EQ(c.scaffold(b.id) != nullptr, b.id == "bld_or_icu") << b.id;
    eng::Node3D* scaffold = c.scaffold("bld_or_icu");
    ASSERT_TRUE(scaffold);
    // The scaffold is a child of the building's node and so takes its place from it.
    EXPECT_EQ(scaffold->parent(), c.building("bld_or_icu")->node);
    auto* crane = dynamic_cast<eng::Node3D*>(scaffold->find_child("CraneArm"));
    ASSERT_TRUE(crane);
    for (int i = 0; i < 90; ++i) stage.frame();
    // The crane sways by up to 0.85 radians on the campus's own clock. At 1.5 seconds that is
    // sin(0.825) * 0.85, about 35.8 degrees.
    EXPECT_NEAR(crane->rotation_degrees().y, game::to_degrees(std::sin(0.55 * stage.campus().elapsed()) * 0.85), 1e-3);
  }
}

TEST(HospitalCampus, APrefabThatCannotBeMadeLeavesItsSlotEmptyWithoutBadgesOrPickTarget) {
  // The hook takes the model out of the registry before the campus is built from it, so this is a
  // failed creation and not a later removal.
  CampusSceneStage stage({.packaged = [](game::ModelRegistry& m) { m.remove("scenes/campus/prefabs/BuildingER"); }});
  const game::HospitalCampus3D& c = stage.campus();
  ASSERT_EQ(c.buildings().size(), 7u);
  for (const auto& b : c.buildings()) EXPECT_NE(eng::js::get_text(b.record, "type"), "er");
  EXPECT_EQ(c.badges().pill_count(), 7u);
  // The lookup by ground position must not find the building that was left out.
  EXPECT_EQ(c.building_near({-8.8f, 0.f, 1.2f}), nullptr);
}

TEST(HospitalCampus, ModesShowTheirPartsAndTakeTheirCameraView) {
  CampusSceneStage stage({.window = testing_support::kRoomyWindow});
  game::HospitalCampus3D& c = stage.campus();
  // Only the exact word "interior" leads inside. Other words, the empty string and a different
  // letter case all mean the exterior, and the campus is put back inside before some of them so
  // that the switch is visible.
  const struct {
    const char* asked;
    const char* mode;
  } cases[] = {{"interior", "interior"}, {"world", "exterior"}, {"interior", "interior"},
               {"", "exterior"},         {"INTERIOR", "exterior"}, {"exterior", "exterior"}};
  for (const auto& m : cases) {
    c.set_mode(m.asked, true);
    const bool outside = std::string(m.mode) == "exterior";
    EXPECT_EQ(c.mode(), m.mode) << m.asked;
    EXPECT_EQ(c.exterior()->visible(), outside) << m.asked;
    EXPECT_EQ(c.badges().container()->visible(), outside) << m.asked;
    const game::CameraView& view = outside ? game::EXTERIOR_VIEW : game::INTERIOR_VIEW;
    // With `instant` the current view equals the target straight away, so the values can be
    // compared exactly without running a frame.
    EXPECT_EQ(c.camera_rig().target().target, view.target) << m.asked;
    EXPECT_EQ(c.camera_rig().current().distance, view.distance) << m.asked;
    EXPECT_EQ(c.camera_rig().current().pitch, view.pitch) << m.asked;
    EXPECT_EQ(c.camera_rig().current().yaw, view.yaw) << m.asked;
  }
  // Without `instant` the camera glides: each frame closes 6.5 dt of the gap.
  c.set_mode("interior");
  // Setting the mode only moves the target; the camera itself starts on the next frame.
  EXPECT_EQ(c.camera_rig().current().distance, game::EXTERIOR_VIEW.distance);
  stage.frame(0.1);
  // With dt = 0.1 the share closed is 6.5 * 0.1 = 0.65, so the distance drops from 56.5 to 48.375
  // and the yaw goes from 0 to -6.5.
  EXPECT_NEAR(c.camera_rig().current().distance, 56.5 - (56.5 - 44.0) * 0.65, 1e-4);
  EXPECT_NEAR(c.camera_rig().current().yaw, -10.0 * 0.65, 1e-4);
  // Here 6.5 * 1.0 would be more than the whole gap. The share is capped at 1, as otherwise the
  // camera would shoot past its target.
  stage.frame(1.0);  // a long frame closes the gap at once
  EXPECT_EQ(c.camera_rig().current().distance, 44.f);
  // The camera sits on its rig's z axis at the view's distance, while pitch and yaw are the rig's
  // own rotation.
  EXPECT_EQ(c.camera_rig().camera().position().z, 44.f);
  EXPECT_EQ(c.camera_rig().rotation_degrees(), eng::Vec3(-50.f, -10.f, 0.f));
}

TEST(HospitalCampus, CodeBlueReachesEveryBuildingAndPulsesTheSunOnlyInside) {
  CampusSceneStage stage;
  game::HospitalCampus3D& c = stage.campus();
  // Adds up the flags as 0 or 1. The cast result is used directly, so each building has to be an
  // ExteriorBuildingVisual.
  auto pulsing = [&] {
    int n = 0;
    for (const auto& b : c.buildings()) n += dynamic_cast<game::ExteriorBuildingVisual*>(b.node)->alert_pulse();
    return n;
  };
  const eng::Color normal{1.0f, 0.94f, 0.84f};
  stage.state().set_code_blue(true);  // the campus listens to the store itself
  EXPECT_TRUE(c.code_blue_active());
  EXPECT_EQ(pulsing(), 8);
  stage.frame();
  EXPECT_EQ(c.sun()->color, normal);  // outside, the sun keeps its colour
  c.set_mode("interior", true);
  for (int i = 0; i < 7; ++i) {
    stage.frame();
    // p swings between 0 and 1, which moves green and blue together between 0.58 and 0.36 while
    // red stays at 1, so the light turns from pale to deep red.
    const float p = 0.5f + 0.5f * static_cast<float>(std::sin(8.5 * c.elapsed()));
    EXPECT_NEAR(c.sun()->color.g, 0.58f - 0.22f * p, 1e-5);
    EXPECT_NEAR(c.sun()->color.b, 0.58f - 0.22f * p, 1e-5);
    EXPECT_EQ(c.sun()->color.r, 1.f);
  }
  // A local alarm holds until the next refresh re-applies the store's flag.
  stage.state().set_code_blue(false);
  stage.frame();
  // The view is still inside here, so it is the end of the alarm and not a change of mode that
  // brings the colour back.
  EXPECT_EQ(c.sun()->color, normal);
  c.set_code_blue(true);
  EXPECT_EQ(pulsing(), 8);
  c.refresh_from_state();
  EXPECT_FALSE(c.code_blue_active());
  EXPECT_EQ(pulsing(), 0);
}

TEST(HospitalCampus, FocusFliesToTheBuildingAndRingsItAnnouncingNothing) {
  CampusSceneStage stage({.window = testing_support::kRoomyWindow});
  game::HospitalCampus3D& c = stage.campus();
  int announced = 0;
  auto watch = c.building_selected.connect([&](const std::string&, const eng::Json&) { ++announced; });
  c.set_mode("interior", true);
  // Remembered before the flight, to show afterwards that focusing has started no sound.
  const int cues = stage.audio().next_player();
  c.focus_building("b_gar_1");
  EXPECT_EQ(c.mode(), "exterior");
  // The flight is a glide, so the target is checked and not the current view.
  EXPECT_EQ(c.camera_rig().target().target, eng::Vec3(-8.6f, 0.f, 10.6f));
  EXPECT_EQ(c.camera_rig().target().distance, 24.f);
  EXPECT_EQ(c.camera_rig().target().pitch, -47.f);
  EXPECT_EQ(c.camera_rig().target().yaw, 0.f);
  EXPECT_EQ(c.selected_building_id(), "b_gar_1");
  ASSERT_TRUE(c.selection_ring()->visible());
  EXPECT_EQ(c.selection_ring()->position(), eng::Vec3(-8.6f, 0.05f, 10.6f));
  EXPECT_EQ(announced, 0);
  EXPECT_EQ(stage.audio().next_player(), cues);
  // The ring turns at 0.9 radians a second while it is shown, and stays through a refresh.
  for (int i = 0; i < 30; ++i) stage.frame();
  // The angle comes from the campus clock and not from the moment of selection, so the ring does
  // not start at 0 when it appears.
  EXPECT_NEAR(c.selection_ring()->rotation_degrees().y, game::turn_degrees(0.9 * c.elapsed()), 1e-3);
  c.refresh_from_state();
  EXPECT_TRUE(c.selection_ring()->visible());
  EXPECT_EQ(c.selected_building_id(), "b_gar_1");

  // An id that is not on the campus only switches to the exterior.
  c.set_mode("interior", true);
  c.focus_building("bld_nowhere");
  EXPECT_EQ(c.mode(), "exterior");
  EXPECT_EQ(c.camera_rig().target().target, game::EXTERIOR_VIEW.target);
  EXPECT_EQ(c.camera_rig().target().distance, game::EXTERIOR_VIEW.distance);
  // A focus that finds nothing leaves the earlier selection in place.
  EXPECT_EQ(c.selected_building_id(), "b_gar_1");
}

TEST(HospitalCampus, BadgesFollowTheirAnchorsBobOutOfStepAndHideBehindTheCamera) {
  CampusSceneStage stage;
  game::HospitalCampus3D& c = stage.campus();
  stage.frame();
  stage.frame();  // laid out: the badges know their sizes
  const double t = c.elapsed();
  std::vector<int> phases;
  for (const auto& b : c.buildings()) {
    // The expected place is worked out apart from the badges: the point badge_height above the
    // building's origin is projected to the screen and converted to the interface's design units,
    // in which the badges are laid out.
    const eng::Vec2 p = stage.ui().to_design(stage.screen_of(b.node->global_position() + eng::Vec3(0, b.badge_height, 0)));
    const eng::ui::Control* pill = c.badges().pill(b.id);
    ASSERT_TRUE(pill && pill->visible()) << b.id;
    const eng::Rect r = pill->global_rect();
    EXPECT_NEAR(r.center().x, p.x, 0.01) << b.id;
    EXPECT_NEAR(r.center().y, p.y, 0.01) << b.id;
    if (const eng::ui::Button* bubble = c.badges().bubble(b.id)) {
      // The phase is derived from the id, so it stays the same for a building from frame to frame.
      const int h = game::CampusBadges::bob_phase(b.id);
      phases.push_back(h);
      // The bob is at most 10 units either way, so the bubble's lower edge moves between 46 and 26
      // units above the anchor while the pill stays centred on it.
      const float bob = static_cast<float>(std::sin(3.8 * t + h)) * 10.f;
      const eng::Rect br = bubble->global_rect();
      EXPECT_NEAR(br.center().x, p.x, 0.01) << b.id;
      EXPECT_NEAR(br.bottom(), p.y - 36.f + bob, 0.01) << b.id;
    }
  }
  ASSERT_EQ(phases.size(), 6u);
  // Two ids may share a phase, so the test asks only for more than one distinct value among the
  // six.
  EXPECT_GT(std::set<int>(phases.begin(), phases.end()).size(), 1u);  // not all in step

  // Inside, no badge shows or moves; back outside they follow again.
  const eng::Vec2 before = c.badges().pill("b_hq_1")->translation();
  c.set_mode("interior", true);
  stage.frame();
  // Inside, the badges are hidden through their common container, so the question is put to the
  // tree and not to single badges.
  EXPECT_FALSE(c.badges().container()->visible_in_tree());
  EXPECT_EQ(c.badges().pill("b_hq_1")->translation(), before);
  c.set_mode("exterior", true);
  stage.frame();
  EXPECT_TRUE(c.badges().pill("b_hq_1")->visible_in_tree());

  // Looking away from the campus, every anchor lies behind the camera.
  c.camera_rig().apply_view({.target = {0.f, 0.f, 40.f}, .distance = 5.f, .pitch = -10.f, .yaw = 180.f}, true);
  stage.frame();
  for (const auto& b : c.buildings()) {
    // The container is shown here, so each badge must have been hidden by its own flag. A point
    // behind the camera has no meaningful place on the screen.
    EXPECT_FALSE(c.badges().pill(b.id)->visible()) << b.id;
    if (const auto* bubble = c.badges().bubble(b.id)) {
      EXPECT_FALSE(bubble->visible()) << b.id;
    }
  }
}

TEST(HospitalCampus, ThePreviewOptionsSetTheModeAndCaptureThe26thFrame) {
  // Of a repeated option the last one counts: "code_blue" followed by "exterior" leaves neither
  // the interior nor the alarm, and of two shots only the second path is taken. An empty shot path
  // counts as no shot.
  const struct {
    std::vector<std::string> args;
    const char* mode;
    bool code_blue;
    const char* shot;  // null: none taken
  } cases[] = {
      {{"--mode=interior"}, "interior", false, nullptr},
      {{"--mode=code_blue"}, "interior", true, nullptr},
      {{"--mode=world"}, "exterior", false, nullptr},
      {{"--mode=code_blue", "--mode=exterior"}, "exterior", false, nullptr},
      {{"--mode=interior", "--shot=/tmp/a.png", "--shot=/tmp/b.png"}, "interior", false, "/tmp/b.png"},
      {{"--shot="}, "exterior", false, nullptr},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.args.back());
    CampusSceneStage stage({.args = tc.args});
    EXPECT_EQ(stage.campus().mode(), tc.mode);
    EXPECT_EQ(stage.campus().code_blue_active(), tc.code_blue);
    // Up to the 25th frame nothing may be captured, so the scene has had time to settle before its
    // picture is taken.
    for (int i = 0; i < 25; ++i) stage.frame();
    EXPECT_TRUE(stage.captures.empty());
    EXPECT_EQ(stage.quits, 0);
    const std::vector<std::string> taken = tc.shot ? std::vector<std::string>{tc.shot} : std::vector<std::string>{};
    stage.frame();  // the 26th
    EXPECT_EQ(stage.captures, taken);
    EXPECT_EQ(stage.quits, tc.shot ? 1 : 0);
    // More frames after the capture show that both the picture and the request to quit happen once
    // only.
    for (int i = 0; i < 40; ++i) stage.frame();
    EXPECT_EQ(stage.captures, taken);
    EXPECT_EQ(stage.quits, tc.shot ? 1 : 0);
  }
  // "code_blue" is a local alarm: the next refresh applies the store's flag again.
  CampusSceneStage stage({.args = {"--mode=code_blue"}});
  stage.campus().refresh_from_state();
  EXPECT_FALSE(stage.campus().code_blue_active());
}

}  // namespace
