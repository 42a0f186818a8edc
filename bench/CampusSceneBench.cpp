// The whole campus view as the game shows it: the exterior with its traffic, the badges in
// its overlay and the 3D picture under them, frame after frame at phone size; and a full
// refresh from the store.
//
// BM_CampusFrame counters, per frame after the first second: `draw_calls` of the 3D
// picture in the last frame and `max_draw_calls` over all (the shadow pass included,
// `shadow_draw_calls` of them), `canvas_draw_calls` of
// the overlay, `update_us` (thread CPU of the view's update and the overlay's layout and
// draw list), `commands_us` (thread CPU of the renderer's traversal and command
// building), and heap allocations (operator new): `update_allocs`, `commands_allocs`,
// `gl_allocs` (the renderer's GL half and the canvas) and `frame_allocs` (all of them).

#include "bench/CampusAllocationCounter.hpp"
#include "tests/game/campus/CampusSceneRender.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>

namespace {

double thread_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Split {
  double update = 0, commands = 0;
  std::size_t update_allocs = 0, commands_allocs = 0, gl_allocs = 0;
  int max_draw_calls = 0;
};

void measured_frame(testing_support::CampusSceneRender& r, Split& s) {
  const std::size_t a0 = campus_bench::allocations();
  const double t0 = thread_seconds();
  r.update();
  const double t1 = thread_seconds();
  const std::size_t a1 = campus_bench::allocations();
  r.prepare();
  const double t2 = thread_seconds();
  const std::size_t a2 = campus_bench::allocations();
  r.draw();
  const std::size_t a3 = campus_bench::allocations();
  s.update += t1 - t0;
  s.commands += t2 - t1;
  s.update_allocs += a1 - a0;
  s.commands_allocs += a2 - a1;
  s.gl_allocs += a3 - a2;
  s.max_draw_calls = std::max(s.max_draw_calls, r.renderer().stats().draw_calls);
}

void BM_CampusFrame(benchmark::State& state) {
  testing_support::CampusSceneRender f;
  std::string error;
  if (!f.open({}, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Split warm, s;
  for (int i = 0; i < 60; ++i) measured_frame(f, warm);  // the first second: uploads, atlas, merging
  for (auto _ : state) measured_frame(f, s);
  const double frames = static_cast<double>(state.iterations());
  const eng::RenderStats& r = f.renderer().stats();
  state.counters["draw_calls"] = r.draw_calls;
  state.counters["max_draw_calls"] = s.max_draw_calls;
  state.counters["shadow_draw_calls"] = r.shadow_draw_calls;
  state.counters["triangles"] = static_cast<double>(r.triangles);
  state.counters["instances"] = r.instances;
  state.counters["merged"] = r.merged;
  state.counters["canvas_draw_calls"] = f.canvas().stats().draw_calls;
  state.counters["update_us"] = s.update * 1e6 / frames;
  state.counters["commands_us"] = s.commands * 1e6 / frames;
  state.counters["update_allocs"] = static_cast<double>(s.update_allocs) / frames;
  state.counters["commands_allocs"] = static_cast<double>(s.commands_allocs) / frames;
  state.counters["gl_allocs"] = static_cast<double>(s.gl_allocs) / frames;
  state.counters["frame_allocs"] =
      static_cast<double>(s.update_allocs + s.commands_allocs + s.gl_allocs) / frames;
}
BENCHMARK(BM_CampusFrame)->Unit(benchmark::kMillisecond);

// A full refresh from the store's demonstration state: the eight buildings made anew
// (the ER under its scaffold), their badges, and the interior grid's rooms and markers;
// the end of the frame then frees what it replaced.
void BM_CampusRefresh(benchmark::State& state) {
  testing_support::CampusSceneStage stage;
  stage.frame();
  const std::size_t materials = stage.kit().palette.created();
  for (auto _ : state) {
    stage.campus().refresh_from_state();
    stage.ui().end_frame();
    stage.bin().flush();
  }
  state.counters["buildings"] = static_cast<double>(stage.campus().buildings().size());
  state.counters["materials_made"] = static_cast<double>(stage.kit().palette.created() - materials);
}
BENCHMARK(BM_CampusRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
