#pragma once
// The player object of the state snapshot and the few facts other rules ask for by name.

#include "engine/core/Json.hpp"

#include <string>

namespace srv {

class Ctx;

class Players {
 public:
  static eng::JsonObject to_json(Ctx& ctx, const std::string& id);
  // The display name; the id when the player is unknown.
  static std::string name(Ctx& ctx, const std::string& id);
};

}  // namespace srv
