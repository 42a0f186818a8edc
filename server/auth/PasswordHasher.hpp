#pragma once
// Salted scrypt password hashes, encoded with their own parameters
// ("scrypt$<log2 N>$<r>$<p>$<salt hex>$<key hex>") so that the cost can rise later without
// breaking stored accounts. Verification compares in constant time. Safe to call from any
// thread: it keeps no state besides its parameters.

#include <string>
#include <string_view>

namespace srv {

class PasswordHasher {
 public:
  explicit PasswordHasher(int log2_n = 14);

  std::string hash(std::string_view password) const;
  static bool verify(std::string_view password, std::string_view encoded);
  // A valid hash of a random password, to spend the same time on unknown user names.
  const std::string& decoy() const { return decoy_; }

 private:
  int log2_n_;
  std::string decoy_;
};

}  // namespace srv
