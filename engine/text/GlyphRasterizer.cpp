/*
 * Turns a glyph key into premultiplied RGBA pixels plus their offset from the pen, ready for the
 * atlas. Sizes, offsets and outline widths arrive in quarter pixels. A scalable face is rendered
 * by FreeType as grey coverage, with outlines made by the stroker; a fixed-size face gives a
 * bitmap that is resampled to the wanted size and, for an outline, has its alpha grown. Both paths
 * set the face's pixel size before loading, and both overwrite the face's single glyph slot, so
 * pixels are copied out before returning. Failures give a result without pixels.
 */
#include "engine/text/GlyphRasterizer.hpp"

#include "engine/text/FontFace.hpp"

#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Rows are reached through pitch, the signed byte step between them, because it can be larger than
// the row's pixels.
void copy_gray(const FT_Bitmap& bm, RasterGlyph& out) {
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  for (int y = 0; y < out.height; ++y) {
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < out.width; ++x) {
      unsigned char c = 0;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        // Mono bitmaps pack eight pixels per byte, leftmost in the high bit: x = 10 reads byte 1
        // with mask 0x20.
        c = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      } else {
        c = row[x];
      }
      std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
      // White at coverage c, premultiplied, is c in all four channels, so a tint can be multiplied
      // in when drawing.
      p[0] = p[1] = p[2] = p[3] = c;
    }
  }
}

// One axis of the tent filter: weights of source samples for each destination sample.
struct Tap {
  int first;
  std::vector<float> w;
};

// Sample centres are matched, not corners, and the tent widens when shrinking so that no source
// sample is skipped. For src 4 and dst 2 the radius is 2 and output 0 has its centre at 0.5:
// samples 0 to 3 weigh 0.75, 0.75, 0.25 and 0, which normalise to 3/7, 3/7, 1/7 and 0. Both sizes
// must be positive.
std::vector<Tap> taps(int src, int dst) {
  std::vector<Tap> out(static_cast<std::size_t>(dst));
  const float scale = static_cast<float>(dst) / static_cast<float>(src);
  const float radius = std::max(1.f, 1.f / scale);
  for (int i = 0; i < dst; ++i) {
    const float center = (static_cast<float>(i) + 0.5f) / scale - 0.5f;
    const int a = std::max(0, static_cast<int>(std::floor(center - radius)));
    const int b = std::min(src - 1, static_cast<int>(std::ceil(center + radius)));
    Tap& t = out[static_cast<std::size_t>(i)];
    t.first = a;
    float sum = 0;
    for (int s = a; s <= b; ++s) {
      const float w = std::max(0.f, 1.f - std::abs(static_cast<float>(s) - center) / radius);
      t.w.push_back(w);
      sum += w;
    }
    // At the borders part of the tent is cut off; without this division edge pixels would fade.
    if (sum > 0)
      for (float& w : t.w) w /= sum;
  }
  return out;
}

// The outline of a colour glyph: its alpha grown by `radius` pixels, as coverage.
RasterGlyph dilate(const RasterGlyph& src, float radius) {
  RasterGlyph out;
  // Rounding the margin up leaves room for the soft rim. A radius of 1.5 gives r = 2, so the
  // picture grows by 4 each way and its origin moves 2 pixels left and up.
  const int r = static_cast<int>(std::ceil(radius));
  out.width = src.width + 2 * r;
  out.height = src.height + 2 * r;
  out.left = src.left - static_cast<float>(r);
  out.top = src.top + static_cast<float>(r);
  out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      float best = 0;
      // Takes the strongest alpha within reach, weakened over the last pixel of distance. With
      // radius 1.5 a neighbour at distance 1 counts fully and one at distance 2 not at all. Rows
      // stop being scanned once full coverage is found.
      for (int dy = -r; dy <= r && best < 1; ++dy) {
        const int sy = y - r + dy;
        if (sy < 0 || sy >= src.height) continue;
        for (int dx = -r; dx <= r; ++dx) {
          const int sx = x - r + dx;
          if (sx < 0 || sx >= src.width) continue;
          const float edge = std::clamp(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.f, 1.f);
          const float a = static_cast<float>(src.rgba[(static_cast<std::size_t>(sy) * src.width + sx) * 4 + 3]) / 255.f;
          best = std::max(best, a * edge);
        }
      }
      std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
      p[0] = p[1] = p[2] = p[3] = static_cast<std::uint8_t>(std::lround(best * 255.f));
    }
  return out;
}

}  // namespace

// Filters rows first, then columns, which costs far less than a full two-dimensional kernel. The
// input must be premultiplied, or the colour of transparent pixels would bleed into the edges. An
// empty source gives transparent pixels.
std::vector<std::uint8_t> resample_rgba(const std::vector<std::uint8_t>& src, int sw, int sh, int dw, int dh) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(dw) * dh * 4, 0);
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return out;
  const auto tx = taps(sw, dw), ty = taps(sh, dh);
  // Kept in float so that rounding happens only once, at the end.
  std::vector<float> mid(static_cast<std::size_t>(dw) * sh * 4, 0.f);
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < dw; ++x) {
      const Tap& t = tx[static_cast<std::size_t>(x)];
      float acc[4] = {0, 0, 0, 0};
      for (std::size_t k = 0; k < t.w.size(); ++k) {
        const std::uint8_t* p = &src[(static_cast<std::size_t>(y) * sw + t.first + k) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += t.w[k] * p[c];
      }
      for (int c = 0; c < 4; ++c) mid[(static_cast<std::size_t>(y) * dw + x) * 4 + c] = acc[c];
    }
  for (int y = 0; y < dh; ++y)
    for (int x = 0; x < dw; ++x) {
      const Tap& t = ty[static_cast<std::size_t>(y)];
      float acc[4] = {0, 0, 0, 0};
      for (std::size_t k = 0; k < t.w.size(); ++k) {
        const float* p = &mid[((t.first + k) * static_cast<std::size_t>(dw) + x) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += t.w[k] * p[c];
      }
      for (int c = 0; c < 4; ++c)
        out[(static_cast<std::size_t>(y) * dw + x) * 4 + c] =
            static_cast<std::uint8_t>(std::clamp(std::lround(acc[c]), 0L, 255L));
    }
  return out;
}

// Without a library or a stroker the object still works for plain glyphs; only outlines of
// scalable glyphs then come back empty.
GlyphRasterizer::GlyphRasterizer(void* ft_library) {
  FT_Stroker s = nullptr;
  if (ft_library && FT_Stroker_New(static_cast<FT_Library>(ft_library), &s) == 0) stroker_ = s;
}

// The stroker uses the library's memory, so the library must still be alive here.
GlyphRasterizer::~GlyphRasterizer() {
  if (stroker_) FT_Stroker_Done(static_cast<FT_Stroker>(stroker_));
}

RasterGlyph GlyphRasterizer::rasterize(FontFace& face, const GlyphKey& key) {
  if (key.size_q <= 0) return {};
  // An outline wider than half the em would bury the letter; bounding it also bounds the
  // bitmap and the time to make it, whatever width is asked for.
  GlyphKey k = key;
  // Both values are in quarter pixels: at 40 pixels per em size_q is 160 and the limit 80, or 20
  // pixels. Only the copy is clamped; TextEngine::glyph stores the result under the key as asked.
  k.outline_q = std::clamp(k.outline_q, 0, (k.size_q + 1) / 2);
  return face.fixed_size() ? color(face, k) : coverage(face, k);
}

RasterGlyph GlyphRasterizer::coverage(FontFace& face, const GlyphKey& key) {
  RasterGlyph out;
  face.set_pixel_size(static_cast<float>(key.size_q) / 4.f);
  FT_Face ft = face.ft();
  // Light hinting moves points only vertically, so the horizontal quarter-pixel shift keeps its
  // meaning.
  if (FT_Load_Glyph(ft, key.glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return out;
  FT_GlyphSlot slot = ft->glyph;
  const FT_Pos shift = static_cast<FT_Pos>(key.subpixel) * 16;  // quarter pixels in 26.6

  if (key.outline_q > 0) {
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || !stroker_) return out;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(slot, &glyph) != 0) return out;
    auto* stroker = static_cast<FT_Stroker>(stroker_);
    // The radius is in 26.6 units too: outline_q 8 is 2 pixels, or 128.
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(key.outline_q) * 16, FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Vector delta{shift, 0};
    // Asking for the outside border gives a widened, filled letter, not a ring, so the glyph must
    // be drawn over it. Each call replaces the glyph and frees the previous one when it succeeds,
    // which is why a single FT_Done_Glyph below covers every outcome.
    if (FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) == 0 &&
        FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &delta, 1) == 0) {
      auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
      copy_gray(bg->bitmap, out);
      out.left = static_cast<float>(bg->left);
      out.top = static_cast<float>(bg->top);
    }
    FT_Done_Glyph(glyph);
    return out;
  }

  // The shift must come before rendering, as it changes the coverage of the edge pixels.
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Translate(&slot->outline, shift, 0);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
  copy_gray(slot->bitmap, out);
  out.left = static_cast<float>(slot->bitmap_left);
  out.top = static_cast<float>(slot->bitmap_top);
  return out;
}

RasterGlyph GlyphRasterizer::color(FontFace& face, const GlyphKey& key) {
  RasterGlyph out;
  const float px = static_cast<float>(key.size_q) / 4.f;
  const float strike = face.set_pixel_size(px);
  FT_Face ft = face.ft();
  if (strike <= 0 || FT_Load_Glyph(ft, key.glyph, FT_LOAD_COLOR) != 0) return out;
  // Refers into the face's slot, so nothing may load another glyph on this face until the last use
  // of bm below.
  const FT_Bitmap& bm = ft->glyph->bitmap;
  if (bm.width == 0 || bm.rows == 0) return out;
  const int sw = static_cast<int>(bm.width), sh = static_cast<int>(bm.rows);
  std::vector<std::uint8_t> src(static_cast<std::size_t>(sw) * sh * 4, 0);
  for (int y = 0; y < sh; ++y) {
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < sw; ++x) {
      std::uint8_t* p = &src[(static_cast<std::size_t>(y) * sw + x) * 4];
      if (bm.pixel_mode == FT_PIXEL_MODE_BGRA) {  // already premultiplied
        p[0] = row[x * 4 + 2];
        p[1] = row[x * 4 + 1];
        p[2] = row[x * 4 + 0];
        p[3] = row[x * 4 + 3];
      } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        p[0] = p[1] = p[2] = p[3] = row[x];
      }
    }
  }
  // For 32 pixels from a strike of 128 the scale is 0.25, and a 136×128 bitmap becomes 34×32. Each
  // side keeps at least one pixel, so a tiny glyph does not vanish.
  const float s = px / strike;
  out.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(sw) * s)));
  out.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(sh) * s)));
  out.rgba = resample_rgba(src, sw, sh, out.width, out.height);
  out.left = static_cast<float>(ft->glyph->bitmap_left) * s;
  out.top = static_cast<float>(ft->glyph->bitmap_top) * s;
  out.color = bm.pixel_mode == FT_PIXEL_MODE_BGRA;
  // Growing after the resize keeps the outline width in final pixels. The result is plain
  // coverage, so its color flag stays false.
  if (key.outline_q > 0) return dilate(out, static_cast<float>(key.outline_q) / 4.f);
  return out;
}

}  // namespace eng
