/*
 * Drives the animator by hand: each test calls update with chosen steps instead of reading a
 * clock, so a result depends on nothing but those steps. A tween is built as a chain of steps on a
 * handle, and the test then advances time and reads back opacity, scale or translation, a log
 * written by callbacks, or the counts of live tweens and timers. The steps add up, so every
 * expectation belongs to the sum of the updates before it. Ownership is tested by removing
 * controls between updates, which shows which tweens and timers end with their element.
 */
#include "engine/ui/Animator.hpp"
#include "engine/ui/Ease.hpp"
#include "engine/ui/UiRoot.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;
using namespace eng::ui;

TEST(Ease, CurvesAtChosenPoints) {
  struct Case {
    Ease curve;
    float t, want;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},    {Ease::CubicIn, 0.5f, 0.125f},
      {Ease::CubicOut, 0.5f, 0.875f},  {Ease::CubicInOut, 0.25f, 0.0625f},
      {Ease::CubicInOut, 0.75f, 0.9375f}, {Ease::QuadOut, 0.5f, 0.75f},
      {Ease::BackOut, 0.5f, 1.0876975f},  // overshoots before settling
      {Ease::BackOut, 1.0f, 1.0f},      {Ease::CubicOut, 1.5f, 1.0f},
      {Ease::CubicIn, -1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ease(c.curve, c.t), c.want, 1e-5) << static_cast<int>(c.curve) << " at " << c.t;
  }
}

namespace {
// The tree owns both controls, and these are plain pointers into it. ui must stay the first member
// because panel and frame are initialised from it. frame is a child of panel, so destroying panel
// destroys both.
struct Scene {
  UiRoot ui;
  Control* panel = ui.root().add_new<Control>();
  Control* frame = panel->add_new<Control>();
  std::vector<std::string> log;
};
}  // namespace

TEST(Tween, ParallelOpeningValuesAtChosenTimes) {
  Scene s;
  // The panel fades in over 0.2 s while the frame slides up 48 units over 0.24 s.
  s.panel->set_opacity(0);
  // The move names only its end value, so the start has to be in place before the first update.
  s.frame->set_translation({0, 48});
  auto t = s.ui.animator().tween(*s.panel);
  // Without parallel() the steps would run one after another, and the frame would still sit at 48
  // when 0.1 s is checked.
  t->parallel()
      .fade(*s.panel, 1.0f, 0.2, Ease::CubicOut)
      .move(*s.frame, {0, 0}, 0.24, Ease::CubicOut);
  int finished = 0;
  auto c = t->finished.connect([&] { ++finished; });
  // The long y terms reduce to 48 * (1 - t / 0.24)^3: about 9.53 at 0.1 s and 0.22 at 0.2 s. The
  // fade is halfway in time at 0.1 s, where CubicOut gives 0.875.
  struct Point {
    double at;
    float opacity, y;
  } points[] = {
      {0.1, 0.875f, 48 * (1 - (1 - (1 - 0.1f / 0.24f) * (1 - 0.1f / 0.24f) * (1 - 0.1f / 0.24f)))},
      {0.2, 1.0f, 48 * (1 - (1 - (1 - 0.2f / 0.24f) * (1 - 0.2f / 0.24f) * (1 - 0.2f / 0.24f)))},
      {0.24, 1.0f, 0.0f},
      {0.5, 1.0f, 0.0f},
  };
  double now = 0;
  for (const Point& p : points) {
    // update takes the time passed, not a point in time, so the steps are 0.1, 0.1, 0.04 and 0.26
    // s.
    s.ui.update(p.at - now);
    now = p.at;
    EXPECT_NEAR(s.panel->opacity(), p.opacity, 1e-4) << p.at;
    EXPECT_NEAR(s.frame->translation().y, p.y, 1e-3) << p.at;
  }
  // The last update comes after the end and must not signal again. The handle still answers
  // although the animator has dropped the tween.
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(t->running());
  EXPECT_EQ(s.ui.animator().tween_count(), 0u);
}

TEST(Tween, SequenceWithIntervalsAndCallbacksFiringOnce) {
  Scene s;
  auto t = s.ui.animator().tween(*s.panel);
  // The timeline is: "start" at 0, scaling until 1.0, the wait until 1.5, then "mid" and the fade
  // until 2.5. with() ties "with fade" to the start of the fade instead of its end, and the method
  // step follows the fade.
  t->call([&] { s.log.push_back("start"); })
      .scale(*s.panel, {2, 2}, 1.0)
      .wait(0.5)
      .call([&] { s.log.push_back("mid"); })
      .fade(*s.panel, 0.0f, 1.0)
      .with()
      .call([&] { s.log.push_back("with fade"); })
      .method([&](float v) { s.log.push_back(std::string("m").append(std::to_string(static_cast<int>(v)))); }, 10, 20, 0);
  s.ui.update(0.5);
  EXPECT_EQ(s.panel->scale(), Vec2(1.5f, 1.5f));
  EXPECT_EQ(s.panel->opacity(), 1.0f);
  s.ui.update(0.75);  // 1.25: scaling done, inside the wait
  EXPECT_EQ(s.panel->scale(), Vec2(2, 2));
  EXPECT_EQ(s.log, (std::vector<std::string>{"start"}));
  s.ui.update(0.5);  // 1.75: the fade runs for 0.25 s
  EXPECT_NEAR(s.panel->opacity(), 0.75f, 1e-5);
  EXPECT_EQ(s.log, (std::vector<std::string>{"start", "mid", "with fade"}));
  // This step passes the end at 2.5. The method step lasts 0 s, so it is called once with its end
  // value and logs m20, never m10. The second update shows that nothing fires again.
  s.ui.update(5);
  s.ui.update(5);
  EXPECT_EQ(s.panel->opacity(), 0.0f);
  EXPECT_EQ(s.log, (std::vector<std::string>{"start", "mid", "with fade", "m20"}));
}

TEST(Tween, OneLargeStepRunsEveryStepInOrder) {
  Scene s;
  auto t = s.ui.animator().tween();
  // One update of 10 s has to cross both moves and the callback between them. The callback must
  // see the first move already at its end, as running it early would log x=0. from() makes the
  // second move start at the origin, not where the first one stopped.
  t->move(*s.frame, {10, 0}, 0.3)
      .call([&] { s.log.push_back("x=" + std::to_string(static_cast<int>(s.frame->translation().x))); })
      .move(*s.frame, {10, 20}, 0.3)
      .from(Vec2{0, 0});
  s.ui.update(10);
  EXPECT_EQ(s.log, (std::vector<std::string>{"x=10"}));
  EXPECT_EQ(s.frame->translation(), Vec2(10, 20));
}

TEST(Tween, DiesWithItsElementAndSkipsGoneTargets) {
  Scene s;
  auto* other = s.ui.root().add_new<Control>();
  auto* third = s.ui.root().add_new<Control>();
  // The tween belongs to panel although it fades other, so removing panel stops it and leaves
  // other at 0.5. The next tween has no owner and survives the loss of one target.
  auto owned = s.ui.animator().tween(*s.panel);
  owned->fade(*other, 0.0f, 1.0).with().call([&] { s.log.push_back("once"); });
  auto free_tween = s.ui.animator().tween();
  free_tween->fade(*s.frame, 0.0f, 1.0).with().fade(*third, 0.0f, 1.0);
  s.ui.update(0.5);
  EXPECT_NEAR(other->opacity(), 0.5f, 1e-5);
  EXPECT_NEAR(s.frame->opacity(), 0.5f, 1e-5);
  s.ui.root().remove_child(s.panel);  // destroys panel and frame
  s.ui.update(0.25);
  EXPECT_FALSE(owned->running());
  EXPECT_NEAR(other->opacity(), 0.5f, 1e-5);
  EXPECT_TRUE(free_tween->running());  // its gone target is skipped, the other runs on
  EXPECT_NEAR(third->opacity(), 0.25f, 1e-5);
  // The size is still 1 because "once" ran at the start of the fade, before the owner went.
  s.ui.update(1);
  EXPECT_EQ(s.log.size(), 1u);
  EXPECT_EQ(third->opacity(), 0.0f);
  EXPECT_EQ(s.ui.animator().tween_count(), 0u);

  // kill_tweens stops what belongs to one element only.
  auto a = s.ui.animator().tween(*other);
  a->fade(*other, 1.0f, 1.0);
  auto b = s.ui.animator().tween(s.ui.root());
  b->wait(1);
  // b belongs to the root, which is the parent of other, and is left running: killing goes by the
  // owning element.
  s.ui.animator().kill_tweens(*other);
  s.ui.update(0.1);
  EXPECT_FALSE(a->running());
  EXPECT_TRUE(b->running());
}

TEST(Timer, OneShotsFireOnceInDueOrderUnlessCancelledOrOrphaned) {
  Scene s;
  Animator& anim = s.ui.animator();
  anim.after(0.3, [&] { s.log.push_back("b"); });
  anim.after(0.1, [&] {
    s.log.push_back("a");
    // Made during an update: starts counting now, fires no earlier than the next one.
    anim.after(0, [&] { s.log.push_back("nested"); });
  });
  const TimerId gone = anim.after(0.2, [&] { s.log.push_back("cancelled"); });
  anim.after(0.2, [&] { s.log.push_back("orphan"); }, s.frame);
  anim.cancel(gone);
  // Destroying frame drops the timer tied to it, so "orphan" never reaches the log.
  s.panel->remove_child(s.frame);
  s.ui.update(0.05);
  EXPECT_TRUE(s.log.empty());
  // Time is now 0.55 s, past both remaining timers. They fire by due time, 0.1 before 0.3,
  // although "b" was registered first.
  s.ui.update(0.5);
  EXPECT_EQ(s.log, (std::vector<std::string>{"a", "b"}));
  // Even a step of zero fires the nested timer, since its delay was 0. The 1 s step after it shows
  // that no timer repeats.
  s.ui.update(0);
  s.ui.update(1);
  EXPECT_EQ(s.log, (std::vector<std::string>{"a", "b", "nested"}));
  EXPECT_EQ(anim.timer_count(), 0u);
}

TEST(Timer, ToastStyleFadeThenFree) {
  // Wait, fade out, then leave the tree: the element is gone after the frame ends.
  UiRoot ui;
  auto* column = ui.root().add_new<Control>();
  auto* card = column->add_new<Control>();
  auto t = ui.animator().tween(*card);
  // The tween belongs to the very card its last step gives up, which works because queue_free puts
  // off the destruction.
  t->wait(2.6).fade(*card, 0.0f, 0.35).call([card] { card->queue_free(); });
  ui.update(2.6);
  EXPECT_EQ(card->opacity(), 1.0f);
  ui.update(0.175);
  EXPECT_NEAR(card->opacity(), 0.5f, 1e-4);
  // Time reaches 2.975 s, past the end of the fade at 2.95, so the callback runs in this update.
  ui.update(0.2);
  // The card has left its parent at once but stays allocated until end_frame, so the pointer must
  // not be used after that call.
  EXPECT_EQ(column->child_count(), 0u);
  EXPECT_EQ(ui.pending_frees(), 1u);
  ui.end_frame();
  EXPECT_EQ(ui.pending_frees(), 0u);
  EXPECT_EQ(ui.animator().tween_count(), 0u);
}
