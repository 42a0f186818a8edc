// The interior grid: whole frames from the campus's interior camera at phone size (the
// demonstration rooms, markers, corridor staff and, with the argument 1, the code blue
// crisis) with their draw calls, update time and allocations; the update alone; and the
// rebuild a change of the store's rooms costs.

#include "bench/FrameMeter.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/text/TextEngine.hpp"
#include "tests/game/campus/CampusStage.hpp"
#include "tests/game/campus/InteriorGridFixture.hpp"

#include <benchmark/benchmark.h>

namespace {

using testing_support::GridWorld;

void BM_InteriorFrame(benchmark::State& state) {
  auto window = eng::Window::create({.title = "bench", .width = 540, .height = 960, .headless = true});
  eng::Renderer renderer;
  if (!window || !renderer.init()) {
    state.SkipWithError("no GLES 3.0 context");
    return;
  }
  eng::TextEngine text;
  renderer.set_text_engine(&text);
  GridWorld world(GridWorld::Store::Demo);
  const auto stage = testing_support::build_campus_stage(world.tree.root());
  stage.look(testing_support::kInteriorView);
  game::InteriorGrid3D& grid = world.make_grid();
  grid.set_code_blue(state.range(0) != 0);

  const eng::RenderTarget target{540, 960, 0};
  constexpr double dt = 1.0 / 60;
  auto update = [&] { world.tree.update(dt); };
  auto render = [&] {
    renderer.render(world.tree.root(), *stage.camera, target);
    window->swap_buffers();
  };
  for (int i = 0; i < 120; ++i) {  // warm: atlas, buffers, caches, every particle born
    update();
    render();
  }
  world.bin.flush();
  bench_frames::run_frames(state, renderer.stats(), update, render);
}
BENCHMARK(BM_InteriorFrame)->ArgName("code_blue")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The per-frame update alone (the grid's markers, walkers and crisis, and the rooms,
// figures and sparks under it), code blue on, without a renderer between the frames.
void BM_InteriorUpdate(benchmark::State& state) {
  GridWorld world(GridWorld::Store::Demo);
  game::InteriorGrid3D& grid = world.make_grid();
  grid.set_code_blue(true);
  for (int i = 0; i < 120; ++i) world.tree.update(1.0 / 60);
  std::size_t allocs = 0;
  for (auto _ : state) {
    const std::size_t a0 = campus_bench::allocations();
    world.tree.update(1.0 / 60);
    allocs += campus_bench::allocations() - a0;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) /
                                       static_cast<double>(state.iterations());
}
BENCHMARK(BM_InteriorUpdate)->Unit(benchmark::kMicrosecond);

// A rooms_changed with the offline demonstration rooms: copy, layout test, re-slotting,
// eight room models and their labels, the markers.
void BM_InteriorRefresh(benchmark::State& state) {
  GridWorld world(GridWorld::Store::Demo);
  game::InteriorGrid3D& grid = world.make_grid();
  for (auto _ : state) {
    grid.refresh_from_state();
    world.bin.flush();
  }
  benchmark::DoNotOptimize(grid.rooms().size());
}
BENCHMARK(BM_InteriorRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
