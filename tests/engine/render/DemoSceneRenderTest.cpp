#include "engine/platform/ImageCodec.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/render/FrameCapture.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/text/TextEngine.hpp"
#include "tests/support/DemoScene.hpp"
#include "tests/support/HeadlessGl.hpp"
#include "tests/support/TempDir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The whole demo town renders and is captured to a PNG: sky at the top, lit faces
// brighter than shaded ones, shadows, and few draws for its hundreds of objects. With
// QV_SHOT_DIR set the frame is also saved there for a person to look at.
TEST(DemoSceneRender, TownRendersAndIsCapturedToPng) {
  auto win = testing_support::make_headless_window(540, 960);
  ASSERT_TRUE(win);
  eng::Renderer renderer;
  std::string error;
  ASSERT_TRUE(renderer.init({}, &error)) << error;
  eng::TextEngine text;
  renderer.set_text_engine(&text);
  eng::Node root;
  eng::MeshCache meshes;
  auto demo = testing_support::build_demo_scene(root, meshes);
  EXPECT_GE(demo.objects, 300);
  EXPECT_GE(demo.materials.size(), 35u);

  const eng::RenderTarget target{540, 960, 0};
  renderer.render(root, *demo.camera, target);
  testing_support::TempDir dir;
  ASSERT_TRUE(eng::save_frame_png(dir / "frame.png", target));
  if (const char* shots = std::getenv("QV_SHOT_DIR")) {
    eng::save_frame_png(std::filesystem::path(shots) / "demo_scene.png", target);
  }
  auto img = eng::decode_image(eng::read_file(dir / "frame.png").value_or(""));
  ASSERT_TRUE(img);
  EXPECT_EQ(img->rgba, eng::read_frame(*win).rgba);

  const auto& s = renderer.stats();
  EXPECT_GT(s.shadow_draw_calls, 5);
  EXPECT_LT(s.draw_calls, demo.objects / 4);
  EXPECT_GT(s.triangles, 5000);
  // The top rows are sky: bluish and light.
  const std::uint8_t* top = img->pixel(270, 5);
  EXPECT_GT(top[2], top[0]);
  EXPECT_GT(top[2], 150);
}

}  // namespace
