#pragma once
// The recruitment draw: 1 to 10 draws paid with tickets from the bag or with the premium
// currency. Each draw rolls a rarity (SSR 5 %, SR 25 %, R 70 %) and a hero of that rarity;
// the 50th draw without an SSR is an SSR, the 10th without an SR or better is an SR. A new
// hero is recruited; a known one gives shards.

#include "engine/core/Json.hpp"

#include <string>

namespace srv {

class Ctx;
class Router;

class Gacha {
 public:
  static void add_routes(Router& router);
  static eng::JsonObject counters(Ctx& ctx, const std::string& player);
};

}  // namespace srv
