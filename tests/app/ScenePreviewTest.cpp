// The application started straight into a packaged scene (--scene=PATH), run in-process
// with stand-in views: a view gets the run's facilities, its capture request writes the
// frame it asked in, and its quit request ends the run after that frame.

#include "app/Application.hpp"
#include "engine/platform/ImageCodec.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/scene/Environment.hpp"
#include "engine/scene/MeshCache.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "engine/ui/Control.hpp"
#include "game/core/GameConfig.hpp"
#include "tests/support/HeadlessGl.hpp"
#include "tests/support/StubViews.hpp"
#include "tests/support/TempDir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the stand-in saw of its run.
struct Probe {
  int frames = 0;
  std::string overlay_name;
  eng::Vec2 viewport{0.f};
  std::string mode_arg;
  bool offline = false;
  std::string parent_name;
};

// A background of one colour for everything seen through the view's camera.
void paint(eng::Node& view, eng::Color color) {
  auto* env = view.emplace_child<eng::EnvironmentNode>();
  env->environment.sky.enabled = false;
  env->environment.sky.clear_color = color;
  env->environment.tone_mapping = eng::ToneMapping::Linear;
}

// A campus that paints the whole picture green through its own camera and, like the
// campus's "--shot=" preview, captures its third frame and quits.
struct ShotCampus : testing_support::StubCampus {
  ShotCampus(const game::ViewContext& c, Probe* seen) : StubCampus(c), probe(seen) { paint(*this, {0.1f, 0.8f, 0.2f}); }
  void update(double) override {
    if (++probe->frames == 1) {
      probe->overlay_name = context.overlay ? context.overlay->name() : "";
      probe->viewport = context.viewport ? context.viewport->size() : eng::Vec2(0.f);
      probe->mode_arg = context.args ? context.args->value_or("mode", "") : "";
      probe->offline = context.services.config && context.services.config->offline_mode;
      probe->parent_name = parent() ? parent()->name() : "";
    }
    const std::string shot = context.args ? context.args->value_or("shot", "") : "";
    if (probe->frames == 3 && !shot.empty()) {
      context.capture_frame(shot);
      context.quit();
    }
  }
  Probe* probe;
};

struct RunOutcome {
  int exit_code = -1;
  std::string out;
};

// A map that paints the picture blue.
struct BlueWorld : testing_support::StubWorld {
  explicit BlueWorld(const game::ViewContext& c) : StubWorld(c) { paint(*this, {0.1f, 0.2f, 0.9f}); }
};

RunOutcome run_app(std::vector<std::string> args, Probe* probe, const testing_support::TempDir& dir) {
  testing_support::pin_gl_driver();
  args.insert(args.begin(), {"--headless", "--user-dir=" + (dir / "user").string(),
                             std::string("--assets=") + QV_SOURCE_ASSETS_DIR});
  app::Application app{eng::Args(std::move(args))};
  app.models().add(std::string(game::CAMPUS_SCENE_PATH),
                   [probe](const game::ViewContext& c) { return std::make_unique<ShotCampus>(c, probe); });
  app.models().add_type<BlueWorld>(std::string(game::WORLD_SCENE_PATH));
  // A model that is no view: a red block 4 wide standing on the ground, away from the origin.
  auto meshes = std::make_shared<eng::MeshCache>();
  app.models().add("scenes/test/RedBlock", [meshes](const game::ViewContext&) {
    auto block = std::make_unique<eng::Node3D>("RedBlock");
    auto* box = block->emplace_child<eng::MeshInstance>(
        meshes->box({4, 3, 2}), eng::Material::lit({.albedo = {0.9f, 0.1f, 0.1f, 1.f}, .emission = {0.9f, 0.1f, 0.1f, 1.f},
                                                   .emission_energy = 1.f}));
    box->set_position({30, 1.5f, -20});
    return block;
  });
  testing::internal::CaptureStdout();
  RunOutcome r;
  r.exit_code = app.run();
  r.out = testing::internal::GetCapturedStdout();
  return r;
}

}  // namespace

TEST(ScenePreview, AViewOpenedAloneCapturesTheFrameItAskedInAndEndsTheRunAfterIt) {
  testing_support::TempDir dir;
  const std::string shot = (dir / "campus.png").string();
  Probe probe;
  const RunOutcome r = run_app({"--scene=scenes/campus/HospitalCampus3D", "--mode=interior",
                                "--shot=" + shot, "--frames=50"}, &probe, dir);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "SCREENSHOT_SAVED:" + shot + "\n");
  EXPECT_EQ(probe.frames, 3);  // no frame after the one that asked to quit
  EXPECT_EQ(probe.overlay_name, "ViewOverlay");
  EXPECT_EQ(probe.viewport, eng::Vec2(540, 960));
  EXPECT_EQ(probe.mode_arg, "interior");
  EXPECT_TRUE(probe.offline);  // on the demonstration state, no server asked
  auto img = eng::decode_image(eng::read_file(shot).value_or(""));
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 540);
  EXPECT_EQ(img->height, 960);
  // Drawn through the view's own camera: its green fills the frame.
  for (auto [x, y] : {std::pair{4, 4}, {270, 480}, {535, 955}}) {
    const std::uint8_t* px = img->pixel(x, y);
    EXPECT_LT(px[0], 120) << x << "," << y;
    EXPECT_GT(px[1], 180) << x << "," << y;
  }
}

eng::Image read_png(const std::string& path) {
  auto img = eng::decode_image(eng::read_file(path).value_or(""));
  EXPECT_TRUE(img) << path;
  return img ? *img : eng::Image{};
}

TEST(ScenePreview, TheMainSceneDrawsTheShownViewThroughItsCamera) {
  testing_support::TempDir dir;
  const std::string campus = (dir / "campus.png").string(), world = (dir / "world.png").string();
  ASSERT_TRUE(eng::write_file_atomic(dir / "input.txt", "wait 2f\ncapture " + campus +
                                                            "\npress nav_world\nwait 2f\ncapture " + world +
                                                            "\nquit\n"));
  Probe probe;
  const RunOutcome r = run_app({"--scene=scenes/main/Main", "--input-script=" + (dir / "input.txt").string()},
                               &probe, dir);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "SCREENSHOT_SAVED:" + campus + "\nSCREENSHOT_SAVED:" + world + "\n");
  // The middle of the screen, where the HUD leaves the 3D picture free.
  const eng::Image a = read_png(campus), b = read_png(world);
  ASSERT_EQ(a.width, 540);
  ASSERT_EQ(b.width, 540);
  const std::uint8_t* green = a.pixel(270, 600);
  const std::uint8_t* blue = b.pixel(270, 600);
  EXPECT_GT(green[1], 180);
  EXPECT_LT(green[2], 120);
  EXPECT_GT(blue[2], 180);
  EXPECT_LT(blue[1], 120);
}

TEST(ScenePreview, TheMainSceneOpensOnItsOwnAndAnUnknownSceneEndsTheRun) {
  {
    testing_support::TempDir dir;
    Probe probe;
    const RunOutcome r = run_app({"--scene=scenes/main/Main", "--frames=2"}, &probe, dir);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(probe.frames, 2);
    EXPECT_EQ(probe.parent_name, "CampusMount");
    EXPECT_EQ(probe.overlay_name, "CampusOverlay");
    EXPECT_TRUE(probe.offline);
  }
  {
    testing_support::TempDir dir;
    Probe probe;
    const RunOutcome r = run_app({"--scene=scenes/campus/Nowhere", "--frames=2"}, &probe, dir);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(probe.frames, 0);
  }
}

TEST(ScenePreview, AModelThatIsNoViewIsShownFramedInAPreview) {
  testing_support::TempDir dir;
  const std::string shot = (dir / "model.png").string();
  Probe probe;
  const RunOutcome r = run_app({"--scene=scenes/test/RedBlock", "--frames=3", "--capture=" + shot}, &probe, dir);
  EXPECT_EQ(r.exit_code, 0);
  const eng::Image img = read_png(shot);
  ASSERT_EQ(img.width, 540);
  const std::uint8_t* centre = img.pixel(270, 480);
  EXPECT_GT(centre[0], 150);
  EXPECT_LT(centre[1], 90);
  // The whole block is in the picture, with sky or ground around it.
  for (auto [x, y] : {std::pair{4, 4}, {4, 480}, {535, 480}, {270, 4}, {270, 955}}) {
    EXPECT_LT(img.pixel(x, y)[0], 200) << x << "," << y;
  }
}
