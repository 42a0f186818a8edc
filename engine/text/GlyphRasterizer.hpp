#pragma once
// FreeType rasterisation of one glyph at a pixel size: coverage glyphs (optionally as
// their outline, for outlined text) and colour bitmap glyphs scaled from the font's
// nearest strike.

#include "engine/text/GlyphAtlas.hpp"

namespace eng {

class FontFace;

class GlyphRasterizer {
 public:
  explicit GlyphRasterizer(void* ft_library);
  ~GlyphRasterizer();
  GlyphRasterizer(const GlyphRasterizer&) = delete;
  GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

  // An empty result (no pixels) for blanks and for glyphs the font cannot draw.
  RasterGlyph rasterize(FontFace& face, const GlyphKey& key);

 private:
  RasterGlyph coverage(FontFace& face, const GlyphKey& key);
  RasterGlyph color(FontFace& face, const GlyphKey& key);
  void* stroker_ = nullptr;
};

// Resamples premultiplied RGBA with a tent filter (area-like when shrinking).
std::vector<std::uint8_t> resample_rgba(const std::vector<std::uint8_t>& src, int sw, int sh, int dw, int dh);

}  // namespace eng
