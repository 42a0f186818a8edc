// Rounded clips and rounded images: what lies in a rounded corner is not drawn, whatever
// the primitive (box, image, text), and the middle is drawn as without a mask.

#include "engine/render/CanvasRenderer.hpp"
#include "engine/render/FrameCapture.hpp"
#include "engine/render/FrameClear.hpp"
#include "engine/text/TextEngine.hpp"
#include "tests/support/HeadlessGl.hpp"

#include <gtest/gtest.h>

using namespace eng;

namespace {

constexpr int kW = 200, kH = 120;

bool is(const Image& img, int x, int y, int r, int g, int b) {
  const std::uint8_t* p = img.pixel(x, y);
  return std::abs(p[0] - r) <= 8 && std::abs(p[1] - g) <= 8 && std::abs(p[2] - b) <= 8;
}

std::shared_ptr<Image> solid(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  auto img = std::make_shared<Image>();
  img->width = 8;
  img->height = 8;
  for (int i = 0; i < 64; ++i) img->rgba.insert(img->rgba.end(), {r, g, b, 255});
  return img;
}

}  // namespace

TEST(CanvasRoundedMask, CornersOfRoundedClipsAndImagesStayClear) {
  auto win = testing_support::make_headless_window(kW, kH);
  ASSERT_TRUE(win);
  CanvasRenderer canvas;
  std::string error;
  ASSERT_TRUE(canvas.init(&error)) << error;
  TextEngine text;

  DrawList list;
  // A box and a long text inside a rounded clip of radius 20.
  list.push_clip({10, 10, 80, 80}, Corners::all(20));
  list.add_rect({0, 0, 100, 100}, {1, 0, 0, 1});
  list.add_text({0, 10}, text.layout("████████", 30), {0, 1, 0, 1});
  list.pop_clip();
  // A rounded image, and a plain one beside it.
  list.add_image({110, 10, 40, 40}, solid(255, 255, 0), ImageFit::Stretch, {1, 1, 1, 1}, std::nullopt,
                 Corners::all(12));
  list.add_image({155, 10, 40, 40}, solid(255, 255, 0));
  clear_frame({kW, kH, 0}, {0, 0, 1, 1});
  canvas.render(list, text, {kW, kH, 1.f, {0, 0}});
  const Image img = eng::read_frame(*win);

  EXPECT_TRUE(is(img, 11, 11, 0, 0, 255)) << "corner of the rounded clip";
  EXPECT_TRUE(is(img, 11, 88, 0, 0, 255)) << "lower corner of the rounded clip";
  EXPECT_TRUE(is(img, 50, 70, 255, 0, 0)) << "middle of the clip";
  EXPECT_TRUE(is(img, 50, 11, 255, 0, 0) || is(img, 50, 11, 0, 255, 0)) << "top edge between the corners";
  EXPECT_TRUE(is(img, 5, 50, 0, 0, 255)) << "outside the clip";
  EXPECT_TRUE(is(img, 111, 11, 0, 0, 255)) << "corner of the rounded image";
  EXPECT_TRUE(is(img, 130, 30, 255, 255, 0)) << "middle of the rounded image";
  EXPECT_TRUE(is(img, 156, 11, 255, 255, 0)) << "corner of the plain image";
  // The text's glyphs that fall into the clip's corner are cut too.
  bool green_in_corner = false;
  for (int y = 10; y < 16; ++y) {
    for (int x = 10; x < 16; ++x) green_in_corner = green_in_corner || is(img, x, y, 0, 255, 0);
  }
  EXPECT_FALSE(green_in_corner);
}
