#pragma once
// The world map: a 40 x 40 grid with the red zone in the middle (hubs to contest), disaster
// bosses, incidents and supply depots, and every player's campus. Sites that are cleared
// reappear at a free cell.

#include "engine/core/Json.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace srv {

class Ctx;
class Router;

class World {
 public:
  struct Site {
    std::string id, kind, sub_type, name;
    int x = 0, y = 0;
    std::int64_t level = 1;
    std::string owner_id, owner_tag;
    std::int64_t power = 0, hp = 0, max_hp = 0;
    std::string buff_desc, resource;
    std::int64_t remaining = 0, remaining_max = 0;
  };

  static void add_routes(Router& router);
  // Fills an empty world with its hubs, bosses, incidents and depots.
  static void seed(Ctx& ctx);
  // A map site by id: a world entity or a player's campus.
  static std::optional<Site> site(Ctx& ctx, const std::string& id);
  static eng::JsonObject to_json(const Site& s);
  static std::pair<int, int> free_cell(Ctx& ctx);
  // Moves a cleared site to a free cell and restores it.
  static void respawn(Ctx& ctx, const std::string& id);
  static double distance(int x1, int y1, int x2, int y2);
  static eng::JsonObject red_zone();
};

}  // namespace srv
