#pragma once
// Marches across the world map: units and heroes leave home, travel by distance at the
// speed of their slowest unit, resolve on arrival (battle, boss damage, depot gathering,
// hub capture, campus raid, scouting), and travel back; on return survivors come home,
// the wounded go to hospital and the spoils arrive as a claimable report mail.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"
#include "server/rules/Units.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace srv {

class Ctx;
struct SiteRow;

class Marches {
 public:
  // A player's march as sent: "pve", "territory_attack" or "gather" against a site.
  struct Order {
    std::string type;
    std::string target_id;
    const eng::JsonObject& units;
    const eng::JsonArray& hero_ids;
  };
  struct Launch {
    std::string player{};
    std::string type{};
    Units::Counts units{};
    std::vector<std::string> hero_ids{};
    std::int64_t hero_power = 0;
    std::string rally_id{};
  };

  // Sends the player's march; returns its id.
  static Outcome<std::string> send(Ctx& ctx, const Order& order);
  static Outcome<std::string> scout(Ctx& ctx, const std::string& target_id);
  // Sends a march whose units have already left home; returns its id.
  static std::string launch(Ctx& ctx, const SiteRow& site, const Launch& l);
  static eng::JsonObject record(Ctx& ctx, const std::string& id);
  // Active marches of the player and of the player's alliance.
  static eng::JsonArray visible(Ctx& ctx, const std::string& player);
  static eng::JsonArray own(Ctx& ctx, const std::string& player);
  // Resolves every arrival and return that is due, in time order, world-wide.
  static void settle(Ctx& ctx);
  static std::int64_t travel_ms(Ctx& ctx, const std::string& player, double distance, std::int64_t slowest_speed);
  // Attack power of units and heroes, with the owner's research.
  static double attack_power(Ctx& ctx, const std::string& player, const Units::Counts& units,
                             std::int64_t hero_power);
};

}  // namespace srv
