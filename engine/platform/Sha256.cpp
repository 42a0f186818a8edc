/*
 * Computes SHA-256 digests with OpenSSL's EVP interface and returns them as hex text. The file
 * version feeds the digest block by block, so memory use does not grow with file size, while the
 * other hashes a buffer in one call.
 */
#include "engine/platform/Sha256.hpp"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace eng {

namespace {
struct CtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct FileClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// The high half of a byte comes first: 0xAF gives "af", so n bytes give 2n characters.
std::string to_hex(const unsigned char* d, unsigned n) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (unsigned i = 0; i < n; ++i) {
    out += digits[d[i] >> 4];
    out += digits[d[i] & 15];
  }
  return out;
}
}  // namespace

std::optional<std::string> sha256_file_hex(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, FileClose> f(std::fopen(path.c_str(), "rb"));
  if (!f) return std::nullopt;
  std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
  std::vector<unsigned char> block(64 * 1024);
  std::size_t n;
  while ((n = std::fread(block.data(), 1, block.size(), f.get())) > 0) {
    if (EVP_DigestUpdate(ctx.get(), block.data(), n) != 1) return std::nullopt;
  }
  // fread returns 0 both at the end and on an error; without this check a partly read file would
  // get a digest.
  if (std::ferror(f.get())) return std::nullopt;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned len = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1) return std::nullopt;
  return to_hex(digest, len);
}

std::string sha256_hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned len = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha256(), nullptr);
  return to_hex(digest, len);
}

}  // namespace eng
