#pragma once
// Reading player records: the player object of the state snapshot and the few facts other
// rules ask for (name, alliance, home cell, headquarters level).

#include "engine/core/Json.hpp"

#include <cstdint>
#include <string>
#include <utility>

namespace srv {

class Ctx;

class Players {
 public:
  static bool exists(Ctx& ctx, const std::string& id);
  static eng::JsonObject to_json(Ctx& ctx, const std::string& id);
  static std::string name(Ctx& ctx, const std::string& id);
  static std::string alliance_of(Ctx& ctx, const std::string& id);
  static std::string alliance_tag(Ctx& ctx, const std::string& id);
  static std::pair<int, int> home(Ctx& ctx, const std::string& id);
};

}  // namespace srv
