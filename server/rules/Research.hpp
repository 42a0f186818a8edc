#pragma once
// The technology tree: one research runs at a time; a node needs every prerequisite at
// level 1 or more; level L -> L + 1 costs the node's cost x (L + 1) and takes its time x
// (L + 1). Completed levels add their bonus to the player's buffs.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"
#include "server/rules/Speedups.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace srv {

class Ctx;

class Research {
 public:
  static Outcome<> start(Ctx& ctx, const std::string& id);
  static Outcome<eng::JsonObject> speedup(Ctx& ctx, const std::string& id, const Speedups::Choice& choice);
  static eng::JsonObject to_json(Ctx& ctx, const std::string& player);
  static bool settle(Ctx& ctx, const std::string& player);
  // Sum of the bonus fractions of a buff key over the player's completed levels.
  static double buff(Ctx& ctx, const std::string& player, std::string_view key);
};

}  // namespace srv
