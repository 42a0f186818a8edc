/*
 * Parses a line-based script into commands and plays them back as input events, one frame per call
 * to step. Starting a command puts its immediate events in the current frame and queues the others
 * in pending_, one entry per later frame. Each step serves that queue first, then any wait, and
 * only then starts more commands. Script positions are in design units and leave as window pixels.
 */
#include "engine/ui/InputScript.hpp"

#include "engine/ui/UiRoot.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace eng::ui {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool parse_numbers(std::string_view rest, std::vector<float>& out) {
  std::istringstream in{std::string(rest)};
  std::string word;
  while (in >> word) {
    float v = 0;
    auto r = std::from_chars(word.data(), word.data() + word.size(), v);
    // The whole word must be a finite number, so "12x" fails because parsing stops at the x. Blank
    // input succeeds with no numbers, which is why callers check the count too.
    if (r.ec != std::errc() || r.ptr != word.data() + word.size() || !std::isfinite(v)) return false;
    out.push_back(v);
  }
  return true;
}

Key key_by_name(std::string_view n) {
  struct Entry {
    std::string_view name;
    Key key;
  };
  static constexpr Entry table[] = {
      {"enter", Key::Enter}, {"backspace", Key::Backspace}, {"delete", Key::Delete}, {"tab", Key::Tab},
      {"escape", Key::Escape}, {"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up},
      {"down", Key::Down}, {"home", Key::Home}, {"end", Key::End}, {"space", Key::Space},
      {"back", Key::Back},
  };
  for (const auto& e : table) {
    if (e.name == n) return e.key;
  }
  return Key::Unknown;
}

}  // namespace

ScriptParse parse_input_script(std::string_view text) {
  ScriptParse out;
  int line_no = 0;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // The last line may lack a newline; emptying the text then ends the loop.
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++line_no;
    // The text of "type" is everything after one separator, blanks and '#' included.
    std::string_view typed = line;
    while (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t')) typed.remove_prefix(1);
    if (typed.ends_with('\r')) typed.remove_suffix(1);
    const bool is_type = typed.starts_with("type ") || typed.starts_with("type\t");
    if (const auto hash = line.find('#'); hash != std::string_view::npos && !is_type) {
      line = line.substr(0, hash);
    }
    line = trim(line);
    if (line.empty()) continue;
    const auto sp = line.find_first_of(" \t");
    const std::string_view verb = line.substr(0, sp);
    // Five characters are "type" and its one separator, so a second blank after it belongs to the
    // text: "type  hi" types " hi".
    const std::string_view rest = is_type ? typed.substr(5)
                                  : sp == std::string_view::npos ? std::string_view{}
                                                                 : trim(line.substr(sp + 1));
    ScriptCommand c;
    c.line = line_no;
    std::vector<float> n;
    // Callers follow this with continue, so a bad line adds an error but no command, and parsing
    // goes on to report later ones too.
    auto fail = [&](const char* why) { out.errors.push_back("line " + std::to_string(line_no) + ": " + why); };
    using K = ScriptCommand::Kind;
    if (verb == "wait") {
      // The suffix picks the unit: "wait 5f" waits five frames, "wait 0.5" half a second.
      if (rest.ends_with('f')) {
        if (!parse_numbers(rest.substr(0, rest.size() - 1), n) || n.size() != 1 || n[0] < 0) { fail("wait needs a count"); continue; }
        c.kind = K::WaitFrames;
      } else {
        if (!parse_numbers(rest, n) || n.size() != 1 || n[0] < 0) { fail("wait needs seconds"); continue; }
        c.kind = K::WaitSeconds;
      }
      c.a = n[0];
    } else if (verb == "tap" || verb == "wheel") {
      if (!parse_numbers(rest, n) || n.size() != (verb == "tap" ? 2u : 3u)) { fail("wrong numbers"); continue; }
      c.kind = verb == "tap" ? K::Tap : K::Wheel;
      c.a = n[0];
      c.b = n[1];
      if (verb == "wheel") c.c = n[2];
    } else if (verb == "drag") {
      if (!parse_numbers(rest, n) || (n.size() != 4 && n.size() != 5)) { fail("drag needs four or five numbers"); continue; }
      c.kind = K::Drag;
      c.a = n[0];
      c.b = n[1];
      c.c = n[2];
      c.d = n[3];
      // The optional fifth number is the duration in seconds; a negative one becomes 0, which
      // playback still spreads over its minimum of two moves.
      c.e = n.size() == 5 ? std::max(0.0f, n[4]) : 0.3f;
    } else if (verb == "press" || verb == "type" || verb == "capture") {
      if (rest.empty()) { fail("missing argument"); continue; }
      c.kind = verb == "press" ? K::Press : verb == "type" ? K::Type : K::Capture;
      c.text = std::string(rest);
    } else if (verb == "key") {
      c.kind = K::Key;
      c.key = key_by_name(rest);
      if (c.key == Key::Unknown) { fail("unknown key"); continue; }
      c.text = std::string(rest);
    } else if (verb == "quit") {
      c.kind = K::Quit;
    } else {
      fail("unknown command");
      continue;
    }
    out.commands.push_back(std::move(c));
  }
  return out;
}

void InputScriptPlayer::emit_pointer(InputType type, Vec2 design, const UiRoot& ui, ScriptFrame& out, bool pressed,
                                     float wheel) {
  // Events carry window pixels, as the router converts them back to design units on arrival.
  const Vec2 px = ui.to_window(design);
  InputEvent e;
  e.type = type;
  e.x = px.x;
  e.y = px.y;
  e.button = MouseLeft;
  e.pressed = pressed;
  e.buttons = pressed ? 1u : 0u;
  e.dy = wheel;
  out.events.push_back(std::move(e));
}

void InputScriptPlayer::begin(const ScriptCommand& c, const UiRoot& ui, ScriptFrame& out) {
  using K = ScriptCommand::Kind;
  // Builds the event in a scratch frame so it can be queued for later instead of landing in the
  // current frame.
  auto pointer_event = [&](InputType type, Vec2 design, bool pressed) {
    ScriptFrame tmp;
    emit_pointer(type, design, ui, tmp, pressed);
    return tmp.events.front();
  };
  switch (c.kind) {
    case K::WaitSeconds: wait_seconds_ = c.a; break;
    case K::WaitFrames: wait_frames_ = static_cast<long>(c.a); break;
    case K::Tap:
    case K::Press: {
      Vec2 at{c.a, c.b};
      if (c.kind == K::Press) {
        // Looked up when the command starts, not when parsed, so controls created while the script
        // plays can be found. If the name is not found, the command does nothing and the script
        // goes on.
        const Control* target = ui.find_named(c.text);
        if (!target) break;
        at = target->global_rect().center();
      }
      // The motion comes first so that hover is settled before the press. The release waits for
      // the next step, leaving one frame in which the button is held.
      out.events.push_back(pointer_event(InputType::MouseMotion, at, false));
      out.events.push_back(pointer_event(InputType::MouseButton, at, true));
      pending_.push_back({pointer_event(InputType::MouseButton, at, false)});
      break;
    }
    case K::Drag: {
      const Vec2 from{c.a, c.b}, to{c.c, c.d};
      out.events.push_back(pointer_event(InputType::MouseMotion, from, false));
      out.events.push_back(pointer_event(InputType::MouseButton, from, true));
      // One move per step at an assumed 60 frames per second: the default 0.3 seconds gives 18
      // moves. The real duration follows the caller's frame rate.
      const int steps = std::max(2, static_cast<int>(std::lround(c.e * 60.0f)));
      Vec2 last = ui.to_window(from);
      for (int i = 1; i <= steps; ++i) {
        InputEvent m = pointer_event(InputType::MouseMotion, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), true);
        // Relative motion is taken between converted points, so it is in window pixels like x and
        // y.
        m.dx = m.x - last.x;
        m.dy = m.y - last.y;
        last = {m.x, m.y};
        pending_.push_back({m});
      }
      pending_.push_back({pointer_event(InputType::MouseButton, to, false)});
      break;
    }
    case K::Wheel: emit_pointer(InputType::MouseWheel, {c.a, c.b}, ui, out, false, c.c); break;
    case K::Type: {
      InputEvent e;
      e.type = InputType::TextInput;
      e.text = c.text;
      out.events.push_back(std::move(e));
      break;
    }
    case K::Key: {
      InputEvent down;
      down.type = InputType::KeyDown;
      down.key = c.key;
      down.pressed = true;
      InputEvent up = down;
      up.type = InputType::KeyUp;
      up.pressed = false;
      out.events.push_back(std::move(down));
      // As on a keyboard, the space key also types its blank.
      if (c.key == Key::Space) {
        InputEvent blank;
        blank.type = InputType::TextInput;
        blank.text = " ";
        out.events.push_back(std::move(blank));
      }
      pending_.push_back({std::move(up)});
      break;
    }
    case K::Capture: out.capture_path = c.text; break;
    case K::Quit: out.quit = true; break;
  }
}

ScriptFrame InputScriptPlayer::step(double dt, const UiRoot& ui) {
  ScriptFrame out;
  if (!pending_.empty()) {
    // Returns without starting a command, so the one after a tap begins no sooner than the step
    // after its release.
    out.events = std::move(pending_.front());
    pending_.erase(pending_.begin());
    return out;
  }
  if (wait_frames_ > 0) {
    // "wait 2f" yields two empty frames after the one it began in; the next command starts in the
    // step after them.
    --wait_frames_;
    return out;
  }
  if (wait_seconds_ > 0) {
    wait_seconds_ -= dt;
    // Repeated subtraction can leave a tiny remainder, as when ten steps of 0.1 are taken from 1.
    // The tolerance keeps that from costing an extra frame.
    if (wait_seconds_ > 1e-9) return out;
    wait_seconds_ = 0;
  }
  // Run commands until one needs time to pass (a wait, or input spread over frames).
  while (next_ < commands_.size() && pending_.empty() && wait_frames_ == 0 && wait_seconds_ <= 0 && !out.quit &&
         !out.capture_path) {
    // Commands that queue nothing, such as typing or the wheel, can share a frame with the next
    // one. A capture or quit ends the frame, so nothing later in the script is mixed into it.
    begin(commands_[next_++], ui, out);
  }
  return out;
}

}  // namespace eng::ui
