#pragma once
// The world map's filter row: red zone, disasters and supplies. Shown only in the world
// view; each press plays "click" and reports its id. The filter in force (set_active)
// stands out; with "all" none does.

#include "engine/core/Signal.hpp"
#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/Services.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class HudWorldFilterBar : public eng::ui::HBox {
 public:
  explicit HudWorldFilterBar(const Services* services);

  eng::ui::Button* button(std::string_view id) const;
  void set_active(std::string_view id);
  const std::string& active() const { return active_; }

  eng::Signal<const std::string&> filter_pressed;  // "red_zone", "bosses", "supplies"

 private:
  const Services* services_;
  std::vector<std::pair<std::string, eng::Color>> colors_;  // by id, in order
  std::string active_;
};

}  // namespace game
