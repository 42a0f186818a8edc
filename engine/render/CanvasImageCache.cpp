/*
 * Turns images into premultiplied, mipmapped GL textures on first use and hands out the same
 * texture afterwards. Entries are keyed by the image's address and hold it weakly, so the cache
 * does not keep images alive; pixels changed in a living image are not uploaded again.
 */
#include "engine/render/CanvasImageCache.hpp"

#include <GLES3/gl3.h>

#include <vector>

namespace eng {

CanvasImageCache::~CanvasImageCache() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.texture);
}

unsigned CanvasImageCache::texture_for(const std::shared_ptr<const Image>& image) {
  if (!image || image->empty()) return 0;
  auto it = entries_.find(image.get());
  // A new image at the address of a dead one is a different picture.
  if (it != entries_.end() && it->second.image.expired()) {
    glDeleteTextures(1, &it->second.texture);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it != entries_.end()) {
    it->second.last_used = frame_;
    return it->second.texture;
  }
  // Multiplying before the mipmaps are built keeps the colour of transparent pixels out of the
  // averages. Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
  std::vector<std::uint8_t> pm(image->rgba.size());
  for (std::size_t i = 0; i + 3 < pm.size(); i += 4) {
    const unsigned a = image->rgba[i + 3];
    for (int c = 0; c < 3; ++c) pm[i + c] = static_cast<std::uint8_t>((image->rgba[i + c] * a + 127) / 255);
    pm[i + 3] = static_cast<std::uint8_t>(a);
  }
  Entry e{image, 0, frame_};
  glGenTextures(1, &e.texture);
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pm.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  entries_.emplace(image.get(), e);
  return e.texture;
}

void CanvasImageCache::end_frame(int keep_frames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With 240 frames to keep, an image last drawn in frame 10 survives the end of frame 250 and
    // goes at the end of 251.
    if (it->second.image.expired() || frame_ - it->second.last_used > static_cast<std::uint64_t>(keep_frames)) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace eng
