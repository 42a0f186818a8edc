/*
 * Keeps a GL texture equal to the glyph atlas by comparing revisions, so a frame without new
 * glyphs costs one comparison.
 */
#include "engine/render/CanvasGlyphTexture.hpp"

#include <GLES3/gl3.h>

namespace eng {

CanvasGlyphTexture::~CanvasGlyphTexture() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool CanvasGlyphTexture::sync(GlyphAtlas& atlas) {
  if (texture_ && atlas.revision() == revision_) return false;
  const bool recreate = !texture_ || width_ != atlas.width() || height_ != atlas.height();
  // Taken on both paths: a full upload already contains the changed region.
  const AtlasRegion dirty = atlas.take_dirty();
  revision_ = atlas.revision();
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (recreate) {
    width_ = atlas.width();
    height_ = atlas.height();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
  }
  if (dirty.empty()) return false;
  // The source is a window into the full atlas, so GL must step by whole atlas rows. With a width
  // of 1024, a region at (10, 2) starts at byte (2 * 1024 + 10) * 4 = 8232.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, width_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.x, dirty.y, dirty.w, dirty.h, GL_RGBA, GL_UNSIGNED_BYTE,
                  atlas.pixels().data() + (static_cast<std::size_t>(dirty.y) * width_ + dirty.x) * 4);
  // Other uploads expect tightly packed rows and do not set this themselves.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  return true;
}

}  // namespace eng
