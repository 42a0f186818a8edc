#pragma once
// The bottom navigation: campus, heroes, world (taller, in the middle), alliance and
// comms. Each button reads its icon over its caption (a large icon label above a caption
// label, so the icon stays legible at phone size); the highlights follow the active view
// and the open panel.

#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PanelContainer.hpp"
#include "game/core/Services.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class HudBottomNav : public eng::ui::PanelContainer {
 public:
  static constexpr std::array<std::string_view, 5> IDS{"campus", "heroes", "world", "alliance", "comms"};

  explicit HudBottomNav(const Services* services);

  // Texts and looks for the view ("exterior", "interior", "world") and the open panel.
  void update_highlights(std::string_view view, std::string_view open_panel);

  eng::ui::Button* button(std::string_view id) const;
  // A red count over the button's top right corner ("99+" above 99); none at 0.
  void set_badge(std::string_view id, std::int64_t count);
  // The badge's text; empty while none is shown.
  std::string badge_text(std::string_view id) const;
  // What the button reads: icon, a line break and caption.
  std::string button_text(std::string_view id) const;

 private:
  std::string tr(std::string_view key, std::string_view tr_text, std::string_view en_text) const;
  std::size_t index(std::string_view id) const;
  void set_face(std::string_view id, std::string icon, std::string caption);
  void style(std::string_view id, bool lit, eng::Color background = {}, eng::Color border = {});

  const Services* services_;
  std::array<eng::ui::Button*, 5> buttons_{};
  std::array<eng::ui::Label*, 5> icons_{};
  std::array<eng::ui::Label*, 5> captions_{};
  std::array<eng::ui::PanelContainer*, 5> badges_{};
};

}  // namespace game
