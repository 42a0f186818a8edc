#include "engine/text/GlyphAtlas.hpp"
#include "engine/text/GlyphRasterizer.hpp"
#include "engine/text/TextEngine.hpp"

#include <gtest/gtest.h>

#include <random>

using namespace eng;

namespace {
RasterGlyph solid(int w, int h, std::uint8_t value) {
  RasterGlyph r;
  r.width = w;
  r.height = h;
  r.rgba.assign(static_cast<std::size_t>(w) * h * 4, value);
  return r;
}

bool overlap(const AtlasGlyph& a, const AtlasGlyph& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

int count_ink(const TextEngine& te, const AtlasGlyph& g) {
  int n = 0;
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) n += te.atlas().pixels()[((g.y + y) * te.atlas().width() + g.x + x) * 4 + 3] > 0;
  return n;
}
}  // namespace

TEST(GlyphAtlas, PacksWithoutOverlapGrowsKeepingPixelsAndEvictsWhenFull) {
  GlyphAtlas atlas(64, 128);
  std::mt19937 rng(7);
  std::vector<std::pair<GlyphKey, std::uint8_t>> placed;
  std::uint32_t id = 1;
  while (true) {
    const int w = 3 + static_cast<int>(rng() % 14), h = 3 + static_cast<int>(rng() % 18);
    const auto value = static_cast<std::uint8_t>(1 + id % 250);
    const GlyphKey key{0, id++, 96, 0, 0};
    if (!atlas.insert(key, solid(w, h, value))) break;
    placed.emplace_back(key, value);
  }
  EXPECT_EQ(atlas.width(), 128);  // grew from 64 to its largest
  ASSERT_GT(placed.size(), 40u);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const AtlasGlyph& a = *atlas.find(placed[i].first);
    EXPECT_LE(a.x + a.w, atlas.width());
    EXPECT_LE(a.y + a.h, atlas.height());
    for (std::size_t j = i + 1; j < placed.size(); ++j) EXPECT_FALSE(overlap(a, *atlas.find(placed[j].first)));
    // Every texel still holds what was written, also for glyphs placed before growing.
    for (int y = 0; y < a.h; ++y)
      for (int x = 0; x < a.w; ++x)
        ASSERT_EQ(atlas.pixels()[((a.y + y) * atlas.width() + a.x + x) * 4], placed[i].second);
  }
  const auto gen = atlas.generation();
  atlas.clear();
  EXPECT_EQ(atlas.generation(), gen + 1);
  EXPECT_EQ(atlas.find(placed.front().first), nullptr);
  EXPECT_NE(atlas.insert(placed.front().first, solid(10, 10, 9)), nullptr);
  const AtlasGlyph* huge = atlas.insert({0, 99999, 96, 0, 0}, solid(300, 20, 1));
  ASSERT_NE(huge, nullptr);  // kept as a blank rather than failing every frame
  EXPECT_EQ(huge->w, 0);
  const AtlasRegion dirty = atlas.take_dirty();
  EXPECT_EQ(dirty.w, atlas.width());  // cleared: all of it must be uploaded again
  EXPECT_TRUE(atlas.take_dirty().empty());
}

TEST(GlyphAtlas, RasterisesCoverageColourAndOutlineGlyphs) {
  TextEngine te;
  auto shaped = te.shape("H🎁");
  ASSERT_EQ(shaped->glyphs.size(), 2u);
  const ShapedGlyph h = shaped->glyphs[0], gift = shaped->glyphs[1];
  const int px = 24;

  const AtlasGlyph* letter = te.glyph({h.font, h.id, quantize_size(px), 0, 0});
  ASSERT_NE(letter, nullptr);
  EXPECT_FALSE(letter->color);
  EXPECT_NEAR(letter->h, px * 0.72f, 3);  // cap height
  EXPECT_NEAR(letter->top, letter->h, 1);  // sits on the baseline
  EXPECT_GT(count_ink(te, *letter), letter->w * letter->h / 3);

  const AtlasGlyph* outline = te.glyph({h.font, h.id, quantize_size(px), 0, quantize_size(3)});
  ASSERT_NE(outline, nullptr);
  EXPECT_NEAR(outline->w, letter->w + 6, 2);
  EXPECT_NEAR(outline->h, letter->h + 6, 2);

  const AtlasGlyph* emoji = te.glyph({gift.font, gift.id, quantize_size(px), 0, 0});
  ASSERT_NE(emoji, nullptr);
  EXPECT_TRUE(emoji->color);
  EXPECT_NEAR(emoji->w, px * 1.25f, 3);  // scaled down from the font's bitmap strike
  bool coloured = false;
  const auto& pix = te.atlas().pixels();
  for (int y = 0; y < emoji->h; ++y)
    for (int x = 0; x < emoji->w; ++x) {
      const std::uint8_t* p = &pix[((emoji->y + y) * te.atlas().width() + emoji->x + x) * 4];
      EXPECT_LE(std::max({p[0], p[1], p[2]}), p[3]);  // premultiplied
      coloured |= p[3] > 200 && (std::abs(p[0] - p[1]) > 40 || std::abs(p[1] - p[2]) > 40);
    }
  EXPECT_TRUE(coloured);

  // Shifting by a quarter pixel changes the raster, not its place in the cache.
  const AtlasGlyph* shifted = te.glyph({h.font, h.id, quantize_size(px), 2, 0});
  ASSERT_NE(shifted, nullptr);
  EXPECT_NE(shifted, letter);
  EXPECT_EQ(te.glyph({h.font, h.id, quantize_size(px), 0, 0}), letter);
}

TEST(GlyphAtlas, ResamplesByAveraging) {
  // A 4×4 checkerboard of opaque white and clear halves to flat mid grey.
  std::vector<std::uint8_t> src(4 * 4 * 4, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if ((x + y) % 2 == 0)
        for (int c = 0; c < 4; ++c) src[(y * 4 + x) * 4 + c] = 255;
  const auto out = resample_rgba(src, 4, 4, 2, 2);
  ASSERT_EQ(out.size(), 2u * 2 * 4);
  for (std::uint8_t v : out) EXPECT_NEAR(v, 128, 20);
}

TEST(LabelMesh, OutlineQuadsComeFirstAroundACentredBlock) {
  TextEngine te;
  LabelRequest req;
  req.text = "Acil Servis";
  req.font_size = 44;
  req.color = {1, 1, 1, 1};
  req.outline_width = 10;
  req.outline_color = {0.05f, 0.08f, 0.14f, 0.92f};
  const LabelMesh mesh = te.build_label_mesh(req);
  const std::size_t ink = 10;  // letters without the blank
  ASSERT_EQ(mesh.quads.size(), 2 * ink);
  for (std::size_t i = 0; i < mesh.quads.size(); ++i) {
    const auto& q = mesh.quads[i];
    EXPECT_EQ(q.color, i < ink ? req.outline_color : req.color);
    EXPECT_LT(q.min.x, q.max.x);
    EXPECT_LT(q.min.y, q.max.y);
    EXPECT_EQ(q.uv_max.x - q.uv_min.x, q.max.x - q.min.x);  // one texel per pixel
  }
  // Outline of a letter is its fill grown by the outline width.
  EXPECT_NEAR(mesh.quads[0].min.x, mesh.quads[ink].min.x - 10, 1.5f);
  EXPECT_NEAR(mesh.quads[0].max.y, mesh.quads[ink].max.y + 10, 1.5f);
  EXPECT_NEAR(mesh.quads[ink].min.x, -mesh.size.x / 2, 4);
  EXPECT_NEAR(mesh.quads.back().max.x, mesh.size.x / 2, 4);
  EXPECT_EQ(mesh.atlas_generation, te.atlas().generation());
  EXPECT_EQ(te.build_label_mesh(req).quads.size(), mesh.quads.size());

  // A colour glyph gets an outline too (its shape grown), and keeps its own colours.
  req.text = "🚑";
  const LabelMesh emoji = te.build_label_mesh(req);
  ASSERT_EQ(emoji.quads.size(), 2u);
  EXPECT_EQ(emoji.quads[0].color, req.outline_color);
  EXPECT_EQ(emoji.quads[1].color, (Color{1, 1, 1, 1}));
  EXPECT_NEAR(emoji.quads[0].max.x - emoji.quads[0].min.x, emoji.quads[1].max.x - emoji.quads[1].min.x + 20, 1.f);
}

// However wide an outline is asked for, it grows a glyph by at most half the em on each
// side, so its bitmap and the time to make it stay bounded.
TEST(LabelMesh, OutlineWidthIsBoundedByHalfTheEm) {
  TextEngine te;
  for (float width : {60.f, 1e6f}) {
    const LabelMesh mesh = te.build_label_mesh(
        {.text = "İ🎁", .font_size = 44, .outline_width = width, .outline_color = {0, 0, 0, 1}});
    ASSERT_EQ(mesh.quads.size(), 4u) << width;
    for (std::size_t i = 0; i < 2; ++i) {
      const LabelQuad& outline = mesh.quads[i];
      const LabelQuad& fill = mesh.quads[i + 2];
      EXPECT_GT(outline.max.x - outline.min.x, fill.max.x - fill.min.x + 30) << width;
      EXPECT_LE(outline.max.x - outline.min.x, fill.max.x - fill.min.x + 44 + 2) << width;
    }
  }
}
