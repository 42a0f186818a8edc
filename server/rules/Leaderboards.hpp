#pragma once
// Rankings computed from the players: by power score, and alliances by their members'
// total power.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"

#include <cstdint>
#include <string>

namespace srv {

class Ctx;

class Leaderboards {
 public:
  // `type`: "players" or "alliances"; the first `limit` entries with their rank.
  static Outcome<eng::JsonArray> entries(Ctx& ctx, const std::string& type, std::int64_t limit);
};

}  // namespace srv
