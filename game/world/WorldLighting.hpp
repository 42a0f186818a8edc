#pragma once
// The world map's night: a dark blue gradient sky, cool ambient light, filmic tone mapping
// and light fog, a warm sun that casts the shadows and a cool fill light from the other
// side.

#include "engine/scene/DirectionalLight.hpp"
#include "engine/scene/Environment.hpp"

namespace game {

struct WorldLights {
  eng::EnvironmentNode* environment = nullptr;
  eng::DirectionalLight* sun = nullptr;
  eng::DirectionalLight* fill = nullptr;
};

// The environment `Environment` and the lights `SunLight` and `FillLight` under `parent`,
// set up as the map has them; those `parent` already holds are reused.
WorldLights set_up_world_lighting(eng::Node& parent);

}  // namespace game
