/*
 * Drives a red alarm button that starts hidden; each visible frame moves a phase on and restyles
 * the whole button from it.
 */
#include "game/ui/hud/HudCodeBlueBanner.hpp"

#include "game/ui/UiStyle.hpp"

#include <cmath>

namespace game {

namespace ui = eng::ui;

HudCodeBlueBanner::HudCodeBlueBanner(std::string text) : Button(std::move(text)) {
  set_name("code_blue_banner");
  set_min_size({0, 56});
  UiStyle::style_button(*this, UiStyle::ACCENT_RED, UiStyle::WHITE, UiStyle::WHITE, 14, 24);
  set_focusable(false);
  set_visible(false);
}

eng::Color HudCodeBlueBanner::pulse_color() const {
  // Shifts the sine from -1..1 to 0..1, so phase 0 gives 0.5, an even mix of both reds.
  const float p = static_cast<float>(0.5 + 0.5 * std::sin(phase_));
  return UiStyle::blend(UiStyle::ACCENT_RED, PULSE_DARK, p);
}

void HudCodeBlueBanner::advance(double dt) {
  if (!visible_in_tree()) return;
  phase_ += dt * PULSE_SPEED;
  apply_pulse();
}

void HudCodeBlueBanner::apply_pulse() {
  UiStyle::style_button(*this, pulse_color(), PULSE_BORDER, UiStyle::WHITE, 14, 24);
}

}  // namespace game
