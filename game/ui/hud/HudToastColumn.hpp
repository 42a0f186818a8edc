#pragma once
// The column of toasts near the top of the screen. Each request becomes one card,
// bordered in its kind's colour and added at the bottom; a card waits 2.6 s, fades out
// over 0.35 s and removes itself, and the cards below move up. Lets every press through.

#include "engine/core/Color.hpp"
#include "engine/ui/BoxContainer.hpp"

#include <string>
#include <string_view>

namespace game {

class HudToastColumn : public eng::ui::VBox {
 public:
  static constexpr double HOLD_SECONDS = 2.6;
  static constexpr double FADE_SECONDS = 0.35;

  HudToastColumn();

  // Needs the column to be in an interface (for its timers); otherwise nothing happens.
  void show(std::string_view text, std::string_view kind = "info");

  static eng::Color kind_color(std::string_view kind);
};

}  // namespace game
