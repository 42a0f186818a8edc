/*
 * Tests a headless window in both directions: pixels drawn with plain GL come out as an image, and
 * SDL events go in and come out as engine events. The first test captures a frame whose halves
 * differ, so a vertical flip would show, then sends it through a PNG file and back. The second
 * fills the SDL queue, polls the window once and compares the events as strings, which checks
 * their order and their fields together.
 */
#include "engine/platform/ImageCodec.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/render/FrameCapture.hpp"
#include "tests/support/HeadlessGl.hpp"
#include "tests/support/TempDir.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

TEST(HeadlessWindow, RendersAndCapturesCorrectlyOriented) {
  auto win = testing_support::make_headless_window(64, 48);
  ASSERT_TRUE(win);
  EXPECT_TRUE(win->headless());
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // Without a current context glGetString returns null, and building a std::string from that is
  // undefined, so the test must stop here.
  ASSERT_NE(version, nullptr);
  EXPECT_NE(std::string(version).find("OpenGL ES 3"), std::string::npos) << version;

  // Red everywhere, green in the top quarter of the window (GL's y grows upward).
  glViewport(0, 0, 64, 48);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  // The scissor box starts from the bottom left, so y 36 to 48 is the top 12 of 48 rows. glClear
  // obeys the scissor but not the viewport. In the captured image, where row 0 is the top, green
  // must fill rows 0 to 11.
  glScissor(0, 36, 64, 12);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  eng::Image img = eng::read_frame(*win);
  ASSERT_EQ(img.width, 64);
  ASSERT_EQ(img.height, 48);
  EXPECT_EQ(img.pixel(10, 2)[1], 255);  // top row is green
  EXPECT_EQ(img.pixel(10, 2)[0], 0);
  EXPECT_EQ(img.pixel(10, 40)[0], 255);  // bottom is red

  testing_support::TempDir dir;
  const auto png = dir / "capture.png";
  ASSERT_TRUE(eng::write_png(png, img));
  auto decoded = eng::decode_image(eng::read_file(png).value_or(""));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 64);
  // PNG is lossless, so the bytes must match exactly, with no tolerance.
  EXPECT_EQ(decoded->rgba, img.rgba);
}

namespace {

// SDL gives finger positions and movements as fractions of the window: 0.5 of a width of 64 is
// expected back as 32, and a dx of 0.25 as 16.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0, float dy = 0) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.dx = dx;
  e.tfinger.dy = dy;
  return e;
}

// Positions are cut to whole numbers. A type without a case still yields "other", so an unexpected
// event lengthens the list and fails the comparison instead of vanishing.
std::string describe(const eng::InputEvent& e) {
  auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
  switch (e.type) {
    case eng::InputType::TouchDown: return "down f" + std::to_string(e.finger) + " " + n(e.x) + "," + n(e.y);
    case eng::InputType::TouchDrag:
      return "drag f" + std::to_string(e.finger) + " " + n(e.x) + "," + n(e.y) + " d" + n(e.dx) + "," + n(e.dy);
    case eng::InputType::TouchUp: return "up f" + std::to_string(e.finger);
    case eng::InputType::MouseButton:
      return "button " + std::to_string(e.button) + (e.pressed ? " down " : " up ") + n(e.x) + "," + n(e.y);
    case eng::InputType::MouseMotion: return "motion " + n(e.x) + "," + n(e.y) + " d" + n(e.dx) + "," + n(e.dy);
    // std::to_string writes six decimals, so four characters keep "1.50" of 1.500000 but "-1.5" of
    // -1.500000.
    case eng::InputType::MouseWheel: return "wheel " + std::to_string(e.dy).substr(0, 4);
    case eng::InputType::TextInput: return "text " + e.text;
    case eng::InputType::KeyDown: return "key " + std::to_string(static_cast<int>(e.key)) + " mods " + std::to_string(e.mods);
    case eng::InputType::Resize: return "resize " + std::to_string(e.width) + "x" + std::to_string(e.height);
    case eng::InputType::Quit: return "quit";
    default: return "other";
  }
}

}  // namespace

TEST(HeadlessWindow, EventsArriveAsEngineEventsInWindowPixels) {
  auto win = testing_support::make_headless_window(64, 48);
  ASSERT_TRUE(win);
  std::vector<eng::InputEvent> events;
  win->poll_events(events);  // whatever opening the window produced
  events.clear();

  // SDL finger ids are large and arbitrary, while the expected events carry small indexes: 57
  // becomes 0 and 9000000001 becomes 1. Lifting 57 frees index 0, so id 3 gets 0 although index 1
  // is still held.
  std::vector<SDL_Event> in = {
      finger(SDL_FINGERDOWN, 57, 0.5f, 0.25f),
      finger(SDL_FINGERDOWN, 9000000001, 0.25f, 0.5f),
      finger(SDL_FINGERMOTION, 9000000001, 0.5f, 0.5f, 0.25f, 0),
      finger(SDL_FINGERUP, 57, 0.5f, 0.25f),
      finger(SDL_FINGERDOWN, 3, 0, 0),  // takes the lowest free index again
  };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  in.push_back(e);
  e.button.which = SDL_TOUCH_MOUSEID;  // a touch echoed as a mouse press: dropped
  in.push_back(e);
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 30;
  e.motion.y = 40;
  e.motion.xrel = 5;
  e.motion.yrel = -2;
  in.push_back(e);
  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = 1.5f;
  in.push_back(e);
  // Only the direction differs from the event before, so the same 1.5 must come out with its sign
  // turned.
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  in.push_back(e);
  e = {};
  e.type = SDL_TEXTINPUT;
  // The text field is a fixed array of 32 bytes; these two letters take four bytes in UTF-8 plus
  // the terminator.
  std::strcpy(e.text.text, "ğü");
  in.push_back(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_BACKSPACE;
  e.key.keysym.mod = KMOD_LSHIFT;
  in.push_back(e);
  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 80;
  e.window.data2 = 120;
  in.push_back(e);
  e = {};
  e.type = SDL_QUIT;
  in.push_back(e);
  // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it, which
  // would otherwise look like a polling error.
  for (auto& ev : in) ASSERT_EQ(SDL_PushEvent(&ev), 1);

  win->poll_events(events);
  std::vector<std::string> got;
  for (const auto& ev : events) got.push_back(describe(ev));
  const std::string backspace = std::to_string(static_cast<int>(eng::Key::Backspace));
  EXPECT_EQ(got, (std::vector<std::string>{
                     "down f0 32,12", "down f1 16,24", "drag f1 32,24 d16,0", "up f0", "down f0 0,0",
                     "button 1 down 10,20", "motion 30,40 d5,-2", "wheel 1.50", "wheel -1.5", "text ğü",
                     "key " + backspace + " mods 1", "resize 80x120", "quit"}));
}
