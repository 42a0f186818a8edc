#pragma once
// The state snapshot ("/state"): everything the client shows of the player in one answer.

#include "engine/core/Json.hpp"

#include <string>

namespace srv {

class Ctx;
class Router;

class Snapshot {
 public:
  static void add_routes(Router& router);
  static eng::JsonObject build(Ctx& ctx, const std::string& player);
};

}  // namespace srv
