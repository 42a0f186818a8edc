#pragma once
// The world map: a 40 x 40 grid with the red zone in the middle (hubs to contest), disaster
// bosses, incidents and supply depots, and every player's campus. Sites that are cleared
// reappear at a free cell.

#include "engine/core/Json.hpp"
#include "server/store/WorldStore.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace srv {

class Ctx;

class World {
 public:
  // Fills an empty world with its hubs, bosses, incidents and depots.
  static void seed(Ctx& ctx);
  // A map site by id: a world entity or a player's campus.
  static std::optional<SiteRow> site(Ctx& ctx, const std::string& id);
  // The sites within `radius` cells of (cx, cy), with the marches and rallies the player sees.
  static eng::JsonObject map(Ctx& ctx, std::int64_t cx, std::int64_t cy, std::int64_t radius);
  static eng::JsonObject to_json(const SiteRow& s);
  static std::pair<int, int> free_cell(Ctx& ctx);
  // Moves a cleared site to a free cell and restores it.
  static void respawn(Ctx& ctx, const std::string& id);
  static double distance(int x1, int y1, int x2, int y2);
  static eng::JsonObject red_zone();
};

}  // namespace srv
