#pragma once
// The tokens table: the SHA-256 digests of bearer tokens, their owner and expiry.

#include <cstdint>
#include <optional>
#include <string>

namespace srv {

class Database;

class TokenStore {
 public:
  explicit TokenStore(Database& db) : db_(db) {}

  std::optional<std::string> player_for(const std::string& digest, std::int64_t now);
  // Stores a new digest and drops the player's expired ones.
  void issue(const std::string& digest, const std::string& player, std::int64_t now, std::int64_t expires);

 private:
  Database& db_;
};

}  // namespace srv
