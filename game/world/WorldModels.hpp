#pragma once
// The world map's packaged scenes: the map view (WORLD_SCENE_PATH), the six site markers
// and the march convoy, each under its resource path. The application calls this once
// at start.

#include "game/core/ViewContext.hpp"

namespace game {

void register_world_models(ModelRegistry& models);

}  // namespace game
