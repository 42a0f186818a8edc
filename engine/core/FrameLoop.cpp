/*
 * Runs a frame as a fixed sequence of optional hooks and repeats it until a quit is requested or
 * the frame limit is reached. run() measures the elapsed time and hands it to step(), which also
 * frees the retired objects and counts the frame.
 */
#include "engine/core/FrameLoop.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

namespace eng {

void FrameLoop::step(const FrameHooks& hooks, double dt) {
  if (hooks.events) hooks.events();
  if (hooks.poll) hooks.poll();
  if (hooks.update) hooks.update(dt);
  if (hooks.render) hooks.render();
  deferred_.flush();
  if (hooks.end_frame) hooks.end_frame();
  ++frames_;
}

void FrameLoop::run(const FrameHooks& hooks) {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (!quit_) {
    const auto start = clock::now();
    double dt = std::chrono::duration<double>(start - last).count();
    last = start;
    if (settings_.fixed_dt > 0) dt = settings_.fixed_dt;
    // A long stall (debugger, suspended app) must not become one huge step.
    dt = std::clamp(dt, 0.0, 0.25);
    step(hooks, dt);
    // Checked after the step, so a limit of 0 still runs one frame.
    if (settings_.max_frames >= 0 && frames_ >= settings_.max_frames) quit_ = true;
    if (settings_.frame_cap_hz > 0) {
      const auto budget = std::chrono::duration<double>(1.0 / settings_.frame_cap_hz);
      const auto spent = clock::now() - start;
      // At 50 Hz the budget is 20 ms, so a frame that took 12 ms sleeps for 8.
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
}

}  // namespace eng
