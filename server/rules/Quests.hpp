#pragma once
// Chapter quests (once) and daily quests (again each UTC day), with progress read from the
// player's counters; a complete quest's rewards are claimed once.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"
#include "server/rules/Amounts.hpp"

#include <string>

namespace srv {

class Ctx;

class Quests {
 public:
  static Outcome<Amounts> claim(Ctx& ctx, const std::string& id);
  static eng::JsonArray to_json(Ctx& ctx, const std::string& player);
};

}  // namespace srv
