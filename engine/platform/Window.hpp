#pragma once
// The SDL window with its OpenGL ES 3.0 context. Headless windows use SDL's offscreen
// driver (EGL on Mesa) and render the same frames without a display.

#include "engine/core/Display.hpp"
#include "engine/core/InputEvent.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace eng {

struct WindowSettings {
  std::string title = "Quorvane";
  int width = 540;
  int height = 960;
  bool headless = false;
  bool vsync = true;
};

enum class CursorShape { Arrow, PointingHand, IBeam };

class Window {
 public:
  // nullptr with `error` filled when SDL or the GL context cannot start.
  static std::unique_ptr<Window> create(const WindowSettings& settings, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Appends what happened since the last call, converted to engine events.
  void poll_events(std::vector<InputEvent>& out);
  // Shows the frame; a headless window also waits for it to be drawn.
  void swap_buffers();
  void make_current();

  int width() const;   // window size in pixels (input coordinates)
  int height() const;
  int drawable_width() const;   // framebuffer size in pixels
  int drawable_height() const;
  bool headless() const { return headless_; }
  DisplayInfo display_info() const;

  void set_text_input(bool on);
  void set_cursor(CursorShape shape);
  void set_title(const std::string& title);

 private:
  Window() = default;
  // SDL's finger ids are arbitrary numbers; the engine speaks of finger indices from 0,
  // the lowest free one for each new touch.
  int finger_index(std::int64_t id, bool lifted);

  SDL_Window* window_ = nullptr;
  std::vector<std::optional<std::int64_t>> fingers_;
  void* gl_ = nullptr;
  bool headless_ = false;
  bool text_input_ = false;
  CursorShape cursor_ = CursorShape::Arrow;
  void* cursors_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace eng
