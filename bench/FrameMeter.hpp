#pragma once
// The measured frames of the 3D benchmarks: each iteration runs the update, timed on this
// thread's CPU clock (so that the GPU driver's threads on a busy machine do not count) with
// its allocations counted, then the render. Reports the renderer's counts of the last
// frame and, per frame, the update's time and allocations and the whole frame's
// allocations.

#include "bench/CampusAllocationCounter.hpp"
#include "engine/render/RenderStats.hpp"

#include <benchmark/benchmark.h>

#include <ctime>

namespace bench_frames {

inline double thread_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

template <class Update, class Render>
void run_frames(benchmark::State& state, const eng::RenderStats& stats, Update&& update, Render&& render) {
  double update_seconds = 0;
  std::size_t update_allocs = 0, frame_allocs = 0;
  for (auto _ : state) {
    // Counted inside the frame: the benchmark library allocates around its loop.
    const std::size_t a0 = campus_bench::allocations();
    const double t0 = thread_seconds();
    update();
    update_seconds += thread_seconds() - t0;
    update_allocs += campus_bench::allocations() - a0;
    render();
    frame_allocs += campus_bench::allocations() - a0;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["draw_calls"] = stats.draw_calls;
  state.counters["shadow_draw_calls"] = stats.shadow_draw_calls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["instances"] = stats.instances;
  state.counters["update_us"] = update_seconds * 1e6 / frames;
  state.counters["update_allocs_per_frame"] = static_cast<double>(update_allocs) / frames;
  state.counters["frame_allocs_per_frame"] = static_cast<double>(frame_allocs) / frames;
}

}  // namespace bench_frames
