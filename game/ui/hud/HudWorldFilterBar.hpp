#pragma once
// The world map's filter row: red zone, disasters and supplies. Shown only in the world
// view; each press plays "click" and reports its id.

#include "engine/core/Signal.hpp"
#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/Services.hpp"

#include <string>
#include <string_view>

namespace game {

class HudWorldFilterBar : public eng::ui::HBox {
 public:
  explicit HudWorldFilterBar(const Services* services);

  eng::ui::Button* button(std::string_view id) const;

  eng::Signal<const std::string&> filter_pressed;  // "red_zone", "bosses", "supplies"

 private:
  const Services* services_;
};

}  // namespace game
