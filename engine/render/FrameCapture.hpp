#pragma once
// Reading back what a render target or the window shows, and saving it as a PNG file.

#include "engine/core/Image.hpp"
#include "engine/render/Renderer.hpp"

#include <filesystem>

namespace eng {

class Window;

// The target's pixels as they are now, top row first (GL's rows run bottom-up); empty
// when the target has no size.
Image read_frame(const RenderTarget& target);
// The window's default framebuffer, at its drawable size.
Image read_frame(const Window& window);

// Reads the target back and writes it; false when nothing could be read or the file
// could not be written.
bool save_frame_png(const std::filesystem::path& path, const RenderTarget& target);

}  // namespace eng
