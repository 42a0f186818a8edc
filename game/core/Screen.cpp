/*
 * Builds a named overlay and gives the layer ownership of it; the returned pointer is only
 * borrowed from the layer.
 */
#include "game/core/Screen.hpp"

#include "engine/ui/Control.hpp"

namespace game {

eng::ui::Control* ScreenContext::add_overlay(std::string name) const {
  if (!layer) return nullptr;
  auto overlay = std::make_unique<eng::ui::Control>();
  overlay->set_name(std::move(name));
  overlay->set_preset(eng::ui::Preset::FullRect);
  overlay->set_press_mode(eng::ui::PressMode::Ignore);
  return layer->add(std::move(overlay));
}

}  // namespace game
