#pragma once
// Campus buildings: building, moving and upgrading on timers with rising costs, production
// that accumulates into "pendingResource" up to a storage limit, collection, speed-ups.

#include "engine/core/Json.hpp"
#include "server/rules/Amounts.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace srv {

class Ctx;
class Router;

class Buildings {
 public:
  static void add_routes(Router& router);
  static eng::JsonArray to_json(Ctx& ctx, const std::string& player);
  // Completes every upgrade whose time has come; true when one did.
  static bool settle(Ctx& ctx, const std::string& player);
  // Highest level among the player's buildings of a type (aliases resolved); 0 without one.
  static std::int64_t level_of(Ctx& ctx, const std::string& player, std::string_view type);
  static std::int64_t total_level(Ctx& ctx, const std::string& player, std::string_view type);

  static Amounts upgrade_cost(const eng::Json& def, std::int64_t level);
  static std::int64_t upgrade_time_ms(const eng::Json& def, std::int64_t level);
  // Production per hour at a level (with research buffs), for a resource key.
  static double hourly_rate(Ctx& ctx, const std::string& player, std::string_view resource,
                            std::int64_t level);
  static void insert(Ctx& ctx, const std::string& player, const std::string& type, std::int64_t level,
                     int x, int z, int rotation);
};

}  // namespace srv
