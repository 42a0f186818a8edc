// The campus models: building all eight buildings with a warm palette, and whole frames of
// the eight buildings (exterior view, shadowing sun) and of every room with the traffic
// (interior view) with their draw calls, update time and allocations.

#include "bench/CampusAllocationCounter.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/text/TextEngine.hpp"
#include "game/campus/CampusKit.hpp"
#include "tests/game/campus/CampusStage.hpp"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

using game::ExteriorBuildingVisual;

// CPU time of this thread, so that the GPU driver's threads on a busy machine do not count.
double thread_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// All eight designs built from scratch into a fresh root, as a campus refresh does; the
// palette already holds every key, so nothing but geometry is made.
void BM_BuildAllBuildings(benchmark::State& state) {
  game::CampusKit campus;
  {
    eng::Node3D warm;
    testing_support::place_eight_buildings(warm, campus.kit);
  }
  const std::size_t warm_materials = campus.palette.created();
  std::size_t objects = 0;
  for (auto _ : state) {
    eng::Node3D root;
    for (auto* b : testing_support::place_eight_buildings(root, campus.kit)) objects += b->child_count();
    benchmark::DoNotOptimize(root.child_count());
  }
  state.counters["materials_after_warmup"] = static_cast<double>(campus.palette.created() - warm_materials);
  state.counters["palette_keys"] = static_cast<double>(campus.palette.size());
  state.counters["meshes"] = static_cast<double>(campus.meshes.size());
  benchmark::DoNotOptimize(objects);
}
BENCHMARK(BM_BuildAllBuildings)->Unit(benchmark::kMicrosecond);

struct Frame {
  std::unique_ptr<eng::Window> window;
  eng::Renderer renderer;
  eng::TextEngine text;
  eng::Node3D world{"World"};
  game::CampusKit campus;
  testing_support::CampusStage stage;

  bool open(benchmark::State& state) {
    window = eng::Window::create({.title = "bench", .width = 540, .height = 960, .headless = true});
    if (!window || !renderer.init()) {
      state.SkipWithError("no GLES 3.0 context");
      return false;
    }
    renderer.set_text_engine(&text);
    stage = testing_support::build_campus_stage(world);
    campus.kit.add_box(world, {90, 0.1f, 90}, {0, -0.07f, 0}, "grass", eng::Vec3(0.f), false);
    return true;
  }

  // Runs the frames: every model's update, then the render; reports the figures.
  void run(benchmark::State& state, const std::vector<eng::Node*>& animated) {
    const eng::RenderTarget target{540, 960, 0};
    for (int i = 0; i < 30; ++i) frame(animated, target);  // warm: atlas, buffers, caches
    double update_seconds = 0;
    const std::size_t allocs_before = campus_bench::allocations();
    std::size_t update_allocs = 0;
    for (auto _ : state) {
      const std::size_t a0 = campus_bench::allocations();
      const double t0 = thread_seconds();
      for (auto* n : animated) n->update(1.0 / 60);
      update_seconds += thread_seconds() - t0;
      update_allocs += campus_bench::allocations() - a0;
      renderer.render(world, *stage.camera, target);
      window->swap_buffers();
    }
    const double frames = static_cast<double>(state.iterations());
    const auto& s = renderer.stats();
    state.counters["draw_calls"] = s.draw_calls;
    state.counters["shadow_draw_calls"] = s.shadow_draw_calls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["instances"] = s.instances;
    state.counters["update_us"] = update_seconds * 1e6 / frames;
    state.counters["update_allocs_per_frame"] = static_cast<double>(update_allocs) / frames;
    state.counters["frame_allocs_per_frame"] =
        static_cast<double>(campus_bench::allocations() - allocs_before) / frames;
  }

  void frame(const std::vector<eng::Node*>& animated, const eng::RenderTarget& target) {
    for (auto* n : animated) n->update(1.0 / 60);
    renderer.render(world, *stage.camera, target);
    window->swap_buffers();
  }
};

void BM_EightBuildingsFrame(benchmark::State& state) {
  Frame f;
  if (!f.open(state)) return;
  std::vector<eng::Node*> animated;
  for (auto* b : testing_support::place_eight_buildings(f.world, f.campus.kit)) {
    b->set_alert_pulse(true);
    animated.push_back(b);
  }
  f.stage.look(testing_support::kExteriorView);
  f.run(state, animated);
}
BENCHMARK(BM_EightBuildingsFrame)->Unit(benchmark::kMillisecond);

void BM_RoomsAndTrafficFrame(benchmark::State& state) {
  Frame f;
  if (!f.open(state)) return;
  const auto animated = testing_support::place_rooms_and_traffic(f.world, f.campus.kit);
  for (auto* n : animated) {
    if (auto* room = dynamic_cast<game::InteriorRoomVisual*>(n)) room->set_code_blue(true);
  }
  f.stage.look(testing_support::kInteriorView);
  f.run(state, animated);
}
BENCHMARK(BM_RoomsAndTrafficFrame)->Unit(benchmark::kMillisecond);

}  // namespace
