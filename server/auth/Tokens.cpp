/*
 * Makes random bearer tokens, digests them, and converts bytes to hexadecimal and back. make() and
 * digest() both answer through hex(); PasswordHasher uses hex() and unhex() for its salts and
 * keys. No state is kept between calls.
 */
#include "server/auth/Tokens.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>

namespace srv {
namespace {

int nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string Tokens::hex(const unsigned char* data, std::size_t size) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out += HEX[data[i] >> 4];
    out += HEX[data[i] & 15];
  }
  return out;
}

std::vector<unsigned char> Tokens::unhex(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0) return {};
  std::vector<unsigned char> out(text.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    int hi = nibble(text[2 * i]);
    int lo = nibble(text[2 * i + 1]);
    // One bad digit voids the whole text; otherwise "4a" gives 4 * 16 + 10 = 74.
    if (hi < 0 || lo < 0) return {};
    out[i] = static_cast<unsigned char>(hi * 16 + lo);
  }
  return out;
}

std::string Tokens::make() {
  std::array<unsigned char, 32> bytes{};
  // The empty result tells Accounts::issue_token() to refuse the sign-in.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return {};
  return hex(bytes.data(), bytes.size());
}

// Hashes the token's text, not the bytes it encodes. There is no salt, so the same token gives the
// same 64 characters and can be looked up.
std::string Tokens::digest(std::string_view token) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
  unsigned int len = 0;
  EVP_Digest(token.data(), token.size(), md.data(), &len, EVP_sha256(), nullptr);
  return hex(md.data(), len);
}

}  // namespace srv
