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
  EXPECT_GE(s.shadow_draw_calls, 1);
  EXPECT_LT(s.draw_calls, demo.objects / 10);
  EXPECT_GT(s.triangles, 5000);
  // The top rows are sky: bluish and light.
  const std::uint8_t* top = img->pixel(270, 5);
  EXPECT_GT(top[2], top[0]);
  EXPECT_GT(top[2], 150);
}

// The benchmark's town once it has been drawn for a while, as a player sees it: its
// static geometry merged, the whole frame (shadows, sky, glass, sparks, signs) in a few
// dozen draws.
TEST(DemoSceneRender, BenchmarkTownDrawsInAFewDozenCalls) {
  auto win = testing_support::make_headless_window(540, 960);
  ASSERT_TRUE(win);
  eng::Renderer renderer;
  std::string error;
  ASSERT_TRUE(renderer.init({}, &error)) << error;
  eng::TextEngine text;
  renderer.set_text_engine(&text);
  eng::Node root;
  eng::MeshCache meshes;
  auto demo = testing_support::build_benchmark_town(root, meshes);
  EXPECT_GE(demo.objects, 1500);
  EXPECT_EQ(demo.materials.size(), 60u);
  EXPECT_EQ(demo.meshes.size(), 40u);
  const eng::RenderTarget target{540, 960, 0};
  for (std::uint64_t i = 0; i <= eng::StaticMerge::kSettleFrames; ++i) {
    root.update_tree(1.0 / 60);
    renderer.render(root, *demo.camera, target);
  }
  if (const char* shots = std::getenv("QV_SHOT_DIR")) {
    eng::save_frame_png(std::filesystem::path(shots) / "demo_town1500.png", target);
  }
  const auto& s = renderer.stats();
  EXPECT_LE(s.draw_calls, 40);
  EXPECT_GE(s.shadow_draw_calls, 1);
  EXPECT_GT(s.merged, demo.objects * 9 / 10);
}

}  // namespace
