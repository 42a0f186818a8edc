#pragma once
// Clearing a render target and waiting for the GPU, so that code outside the renderer
// (the application's frame, tests, benchmarks) needs no GL calls of its own.

#include "engine/core/Color.hpp"
#include "engine/render/Renderer.hpp"

namespace eng {

// Binds the target, sets the viewport to cover it and clears colour, depth and stencil.
void clear_frame(const RenderTarget& target, const Color& color);

// Returns once every command issued so far has finished on the GPU.
void wait_for_gpu();

}  // namespace eng
