/*
 * Checks command-line lookup, the seeded random generator and the frame loop with its deferred
 * deletion. The first loop test has hooks and dying objects write to one shared log, so the order
 * of entries shows where in a frame queued objects are destroyed.
 */
#include "engine/core/Args.hpp"
#include "engine/core/DeferredFree.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/core/Random.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(Args, OptionsSwitchesAndTheRest) {
  const char* argv[] = {"quorvane", "--headless", "--frames=12", "--capture=/tmp/a.png",
                        "--mode=interior", "--frames=x", "loose"};
  eng::Args args(7, argv);
  EXPECT_TRUE(args.has("--headless"));
  EXPECT_TRUE(args.has("headless"));
  EXPECT_FALSE(args.has("head"));
  EXPECT_EQ(args.value("capture").value_or(""), "/tmp/a.png");
  EXPECT_EQ(args.value_or("mode", "exterior"), "interior");
  EXPECT_EQ(args.value_or("shot", "none"), "none");
  // The repeated option hides the earlier --frames=12, and there is no falling back to that valid
  // value.
  EXPECT_FALSE(args.int_value("frames"));  // the last --frames is not a number
  EXPECT_EQ(args.all().back(), "loose");
}

TEST(Random, SeededGeneratorsRepeatAndStayInRange) {
  eng::Random a(42), b(42);
  for (int i = 0; i < 200; ++i) {
    const auto x = a.range_int(-3, 9);
    // Draws from a and b must stay paired, since an extra draw on one side would shift its
    // sequence against the other.
    EXPECT_EQ(x, b.range_int(-3, 9));
    EXPECT_GE(x, -3);
    EXPECT_LE(x, 9);
    const double f = a.randf();
    EXPECT_EQ(f, b.randf());
    EXPECT_GE(f, 0.0);
    EXPECT_LT(f, 1.0);
  }
  EXPECT_EQ(a.range_int(5, 5), 5);
  // When the upper bound lies below the lower one, the lower bound is returned.
  EXPECT_EQ(a.range_int(5, 1), 5);
}

namespace {
struct Tracker {
  Tracker(std::vector<std::string>* l, std::string n, eng::DeferredFree* r = nullptr)
      : log(l), name(std::move(n)), requeue(r) {}
  Tracker(const Tracker&) = delete;
  // With requeue set, dying queues a successor named with a "+". The successor gets no requeue
  // pointer, so the chain ends there.
  ~Tracker() {
    log->push_back(name);
    if (requeue) requeue->queue(std::make_unique<Tracker>(log, name + "+"));
  }
  std::vector<std::string>* log;
  std::string name;
  eng::DeferredFree* requeue;
};
}  // namespace

TEST(FrameLoop, QueuedObjectsDieAtFrameEndAfterRender) {
  std::vector<std::string> log;
  eng::FrameLoop loop;
  eng::FrameHooks hooks;
  hooks.events = [&] { log.push_back("events"); };
  hooks.poll = [&] { log.push_back("poll"); };
  hooks.update = [&](double dt) {
    log.push_back("update " + std::to_string(dt).substr(0, 4));
    // The index is still 0 during the first update and becomes 1 once the step is over.
    if (loop.frame_index() == 0) {
      loop.deferred().queue(std::make_unique<Tracker>(&log, "obj", &loop.deferred()));
    }
  };
  hooks.render = [&] { log.push_back("render"); };
  loop.step(hooks, 0.25);
  // "obj+" is queued while "obj" is being destroyed and still dies in the same step, so the queue
  // is drained until nothing is pending.
  EXPECT_EQ(log, (std::vector<std::string>{"events", "poll", "update 0.25", "render", "obj", "obj+"}));
  EXPECT_EQ(loop.deferred().pending(), 0u);
  EXPECT_EQ(loop.frame_index(), 1);
}

TEST(FrameLoop, RunStopsAfterMaxFramesWithFixedStep) {
  eng::FrameLoopSettings s;
  s.max_frames = 5;
  s.fixed_dt = 0.5;
  eng::FrameLoop loop(s);
  double total = 0;
  eng::FrameHooks hooks;
  // The other hooks stay unset, which the loop has to tolerate.
  hooks.update = [&](double dt) { total += dt; };
  loop.run(hooks);
  EXPECT_EQ(loop.frame_index(), 5);
  // Five steps of 0.25 make 1.25, where uncapped steps of 0.5 would make 2.5.
  EXPECT_DOUBLE_EQ(total, 1.25);  // each step is capped at a quarter second
}
