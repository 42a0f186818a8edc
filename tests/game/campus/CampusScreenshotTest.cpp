// The whole campus view rendered headless at phone size with its badges over it: the
// exterior, a selected building, the interior and the code blue alarm, written to
// <temp>/shots/ to be looked at.

#include "engine/ui/Button.hpp"
#include "tests/game/campus/CampusSceneRender.hpp"
#include "tests/support/UiShot.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using testing_support::CampusSceneRender;

struct Rgb {
  int r, g, b;
};
Rgb at(const eng::Image& img, eng::Vec2 p) {
  const std::uint8_t* px = img.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  return {px[0], px[1], px[2]};
}
bool near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
// Mean of (red - green) over the middle of the picture: how alarmed it looks.
double redness(const eng::Image& img) {
  double sum = 0;
  int n = 0;
  for (int y = 300; y < 660; y += 6) {
    for (int x = 60; x < 480; x += 6) {
      const Rgb p = at(img, {static_cast<float>(x), static_cast<float>(y)});
      sum += p.r - p.g;
      ++n;
    }
  }
  return sum / n;
}

TEST(CampusScreenshot, TheExteriorWithItsBadgesASelectionAndTheInteriorWithAndWithoutTheAlarm) {
  CampusSceneRender view;
  std::string error;
  ASSERT_TRUE(view.open({}, &error)) << error;
  auto& stage = view.stage();
  game::HospitalCampus3D& campus = stage.campus();
  for (int i = 0; i < 3; ++i) view.frame();
  const eng::Image exterior = view.shoot();
  testing_support::UiShot::save(exterior, "campus_exterior.png");

  // The HQ's budget bubble shows its colour over the 3D picture; its level pill its dark
  // panel inside the border.
  const eng::ui::Button* bubble = campus.badges().bubble("b_hq_1");
  ASSERT_TRUE(bubble);
  const eng::Rect b = bubble->global_rect();
  const eng::Vec2 bubble_px = stage.ui().to_window({b.x + 10.f, b.y + b.h * 0.5f});
  EXPECT_TRUE(near(at(exterior, bubble_px), {250, 199, 56}, 30))
      << at(exterior, bubble_px).r << "," << at(exterior, bubble_px).g << "," << at(exterior, bubble_px).b;
  const eng::Rect p = campus.badges().pill("b_hq_1")->global_rect();
  const Rgb pill = at(exterior, stage.ui().to_window({p.x + 8.f, p.y + p.h * 0.5f}));
  EXPECT_LT(pill.r + pill.g + pill.b, 200);
  EXPECT_GT(pill.b, pill.r);

  // A tapped garage stands in its teal ring.
  stage.mouse_tap(stage.screen_of({-8.6f, 0.f, 10.6f}));
  ASSERT_EQ(campus.selected_building_id(), "b_gar_1");
  view.frame();
  const eng::Image selected = view.shoot();
  testing_support::UiShot::save(selected, "campus_selected.png");
  int teal = 0;
  for (float a = 0; a < 6.28f; a += 0.2f) {
    const eng::Vec3 on_ring{-8.6f + 4.32f * std::cos(a), 0.2f, 10.6f + 4.32f * std::sin(a)};
    const Rgb px = at(selected, stage.screen_of(on_ring));
    teal += px.g > 150 && px.b > 110 && px.r < 120;
  }
  EXPECT_GT(teal, 8);

  campus.set_mode("interior", true);
  for (int i = 0; i < 3; ++i) view.frame();
  const eng::Image interior = view.shoot();
  testing_support::UiShot::save(interior, "campus_interior.png");
  campus.set_code_blue(true);
  for (int i = 0; i < 5; ++i) view.frame();
  const eng::Image alarm = view.shoot();
  testing_support::UiShot::save(alarm, "campus_code_blue.png");
  EXPECT_GT(redness(alarm), redness(interior) + 15);
}

}  // namespace
