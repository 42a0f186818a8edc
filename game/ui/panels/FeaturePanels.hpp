#pragma once
// Registers every feature panel under its packaged resource path (the paths of
// PANEL_SCENES); the application calls it once at start.

#include "game/ui/PanelRegistry.hpp"

namespace game {

void register_feature_panels(PanelRegistry& panels);

}  // namespace game
