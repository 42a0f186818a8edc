#pragma once
// One loaded font file: its FreeType face (for rasterising) and HarfBuzz font (for
// shaping). Only the text engine's own sources see this header.

#include "engine/text/FontSet.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <filesystem>
#include <string>

namespace eng {

class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // nullptr when the file cannot be read as a font.
  static std::unique_ptr<FontFace> open(FT_Library lib, const std::filesystem::path& path, FontRole role);

  bool has(char32_t cp) const;
  FT_Face ft() const { return ft_; }
  hb_font_t* hb() const { return hb_; }
  int units_per_em() const { return upem_; }
  bool color() const { return color_; }
  bool fixed_size() const { return fixed_; }
  FontRole role() const { return role_; }
  const std::string& family() const { return family_; }
  const std::filesystem::path& path() const { return path_; }
  FontMetrics metrics() const;

  // Sets the FreeType face to `px` pixels per em (quarter pixels kept); for bitmap
  // fonts selects the strike to scale from and returns its size in pixels per em.
  float set_pixel_size(float px);

 private:
  FontFace() = default;
  FT_Face ft_ = nullptr;
  hb_font_t* hb_ = nullptr;
  hb_set_t* coverage_ = nullptr;
  int upem_ = 1000;
  bool color_ = false;
  bool fixed_ = false;
  FontRole role_ = FontRole::Fallback;
  std::string family_;
  std::filesystem::path path_;
  long current_size_ = -1;  // 26.6 pixels, or strike index for bitmap fonts
  float strike_ppem_ = 0;
};

}  // namespace eng
