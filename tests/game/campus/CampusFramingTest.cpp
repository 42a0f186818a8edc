// Fitting a campus view to the free part of the picture: the stated view when everything
// already fits, a target moved to centre what does not, a camera taken back only as far
// as needed and never past the limit, a lens opened beyond it, and marks kept clear of
// what covers the picture.

#include "game/campus/CampusFraming.hpp"
#include "tests/game/campus/CampusSceneStage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::FrameMark;
using game::FrameSpace;

std::vector<FrameMark> row(float x0, float x1, float z, eng::Vec2 half = {0.f, 0.f}) {
  std::vector<FrameMark> marks;
  for (float x = x0; x <= x1 + 1e-3f; x += (x1 - x0) / 4.f) marks.push_back({.world = {x, 0.f, z}, .half_px = half});
  return marks;
}

bool clear_of(const eng::Rect& a, const eng::Rect& b) {
  return a.right() <= b.x || b.right() <= a.x || a.bottom() <= b.y || b.bottom() <= a.y;
}

TEST(CampusFraming, AViewIsRefittedOnlyAsFarAsItsMarksNeed) {
  const eng::Vec2 phone{540, 960};
  const eng::Rect left_half{0, 0, 270, 960};
  const struct {
    const char* name;
    std::vector<FrameMark> marks;
    eng::Rect free;
    bool moved, farther, at_limit;
  } cases[] = {
      {"fits as stated", row(-4, 4, 1), {}, false, false, false},
      {"off centre, small enough", row(-1.5f, 1.5f, 1, {10, 10}), left_half, true, false, false},
      {"too wide", row(-14, 14, 1), {}, true, true, false},
      {"wider than the limit holds", row(-40, 40, 1), {}, true, true, true},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    const FrameSpace space{.viewport = phone, .free = tc.free, .covered = {}, .margin_px = 8, .max_distance = 62, .pan_limit = 14};
    const game::CameraView fitted = game::fit_view(game::EXTERIOR_VIEW, tc.marks, space);
    EXPECT_EQ(fitted.pitch, game::EXTERIOR_VIEW.pitch);
    EXPECT_EQ(fitted.yaw, game::EXTERIOR_VIEW.yaw);
    EXPECT_EQ(fitted != game::EXTERIOR_VIEW, tc.moved);
    EXPECT_EQ(fitted.distance > game::EXTERIOR_VIEW.distance, tc.farther);
    EXPECT_EQ(fitted.distance == 62.f, tc.at_limit);
    const eng::Rect room = tc.free.empty() ? eng::Rect{0, 0, phone.x, phone.y} : tc.free;
    const eng::Rect seen = game::marks_on_screen(fitted, tc.marks, phone);
    if (tc.moved) {
      EXPECT_NEAR(seen.center().x, room.center().x, 1.5f);
    }
    if (!tc.at_limit) {
      EXPECT_GE(seen.x, room.x + 7.f);
      EXPECT_LE(seen.right(), room.right() - 7.f);
    }
    if (tc.farther && !tc.at_limit) {
      // Nearly as close as it can be: a little nearer, the marks no longer fit.
      game::CameraView nearer = fitted;
      nearer.distance -= 0.5f;
      EXPECT_GT(game::marks_on_screen(nearer, tc.marks, phone).w, room.w - 16.f);
    }
  }
}

// A picture too narrow for the marks even from the farthest distance: the lens opens, only
// as far as needed and never past the widest allowed.
TEST(CampusFraming, BeyondTheFarthestDistanceTheLensOpensOnlyAsFarAsNeeded) {
  const eng::Vec2 phone{432, 960};
  const eng::Rect room{0, 0, phone.x, phone.y};
  const FrameSpace fixed_lens{.viewport = phone, .free = {}, .covered = {}, .margin_px = 8, .max_distance = 62, .pan_limit = 14};
  FrameSpace opening = fixed_lens;
  opening.max_fov = 64;
  const std::vector<FrameMark> wide = row(-15, 15, 1);
  const game::CameraView kept = game::fit_view(game::EXTERIOR_VIEW, wide, fixed_lens);
  ASSERT_EQ(kept.distance, 62.f);
  ASSERT_EQ(kept.fov, game::EXTERIOR_VIEW.fov);
  ASSERT_GT(game::marks_on_screen(kept, wide, phone).w, room.w);

  const game::CameraView opened = game::fit_view(game::EXTERIOR_VIEW, wide, opening);
  EXPECT_EQ(opened.distance, 62.f);
  EXPECT_GT(opened.fov, game::EXTERIOR_VIEW.fov);
  EXPECT_LT(opened.fov, 64.f);
  const eng::Rect seen = game::marks_on_screen(opened, wide, phone);
  EXPECT_GE(seen.x, room.x + 7.f);
  EXPECT_LE(seen.right(), room.right() - 7.f);
  game::CameraView narrower = opened;
  narrower.fov -= 0.5f;
  EXPECT_GT(game::marks_on_screen(narrower, wide, phone).w, room.w - 16.f);

  EXPECT_EQ(game::fit_view(game::EXTERIOR_VIEW, row(-60, 60, 1), opening).fov, 64.f);
}

TEST(CampusFraming, MarksAreKeptClearOfWhatStillCoversTheFreePart) {
  const eng::Vec2 phone{540, 960};
  const std::vector<FrameMark> marks = {{.world = {-6.f, 4.f, 1.f}, .half_px = {40, 10}},
                                        {.world = {6.f, 4.f, 1.f}, .half_px = {40, 10}}};
  const game::CameraView stated = game::EXTERIOR_VIEW;
  game::CameraView back = stated;
  back.distance = 60.f;
  // A rail down the left side whose edge (and margin) the stated view's left badge
  // crosses and the one from 60 back clears.
  const float edge = 0.5f * (game::marks_on_screen(stated, std::span(marks).first(1), phone).x +
                             game::marks_on_screen(back, std::span(marks).first(1), phone).x);
  const eng::Rect rail{0, 0, edge - 8.f, phone.y};
  const FrameSpace space{.viewport = phone, .free = {}, .covered = {rail}, .margin_px = 8, .max_distance = 62, .pan_limit = 14};
  const game::CameraView fitted = game::fit_view(stated, marks, space);
  EXPECT_GT(fitted.distance, stated.distance);
  EXPECT_LT(fitted.distance, 62.f);
  for (const FrameMark& m : marks) {
    const eng::Rect box = game::marks_on_screen(fitted, std::span(&m, 1), phone);
    EXPECT_TRUE(clear_of(box, {rail.x - 8, rail.y - 8, rail.w + 16, rail.h + 16})) << box.x;
  }
}

// The campus refits its view when the picture or its free part changes, unless the
// player has moved the camera since.
TEST(CampusFraming, AnUntouchedCameraFollowsANewFreePartAndAMovedOneStays) {
  testing_support::CampusSceneStage stage({.window = testing_support::kRoomyWindow});
  game::HospitalCampus3D& c = stage.campus();
  ASSERT_EQ(c.camera_rig().target(), game::EXTERIOR_VIEW);  // room enough: the stated view
  // Bars above and below and rails at the sides, as a HUD lays them out.
  const eng::Rect band{0, 200, 1920, 700};
  const std::vector<eng::Rect> rails = {{0, 300, 700, 400}, {1220, 300, 700, 400}};
  stage.picture().set_free_area(band, rails);
  const game::CameraView fitted = c.camera_rig().target();
  EXPECT_NE(fitted, game::EXTERIOR_VIEW);
  EXPECT_EQ(c.camera_rig().current(), fitted);  // a settled camera jumps
  EXPECT_EQ(fitted, c.framed_view());
  for (const auto& b : c.buildings()) {
    const eng::Vec2 at = stage.screen_of(b.node->global_position() + eng::Vec3(0.f, b.badge_height, 0.f));
    for (const eng::Rect& r : rails) EXPECT_FALSE(r.contains(at)) << b.id;
    EXPECT_TRUE(band.contains(at)) << b.id;
  }
  // Back to the whole picture: the stated view again.
  stage.picture().set_free_area({});
  EXPECT_EQ(c.camera_rig().target(), game::EXTERIOR_VIEW);
  // Dragged by the player, the camera stays where it was left.
  stage.mouse_press_travel({960, 540}, 40);
  const game::CameraView moved = c.camera_rig().target();
  stage.picture().set_free_area(band, rails);
  EXPECT_EQ(c.camera_rig().target(), moved);
  stage.picture().set_size({1080, 1920});
  EXPECT_EQ(c.camera_rig().target(), moved);
  // A new mode is fitted to the new picture.
  c.set_mode("interior", true);
  EXPECT_EQ(c.camera_rig().target(), c.framed_view());
}

}  // namespace
