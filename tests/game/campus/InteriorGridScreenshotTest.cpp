// The interior grid from the campus's interior camera at phone size, rendered headless and
// written to <temp>/shots/ to be looked at: the demonstration rooms, a placement ghost on
// a free and on a taken spot, and the code blue crisis.

#include "engine/render/FrameCapture.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/text/TextEngine.hpp"
#include "tests/game/campus/CampusStage.hpp"
#include "tests/game/campus/InteriorGridFixture.hpp"
#include "tests/support/HeadlessGl.hpp"
#include "tests/support/UiShot.hpp"

#include <gtest/gtest.h>

namespace {

using game::InteriorGrid3D;
using testing_support::GridWorld;

constexpr int kInteriorW = 540, kInteriorH = 960;

struct GridShot {
  GridShot() : window(testing_support::make_headless_window(kInteriorW, kInteriorH)) {
    std::string error;
    ok = window && renderer.init({}, &error);
    EXPECT_TRUE(ok) << error;
    renderer.set_text_engine(&text);
    stage = testing_support::build_campus_stage(world.tree.root());
    stage.camera->make_current();
    world.make_grid();
  }

  eng::Image shoot() {
    world.bin.flush();
    stage.look(testing_support::kInteriorView);
    renderer.render(world.tree.root(), *stage.camera, {kInteriorW, kInteriorH, 0});
    return eng::read_frame(*window);
  }

  // The colour of the picture at the screen point of a point in the grid's space.
  eng::Vec3 colour_at(const eng::Image& image, const eng::Vec3& local) const {
    const eng::Vec2 p = stage.camera->project(world.grid->to_global(local), {kInteriorW, kInteriorH});
    const int x = std::clamp(static_cast<int>(p.x), 0, kInteriorW - 1), y = std::clamp(static_cast<int>(p.y), 0, kInteriorH - 1);
    const std::uint8_t* px = image.pixel(x, y);
    return eng::Vec3(px[0], px[1], px[2]) / 255.f;
  }

  std::unique_ptr<eng::Window> window;
  eng::Renderer renderer;
  eng::TextEngine text;
  GridWorld world{GridWorld::Store::Demo};
  testing_support::CampusStage stage;
  bool ok = false;
};

// Mean red minus mean green and blue over the whole picture.
float interior_redness(const eng::Image& image) {
  double r = 0, gb = 0;
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    r += image.rgba[i];
    gb += 0.5 * (image.rgba[i + 1] + image.rgba[i + 2]);
  }
  return static_cast<float>((r - gb) / static_cast<double>(image.rgba.size() / 4) / 255.0);
}

TEST(InteriorGridScreenshot, DemoRoomsGhostsAndCodeBlue) {
  GridShot shot;
  ASSERT_TRUE(shot.ok);
  shot.world.frames(20);
  const eng::Image rooms = shot.shoot();
  testing_support::UiShot::save(rooms, "interior_grid.png");

  // A free spot in the corridor: green ghost.
  InteriorGrid3D& grid = *shot.world.grid;
  grid.start_placement("pharmacy");
  grid.handle_world_hover(grid.to_global(InteriorGrid3D::grid_to_local(3, 2)));
  ASSERT_TRUE(grid.placement_valid());
  shot.world.frames(2);
  const eng::Image valid = shot.shoot();
  testing_support::UiShot::save(valid, "interior_ghost_valid.png");
  const eng::Vec3 green = shot.colour_at(valid, InteriorGrid3D::grid_to_local(3, 2, 2, 2) + eng::Vec3(0, 1.2f, 0));
  EXPECT_GT(green.g, green.r);

  // Over the ICU: red ghost.
  grid.handle_world_hover(grid.to_global(InteriorGrid3D::grid_to_local(4, 0)));
  ASSERT_FALSE(grid.placement_valid());
  shot.world.frames(2);
  const eng::Image invalid = shot.shoot();
  testing_support::UiShot::save(invalid, "interior_ghost_invalid.png");
  const eng::Vec3 red = shot.colour_at(invalid, InteriorGrid3D::grid_to_local(4, 0, 2, 2) + eng::Vec3(0, 1.2f, 0));
  EXPECT_GT(red.r, red.g);
  grid.cancel_placement();

  grid.handle_world_tap(grid.to_global(InteriorGrid3D::grid_to_local(3, 5)));
  shot.world.frames(2);
  testing_support::UiShot::save(shot.shoot(), "interior_selected.png");

  grid.set_code_blue(true);
  shot.world.frames(50);
  const eng::Image crisis = shot.shoot();
  testing_support::UiShot::save(crisis, "interior_code_blue.png");
  EXPECT_GT(interior_redness(crisis), interior_redness(rooms) + 0.02f);
  shot.stage.look({.target = {5.f, 1.f, -3.f}, .distance = 16.f, .pitch = -40.f, .yaw = -10.f});
  shot.renderer.render(shot.world.tree.root(), *shot.stage.camera, {kInteriorW, kInteriorH, 0});
  testing_support::UiShot::save(eng::read_frame(*shot.window), "interior_code_blue_close.png");
}

}  // namespace
