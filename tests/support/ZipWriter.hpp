#pragma once
// Writes small zip archives (stored, no compression) for tests that need resource packs.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

std::uint32_t crc32(const std::string& data);

// entries: (path inside the archive, content)
std::string make_zip(const std::vector<std::pair<std::string, std::string>>& entries);

void write_zip(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace testing_support
