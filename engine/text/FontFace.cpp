/*
 * Loads one font file into both FreeType, for its sizes and bitmap strikes, and HarfBuzz, for
 * coverage and metrics. `open` either builds a complete face or returns null, and the destructor
 * releases whichever handles were set. `set_pixel_size` leaves its size in the one FreeType face,
 * so it must be called again before that face is used at another size.
 */
#include "engine/text/FontFace.hpp"

#include FT_TRUETYPE_TABLES_H

#include <cmath>

namespace eng {

std::unique_ptr<FontFace> FontFace::open(FT_Library lib, const std::filesystem::path& path, FontRole role) {
  if (!lib) return nullptr;
  FT_Face ft = nullptr;
  if (FT_New_Face(lib, path.c_str(), 0, &ft) != 0 || !ft) return nullptr;
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (!blob) {
    FT_Done_Face(ft);
    return nullptr;
  }
  hb_face_t* hbface = hb_face_create(blob, 0);
  // The HarfBuzz face keeps its own reference to the blob, as the font later does to the face.
  hb_blob_destroy(blob);
  std::unique_ptr<FontFace> f(new FontFace());
  f->ft_ = ft;
  f->upem_ = static_cast<int>(hb_face_get_upem(hbface));
  if (f->upem_ <= 0) f->upem_ = 1000;
  f->hb_ = hb_font_create(hbface);
  hb_font_set_scale(f->hb_, f->upem_, f->upem_);
  f->coverage_ = hb_set_create();
  hb_face_collect_unicodes(hbface, f->coverage_);
  hb_face_destroy(hbface);
  f->color_ = FT_HAS_COLOR(ft);
  f->fixed_ = !FT_IS_SCALABLE(ft) && ft->num_fixed_sizes > 0;
  f->role_ = role;
  f->family_ = ft->family_name ? ft->family_name : "";
  f->path_ = path;
  // A font that maps no code point is refused; dropping `f` frees its handles.
  if (hb_set_get_population(f->coverage_) == 0) return nullptr;
  return f;
}

FontFace::~FontFace() {
  if (coverage_) hb_set_destroy(coverage_);
  if (hb_) hb_font_destroy(hb_);
  if (ft_) FT_Done_Face(ft_);
}

bool FontFace::has(char32_t cp) const { return hb_set_has(coverage_, cp); }

FontMetrics FontFace::metrics() const {
  FontMetrics m;
  hb_font_extents_t ext{};
  if (hb_font_get_h_extents(hb_, &ext) && ext.ascender > 0) {
    const float em = static_cast<float>(upem_);
    m.ascent = static_cast<float>(ext.ascender) / em;
    // HarfBuzz gives depth below the baseline as negative: -200 at 1000 units per em becomes 0.2.
    m.descent = static_cast<float>(-ext.descender) / em;
    m.line_gap = std::max(0.f, static_cast<float>(ext.line_gap) / em);
  }
  return m;
}

float FontFace::set_pixel_size(float px) {
  if (fixed_) {
    int best = 0;
    // With strikes of 64, 109 and 136, a wish for 100 picks 109 and one for 200 picks 136.
    for (int i = 0; i < ft_->num_fixed_sizes; ++i) {
      const float ppem = static_cast<float>(ft_->available_sizes[i].y_ppem) / 64.f;
      const float cur = static_cast<float>(ft_->available_sizes[best].y_ppem) / 64.f;
      // The smallest strike at least as large as wanted, else the largest.
      const bool fits = ppem >= px, cur_fits = cur >= px;
      if ((fits && (!cur_fits || ppem < cur)) || (!fits && !cur_fits && ppem > cur)) best = i;
    }
    if (current_size_ != best) {
      FT_Select_Size(ft_, best);
      current_size_ = best;
      strike_ppem_ = static_cast<float>(ft_->available_sizes[best].y_ppem) / 64.f;
    }
    return strike_ppem_;
  }
  const long size26 = std::max(1L, std::lround(px * 64.f));
  if (current_size_ != size26) {
    // At 72 dpi a point is a pixel. A `px` of 12.3 becomes 787 units of 1/64 and is returned as
    // 12.296875.
    FT_Set_Char_Size(ft_, 0, size26, 72, 72);
    current_size_ = size26;
  }
  return static_cast<float>(size26) / 64.f;
}

}  // namespace eng
