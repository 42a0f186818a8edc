#pragma once
// The packaged panel resources: each feature panel class is registered under its
// resource path ("scenes/ui/panels/BuildRoomPanel", ...) and created with the services
// context. "Exists" means registered.
//
//   game::PanelRegistry panels;
//   panels.add_type<BuildRoomPanel>("scenes/ui/panels/BuildRoomPanel");

#include "engine/core/FactoryRegistry.hpp"
#include "game/ui/UiBasePanel.hpp"

namespace game {

using PanelRegistry = eng::FactoryRegistry<UiBasePanel, const Services*>;

}  // namespace game
