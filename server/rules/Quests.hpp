#pragma once
// Chapter quests (once) and daily quests (again each UTC day), with progress read from the
// player's counters; a complete quest's rewards are claimed once.

#include "engine/core/Json.hpp"

#include <string>

namespace srv {

class Ctx;
class Router;

class Quests {
 public:
  static void add_routes(Router& router);
  static eng::JsonArray to_json(Ctx& ctx, const std::string& player);
};

}  // namespace srv
