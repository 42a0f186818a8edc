#include "engine/platform/ImageCodec.hpp"
#include "engine/platform/UserFiles.hpp"
#include "tests/support/HeadlessGl.hpp"
#include "tests/support/TempDir.hpp"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

TEST(HeadlessWindow, RendersAndCapturesCorrectlyOriented) {
  auto win = testing_support::make_headless_window(64, 48);
  ASSERT_TRUE(win);
  EXPECT_TRUE(win->headless());
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  ASSERT_NE(version, nullptr);
  EXPECT_NE(std::string(version).find("OpenGL ES 3"), std::string::npos) << version;

  // Red everywhere, green in the top quarter of the window (GL's y grows upward).
  glViewport(0, 0, 64, 48);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 36, 64, 12);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  eng::Image img = win->read_framebuffer();
  ASSERT_EQ(img.width, 64);
  ASSERT_EQ(img.height, 48);
  EXPECT_EQ(img.pixel(10, 2)[1], 255);  // top row is green
  EXPECT_EQ(img.pixel(10, 2)[0], 0);
  EXPECT_EQ(img.pixel(10, 40)[0], 255);  // bottom is red

  testing_support::TempDir dir;
  const auto png = dir / "capture.png";
  ASSERT_TRUE(eng::write_png(png, img));
  auto decoded = eng::decode_image(eng::read_file(png).value_or(""));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 64);
  EXPECT_EQ(decoded->rgba, img.rgba);
}
