/*
 * Draws small display lists into a 200 by 120 headless window and checks both the pixels and the
 * renderer's counters. The fixture's draw clears, renders and reads back one frame, and the
 * counters are read after it. Single pixels prove shapes, clips and opacity, while comparisons of
 * whole images prove that two ways of drawing the same text agree byte for byte. The draw call
 * counts pin down what may share a batch.
 */
#include "engine/render/CanvasRenderer.hpp"
#include "engine/render/FrameCapture.hpp"
#include "engine/render/FrameClear.hpp"
#include "engine/text/TextEngine.hpp"
#include "tests/support/HeadlessGl.hpp"

#include <gtest/gtest.h>

using namespace eng;

namespace {

struct CanvasPixel {
  int r, g, b;
};

CanvasPixel at(const Image& img, int x, int y) {
  const std::uint8_t* p = img.pixel(x, y);
  return {p[0], p[1], p[2]};
}

// The tolerance holds for each channel on its own and absorbs rounding and slight edge blending.
bool near(CanvasPixel a, CanvasPixel b, int tol = 8) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

class CanvasTest : public ::testing::Test {
 protected:
  // The window comes first because the canvas needs a current GL context to initialise. A failed
  // ASSERT here makes gtest skip the test body.
  void SetUp() override {
    win_ = testing_support::make_headless_window(kW, kH);
    ASSERT_TRUE(win_);
    std::string error;
    ASSERT_TRUE(canvas_.init(&error)) << error;
  }
  // List coordinates equal pixel positions in this target, which the probes rely on. The default
  // clear colour is opaque blue, so an untouched pixel matches kPixelBlue.
  Image draw(const DrawList& list, TextEngine& te, Color clear = {0, 0, 1, 1}) {
    clear_frame({kW, kH, 0}, clear);
    canvas_.render(list, te, {kW, kH, 1.f, {0, 0}});
    return eng::read_frame(*win_);
  }
  static constexpr int kW = 200, kH = 120;
  // Members are destroyed in reverse order, so the canvas and the text engine go while the window
  // still exists.
  std::unique_ptr<Window> win_;
  CanvasRenderer canvas_;
  TextEngine te_;
};

// The green is the box colour 0.1, 0.8, 0.2 times 255, rounded.
const CanvasPixel kPixelBlue{0, 0, 255}, kPixelRed{255, 0, 0}, kPixelGreen{26, 204, 51};

}  // namespace

TEST_F(CanvasTest, RoundedBoxShowsBorderOnItsEdgeBackgroundInsideAndClearCorners) {
  DrawList list;
  list.add_box({20, 20, 120, 80}, BoxStyle::flat({0.1f, 0.8f, 0.2f, 1}, {1, 0, 0, 1}, 12, 2));
  const Image img = draw(list, te_);

  struct Probe {
    int x, y;
    CanvasPixel want;
    const char* where;
  };
  // The box covers x 20 to 139 and y 20 to 99, so the border of 2 fills rows 20 and 21 and row 23
  // is background. The top-left curve is centred on 32,32: the middle of pixel 22,22 lies about
  // 13.4 away, beyond the radius of 12.
  const Probe probes[] = {
      {80, 20, kPixelRed, "top edge"},        {80, 21, kPixelRed, "top edge, second pixel"},
      {80, 99, kPixelRed, "bottom edge"},     {20, 60, kPixelRed, "left edge"},
      {139, 60, kPixelRed, "right edge"},     {80, 23, kPixelGreen, "just inside the border"},
      {80, 60, kPixelGreen, "centre"},        {22, 60, kPixelGreen, "inside the left border"},
      {20, 20, kPixelBlue, "top-left corner outside the radius"},
      {22, 22, kPixelBlue, "still outside the curve"},
      {139, 99, kPixelBlue, "bottom-right corner"}, {139, 20, kPixelBlue, "top-right corner"},
      {20, 99, kPixelBlue, "bottom-left corner"},   {10, 60, kPixelBlue, "outside the box"},
      {80, 19, kPixelBlue, "above the box"},
  };
  for (const auto& p : probes) {
    const CanvasPixel got = at(img, p.x, p.y);
    EXPECT_TRUE(near(got, p.want)) << p.where << " at " << p.x << "," << p.y << ": " << got.r << " " << got.g << " "
                                   << got.b;
  }
  // On the curve (45° from the corner's centre) the border colour shows.
  const int centre = 32;
  // The border runs from 10 to 12 units from the corner's centre, and 11 aims at its middle. 32 -
  // 7.78 gives pixel 24. Blending on the curve is allowed for by a loose threshold on red.
  const int ox = static_cast<int>(centre - 11.0 / std::sqrt(2.0)), oy = ox;
  EXPECT_GT(at(img, ox, oy).r, 150) << "curve of the top-left corner";
  EXPECT_EQ(canvas_.stats().draw_calls, 1);
}

TEST_F(CanvasTest, PerSideBordersShadowOpacityAndClipping) {
  DrawList list;
  BoxStyle frame;
  frame.border = {1, 0, 0, 1};
  // The frame spans y 10 to 50, so the top band is rows 10 to 15 and the bottom band rows 48 and
  // 49.
  frame.border_width = {0, 6, 0, 2};  // only top and bottom
  frame.draw_center = false;
  list.add_box({10, 10, 60, 40}, frame);
  list.add_box({100, 10, 60, 40},
               BoxStyle::flat({1, 1, 1, 1}).with_shadow({0, 0, 0, 1}, 8, {0, 6}));
  // Half of red over the blue clear colour gives about 128, 0, 128.
  list.push_opacity(0.5f);
  list.add_rect({10, 70, 40, 40}, {1, 0, 0, 1});
  list.pop_opacity();
  list.push_clip({100, 70, 20, 20});
  list.push_clip({110, 60, 40, 40});  // the effective clip is x 110..120, y 70..90
  // The rectangle reaches past both clips on every side, so each edge seen comes from a clip. 105
  // lies only in the outer clip, 125 only in the inner one, and row 95 is below the outer clip's
  // end at 90.
  list.add_rect({90, 60, 80, 60}, {0, 1, 0, 1});
  list.pop_clip();
  list.pop_clip();
  const Image img = draw(list, te_);

  EXPECT_TRUE(near(at(img, 40, 12), kPixelRed));    // thick top
  EXPECT_TRUE(near(at(img, 40, 15), kPixelRed));
  EXPECT_TRUE(near(at(img, 40, 17), kPixelBlue));   // centre not drawn
  EXPECT_TRUE(near(at(img, 40, 48), kPixelRed));    // thin bottom
  EXPECT_TRUE(near(at(img, 11, 30), kPixelBlue));   // no left border
  EXPECT_TRUE(near(at(img, 130, 30), {255, 255, 255}));
  const CanvasPixel below = at(img, 130, 53);          // shadow under the white box
  EXPECT_LT(below.b, 200);
  EXPECT_TRUE(near(at(img, 130, 0), kPixelBlue));   // nothing above: the shadow is offset down
  EXPECT_TRUE(near(at(img, 30, 90), {128, 0, 128}, 10));  // half red over blue
  EXPECT_TRUE(near(at(img, 115, 80), {0, 255, 0}));
  EXPECT_TRUE(near(at(img, 105, 80), kPixelBlue));  // cut by the inner clip
  EXPECT_TRUE(near(at(img, 125, 80), kPixelBlue));  // cut by the outer clip
  EXPECT_TRUE(near(at(img, 115, 95), kPixelBlue));
}

TEST_F(CanvasTest, TurkishLineRendersInItsColourAndEmojiInColour) {
  DrawList list;
  const auto line = te_.layout("İstihdam Bileti ğüşıöç", 22);
  list.add_text({8, 10}, line, {1, 1, 0, 1});
  list.add_text({8, 60}, te_.layout("🎁", 40), {1, 1, 1, 1});
  const Image img = draw(list, te_, {0, 0, 0, 1});

  int text_ink = 0, wrong_hue = 0, emoji_colours = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < kW; ++x) {
      const CanvasPixel p = at(img, x, y);
      if (p.r > 40) ++text_ink;
      // Yellow blended over black keeps red equal to green and blue at zero at any coverage, so a
      // difference means that the text colour was not applied evenly.
      if (std::abs(p.r - p.g) > 12 || p.b > 12) ++wrong_hue;  // yellow over black only
    }
  for (int y = 55; y < kH; ++y)
    for (int x = 0; x < 80; ++x) {
      const CanvasPixel p = at(img, x, y);
      // White or grey pixels have almost no spread between channels. A wide spread therefore shows
      // that the emoji kept its own colours under a white text colour.
      if (std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60) ++emoji_colours;
    }
  EXPECT_GT(text_ink, 300);
  EXPECT_EQ(wrong_hue, 0);
  EXPECT_GT(emoji_colours, 200);
  // The dotted capital's dot stands above the top of the capital B.
  auto top_ink = [&](float from, float to) {
    for (int y = 0; y < 50; ++y)
      for (int x = static_cast<int>(8 + from); x < static_cast<int>(8 + to); ++x)
        if (at(img, x, y).r > 100) return y;
    // One past the last row scanned: the span holds no ink.
    return 50;
  };
  const auto& g = line->glyphs;
  // Index 9 is the B, after eight letters and a space, and index 10 marks where it ends. A smaller
  // row is higher up, so the dot must start at least three rows above the B.
  ASSERT_GT(g.size(), 10u);
  EXPECT_LT(top_ink(g[0].pos.x, g[1].pos.x), top_ink(g[9].pos.x, g[10].pos.x) - 2);
  EXPECT_EQ(canvas_.stats().draw_calls, 1);  // one atlas for letters and emoji
}

TEST_F(CanvasTest, BoxesJoinTextBatchesAndImagesSplitThem) {
  auto img = std::make_shared<Image>();
  img->width = img->height = 2;
  img->rgba.assign(16, 255);
  DrawList list;
  const auto label = te_.layout("Sv. 12", 14);
  for (int i = 0; i < 20; ++i) {
    list.add_box({static_cast<float>(i * 9), 0, 8, 8}, BoxStyle::flat({0, 1, 0, 1}, {1, 0, 0, 1}, 3, 1));
    list.add_text({static_cast<float>(i * 9), 10}, label, {1, 1, 1, 1});
  }
  draw(list, te_);
  EXPECT_EQ(canvas_.stats().draw_calls, 1);
  // Each label has five visible glyphs; its space adds no quad.
  EXPECT_EQ(canvas_.stats().quads, 20 + 20 * 5);

  list.clear();
  // Text and images alternate, so no two neighbours can share a draw: four of each make 8 calls.
  for (int i = 0; i < 4; ++i) {
    list.add_text({0, static_cast<float>(i * 20)}, label, {1, 1, 1, 1});
    list.add_image({100, static_cast<float>(i * 20), 16, 16}, img);
  }
  draw(list, te_);
  EXPECT_EQ(canvas_.stats().draw_calls, 8);
  const Image shot = eng::read_frame(*win_);
  EXPECT_TRUE(near(at(shot, 108, 8), {255, 255, 255}));
}

TEST_F(CanvasTest, FullAtlasIsEvictedMidFrameWithoutCorruption) {
  const char* words[] = {"Ödülü Al", "İstihdam", "Bütçe", "Enerji", "AR-GE", "Araştırma", "Kalkan", "Yönetim"};
  // Lays the text out with the engine passed in, so the two atlases are given the same words,
  // sizes and positions.
  auto build = [&](TextEngine& te) {
    DrawList list;
    float y = 0;
    int i = 0;
    for (float size : {14.f, 18.f, 22.f, 26.f, 30.f, 34.f}) {
      list.add_text({2, y}, te.layout(words[i % 8], size), {1, 1, 1, 1});
      list.add_text({100, y}, te.layout(words[(i + 4) % 8], size), {1, 1, 1, 1});
      // Steps of less than the font size let all six rows fit: the last one starts at 77 of 120.
      y += size * 0.7f;
      ++i;
    }
    return list;
  };
  TextEngine small(FontSettings{}, 64, 128);
  const Image evicting = draw(build(small), small, {0, 0, 0, 1});
  EXPECT_GT(canvas_.stats().atlas_evictions, 0);
  // Quads waiting to be drawn still point at their old atlas places, so an eviction has to split
  // the frame.
  EXPECT_GT(canvas_.stats().draw_calls, 1);

  // The same text through a roomy atlas gives the same picture.
  TextEngine roomy;
  const Image reference = draw(build(roomy), roomy, {0, 0, 0, 1});
  // The same canvas counted evictions one frame earlier, so zero also requires counters that start
  // afresh with each render.
  EXPECT_EQ(canvas_.stats().atlas_evictions, 0);
  EXPECT_EQ(evicting.rgba, reference.rgba);
}

TEST_F(CanvasTest, ScaledTextDrawsLikeTextLaidOutAtTheLargerSize) {
  DrawList scaled, large;
  // Size 20 and outline 1 at scale 2 must equal size 40 and outline 2. Exact equality rules out
  // stretching glyphs made at the smaller size.
  scaled.add_text({6, 8}, te_.layout("Güç ✚ 5", 20), {1, 1, 1, 1}, 1, {1, 0, 0, 1}, 2.f);
  large.add_text({6, 8}, te_.layout("Güç ✚ 5", 40), {1, 1, 1, 1}, 2, {1, 0, 0, 1});
  const Image a = draw(scaled, te_, {0, 0, 0, 1});
  const Image b = draw(large, te_, {0, 0, 0, 1});
  EXPECT_EQ(a.rgba, b.rgba);
  // Two empty pictures would be equal too, so this asks for real ink. Green is high in the white
  // fill and zero in the red outline, so only the fill counts.
  int lit = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) lit += at(a, x, y).g > 128;
  EXPECT_GT(lit, 400);
}
