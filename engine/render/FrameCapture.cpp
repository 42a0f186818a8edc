#include "engine/render/FrameCapture.hpp"

#include "engine/platform/ImageCodec.hpp"
#include "engine/platform/Window.hpp"

#include <GLES3/gl3.h>

namespace eng {

bool save_frame_png(const std::filesystem::path& path, const RenderTarget& target) {
  if (target.width <= 0 || target.height <= 0) return false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
  const Image img = read_gl_pixels(target.width, target.height);
  if (img.empty()) return false;
  return write_png(path, img);
}

}  // namespace eng
