/*
 * Derives scrypt keys and packs each with its salt and cost into one string that verify() can
 * replay. hash() takes the cost from log2_n_, R and P, while verify() takes it from the string, so
 * changing the constructor argument leaves existing hashes usable. Both go through derive(), which
 * bounds the parameters.
 */
#include "server/auth/PasswordHasher.hpp"

#include "server/auth/Tokens.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <vector>

namespace srv {
namespace {

constexpr int R = 8;
constexpr int P = 1;
constexpr std::size_t SALT_BYTES = 16;
constexpr std::size_t KEY_BYTES = 32;
// scrypt needs about 128 * N * r bytes: log2 N = 14 with r = 8 takes 16 MiB, while 18 lands just
// over this cap and makes derive() fail.
constexpr std::uint64_t MAX_MEMORY = 256ull * 1024 * 1024;

bool derive(std::string_view password, const std::vector<unsigned char>& salt, int log2_n, int r,
            int p, std::vector<unsigned char>& key) {
  // Must come before the shift and the unsigned casts, so that a negative or huge number from an
  // encoded string never reaches them.
  if (log2_n < 1 || log2_n > 20 || r < 1 || r > 32 || p < 1 || p > 16) return false;
  std::uint64_t n = 1ull << log2_n;
  return EVP_PBE_scrypt(password.data(), password.size(), salt.data(), salt.size(), n,
                        static_cast<std::uint64_t>(r), static_cast<std::uint64_t>(p), MAX_MEMORY,
                        key.data(), key.size()) == 1;
}

// Empty parts are kept: "a$" gives "a" and "", so the count of six in verify() is exact.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  while (true) {
    auto pos = s.find(sep);
    out.push_back(s.substr(0, pos));
    if (pos == std::string_view::npos) break;
    s.remove_prefix(pos + 1);
  }
  return out;
}

bool parse_int(std::string_view s, int& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be the number: "14x" stops at the x and is refused.
  return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

PasswordHasher::PasswordHasher(int log2_n) : log2_n_(log2_n) {
  std::array<unsigned char, 24> random{};
  RAND_bytes(random.data(), static_cast<int>(random.size()));
  decoy_ = hash(Tokens::hex(random.data(), random.size()));
}

std::string PasswordHasher::hash(std::string_view password) const {
  std::vector<unsigned char> salt(SALT_BYTES);
  RAND_bytes(salt.data(), static_cast<int>(salt.size()));
  std::vector<unsigned char> key(KEY_BYTES);
  if (!derive(password, salt, log2_n_, R, P, key)) return {};
  return "scrypt$" + std::to_string(log2_n_) + "$" + std::to_string(R) + "$" + std::to_string(P) +
         "$" + Tokens::hex(salt.data(), salt.size()) + "$" + Tokens::hex(key.data(), key.size());
}

bool PasswordHasher::verify(std::string_view password, std::string_view encoded) {
  auto parts = split(encoded, '$');
  if (parts.size() != 6 || parts[0] != "scrypt") return false;
  int log2_n = 0, r = 0, p = 0;
  if (!parse_int(parts[1], log2_n) || !parse_int(parts[2], r) || !parse_int(parts[3], p)) return false;
  auto salt = Tokens::unhex(parts[4]);
  auto expected = Tokens::unhex(parts[5]);
  if (salt.empty() || expected.empty()) return false;
  // Sized from the stored key, so the comparison below reads equal lengths.
  std::vector<unsigned char> key(expected.size());
  if (!derive(password, salt, log2_n, r, p, key)) return false;
  return CRYPTO_memcmp(key.data(), expected.data(), key.size()) == 0;
}

}  // namespace srv
