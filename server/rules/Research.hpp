#pragma once
// The technology tree: one research runs at a time; a node needs every prerequisite at
// level 1 or more; level L -> L + 1 costs the node's cost x (L + 1) and takes its time x
// (L + 1). Completed levels add their bonus to the player's buffs.

#include "engine/core/Json.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace srv {

class Ctx;
class Router;

class Research {
 public:
  static void add_routes(Router& router);
  static eng::JsonObject to_json(Ctx& ctx, const std::string& player);
  static bool settle(Ctx& ctx, const std::string& player);
  // Sum of the bonus fractions of a buff key over the player's completed levels.
  static double buff(Ctx& ctx, const std::string& player, std::string_view key);
  static std::int64_t level(Ctx& ctx, const std::string& player, std::string_view id);
  static std::int64_t total_levels(Ctx& ctx, const std::string& player);
};

}  // namespace srv
