#pragma once
// GL textures for the images the canvas draws, uploaded once (premultiplied, with
// mipmaps) and dropped when their image is gone or has not been drawn for a while.

#include "engine/core/Image.hpp"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace eng {

class CanvasImageCache {
 public:
  CanvasImageCache() = default;
  ~CanvasImageCache();
  CanvasImageCache(const CanvasImageCache&) = delete;
  CanvasImageCache& operator=(const CanvasImageCache&) = delete;

  unsigned texture_for(const std::shared_ptr<const Image>& image);
  // Frees textures of images that died or were not drawn in the last `keep_frames` frames.
  void end_frame(int keep_frames = 240);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Image> image;
    unsigned texture = 0;
    std::uint64_t last_used = 0;
  };
  std::unordered_map<const Image*, Entry> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace eng
