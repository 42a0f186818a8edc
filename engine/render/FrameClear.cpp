/*
 * Clears a render target in full and lets callers block until the GPU is idle.
 */
#include "engine/render/FrameClear.hpp"

#include <GLES3/gl3.h>

namespace eng {

void clear_frame(const RenderTarget& target, const Color& color) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, target.width, target.height);
  // The scissor box and the depth mask also limit glClear, so state left by an earlier pass would
  // leave parts uncleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void wait_for_gpu() { glFinish(); }

}  // namespace eng
