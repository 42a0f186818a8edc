#pragma once
// Saves what a render target shows as a PNG file.

#include "engine/render/Renderer.hpp"

#include <filesystem>

namespace eng {

// Reads the target back (top row first) and writes it; false when nothing could be read
// or the file could not be written.
bool save_frame_png(const std::filesystem::path& path, const RenderTarget& target);

}  // namespace eng
