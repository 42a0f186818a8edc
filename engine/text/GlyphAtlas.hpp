#pragma once
// The shared glyph atlas: one RGBA picture (premultiplied alpha, top row first) holding
// coverage glyphs as white and colour glyphs as they are, so one texture and one
// "texel × colour" rule draw both. It grows by doubling up to its largest size; when
// that is full the owner draws what it has, calls clear() and starts again. Texel
// positions survive growth; generation() changes only when glyphs are evicted.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

struct GlyphKey {
  int font = 0;
  std::uint32_t glyph = 0;
  int size_q = 0;     // pixels per em × 4
  int subpixel = 0;   // horizontal offset in quarter pixels, 0..3
  int outline_q = 0;  // outline width in pixels × 4 (0 = the glyph itself)
  friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

struct GlyphKeyHash {
  std::size_t operator()(const GlyphKey& k) const noexcept;
};

// A rasterised glyph before it is placed: premultiplied RGBA.
struct RasterGlyph {
  int width = 0, height = 0;
  float left = 0;  // pixels from the pen to the bitmap's left edge
  float top = 0;   // pixels from the baseline up to the bitmap's top edge
  bool color = false;
  std::vector<std::uint8_t> rgba;
};

struct AtlasGlyph {
  int x = 0, y = 0, w = 0, h = 0;  // texels; w or h 0 for blanks
  float left = 0, top = 0;
  bool color = false;
};

struct AtlasRegion {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int initial_size = 512, int max_size = 2048);

  int width() const { return width_; }
  int height() const { return height_; }
  int max_size() const { return max_size_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::size_t glyph_count() const { return glyphs_.size(); }

  const AtlasGlyph* find(const GlyphKey& key) const;
  // Places the bitmap (growing when needed); nullptr when the atlas is full at its largest.
  // A bitmap that could never fit is stored as a blank.
  const AtlasGlyph* insert(const GlyphKey& key, const RasterGlyph& raster);
  // Evicts every glyph.
  void clear();

  std::uint64_t generation() const { return generation_; }
  // Changes whenever pixels change; an uploader compares it with what it last saw.
  std::uint64_t revision() const { return revision_; }
  // The region changed since the last call (all of it after growth or clear), then resets.
  AtlasRegion take_dirty();

 private:
  struct Node {
    int x, y, w;
  };
  bool allocate(int w, int h, int& out_x, int& out_y);
  bool fits(std::size_t node, int w, int h, int& y) const;
  void grow();
  void mark_dirty(int x, int y, int w, int h);

  int width_, height_, max_size_;
  std::vector<std::uint8_t> pixels_;
  std::vector<Node> skyline_;
  std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> glyphs_;
  std::uint64_t generation_ = 0;
  std::uint64_t revision_ = 0;
  int dirty_x0_ = INT_MAX, dirty_y0_ = INT_MAX, dirty_x1_ = INT_MIN, dirty_y1_ = INT_MIN;
};

}  // namespace eng
