#pragma once
// The state snapshot ("/state"): everything the client shows of the player in one answer.

#include "engine/core/Json.hpp"

#include <string>

namespace srv {

class Ctx;

class Snapshot {
 public:
  static eng::JsonObject build(Ctx& ctx, const std::string& player);
};

}  // namespace srv
