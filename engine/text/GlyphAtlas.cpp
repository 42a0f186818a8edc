/*
 * Packs glyph bitmaps into one square RGBA image and remembers where each went. `insert` asks
 * `allocate` for a place on the skyline, doubles the image through `grow` while there is none,
 * then copies the pixels in. Writes widen a single dirty rectangle, which `take_dirty` hands over
 * and resets, so an uploader can copy just that part. Once the image is at its largest and full,
 * `insert` returns null until `clear` empties it.
 */
#include "engine/text/GlyphAtlas.hpp"

#include <algorithm>
#include <climits>
#include <cstring>

namespace eng {

namespace {
constexpr int kGutter = 1;  // empty texels between glyphs, so filtering never bleeds
}

std::size_t GlyphKeyHash::operator()(const GlyphKey& k) const noexcept {
  std::uint64_t h = static_cast<std::uint64_t>(k.glyph) * 0x9E3779B97F4A7C15ull;
  h ^= (static_cast<std::uint64_t>(k.font) << 48) ^ (static_cast<std::uint64_t>(k.size_q) << 24) ^
       (static_cast<std::uint64_t>(k.subpixel) << 20) ^ static_cast<std::uint64_t>(k.outline_q);
  h ^= h >> 29;
  return static_cast<std::size_t>(h * 0xBF58476D1CE4E5B9ull);
}

GlyphAtlas::GlyphAtlas(int initial_size, int max_size)
    : width_(std::max(16, initial_size)), height_(width_), max_size_(std::max(width_, max_size)) {
  pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
  // The skyline runs left to right without gaps across the whole width; a segment's y is the first
  // free row above which everything counts as used.
  skyline_.push_back({0, 0, width_});
  mark_dirty(0, 0, width_, height_);
}

const AtlasGlyph* GlyphAtlas::find(const GlyphKey& key) const {
  auto it = glyphs_.find(key);
  return it == glyphs_.end() ? nullptr : &it->second;
}

const AtlasGlyph* GlyphAtlas::insert(const GlyphKey& key, const RasterGlyph& r) {
  if (auto* existing = find(key)) return existing;
  AtlasGlyph g;
  g.left = r.left;
  g.top = r.top;
  g.color = r.color;
  // A bitmap larger than the atlas can ever hold is kept as a blank, so it never
  // forces an eviction on every frame.
  const bool has_pixels = r.width > 0 && r.height > 0 && r.width + kGutter <= max_size_ &&
                          r.height + kGutter <= max_size_ &&
                          r.rgba.size() >= static_cast<std::size_t>(r.width) * r.height * 4;
  if (has_pixels) {
    int x = 0, y = 0;
    while (!allocate(r.width + kGutter, r.height + kGutter, x, y)) {
      // Testing the width is enough, since the image starts square and both sides grow alike.
      // Nothing is stored for the key in this case.
      if (width_ >= max_size_) return nullptr;
      grow();
    }
    g.x = x;
    g.y = y;
    g.w = r.width;
    g.h = r.height;
    for (int row = 0; row < r.height; ++row)
      std::memcpy(&pixels_[(static_cast<std::size_t>(y + row) * width_ + x) * 4],
                  &r.rgba[static_cast<std::size_t>(row) * r.width * 4], static_cast<std::size_t>(r.width) * 4);
    mark_dirty(x, y, r.width, r.height);
  }
  return &glyphs_.emplace(key, g).first->second;
}

void GlyphAtlas::clear() {
  // Pointers handed out by `find` and `insert` end here; the raised `generation_` tells holders to
  // look their glyphs up again.
  glyphs_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  skyline_.assign(1, {0, 0, width_});
  ++generation_;
  mark_dirty(0, 0, width_, height_);
}

AtlasRegion GlyphAtlas::take_dirty() {
  AtlasRegion r;
  if (dirty_x1_ > dirty_x0_ && dirty_y1_ > dirty_y0_)
    r = {dirty_x0_, dirty_y0_, dirty_x1_ - dirty_x0_, dirty_y1_ - dirty_y0_};
  // An inverted rectangle is the empty state: the next `mark_dirty` replaces it whole through min
  // and max.
  dirty_x0_ = dirty_y0_ = INT_MAX;
  dirty_x1_ = dirty_y1_ = INT_MIN;
  return r;
}

void GlyphAtlas::mark_dirty(int x, int y, int w, int h) {
  dirty_x0_ = std::min(dirty_x0_, x);
  dirty_y0_ = std::min(dirty_y0_, y);
  dirty_x1_ = std::max(dirty_x1_, x + w);
  dirty_y1_ = std::max(dirty_y1_, y + h);
  ++revision_;
}

void GlyphAtlas::grow() {
  const int nw = std::min(width_ * 2, max_size_), nh = std::min(height_ * 2, max_size_);
  std::vector<std::uint8_t> next(static_cast<std::size_t>(nw) * nh * 4, 0);
  // The row stride changes, so rows are copied one at a time. Texel positions stay the same, which
  // keeps stored glyph rectangles valid.
  for (int row = 0; row < height_; ++row)
    std::memcpy(&next[static_cast<std::size_t>(row) * nw * 4], &pixels_[static_cast<std::size_t>(row) * width_ * 4],
                static_cast<std::size_t>(width_) * 4);
  // The new columns are free from row 0; the added height needs no segment.
  if (nw > width_) skyline_.push_back({width_, 0, nw - width_});
  pixels_ = std::move(next);
  width_ = nw;
  height_ = nh;
  mark_dirty(0, 0, width_, height_);
}

// Finds the row where a w by h box rests if its left edge is at this segment: the highest y among
// the segments it spans. With {0, 12, 20} and {20, 5, 30} as x, y, w, a box 30 wide rests at 12
// from the first and at 5 from the second.
bool GlyphAtlas::fits(std::size_t node, int w, int h, int& y) const {
  const int x = skyline_[node].x;
  if (x + w > width_) return false;
  int left = w;
  y = skyline_[node].y;
  for (std::size_t i = node; left > 0; ++i) {
    if (i >= skyline_.size()) return false;
    y = std::max(y, skyline_[i].y);
    if (y + h > height_) return false;
    left -= skyline_[i].w;
  }
  return true;
}

// Skyline bottom-left: the lowest place, then the leftmost.
bool GlyphAtlas::allocate(int w, int h, int& out_x, int& out_y) {
  std::size_t best = SIZE_MAX;
  int best_y = INT_MAX, best_x = INT_MAX;
  for (std::size_t i = 0; i < skyline_.size(); ++i) {
    int y = 0;
    if (fits(i, w, h, y) && (y < best_y || (y == best_y && skyline_[i].x < best_x))) {
      best = i;
      best_y = y;
      best_x = skyline_[i].x;
    }
  }
  if (best == SIZE_MAX) return false;
  skyline_.insert(skyline_.begin() + static_cast<std::ptrdiff_t>(best), Node{best_x, best_y + h, w});
  // The new segment covers part of those after it, which are shortened or removed. Placing a 20 by
  // 10 box at x 20 on {20, 5, 30} leaves {20, 15, 20} and {40, 5, 10}.
  for (std::size_t i = best + 1; i < skyline_.size();) {
    const Node& prev = skyline_[i - 1];
    const int overlap = prev.x + prev.w - skyline_[i].x;
    if (overlap <= 0) break;
    skyline_[i].x += overlap;
    skyline_[i].w -= overlap;
    if (skyline_[i].w > 0) break;
    skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Joins neighbours at equal height, which keeps the list short for later searches.
  for (std::size_t i = 0; i + 1 < skyline_.size();) {
    if (skyline_[i].y == skyline_[i + 1].y) {
      skyline_[i].w += skyline_[i + 1].w;
      skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else {
      ++i;
    }
  }
  out_x = best_x;
  out_y = best_y;
  return true;
}

}  // namespace eng
