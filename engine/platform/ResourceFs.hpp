#pragma once
// Read-only resource tree on PhysicsFS. The packaged assets directory is the base,
// visible under "assets/"; packs (zip archives whose root mirrors the resource tree,
// e.g. "assets/i18n/translations.json") are mounted in front of it so their files win.
// PhysicsFS is process-wide, so only one ResourceFs may exist at a time.
//
// Reads are bounded: a pack is outside data, and a small archive can hold an entry that
// inflates to gigabytes, so a file longer than the caller's limit is not read at all.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ResourceFs {
 public:
  // `assets_dir` is mounted as "assets/"; false from ok() when PhysicsFS cannot start.
  explicit ResourceFs(const std::filesystem::path& assets_dir);
  ~ResourceFs();
  ResourceFs(const ResourceFs&) = delete;
  ResourceFs& operator=(const ResourceFs&) = delete;

  bool ok() const { return ok_; }
  // Finds the packaged assets folder: next to the executable, else the source tree's.
  static std::filesystem::path locate_assets(const std::string& program_path);

  // Mounts an archive in front of everything mounted so far.
  bool mount_pack(const std::filesystem::path& archive);
  bool unmount_pack(const std::filesystem::path& archive);
  bool is_mounted(const std::filesystem::path& archive) const;

  static constexpr std::size_t DEFAULT_MAX_READ = 32u * 1024u * 1024u;

  bool exists(std::string_view path) const;
  // The file as the mounts show it (a pack's copy first); nullopt when it is missing,
  // unreadable or longer than `max_bytes`.
  std::optional<std::string> read(std::string_view path, std::size_t max_bytes = DEFAULT_MAX_READ) const;
  // The packaged copy of an "assets/..." file, whatever a pack holds, with the same limit.
  std::optional<std::string> read_packaged(std::string_view path, std::size_t max_bytes = DEFAULT_MAX_READ) const;
  std::vector<std::string> list(std::string_view dir) const;

 private:
  bool ok_ = false;
  std::filesystem::path assets_dir_;
};

}  // namespace eng
