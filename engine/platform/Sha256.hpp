#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// SHA-256 of a file's bytes as lower-case hex; nullopt when it cannot be read.
std::optional<std::string> sha256_file_hex(const std::filesystem::path& path);
std::string sha256_hex(std::string_view bytes);

}  // namespace eng
