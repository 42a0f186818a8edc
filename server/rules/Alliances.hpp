#pragma once
// Alliances: creating (for the premium currency), joining, leaving (leadership passes to
// the strongest member; the last one out dissolves it), the member list, help on each
// other's timers and donations to the alliance's technology.

#include "engine/core/Json.hpp"

#include <string>

namespace srv {

class Ctx;
class Router;

class Alliances {
 public:
  static void add_routes(Router& router);
  // The player's alliance as the state snapshot carries it; empty without one.
  static eng::JsonObject to_json(Ctx& ctx, const std::string& player);
  static std::int64_t level(std::int64_t xp);
  // Queues an event for every member of an alliance.
  static void push_members(Ctx& ctx, const std::string& alliance_id, std::string_view type, const eng::Json& data,
                           const std::string& except = {});
};

}  // namespace srv
