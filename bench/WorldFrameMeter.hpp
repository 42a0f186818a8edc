#pragma once
// Whole frames of a world map scene on a headless phone-sized context, measured: the CPU
// time of this thread spent in the scene's update, in building the render list and in the
// whole frame (update, list, draw submission), and the heap allocations of the update,
// the list and the draw, each per frame; reported with the renderer's figures of the last
// frame. Frames are swapped and the GPU finished, so an iteration's wall time is a frame's.

#include "bench/CampusAllocationCounter.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/FrameClear.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/text/TextEngine.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>

namespace world_bench {

class WorldFrameMeter {
 public:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  // False (and the benchmark skipped) without a GLES 3.0 context.
  bool open(benchmark::State& state) {
    window_ = eng::Window::create({.title = "bench", .width = kWidth, .height = kHeight, .headless = true});
    if (!window_ || !renderer_.init()) {
      state.SkipWithError("no GLES 3.0 context");
      return false;
    }
    renderer_.set_text_engine(&text_);
    return true;
  }

  // Settles the still parts into merged geometry, as they do in the game, then runs the
  // benchmark's frames: `update` advances the scene by a 60th of a second.
  void run(benchmark::State& state, const std::function<void()>& update, eng::Node& root,
           const eng::Camera& camera) {
    for (int i = 0; i < 12; ++i) frame(update, root, camera);
    totals_ = {};
    for (auto _ : state) frame(update, root, camera);
  }

  void report(benchmark::State& state) const {
    const auto& s = renderer_.stats();
    const double n = static_cast<double>(std::max<std::int64_t>(1, totals_.frames));
    state.counters["draw_calls"] = s.draw_calls;
    state.counters["shadow_draw_calls"] = s.shadow_draw_calls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["update_us"] = totals_.update * 1e6 / n;
    state.counters["build_us"] = totals_.build * 1e6 / n;
    state.counters["cpu_us"] = totals_.cpu * 1e6 / n;
    state.counters["alloc_update"] = static_cast<double>(totals_.alloc_update) / n;
    state.counters["alloc_build"] = static_cast<double>(totals_.alloc_build) / n;
    state.counters["alloc_draw"] = static_cast<double>(totals_.alloc_draw) / n;
    state.counters["labels"] = static_cast<double>(renderer_.list().labels.size());
    state.counters["opaque_draws"] = static_cast<double>(renderer_.list().opaque.size());
    state.counters["merged_draws"] = static_cast<double>(renderer_.list().merged_opaque.size());
    state.counters["blended_draws"] = static_cast<double>(renderer_.list().transparent.size());
  }

 private:
  struct Totals {
    double update = 0, build = 0, cpu = 0;
    std::size_t alloc_update = 0, alloc_build = 0, alloc_draw = 0;
    std::int64_t frames = 0;
  };

  // CPU time of this thread alone: the driver's rasterising threads do not count.
  static double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }

  void frame(const std::function<void()>& update, eng::Node& root, const eng::Camera& camera) {
    const std::size_t a0 = campus_bench::allocations();
    const double t0 = thread_seconds();
    update();
    const double t1 = thread_seconds();
    const std::size_t a1 = campus_bench::allocations();
    renderer_.prepare(root, camera, {static_cast<float>(kWidth), static_cast<float>(kHeight)});
    const double t2 = thread_seconds();
    const std::size_t a2 = campus_bench::allocations();
    renderer_.draw({kWidth, kHeight, 0});
    const double t3 = thread_seconds();
    const std::size_t a3 = campus_bench::allocations();
    totals_.update += t1 - t0;
    totals_.build += t2 - t1;
    totals_.cpu += t3 - t0;
    totals_.alloc_update += a1 - a0;
    totals_.alloc_build += a2 - a1;
    totals_.alloc_draw += a3 - a2;
    ++totals_.frames;
    window_->swap_buffers();
    eng::wait_for_gpu();
  }

  std::unique_ptr<eng::Window> window_;
  eng::Renderer renderer_;
  eng::TextEngine text_;
  Totals totals_;
};

}  // namespace world_bench
