#pragma once
// Sign-in: guest accounts by device id (the same device id finds the same account),
// registration and login with salted scrypt hashes, bearer tokens of which only a digest
// is stored, and the lookup that turns a token back into a player.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace srv {

class Backend;
class Ctx;
class Database;
class Router;

class Accounts {
 public:
  static constexpr std::int64_t TOKEN_LIFETIME_MS = 30LL * 24 * 3600 * 1000;

  static std::optional<std::string> player_for_token(Database& db, std::string_view token,
                                                     std::int64_t now_ms);
  static std::string issue_token(Ctx& ctx, const std::string& player_id);
  static void add_routes(Router& router, Backend& backend);
};

}  // namespace srv
