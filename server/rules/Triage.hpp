#pragma once
// Triage cases drawn from the catalog's templates: a player keeps two open cases; a choice
// costs its price and succeeds on its chance, paying a reward by severity; a failure costs
// ward hygiene. A resolved case is replaced after a pause.

#include "engine/core/Json.hpp"

#include <string>

namespace eng {
class Random;
}

namespace srv {

class Amounts;
class Ctx;
class Router;

class Triage {
 public:
  static void add_routes(Router& router);
  static eng::JsonArray to_json(Ctx& ctx, const std::string& player);
  // Opens new cases while fewer than two are open and the pause is over.
  static bool replenish(Ctx& ctx, const std::string& player);
  static Amounts reward(std::int64_t severity);
  // The dice of a choice: true with probability `chance`.
  static bool roll(eng::Random& rng, double chance);
};

}  // namespace srv
