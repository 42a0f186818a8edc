#pragma once
// A replayable script of input for driving a whole program headless. One command per
// line, '#' starts a comment; coordinates are in design units:
//
//   wait 1.5            seconds          wait 30f       frames
//   tap X Y             press and release at a point
//   press NAME          tap at the centre of the first visible element with that name
//                       (a covered or disabled element behaves as it would for a finger)
//   drag X1 Y1 X2 Y2 [SECONDS]           mouse drag (0.3 s by default)
//   wheel X Y STEPS     positive scrolls up
//   type TEXT           text input, the rest of the line
//   key NAME            enter, backspace, delete, tab, escape, left, right, up, down,
//                       home, end, space
//   capture PATH        save the current frame as a PNG
//   quit
//
// The player turns commands into ordinary input events, so they go through the same
// routing as a real mouse.

#include "engine/core/InputEvent.hpp"
#include "engine/core/Geometry.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::ui {

class UiRoot;

struct ScriptCommand {
  enum class Kind { WaitSeconds, WaitFrames, Tap, Press, Drag, Wheel, Type, Key, Capture, Quit };
  Kind kind = Kind::Quit;
  float a = 0, b = 0, c = 0, d = 0, e = 0;  // numbers, by kind
  std::string text;                           // name, text, key or path
  Key key = Key::Unknown;
  int line = 0;
};

struct ScriptParse {
  std::vector<ScriptCommand> commands;
  std::vector<std::string> errors;  // "line N: ..." for lines that were skipped
};

ScriptParse parse_input_script(std::string_view text);

// What one frame of the script asks for besides input.
struct ScriptFrame {
  std::vector<InputEvent> events;
  std::optional<std::string> capture_path;
  bool quit = false;
};

class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

  // Advances by one frame of `dt` seconds and returns this frame's input (window pixels,
  // converted through `ui`).
  ScriptFrame step(double dt, const UiRoot& ui);
  bool finished() const { return next_ >= commands_.size() && pending_.empty(); }

 private:
  void begin(const ScriptCommand& c, const UiRoot& ui, ScriptFrame& out);
  void emit_pointer(InputType type, Vec2 design, const UiRoot& ui, ScriptFrame& out, bool pressed, float wheel = 0);

  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  double wait_seconds_ = 0;
  long wait_frames_ = 0;
  // Events that belong to later frames (the release of a tap, the steps of a drag).
  std::vector<std::vector<InputEvent>> pending_;
};

}  // namespace eng::ui
