// The game's main scene left alone on the demonstration state, run by the application
// itself (headless, frames finished), counting heap allocations with the hooks of
// AllocationCount.cpp over the idle frames: those after the opening animations, the first
// uploads and the first minute of ticking countdowns are over (each new digit position is
// rasterised once; at 240 warm-up frames a few of those still fell into the measured ones).
//
// Counters per idle frame: `cpp_allocs` (operator new: our code), `all_allocs` (every
// malloc, the GL driver's included) and `ms` (wall time); `cpp_alloc_frames`, how many of
// the measured frames allocated at all. The game runs on the wall clock: on a slow machine
// a timer of the demonstration state ends inside the measured frames, and the HUD's answer
// to it (new ticker pills, their animation) shows in these counts.

#include "app/Application.hpp"
#include "bench/AllocationCount.hpp"
#include "game/core/Screen.hpp"
#include "tests/support/TempDir.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

void BM_IdleMainSceneFrame(benchmark::State& state) {
  constexpr long kWarm = 2400, kMeasured = 240;  // about 65 s, then 6 s, at 27 ms a frame
  bench_support::AllocationCounts start, end, last;
  long allocating_frames = 0;
  std::chrono::steady_clock::time_point t0, t1;
  for (auto _ : state) {
    testing_support::TempDir dir;
    app::Application app{eng::Args(std::vector<std::string>{
        "--headless", "--user-dir=" + (dir / "user").string(), std::string("--assets=") + QV_SOURCE_ASSETS_DIR,
        "--scene=" + std::string(game::MAIN_SCENE_PATH), "--frames=" + std::to_string(kWarm + kMeasured + 1)})};
    eng::Connection watch = app.frame_shown.connect([&](long frame) {
      if (frame > kWarm && frame <= kWarm + kMeasured) {
        const bench_support::AllocationCounts now = bench_support::allocation_counts();
        allocating_frames += now.cpp != last.cpp ? 1 : 0;
        last = now;
      }
      if (frame == kWarm) {
        start = last = bench_support::allocation_counts();
        t0 = std::chrono::steady_clock::now();
      } else if (frame == kWarm + kMeasured) {
        end = bench_support::allocation_counts();
        t1 = std::chrono::steady_clock::now();
      }
    });
    app.run();
  }
  const double frames = kMeasured;
  state.counters["cpp_allocs"] = static_cast<double>(end.cpp - start.cpp) / frames;
  state.counters["all_allocs"] = static_cast<double>(end.all - start.all) / frames;
  state.counters["cpp_alloc_frames"] = static_cast<double>(allocating_frames);
  state.counters["ms"] = std::chrono::duration<double>(t1 - t0).count() * 1e3 / frames;
}
BENCHMARK(BM_IdleMainSceneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
