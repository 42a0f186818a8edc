#pragma once
// The GL copy of the glyph atlas: re-created when the atlas grows, otherwise only the
// region that changed is uploaded.

#include "engine/text/GlyphAtlas.hpp"

namespace eng {

class CanvasGlyphTexture {
 public:
  CanvasGlyphTexture() = default;
  ~CanvasGlyphTexture();
  CanvasGlyphTexture(const CanvasGlyphTexture&) = delete;
  CanvasGlyphTexture& operator=(const CanvasGlyphTexture&) = delete;

  // Brings the texture up to date; true when something was uploaded.
  bool sync(GlyphAtlas& atlas);
  unsigned id() const { return texture_; }

 private:
  unsigned texture_ = 0;
  int width_ = 0, height_ = 0;
  std::uint64_t revision_ = ~0ull;
};

}  // namespace eng
