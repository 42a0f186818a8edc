#pragma once

#include "engine/core/Image.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// PNG or JPEG bytes to RGBA; nullopt when they are not a picture.
std::optional<Image> decode_image(std::string_view bytes);
bool write_png(const std::filesystem::path& path, const Image& image);
std::string encode_png(const Image& image);

}  // namespace eng
