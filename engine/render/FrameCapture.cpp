/*
 * Copies a framebuffer's pixels into an Image through glReadPixels and turns them upright, then
 * optionally writes them out as a PNG. Every entry point goes through the RenderTarget overload,
 * which needs a current GL context and leaves its framebuffer bound for reading.
 */
#include "engine/render/FrameCapture.hpp"

#include "engine/platform/ImageCodec.hpp"
#include "engine/platform/Window.hpp"

#include <GLES3/gl3.h>

#include <cstring>
#include <vector>

namespace eng {

Image read_frame(const RenderTarget& target) {
  Image img;
  if (target.width <= 0 || target.height <= 0) return img;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
  img.width = target.width;
  img.height = target.height;
  img.rgba.resize(static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height) * 4);
  // Rows must be packed without padding, because the flip below steps by exactly width × 4 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  const std::size_t row = static_cast<std::size_t>(target.width) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 trade places and row 2
  // stays.
  for (int y = 0; y < target.height / 2; ++y) {
    std::uint8_t* a = img.rgba.data() + row * static_cast<std::size_t>(y);
    std::uint8_t* b = img.rgba.data() + row * static_cast<std::size_t>(target.height - 1 - y);
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return img;
}

Image read_frame(const Window& window) {
  return read_frame(RenderTarget{window.drawable_width(), window.drawable_height(), 0});
}

bool save_frame_png(const std::filesystem::path& path, const RenderTarget& target) {
  const Image img = read_frame(target);
  if (img.empty()) return false;
  return write_png(path, img);
}

}  // namespace eng
