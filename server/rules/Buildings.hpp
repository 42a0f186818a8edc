#pragma once
// Campus buildings: building, moving and upgrading them (through the shared upgrade flow),
// production that accumulates into "pendingResource" up to a storage limit, collection.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"
#include "server/rules/Amounts.hpp"
#include "server/store/BuildingStore.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace srv {

class Ctx;

class Buildings {
 public:
  struct Spot {
    int x = 0, z = 0, rotation = 0;
  };
  struct Collected {
    std::string resource;
    std::int64_t amount = 0;
    BuildingRow building;
  };

  static Outcome<BuildingRow> own(Ctx& ctx, const std::string& id);
  static Outcome<BuildingRow> build(Ctx& ctx, const std::string& type, const Spot& spot);
  static Outcome<BuildingRow> move(Ctx& ctx, const std::string& id, const Spot& spot);
  static Outcome<BuildingRow> upgrade(Ctx& ctx, const std::string& id);
  static Outcome<Collected> collect(Ctx& ctx, const std::string& id);

  static eng::JsonObject record(Ctx& ctx, const BuildingRow& r);
  static eng::JsonArray to_json(Ctx& ctx, const std::string& player);
  // Completes every upgrade whose time has come; true when one did.
  static bool settle(Ctx& ctx, const std::string& player);
  // Highest level among the player's buildings of a type (aliases resolved); 0 without one.
  static std::int64_t level_of(Ctx& ctx, const std::string& player, std::string_view type);
  static std::int64_t total_level(Ctx& ctx, const std::string& player, std::string_view type);
  // Production per hour at a level (with research buffs), for a resource key.
  static double hourly_rate(Ctx& ctx, const std::string& player, std::string_view resource, std::int64_t level);
  // A finished building of a new player.
  static void insert(Ctx& ctx, const std::string& player, const std::string& type, std::int64_t level, int x, int z,
                     int rotation);
};

}  // namespace srv
