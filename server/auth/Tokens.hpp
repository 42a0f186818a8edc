#pragma once
// Bearer tokens: 32 random bytes as hexadecimal. Only the SHA-256 digest of a token is
// stored, so a copy of the database grants no sessions.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace srv {

class Tokens {
 public:
  static std::string make();
  static std::string digest(std::string_view token);
  static std::string hex(const unsigned char* data, std::size_t size);
  // Empty for text that is not an even run of hexadecimal digits.
  static std::vector<unsigned char> unhex(std::string_view text);
};

}  // namespace srv
