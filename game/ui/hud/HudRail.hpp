#pragma once
// A column of shortcut buttons at the side of the screen. Each item is a dark 88 × 92
// button bordered in its accent, with the icon over the caption and an optional red
// badge overhanging its top right corner. A press plays "click" and reports the item id.

#include "engine/core/Color.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/Services.hpp"

#include <string>
#include <vector>

namespace game {

struct HudRailItem {
  std::string id;
  std::string icon;
  std::string caption;
  eng::Color accent;
  std::string badge;  // fixed text; none when empty
};

class HudRail : public eng::ui::VBox {
 public:
  static constexpr eng::Vec2 ITEM_SIZE{88, 92};

  // Quests, build, fleet, research.
  static std::vector<HudRailItem> left_items(const eng::Translations* table);
  // Triage, quarantine, interior toggle, alliance help.
  static std::vector<HudRailItem> right_items(const eng::Translations* table);

  HudRail(std::string name, const std::vector<HudRailItem>& items, const Services* services);

  // The button of an item ("rail_" + id).
  eng::ui::Button* button(const std::string& id) const;
  // The red badge of an item: `text` over its corner; none when empty.
  void set_badge(const std::string& id, const std::string& text);
  // The badge's text; empty while none is shown.
  std::string badge_text(const std::string& id) const;

  eng::Signal<const std::string&> item_pressed;

 private:
  const Services* services_;
};

}  // namespace game
