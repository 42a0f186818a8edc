/*
 * Follows an input script from its text to its effect on controls. parse_input_script gives
 * commands and a list of errors, the player turns the commands into events frame by frame, and
 * run() hands those events to the same handle_input that real input uses. The tests check the
 * frames, for timing, and the controls, for the outcome. Controls need a layout before the script
 * runs, since a press by name aims at the centre of the control's rectangle.
 */
#include "engine/ui/Button.hpp"
#include "engine/ui/InputScript.hpp"
#include "engine/ui/TextInput.hpp"
#include "engine/ui/UiRoot.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using eng::InputType;
using eng::ui::InputScriptPlayer;
using eng::ui::ScriptCommand;

// A bad line adds an error and no command, and parsing goes on after it. A # starts a comment
// after tap but is kept as text after type, and a capture path may contain blanks.
TEST(InputScript, ParsesEveryCommandAndReportsBadLines) {
  const auto parsed = eng::ui::parse_input_script(
      "# boot flow\n"
      "wait 1.5\n"
      "wait 30f\n"
      "tap 540 1200   # the guest button\n"
      "press GuestButton\n"
      "drag 540 1400 540 800\n"
      "drag 1 2 3 4 0.5\n"
      "wheel 540 900 -3\n"
      "type şifre # kept: part of the text\n"
      "key enter\n"
      "capture /tmp/a b.png\n"
      "quit\n"
      "tap 1\n"
      "key hyper\n"
      "fly away\n"
      "wait -1\n");
  using K = ScriptCommand::Kind;
  // Eleven commands come from sixteen lines: the first is a comment and the last four are bad. The
  // f suffix is what makes a wait count frames instead of seconds.
  const std::vector<K> kinds = {K::WaitSeconds, K::WaitFrames, K::Tap, K::Press, K::Drag, K::Drag,
                                K::Wheel, K::Type, K::Key, K::Capture, K::Quit};
  ASSERT_EQ(parsed.commands.size(), kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(parsed.commands[i].kind, kinds[i]) << i;
  EXPECT_FLOAT_EQ(parsed.commands[0].a, 1.5f);
  EXPECT_FLOAT_EQ(parsed.commands[4].e, 0.3f);  // default drag time
  EXPECT_FLOAT_EQ(parsed.commands[5].e, 0.5f);
  EXPECT_EQ(parsed.commands[7].text, "şifre # kept: part of the text");
  EXPECT_EQ(parsed.commands[8].key, eng::Key::Enter);
  EXPECT_EQ(parsed.commands[9].text, "/tmp/a b.png");
  ASSERT_EQ(parsed.errors.size(), 4u);
  EXPECT_EQ(parsed.errors[0].rfind("line 13:", 0), 0u);
}

namespace {
// A 540 x 960 window over the 1920-unit design space: half a pixel per unit.
eng::DisplayInfo phone() {
  eng::DisplayInfo d;
  d.width = 540;
  d.height = 960;
  return d;
}

// Events reach the interface before the next step, so a later command sees the effect of earlier
// ones. The number of frames is fixed, and a caller has to allow enough for its script.
std::vector<eng::ui::ScriptFrame> run(InputScriptPlayer& player, eng::ui::UiRoot& ui, int frames) {
  std::vector<eng::ui::ScriptFrame> out;
  for (int i = 0; i < frames; ++i) {
    out.push_back(player.step(1.0 / 60.0, ui));
    for (const auto& e : out.back().events) ui.handle_input(e);
  }
  return out;
}
}  // namespace

TEST(InputScript, WaitsThenTapsThroughTheNormalInputPath) {
  eng::ui::UiRoot ui(phone());
  auto* button = ui.root().add_new<eng::ui::Button>("Go");
  button->set_name("GoButton");
  // With all anchors at 0 the offsets are plain distances from the top left corner, which puts the
  // button at 100..300 by 200..300.
  button->set_anchors({0, 0, 0, 0});
  button->set_offsets({100, 200, 300, 300});
  ui.update_layout();
  int presses = 0;
  auto c = button->pressed.connect([&] { ++presses; });

  InputScriptPlayer player(eng::ui::parse_input_script("wait 0.05\nwait 2f\npress GoButton\ntap 10 10\nquit\n").commands);
  auto frames = run(player, ui, 12);
  // The first wait starts in frame 0 and lasts the three frames after it (0.05 s at
  // 60 Hz), the frame wait two more; then the press, and its release a frame later.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(frames[i].events.empty()) << i;
  // The pointer is moved to the spot before the button goes down, hence two events with the press
  // second.
  ASSERT_EQ(frames[6].events.size(), 2u);
  EXPECT_EQ(frames[6].events[1].type, InputType::MouseButton);
  EXPECT_TRUE(frames[6].events[1].pressed);
  EXPECT_FLOAT_EQ(frames[6].events[1].x, 100.0f);  // centre (200, 250) in units at 0.5 px per unit
  EXPECT_FLOAT_EQ(frames[6].events[1].y, 125.0f);
  EXPECT_FALSE(frames[7].events.at(0).pressed);
  // The later tap at 10 10 lies outside the button and must not add to the count.
  EXPECT_EQ(presses, 1);
  bool quit = false;
  for (const auto& f : frames) quit = quit || f.quit;
  EXPECT_TRUE(quit);
  EXPECT_TRUE(player.finished());
}

// Neither a disabled target nor an unknown name may stall the script: the player still has to
// reach its end.
TEST(InputScript, PressOnADisabledOrMissingControlPressesNothing) {
  eng::ui::UiRoot ui(phone());
  auto* button = ui.root().add_new<eng::ui::Button>("Go");
  button->set_name("GoButton");
  button->set_offsets({100, 200, 300, 300});
  button->set_disabled(true);
  ui.update_layout();
  int presses = 0;
  auto c = button->pressed.connect([&] { ++presses; });
  InputScriptPlayer player(eng::ui::parse_input_script("press GoButton\npress Nowhere\n").commands);
  run(player, ui, 6);
  EXPECT_EQ(presses, 0);
  EXPECT_TRUE(player.finished());
}

TEST(InputScript, DragSpreadsMotionOverFramesAndCaptureStopsTheFrame) {
  eng::ui::UiRoot ui(phone());
  // 0.1 s at 60 frames a second spreads the drag over six motion frames, and 120 units down are 60
  // pixels in this window.
  InputScriptPlayer player(eng::ui::parse_input_script("drag 0 0 0 120 0.1\ncapture /tmp/x.png\ntype a\n").commands);
  auto frames = run(player, ui, 12);
  ASSERT_EQ(frames[0].events.size(), 2u);  // move there, press
  float y = 0;
  int moves = 0;
  // Frame 0 holds the press, so counting starts at 1. The loop ends on the first frame that is not
  // motion, and i then marks the release, from which the capture and the typed text are found.
  std::size_t i = 1;
  for (; i < frames.size() && !frames[i].events.empty() && frames[i].events[0].type == InputType::MouseMotion; ++i) {
    EXPECT_GT(frames[i].events[0].y, y);
    y = frames[i].events[0].y;
    ++moves;
  }
  EXPECT_EQ(moves, 6);
  EXPECT_FLOAT_EQ(y, 60.0f);
  EXPECT_FALSE(frames[i].events.at(0).pressed);  // the release
  ASSERT_TRUE(frames[i + 1].capture_path);
  EXPECT_TRUE(frames[i + 1].events.empty());  // the capture frame carries nothing else
  EXPECT_EQ(frames[i + 2].events.at(0).text, "a");
}

TEST(InputScript, TypedTextKeepsItsBlanksAndTheSpaceKeyTypesOne) {
  eng::ui::UiRoot ui(phone());
  auto* field = ui.root().add_new<eng::ui::TextInput>();
  field->set_offsets({100, 200, 800, 300});
  ui.update_layout();
  // Typed text goes to the focused control, so the field needs the focus before the script starts.
  field->grab_focus();
  // One blank or tab after type separates the text and is dropped; further blanks, also trailing
  // ones, belong to it, while the carriage return does not. The two blanks before "sekme" are the
  // trailing one of the first text and the one from the space key.
  InputScriptPlayer player(eng::ui::parse_input_script("type  iki  boşluk \nkey space\ntype\tsekme\r\n").commands);
  run(player, ui, 8);
  EXPECT_EQ(field->text(), " iki  boşluk  sekme");
}
