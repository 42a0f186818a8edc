#pragma once
// The recruitment draw: 1 to 10 draws paid with tickets from the bag or with the premium
// currency. Each draw rolls a rarity (SSR 5 %, SR 25 %, R 70 %) and a hero of that rarity;
// the 50th draw without an SSR is an SSR, the 10th without an SR or better is an SR. A new
// hero is recruited; a known one gives shards.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"

#include <cstdint>
#include <string>

namespace srv {

class Ctx;

class Gacha {
 public:
  // Returns what each draw gave.
  static Outcome<eng::JsonArray> pull(Ctx& ctx, std::int64_t count, bool use_tickets);
  static eng::JsonObject counters(Ctx& ctx, const std::string& player);
};

}  // namespace srv
