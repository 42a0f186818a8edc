/*
 * Answers requests for the update manifest and for the one pack file it names. The folder's
 * manifest.json is read again for each request, so an edit shows without a restart; only the
 * pack's digest is cached. Helpers report failure by an empty value, which ends in a manifest
 * without pack keys or in a 404.
 */
#include "server/ota/UpdateHost.hpp"

#include "engine/core/Json.hpp"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>
#include <sstream>

namespace srv {
namespace {

std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return {};
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string not_found() {
  return eng::dump_json(eng::JsonObject{{"error", eng::JsonObject{{"message", "Not found"}}}});
}

eng::JsonObject folder_manifest(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  // Input that does not parse within these limits, or is not an object, gives an empty object, so
  // callers have no separate failure to handle.
  auto parsed = eng::parse_json(read_text(folder / "manifest.json"), {.max_bytes = 64 * 1024, .max_depth = 8});
  if (!parsed || !parsed->is_object()) return {};
  return parsed->get_object();
}

}  // namespace

// Keeps a name inside its folder: slashes and backslashes are not in the character set, and a
// leading dot or ".." is refused. "game-1.2.pck" passes, "../x" and ".hidden" do not.
bool UpdateHost::is_plain_file_name(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.';
    if (!ok) return false;
  }
  return name.find("..") == std::string_view::npos;
}

std::string UpdateHost::sha256_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!md || EVP_DigestInit_ex(md.get(), EVP_sha256(), nullptr) != 1) return {};
  std::array<char, 65536> block{};
  while (in) {
    in.read(block.data(), block.size());
    auto n = in.gcount();
    // The last read usually fills only part of the block, so just the bytes counted by gcount are
    // hashed.
    if (n > 0) EVP_DigestUpdate(md.get(), block.data(), static_cast<std::size_t>(n));
  }
  // Reaching the end of the file also sets the fail bit, so only the bad bit tells a read error
  // from a normal end.
  if (in.bad()) return {};
  std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
  unsigned int len = 0;
  EVP_DigestFinal_ex(md.get(), out.data(), &len);
  static constexpr char HEX[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < len; ++i) {
    // The high half of the byte comes first: 0xA7 becomes "a7".
    hex += HEX[out[i] >> 4];
    hex += HEX[out[i] & 15];
  }
  return hex;
}

std::string UpdateHost::pack_name() {
  auto m = folder_manifest(folder_);
  auto name = eng::js::get_text(m, "pck_file");
  if (!is_plain_file_name(name)) return {};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(folder_ / name, ec)) return {};
  return name;
}

std::string UpdateHost::digest(const std::filesystem::path& file) {
  std::error_code ec;
  auto time = std::filesystem::last_write_time(file, ec);
  auto size = std::filesystem::file_size(file, ec);
  if (ec) return {};
  // An empty cached digest counts as a miss, so a file that could not be hashed is tried again on
  // the next call.
  if (cached_path_ != file.string() || time != cached_time_ || size != cached_size_ || cached_digest_.empty()) {
    cached_digest_ = sha256_file(file);
    cached_path_ = file.string();
    cached_time_ = time;
    cached_size_ = size;
  }
  return cached_digest_;
}

std::string UpdateHost::manifest() {
  auto source = folder_manifest(folder_);
  eng::JsonObject out;
  for (const auto& kv : source) {
    // These keys are not copied from the folder's manifest: the address and digest are set below
    // from the file itself, or stay absent when there is no usable pack.
    if (kv.key() == "pck_file" || kv.key() == "pck_url" || kv.key() == "sha256") continue;
    out[kv.key()] = kv.value();
  }
  auto name = pack_name();
  if (!name.empty()) {
    auto sum = digest(folder_ / name);
    if (!sum.empty()) {
      out["pck_url"] = public_url_ + "/ota/" + name;
      out["sha256"] = sum;
    }
  }
  return eng::dump_json(out);
}

UpdateHost::Answer UpdateHost::serve(std::string_view path) {
  Answer a;
  if (path == "manifest.json") {
    a.body = manifest();
    return a;
  }
  auto name = pack_name();
  // The requested path is only compared, and the file path is built from the checked name. Without
  // the test for empty, an empty path would match a missing pack.
  if (!name.empty() && path == name) {
    a.content_type = "application/octet-stream";
    a.file = folder_ / name;
    return a;
  }
  a.status = 404;
  a.body = not_found();
  return a;
}

}  // namespace srv
