#include "engine/platform/ResourceFs.hpp"

#include <SDL.h>
#include <physfs.h>

#include <fstream>

namespace fs = std::filesystem;

namespace eng {

namespace {
std::string normalise(std::string_view p) {
  while (p.starts_with("res://")) p.remove_prefix(6);
  while (p.starts_with('/')) p.remove_prefix(1);
  return std::string(p);
}
}  // namespace

// assets_dir_ is kept even when PhysicsFS fails to start, so read_packaged() still works then.
ResourceFs::ResourceFs(const fs::path& assets_dir) : assets_dir_(assets_dir) {
  if (!PHYSFS_init(nullptr)) return;
  ok_ = true;
  // The last argument 1 appends to the search path, while mount_pack() passes 0 to go in front.
  if (!assets_dir.empty()) PHYSFS_mount(assets_dir.c_str(), "assets", 1);
}

ResourceFs::~ResourceFs() {
  if (ok_) PHYSFS_deinit();
}

fs::path ResourceFs::locate_assets(const std::string& program_path) {
  std::error_code ec;
  if (char* base = SDL_GetBasePath()) {
    fs::path candidate = fs::path(base) / "assets";
    SDL_free(base);
    if (fs::is_directory(candidate, ec)) return candidate;
  }
  if (!program_path.empty()) {
    fs::path candidate = fs::path(program_path).parent_path() / "assets";
    if (fs::is_directory(candidate, ec)) return candidate;
  }
  // Build-time fallback, returned without checking that the folder exists.
  return fs::path(QV_SOURCE_ASSETS_DIR);
}

bool ResourceFs::mount_pack(const fs::path& archive) {
  if (!ok_) return false;
  return PHYSFS_mount(archive.c_str(), "/", 0) != 0;
}

bool ResourceFs::unmount_pack(const fs::path& archive) {
  if (!ok_) return false;
  // PhysicsFS refuses to unmount an archive that still has open files; read() closes its handle
  // before returning.
  return PHYSFS_unmount(archive.c_str()) != 0;
}

bool ResourceFs::is_mounted(const fs::path& archive) const {
  if (!ok_) return false;
  return PHYSFS_getMountPoint(archive.c_str()) != nullptr;
}

bool ResourceFs::exists(std::string_view path) const {
  if (!ok_) return false;
  return PHYSFS_exists(normalise(path).c_str()) != 0;
}

std::optional<std::string> ResourceFs::read(std::string_view path, std::size_t max_bytes) const {
  if (!ok_) return std::nullopt;
  const std::string p = normalise(path);
  PHYSFS_File* f = PHYSFS_openRead(p.c_str());
  if (!f) return std::nullopt;
  std::optional<std::string> out = std::string();
  const PHYSFS_sint64 len = PHYSFS_fileLength(f);
  if (len >= 0) {
    // An archive entry's length is known before a byte is inflated.
    if (static_cast<PHYSFS_uint64>(len) > max_bytes) {
      out.reset();
    } else {
      out->resize(static_cast<std::size_t>(len));
      // A short read counts as a failure, so a truncated file is not returned.
      if (PHYSFS_readBytes(f, out->data(), static_cast<PHYSFS_uint64>(len)) != len) out.reset();
    }
  } else {
    // The length is unknown here, so the limit is checked before each append and the result cannot
    // grow past max_bytes.
    char buf[65536];
    PHYSFS_sint64 got;
    while (out && (got = PHYSFS_readBytes(f, buf, sizeof buf)) > 0) {
      if (out->size() + static_cast<std::size_t>(got) > max_bytes) {
        out.reset();
      } else {
        out->append(buf, static_cast<std::size_t>(got));
      }
    }
  }
  PHYSFS_close(f);
  return out;
}

std::optional<std::string> ResourceFs::read_packaged(std::string_view path, std::size_t max_bytes) const {
  const std::string normalised = normalise(path);
  std::string_view rel = normalised;
  if (!rel.starts_with("assets/") || assets_dir_.empty()) return std::nullopt;
  rel.remove_prefix(7);
  // For "assets/../x" this gives assets_dir_/../x, whose relative form "../x" is refused below.
  const fs::path file = assets_dir_ / fs::path(std::string(rel)).lexically_normal();
  // Stays inside the packaged folder whatever the path says.
  if (file.lexically_relative(assets_dir_).string().starts_with("..")) return std::nullopt;
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec || size > max_bytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string out(static_cast<std::size_t>(size), '\0');
  if (!in.read(out.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return out;
}

// Returns bare entry names, without `dir` in front; empty on failure too.
std::vector<std::string> ResourceFs::list(std::string_view dir) const {
  std::vector<std::string> out;
  if (!ok_) return out;
  char** names = PHYSFS_enumerateFiles(normalise(dir).c_str());
  if (!names) return out;
  for (char** n = names; *n; ++n) out.emplace_back(*n);
  PHYSFS_freeList(names);
  return out;
}

}  // namespace eng
