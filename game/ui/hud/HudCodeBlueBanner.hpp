#pragma once
// The code blue alarm: a red button across the top group that pulses between the alarm
// red and a dark red while it is shown. The phase advances only while the banner is
// visible and keeps its value while it is hidden.

#include "engine/ui/Button.hpp"

namespace game {

class HudCodeBlueBanner : public eng::ui::Button {
 public:
  static constexpr float PULSE_SPEED = 5.2f;  // phase units per second: one pulse ≈ 1.21 s
  static constexpr eng::Color PULSE_DARK{0.55f, 0.04f, 0.08f, 0.98f};
  static constexpr eng::Color PULSE_BORDER{1.0f, 0.85f, 0.85f, 1.0f};

  explicit HudCodeBlueBanner(std::string text);

  // Advances the phase by the frame's seconds (while visible) and redraws the colours.
  void advance(double dt);
  double phase() const { return phase_; }
  // The background at the current phase.
  eng::Color pulse_color() const;

 private:
  void apply_pulse();
  double phase_ = 0;
};

}  // namespace game
