/*
 * Opens an SDL window with an OpenGL ES 3.0 context and turns SDL's event queue into engine input
 * events. create() sets hints and GL attributes ahead of the calls that read them, and once the
 * Window object exists a failed step is cleaned up by its destructor. poll_events() then sends SDL
 * events through the small map functions or finger_index() and appends the results to the caller's
 * list. Mouse and touch positions share the window's coordinates, while the drawable size is the
 * framebuffer's and can be larger on dense displays.
 */
#include "engine/platform/Window.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>

namespace eng {

namespace {

// Keys outside this table still reach the engine, as Key::Unknown. Keycodes follow the keyboard
// layout, so A, C, V and X are the letters the layout produces, not positions on the keyboard.
Key map_key(SDL_Keycode k) {
  switch (k) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_a: return Key::A;
    case SDLK_c: return Key::C;
    case SDLK_v: return Key::V;
    case SDLK_x: return Key::X;
    case SDLK_F12: return Key::F12;
    case SDLK_AC_BACK: return Key::Back;
    default: return Key::Unknown;
  }
}

// The KMOD masks cover the left and right keys alike, so right Ctrl alone gives ModCtrl.
std::uint32_t map_mods(Uint16 m) {
  std::uint32_t out = ModNone;
  if (m & KMOD_SHIFT) out |= ModShift;
  if (m & KMOD_CTRL) out |= ModCtrl;
  if (m & KMOD_ALT) out |= ModAlt;
  return out;
}

// Left is bit 0, middle bit 1 and right bit 2: left and right held together give 1 + 4 = 5.
// Further buttons do not appear in the mask.
std::uint32_t map_buttons(Uint32 state) {
  std::uint32_t out = 0;
  if (state & SDL_BUTTON_LMASK) out |= 1u << 0;
  if (state & SDL_BUTTON_MMASK) out |= 1u << 1;
  if (state & SDL_BUTTON_RMASK) out |= 1u << 2;
  return out;
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowSettings& s, std::string* error) {
  auto fail = [&](const char* what) -> std::unique_ptr<Window> {
    // The message is copied while a half-built window is still alive, so its cleanup cannot
    // replace SDL's error text.
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  // SDL picks the driver while the video subsystem starts, so the hint has to be set before that.
  if (s.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Touches arrive as touch events only; synthesised mouse events would double them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // The back key comes to the game, which closes what is open; left to the system it
  // would end the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video");

  // SDL reads these attributes when it creates the window and the context; set later, they would
  // not reach this window.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!s.headless) flags |= SDL_WINDOW_SHOWN;
  // From here the object answers for the subsystem started above: its destructor shuts it down on
  // the early returns below too.
  std::unique_ptr<Window> w(new Window());
  w->headless_ = s.headless;
  w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                s.width, s.height, flags);
  if (!w->window_) return fail("window");
  w->gl_ = SDL_GL_CreateContext(w->window_);
  if (!w->gl_) return fail("GL ES 3.0 context");
  SDL_GL_MakeCurrent(w->window_, w->gl_);
  SDL_GL_SetSwapInterval(s.vsync && !s.headless ? 1 : 0);
  // The slots follow the order of CursorShape, whose value set_cursor() uses as the index. A
  // cursor that could not be made stays null and is skipped there.
  w->cursors_[0] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  w->cursors_[1] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  w->cursors_[2] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
  // SDL can start with text input on. Stopping it agrees with text_input_, which starts false, so
  // set_text_input() can trust its early return.
  SDL_StopTextInput();
  return w;
}

// Releases in reverse order of creation: the context before its window, the subsystem last. The
// null checks serve a create() that stopped half way.
Window::~Window() {
  for (void* c : cursors_) {
    if (c) SDL_FreeCursor(static_cast<SDL_Cursor*>(c));
  }
  if (gl_) SDL_GL_DeleteContext(gl_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::make_current() { SDL_GL_MakeCurrent(window_, gl_); }
void Window::swap_buffers() {
  SDL_GL_SwapWindow(window_);
  // Without a display nothing makes the driver draw a swapped frame, so frames would
  // queue up (memory growing with their count, and a long stall when they finally
  // render): each headless frame is finished here and paid for in its own frame.
  if (headless_) glFinish();
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

// Falls back to the window size when SDL reports no drawable width, so a zero does not reach the
// caller from there.
int Window::drawable_width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w > 0 ? w : width();
}

int Window::drawable_height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h > 0 ? h : height();
}

DisplayInfo Window::display_info() const {
  DisplayInfo d;
  d.width = width();
  d.height = height();
#if defined(__ANDROID__) || defined(__IPHONEOS__)
  d.mobile = true;
#endif
  return d;
}

void Window::set_text_input(bool on) {
  if (on == text_input_) return;
  text_input_ = on;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void Window::set_cursor(CursorShape shape) {
  if (shape == cursor_ || headless_) return;
  cursor_ = shape;
  if (auto* c = static_cast<SDL_Cursor*>(cursors_[static_cast<int>(shape)])) SDL_SetCursor(c);
}

void Window::set_title(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

// Looks for the slot holding this id, then for the first free one, and adds a slot only when all
// are taken. Ids 71 and 85 get 0 and 1; lifting 71 still reports 0 but frees the slot, so a new
// finger gets 0 while 85 keeps 1. Slots are never erased, as that would shift the indices of
// fingers still down.
int Window::finger_index(std::int64_t id, bool lifted) {
  auto it = std::find(fingers_.begin(), fingers_.end(), std::optional<std::int64_t>(id));
  if (it == fingers_.end()) it = std::find(fingers_.begin(), fingers_.end(), std::nullopt);
  if (it == fingers_.end()) it = fingers_.insert(fingers_.end(), std::nullopt);
  const int index = static_cast<int>(it - fingers_.begin());
  *it = lifted ? std::nullopt : std::optional<std::int64_t>(id);
  return index;
}

void Window::poll_events(std::vector<InputEvent>& out) {
  SDL_Event e;
  // SDL gives finger positions as fractions of the window, so they are scaled by its size: 0.5
  // across a width of 540 is x = 270.
  const float w = static_cast<float>(width());
  const float h = static_cast<float>(height());
  while (SDL_PollEvent(&e)) {
    InputEvent ev;
    switch (e.type) {
      case SDL_QUIT:
        ev.type = InputType::Quit;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) continue;
        ev.type = InputType::Resize;
        ev.width = e.window.data1;
        ev.height = e.window.data2;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) continue;
        ev.type = InputType::MouseButton;
        ev.button = e.button.button;
        ev.pressed = e.type == SDL_MOUSEBUTTONDOWN;
        ev.x = static_cast<float>(e.button.x);
        ev.y = static_cast<float>(e.button.y);
        // This is the whole set of buttons held, in the engine's bits; ev.button is SDL's number
        // of the one that changed.
        ev.buttons = map_buttons(SDL_GetMouseState(nullptr, nullptr));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
        ev.type = InputType::MouseMotion;
        ev.x = static_cast<float>(e.motion.x);
        ev.y = static_cast<float>(e.motion.y);
        ev.dx = static_cast<float>(e.motion.xrel);
        ev.dy = static_cast<float>(e.motion.yrel);
        ev.buttons = map_buttons(e.motion.state);
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) continue;
        ev.type = InputType::MouseWheel;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        ev.x = static_cast<float>(mx);
        ev.y = static_cast<float>(my);
        // Under reversed scrolling SDL marks the amounts as flipped; negating them restores the
        // wheel's own direction.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        ev.dx = e.wheel.preciseX * flip;
        ev.dy = e.wheel.preciseY * flip;
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        ev.type = e.type == SDL_FINGERDOWN ? InputType::TouchDown
                  : e.type == SDL_FINGERUP ? InputType::TouchUp
                                           : InputType::TouchDrag;
        ev.finger = finger_index(e.tfinger.fingerId, e.type == SDL_FINGERUP);
        ev.x = e.tfinger.x * w;
        ev.y = e.tfinger.y * h;
        ev.dx = e.tfinger.dx * w;
        ev.dy = e.tfinger.dy * h;
        ev.pressed = e.type != SDL_FINGERUP;
        break;
      case SDL_TEXTINPUT:
        ev.type = InputType::TextInput;
        ev.text = e.text.text;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        ev.type = e.type == SDL_KEYDOWN ? InputType::KeyDown : InputType::KeyUp;
        ev.key = map_key(e.key.keysym.sym);
        ev.mods = map_mods(e.key.keysym.mod);
        ev.pressed = e.type == SDL_KEYDOWN;
        break;
      default:
        continue;
    }
    out.push_back(std::move(ev));
  }
}

}  // namespace eng
