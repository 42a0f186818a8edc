/*
 * Reads and writes files under a per-user root, with the UserFiles methods joining a relative path
 * to root_ and handing the work to the free functions. Writing goes through a uniquely named
 * temporary file that is synced and then renamed, so a reader finds either the old content or the
 * new.
 */
#include "engine/platform/UserFiles.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace eng {

UserFiles::UserFiles(fs::path root) : root_(std::move(root)) {
  std::error_code ec;
  if (!root_.empty()) fs::create_directories(root_, ec);
}

fs::path UserFiles::default_root(const char* org, const char* app) {
  char* p = SDL_GetPrefPath(org, app);
  if (!p) return {};
  fs::path out(p);
  SDL_free(p);
  return out;
}

// `rel` must be relative: joining an absolute path would drop root_.
fs::path UserFiles::full_path(std::string_view rel) const { return root_ / fs::path(rel); }

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  // Only a real read error counts, so an empty file gives an empty string and not nullopt.
  if (in.bad()) return std::nullopt;
  return std::move(ss).str();
}

bool write_file_atomic(const fs::path& target, std::string_view text, FileAccess access) {
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::random_device rd;
  fs::path tmp = target;
  tmp += ".tmp" + std::to_string(rd());
  const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
  // O_EXCL makes a clash with an existing temporary name fail instead of overwriting it. The mode
  // carries over to the target, since rename keeps the new file's permissions.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  const char* data = text.data();
  std::size_t left = text.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      // A signal interrupted the call before anything was written, so the same bytes are tried
      // again.
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the target name on
  // incomplete content.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

std::optional<std::string> UserFiles::read_text(std::string_view rel) const {
  return read_file(full_path(rel));
}

std::optional<std::string> UserFiles::read_text(std::string_view rel, std::size_t max_bytes) const {
  std::error_code ec;
  const auto size = fs::file_size(full_path(rel), ec);
  if (ec || size > max_bytes) return std::nullopt;
  return read_file(full_path(rel));
}

bool UserFiles::write_text(std::string_view rel, std::string_view text, FileAccess access) const {
  return write_file_atomic(full_path(rel), text, access);
}

bool UserFiles::exists(std::string_view rel) const {
  std::error_code ec;
  return fs::exists(full_path(rel), ec);
}

bool UserFiles::make_dirs(std::string_view rel) const {
  std::error_code ec;
  fs::create_directories(full_path(rel), ec);
  // create_directories reports false for a folder that already exists, so the result is checked on
  // the disk instead.
  return fs::is_directory(full_path(rel), ec);
}

bool UserFiles::remove(std::string_view rel) const {
  std::error_code ec;
  return fs::remove(full_path(rel), ec);
}

}  // namespace eng
