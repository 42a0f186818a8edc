#pragma once
// The campus's packaged scenes: the campus view (CAMPUS_SCENE_PATH), the interior grid
// and the building, room and traffic prefabs, each under its resource path. The
// application calls this once at start.

#include "game/core/ViewContext.hpp"

namespace game {

void register_campus_models(ModelRegistry& models);

}  // namespace game
