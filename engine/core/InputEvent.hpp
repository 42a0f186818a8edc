#pragma once
// Input as the engine sees it, independent of the window system. Positions are in window
// pixels, origin top-left.

#include <cstdint>
#include <string>

namespace eng {

enum class InputType {
  MouseButton,  // button, pressed, x, y
  MouseMotion,  // x, y, dx, dy, buttons
  MouseWheel,   // x, y (pointer), dx, dy (steps; positive dy scrolls up)
  TouchDown,    // finger, x, y
  TouchUp,      // finger, x, y
  TouchDrag,    // finger, x, y, dx, dy
  TextInput,    // text (UTF-8)
  KeyDown,      // key, mods
  KeyUp,        // key, mods
  Resize,       // width, height
  Quit,
};

enum class Key {
  Unknown, Backspace, Delete, Left, Right, Up, Down, Home, End, Enter, Escape, Tab,
  Space, A, C, V, X, F12,
  Back,  // the phone's back key
};

enum KeyMod : std::uint32_t { ModNone = 0, ModShift = 1, ModCtrl = 2, ModAlt = 4 };

enum MouseButtonId : int { MouseLeft = 1, MouseMiddle = 2, MouseRight = 3 };

struct InputEvent {
  InputType type = InputType::Quit;
  float x = 0, y = 0;
  float dx = 0, dy = 0;
  int button = 0;
  bool pressed = false;
  std::uint32_t buttons = 0;  // mouse buttons held, bit (1 << (button - 1))
  int finger = 0;
  std::string text;
  Key key = Key::Unknown;
  std::uint32_t mods = ModNone;
  int width = 0, height = 0;
};

// Escape or the phone's back key going down: "close what is open".
inline bool is_back_press(const InputEvent& e) {
  return e.type == InputType::KeyDown && (e.key == Key::Escape || e.key == Key::Back);
}

}  // namespace eng
