#pragma once
// What the main scene needs of the 3D world map: the operations it calls and the site
// selection it wires. The map registers itself under WORLD_SCENE_PATH; when nothing is
// registered the main scene runs without one.

#include "engine/core/FactoryRegistry.hpp"
#include "engine/core/InputEvent.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Signal.hpp"
#include "engine/scene/Node3D.hpp"
#include "game/core/Services.hpp"

#include <string_view>

namespace game {

class WorldView : public eng::Node3D {
 public:
  explicit WorldView(std::string name = "WorldMap3D") : eng::Node3D(std::move(name)) {}

  virtual void refresh_from_state() = 0;
  virtual void focus_red_zone() = 0;
  virtual void handle_input(const eng::InputEvent& /*event*/) {}

  eng::Signal<const eng::Json&> node_selected;  // site record
};

using WorldRegistry = eng::FactoryRegistry<WorldView, const Services&>;
inline constexpr std::string_view WORLD_SCENE_PATH = "scenes/world/WorldMap3D";

}  // namespace game
