#pragma once
// Files in the per-user data directory. Paths are relative to that directory and come
// from the program, never from outside input. Writes replace a file atomically: the text
// goes to a temporary file beside it, which is then renamed over the old one.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class FileAccess { Normal, OwnerOnly };

class UserFiles {
 public:
  explicit UserFiles(std::filesystem::path root);
  // The platform's per-user directory for an organisation and application, created when
  // missing; empty on failure.
  static std::filesystem::path default_root(const char* org, const char* app);

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path full_path(std::string_view rel) const;

  std::optional<std::string> read_text(std::string_view rel) const;
  // As read_text, but a file longer than `max_bytes` is not read (nullopt).
  std::optional<std::string> read_text(std::string_view rel, std::size_t max_bytes) const;
  bool write_text(std::string_view rel, std::string_view text,
                  FileAccess access = FileAccess::Normal) const;
  bool exists(std::string_view rel) const;
  bool make_dirs(std::string_view rel) const;
  bool remove(std::string_view rel) const;

 private:
  std::filesystem::path root_;
};

// Atomically replaces `target` with `text` (temporary file in the same folder + rename).
bool write_file_atomic(const std::filesystem::path& target, std::string_view text,
                       FileAccess access = FileAccess::Normal);
std::optional<std::string> read_file(const std::filesystem::path& path);

}  // namespace eng
