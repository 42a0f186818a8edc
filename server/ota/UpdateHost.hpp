#pragma once
// The update host under "/ota/": the manifest and the resource pack from a folder given at
// start. The folder's manifest.json supplies the version keys and, in "pck_file", the pack's
// file name within the folder; the served manifest names the pack by its address and its
// SHA-256, computed from the file itself (again whenever the file changes). Only the
// manifest and that one file are ever served.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace srv {

class UpdateHost {
 public:
  struct Answer {
    unsigned status = 200;
    std::string content_type = "application/json";
    std::string body;
    std::filesystem::path file;  // set: send this file
  };

  // An empty folder path serves an empty manifest (no update offered).
  explicit UpdateHost(std::filesystem::path folder) : folder_(std::move(folder)) {}
  void set_public_url(std::string url) { public_url_ = std::move(url); }

  // `path` is the part after "/ota/".
  Answer serve(std::string_view path);

  static bool is_plain_file_name(std::string_view name);
  // Lower-case hexadecimal SHA-256 of a file; empty when it cannot be read.
  static std::string sha256_file(const std::filesystem::path& file);

 private:
  std::string manifest();
  std::string pack_name();
  std::string digest(const std::filesystem::path& file);

  std::filesystem::path folder_;
  std::string public_url_;
  std::filesystem::file_time_type cached_time_{};
  std::uintmax_t cached_size_ = 0;
  std::string cached_path_;
  std::string cached_digest_;
};

}  // namespace srv
