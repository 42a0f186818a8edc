#pragma once
// The map the world view shows when the store holds no sites: three red zone hubs, three
// disaster bosses, the player's headquarters with two allies and two rivals, and outbreaks,
// accidents and supply depots around them on the 40-grid; and the five marches that run
// on it, which also liven up a real map that has no marches.

#include "engine/core/Json.hpp"

namespace game {

class WorldDemoMap {
 public:
  WorldDemoMap() = delete;

  static eng::JsonArray sites();
  // Looping marches ("demoLoop"), in 40-grid coordinates.
  static eng::JsonArray marches();
};

}  // namespace game
