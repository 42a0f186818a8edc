#pragma once
// Triage cases drawn from the catalog's templates: a player keeps two open cases; a choice
// costs its price and succeeds on its chance, paying a reward by severity; a failure costs
// ward hygiene. A resolved case is replaced after a pause.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"
#include "server/rules/Amounts.hpp"

#include <cstdint>
#include <string>

namespace eng {
class Random;
}

namespace srv {

class Ctx;

class Triage {
 public:
  struct Result {
    bool success = false;
    Amounts rewards;
  };

  static Outcome<Result> choose(Ctx& ctx, const std::string& case_id, const std::string& choice_id);
  static eng::JsonArray to_json(Ctx& ctx, const std::string& player);
  // Opens new cases while fewer than two are open and the pause is over.
  static bool replenish(Ctx& ctx, const std::string& player);
  static Amounts reward(std::int64_t severity);
  // The dice of a choice: true with probability `chance`.
  static bool roll(eng::Random& rng, double chance);
};

}  // namespace srv
