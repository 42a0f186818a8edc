#pragma once
// Presses on interface elements the way a finger does: through the input router at the
// centre of the element's rectangle on screen (or at a point in design units).

#include "engine/core/InputEvent.hpp"
#include "engine/ui/UiRoot.hpp"

#include <gtest/gtest.h>

namespace testing_support {

inline bool tap_at(eng::ui::UiRoot& ui, eng::Vec2 design_point, int finger = 0) {
  const eng::Vec2 px = ui.to_window(design_point);
  eng::InputEvent down;
  down.type = eng::InputType::TouchDown;
  down.finger = finger;
  down.x = px.x;
  down.y = px.y;
  eng::InputEvent up = down;
  up.type = eng::InputType::TouchUp;
  const bool taken = ui.handle_input(down);
  ui.handle_input(up);
  return taken;
}

// Taps the element's centre; false (and a test failure) when it is missing or hidden.
inline bool tap(eng::ui::UiRoot& ui, const eng::ui::Control* c) {
  EXPECT_TRUE(c);
  if (!c) return false;
  EXPECT_TRUE(c->visible_in_tree()) << c->path();
  ui.update_layout();
  const eng::Rect r = c->global_rect();
  return tap_at(ui, {r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

}  // namespace testing_support
