// The application started straight into a packaged scene (--scene=PATH), run in-process
// with stand-in views: a view gets the run's facilities, its capture request writes the
// frame it asked in, and its quit request ends the run after that frame.

#include "app/Application.hpp"
#include "engine/platform/ImageCodec.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/scene/Environment.hpp"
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

// A campus that paints the whole picture green through its own camera and, like the
// campus's "--shot=" preview, captures its third frame and quits.
struct ShotCampus : testing_support::StubCampus {
  ShotCampus(const game::ViewContext& c, Probe* seen) : StubCampus(c), probe(seen) {
    auto* env = emplace_child<eng::EnvironmentNode>();
    env->environment.sky.enabled = false;
    env->environment.sky.clear_color = {0.1f, 0.8f, 0.2f};
    env->environment.tone_mapping = eng::ToneMapping::Linear;
  }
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

RunOutcome run_app(std::vector<std::string> args, Probe* probe, const testing_support::TempDir& dir) {
  testing_support::pin_gl_driver();
  args.insert(args.begin(), {"--headless", "--user-dir=" + (dir / "user").string(),
                             std::string("--assets=") + QV_SOURCE_ASSETS_DIR});
  app::Application app{eng::Args(std::move(args))};
  app.models().add(std::string(game::CAMPUS_SCENE_PATH),
                   [probe](const game::ViewContext& c) { return std::make_unique<ShotCampus>(c, probe); });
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
