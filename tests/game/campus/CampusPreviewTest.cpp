// The campus's command-line preview, run by the application itself headless: each mode
// writes the 26th frame as a PNG, prints its line and ends the run after that frame.

#include "app/Application.hpp"
#include "engine/platform/ImageCodec.hpp"
#include "engine/platform/UserFiles.hpp"
#include "tests/support/HeadlessGl.hpp"
#include "tests/support/TempDir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CampusPreview, EachModeWritesThe26thFramePrintsItsLineAndEndsTheRun) {
  testing_support::pin_gl_driver();
  for (const char* mode : {"exterior", "interior", "code_blue"}) {
    SCOPED_TRACE(mode);
    testing_support::TempDir dir;
    const std::string shot = (dir / (std::string(mode) + ".png")).string();
    app::Application app{eng::Args(std::vector<std::string>{
        "--headless", "--user-dir=" + (dir / "user").string(), std::string("--assets=") + QV_SOURCE_ASSETS_DIR,
        "--scene=scenes/campus/HospitalCampus3D", std::string("--mode=") + mode, "--shot=" + shot, "--frames=200"})};
    long frames = 0;
    eng::Connection count = app.frame_shown.connect([&](long) { ++frames; });
    testing::internal::CaptureStdout();
    const int exit_code = app.run();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(exit_code, 0);
    EXPECT_EQ(out, "SCREENSHOT_SAVED:" + shot + "\n");
    EXPECT_EQ(frames, 26);
    const auto image = eng::decode_image(eng::read_file(shot).value_or(""));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
    // The middle of the picture shows the campus (or the plan), not one flat colour.
    int distinct = 0;
    const std::uint8_t* first = image->pixel(100, 300);
    for (int y = 300; y < 700; y += 20) {
      const std::uint8_t* p = image->pixel(270, y);
      distinct += std::abs(p[0] - first[0]) + std::abs(p[1] - first[1]) + std::abs(p[2] - first[2]) > 40;
    }
    EXPECT_GT(distinct, 5);
  }
}

}  // namespace
