#pragma once
// The one-threaded frame loop: events, network polling, per-frame update with elapsed
// seconds, render, then the frees queued during the frame.

#include "engine/core/DeferredFree.hpp"

#include <functional>

namespace eng {

struct FrameHooks {
  std::function<void()> events;            // pump and route input
  std::function<void()> poll;              // network: callbacks run here
  std::function<void(double)> update;      // elapsed seconds since the last frame
  std::function<void()> render;
  std::function<void()> end_frame;         // after the deferred frees
};

struct FrameLoopSettings {
  long max_frames = -1;    // quit after this many frames; -1 runs until quit
  double fixed_dt = 0.0;   // > 0: every frame advances exactly this much (headless runs)
  double frame_cap_hz = 0; // > 0: sleep so frames come at most this often
};

class FrameLoop {
 public:
  explicit FrameLoop(FrameLoopSettings settings = {}) : settings_(settings) {}

  void run(const FrameHooks& hooks);
  // Runs a single frame with the given elapsed seconds (tests drive the loop this way).
  void step(const FrameHooks& hooks, double dt);
  void request_quit() { quit_ = true; }
  bool quit_requested() const { return quit_; }
  long frame_index() const { return frames_; }
  DeferredFree& deferred() { return deferred_; }

 private:
  FrameLoopSettings settings_;
  DeferredFree deferred_;
  long frames_ = 0;
  bool quit_ = false;
};

}  // namespace eng
