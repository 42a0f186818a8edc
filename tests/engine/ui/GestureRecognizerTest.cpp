/*
 * Checks how raw mouse, touch and wheel events turn into gestures. Most cases are table rows:
 * run() feeds the events of a row to a new recognizer, describe() turns each gesture into a short
 * text, and the list of texts is compared with the expected one. The recognizer remembers presses
 * and travel between events, so the order inside a row is part of the case. The last test uses a
 * recognizer directly, because it needs to look at that state and reset it.
 */
#include "engine/ui/GestureRecognizer.hpp"

#include "tests/support/InputEvents.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using eng::InputEvent;
using eng::InputType;
using eng::ui::Gesture;
using eng::ui::GestureSettings;
using eng::ui::GestureType;
using testing_support::mouse_button;
using testing_support::mouse_move;
using testing_support::touch;
using testing_support::wheel;

// The campus's and the world map's tap distances.
constexpr GestureSettings kCampus{.mouse_tap_distance = 12, .touch_tap_distance = 14};
// The distances are exclusive limits: on the map 9 px of mouse travel still taps and 10 px does
// not.
constexpr GestureSettings kWorld{.mouse_tap_distance = 10, .touch_tap_distance = 12};

InputEvent down(int finger, float x, float y) { return touch(InputType::TouchDown, finger, x, y); }
InputEvent up(int finger, float x, float y) { return touch(InputType::TouchUp, finger, x, y); }
InputEvent drag(int finger, float x, float y) { return touch(InputType::TouchDrag, finger, x, y); }

// Writes just the fields that matter for the type, so a pinch shows only the x of its position. A
// field left out here is not checked by any table.
std::string describe(const Gesture& g) {
  std::ostringstream out;
  // Rounds to hundredths so that expected texts can be short: a quarter turn of 1.5708 becomes
  // 1.57.
  auto r = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
  switch (g.type) {
    case GestureType::Tap: out << "tap " << r(g.position.x) << ' ' << r(g.position.y); break;
    case GestureType::Drag: out << "drag " << r(g.delta.x) << ' ' << r(g.delta.y); break;
    case GestureType::Pinch: out << "pinch " << r(g.spread) << " turn " << r(g.turn) << " at " << r(g.position.x); break;
    case GestureType::Zoom: out << "zoom " << r(g.steps); break;
    case GestureType::Hover: out << "hover " << r(g.position.x) << ' ' << r(g.position.y); break;
    case GestureType::AltPress: out << "alt " << r(g.position.x) << ' ' << r(g.position.y); break;
  }
  if (g.touch) out << " (touch)";
  return out.str();
}

// A new recognizer for each call keeps one row's presses out of the next. Events that yield no
// gesture leave no entry, so an empty list means that nothing was recognised.
std::vector<std::string> run(const GestureSettings& settings, const std::vector<InputEvent>& events) {
  eng::ui::GestureRecognizer gestures(settings);
  std::vector<std::string> seen;
  for (const auto& e : events) {
    if (auto g = gestures.handle(e)) seen.push_back(describe(*g));
  }
  return seen;
}

}  // namespace

TEST(GestureRecognizer, ShortPressesTapAndPressesThatTravelDragAtTheirThresholds) {
  // Drags are reported from the first movement, even below the limit, so a press that wobbles
  // gives "drag 11 0" and then still "tap 11 0". Travel is summed along the path: 6 px out and 6
  // px back make 12, which rules out the tap although the pointer ends where it began. The sum
  // starts again with each press, so a click right after a 30 px drag taps.
  const struct {
    const char* name;
    GestureSettings settings;
    std::vector<InputEvent> events;
    std::vector<std::string> gestures;
  } cases[] = {
      {"campus mouse 11 px is a tap", kCampus,
       {mouse_button(0, 0, true), mouse_move(11, 0, true), mouse_button(11, 0, false)}, {"drag 11 0", "tap 11 0"}},
      {"campus mouse 12 px is a drag", kCampus,
       {mouse_button(0, 0, true), mouse_move(12, 0, true), mouse_button(12, 0, false)}, {"drag 12 0"}},
      {"the whole path counts, not the end point", kCampus,
       {mouse_button(0, 0, true), mouse_move(6, 0, true), mouse_move(0, 0, true), mouse_button(0, 0, false)},
       {"drag 6 0", "drag -6 0"}},
      {"campus finger 13 px is a tap", kCampus, {down(0, 50, 50), drag(0, 50, 63), up(0, 50, 63)},
       {"drag 0 13 (touch)", "tap 50 63 (touch)"}},
      {"campus finger 14 px is a drag", kCampus, {down(0, 50, 50), drag(0, 50, 64), up(0, 50, 64)},
       {"drag 0 14 (touch)"}},
      {"map mouse 9 px is a tap", kWorld,
       {mouse_button(0, 0, true), mouse_move(0, 9, true), mouse_button(0, 9, false)}, {"drag 0 9", "tap 0 9"}},
      {"map mouse 10 px is a drag", kWorld,
       {mouse_button(0, 0, true), mouse_move(0, 10, true), mouse_button(0, 10, false)}, {"drag 0 10"}},
      {"map finger 11 px is a tap", kWorld, {down(0, 0, 0), drag(0, 11, 0), up(0, 11, 0)},
       {"drag 11 0 (touch)", "tap 11 0 (touch)"}},
      {"map finger 12 px is a drag", kWorld, {down(0, 0, 0), drag(0, 12, 0), up(0, 12, 0)}, {"drag 12 0 (touch)"}},
      {"a release without a press is no tap", kCampus, {mouse_button(5, 5, false)}, {}},
      {"a finger the helper never saw pressed is ignored", kCampus, {drag(3, 10, 10), up(3, 10, 10)}, {}},
      {"each press starts counting afresh", kCampus,
       {mouse_button(0, 0, true), mouse_move(30, 0, true), mouse_button(30, 0, false), mouse_button(30, 0, true),
        mouse_button(30, 0, false)},
       {"drag 30 0", "tap 30 0"}},
      {"motion without a press hovers; the right button is its own press", kCampus,
       {mouse_move(7, 8, false), mouse_button(7, 8, true, eng::MouseRight), mouse_button(7, 8, false, eng::MouseRight)},
       {"hover 7 8", "alt 7 8"}},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.settings, c.events), c.gestures) << c.name;
}

TEST(GestureRecognizer, TwoFingersPinchAndTurnAndNeverEndInATap) {
  // A pinch carries the change since the last event, not the total: closing from 300 to 250 to 200
  // gives -50 twice. Its position is the midpoint, (150 + 400) / 2 = 275 after the first move.
  // With y pointing down, a clockwise turn is positive. Fingers on one spot have no direction to
  // compare, so the move that parts them yields nothing, and the next, from 100 to 200 apart,
  // yields 100. The finger left after a pinch travels only 5 px, below the limit of 12, and still
  // must not tap.
  const struct {
    const char* name;
    std::vector<InputEvent> events;
    std::vector<std::string> gestures;
  } cases[] = {
      {"spreading from 300 to 400 px apart", {down(0, 100, 500), down(1, 400, 500), drag(1, 500, 500)},
       {"pinch 100 turn 0 at 300 (touch)"}},
      {"closing in", {down(0, 100, 500), down(1, 400, 500), drag(0, 150, 500), drag(1, 350, 500)},
       {"pinch -50 turn 0 at 275 (touch)", "pinch -50 turn 0 at 250 (touch)"}},
      {"turning a quarter clockwise on screen", {down(0, 0, 0), down(1, 100, 0), drag(1, 0, 100)},
       {"pinch 0 turn 1.57 at 0 (touch)"}},
      {"releasing one finger of two, then the other, without moving", {down(0, 0, 0), down(1, 200, 0), up(1, 200, 0),
                                                                       up(0, 0, 0)},
       {}},
      {"the finger left after a pinch pans and still does not tap",
       {down(0, 0, 0), down(1, 200, 0), drag(1, 300, 0), up(1, 300, 0), drag(0, 5, 0), up(0, 5, 0)},
       {"pinch 100 turn 0 at 150 (touch)", "drag 5 0 (touch)"}},
      {"fingers on one spot give no pinch until they part", {down(0, 50, 50), down(1, 50, 50), drag(1, 150, 50),
                                                             drag(1, 250, 50)},
       {"pinch 100 turn 0 at 150 (touch)"}},
      {"a third finger changes nothing; the first two pinch",
       {down(0, 0, 0), down(1, 100, 0), down(2, 500, 500), drag(2, 600, 600), drag(1, 200, 0)},
       {"pinch 0 turn 0 at 50 (touch)", "pinch 100 turn 0 at 100 (touch)"}},
  };
  for (const auto& c : cases) EXPECT_EQ(run(kWorld, c.events), c.gestures) << c.name;
}

TEST(GestureRecognizer, WheelStepsZoomAndResetForgetsAPressInProgress) {
  // Four events give three gestures, as a wheel step of 0 is dropped. Fractions pass through
  // unrounded to whole steps.
  EXPECT_EQ(run(kCampus, {wheel(10, 10, 1), wheel(10, 10, -2), wheel(10, 10, 0), wheel(10, 10, 0.5f)}),
            (std::vector<std::string>{"zoom 1", "zoom -2", "zoom 0.5"}));

  eng::ui::GestureRecognizer gestures(kCampus);
  // A mouse press and a finger are held at the same time, so the reset has to clear both.
  gestures.handle(mouse_button(0, 0, true));
  gestures.handle(down(0, 0, 0));
  EXPECT_TRUE(gestures.mouse_dragging());
  gestures.reset();
  EXPECT_FALSE(gestures.mouse_dragging());
  EXPECT_EQ(gestures.touch_count(), 0u);
  // Both releases come where the press was, with no travel, and would look like taps if the reset
  // had left the presses in place.
  EXPECT_FALSE(gestures.handle(mouse_button(0, 0, false)));
  EXPECT_FALSE(gestures.handle(up(0, 0, 0)));
}
