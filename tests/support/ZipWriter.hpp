#pragma once
// Writes small zip archives (stored, no compression) for tests that need resource packs,
// and a deflated one that inflates far beyond its size.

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

// A pack of one deflated entry of `size` zero bytes: a few kilobytes on disk that inflate
// to `size` (a hostile pack).
void write_zero_bomb_zip(const std::filesystem::path& path, const std::string& name, std::uint32_t size);

}  // namespace testing_support
