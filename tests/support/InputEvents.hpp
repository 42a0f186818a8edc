/*
 * Each builder fills in the fields its kind of event needs and leaves the others at their
 * defaults. A drag, for example, is a pressed mouse_button, some held mouse_move events and a
 * released mouse_button.
 */
#pragma once
// Window input events as the platform hands them to the interface (window pixels), for
// tests that drive an interface tree by hand.

#include "engine/core/InputEvent.hpp"

#include <string>

namespace testing_support {

// `pressed` keeps its default for every touch type, so a caller that needs it must set it.
inline eng::InputEvent touch(eng::InputType type, int finger, float x, float y) {
  eng::InputEvent e;
  e.type = type;
  e.finger = finger;
  e.x = x;
  e.y = y;
  return e;
}

inline eng::InputEvent mouse_button(float x, float y, bool pressed, int button = eng::MouseLeft) {
  eng::InputEvent e;
  e.type = eng::InputType::MouseButton;
  e.button = button;
  e.pressed = pressed;
  // Button n is bit n-1: button 1 gives 1, button 3 gives 4. `button` must be at least 1, and a
  // release reports no button held.
  e.buttons = pressed ? 1u << (button - 1) : 0u;
  e.x = x;
  e.y = y;
  return e;
}

inline eng::InputEvent mouse_move(float x, float y, bool held) {
  eng::InputEvent e;
  e.type = eng::InputType::MouseMotion;
  e.x = x;
  e.y = y;
  e.buttons = held ? 1u : 0u;
  return e;
}

inline eng::InputEvent wheel(float x, float y, float dy) {
  eng::InputEvent e;
  e.type = eng::InputType::MouseWheel;
  e.x = x;
  e.y = y;
  e.dy = dy;
  return e;
}

inline eng::InputEvent key_down(eng::Key key) {
  eng::InputEvent e;
  e.type = eng::InputType::KeyDown;
  e.key = key;
  e.pressed = true;
  return e;
}

inline eng::InputEvent typed(std::string text) {
  eng::InputEvent e;
  e.type = eng::InputType::TextInput;
  e.text = std::move(text);
  return e;
}

}  // namespace testing_support
