#pragma once
// Sign-in: guest accounts by device id (the same device id finds the same account),
// registered accounts with salted scrypt hashes, bearer tokens of which only a digest is
// stored, and the lookup that turns a token back into a player.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace srv {

class Ctx;
class TokenStore;

class Accounts {
 public:
  static constexpr std::int64_t TOKEN_LIFETIME_MS = 30LL * 24 * 3600 * 1000;

  static std::optional<std::string> player_for_token(TokenStore& tokens, std::string_view token, std::int64_t now_ms);
  // Signs in the device's guest account, creating it the first time; a name renames it.
  static Outcome<eng::JsonObject> guest(Ctx& ctx, const std::string& device, const std::string& display_name);
  // Creates a registered account; `password_hash` is the stored form of the password.
  static Outcome<eng::JsonObject> create(Ctx& ctx, const std::string& username, const std::string& password_hash,
                                         const std::string& display_name);
  // Signs in a player whose password was checked.
  static Outcome<eng::JsonObject> sign_in(Ctx& ctx, const std::string& player);

 private:
  static Outcome<std::string> issue_token(Ctx& ctx, const std::string& player_id);
};

}  // namespace srv
