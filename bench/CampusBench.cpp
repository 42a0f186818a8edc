// The campus models: building all eight buildings with a warm palette, and whole frames of
// the eight buildings (exterior view, shadowing sun) and of every room with the traffic
// (interior view) with their draw calls, update time and allocations.

#include "bench/CampusAllocationCounter.hpp"
#include "bench/FrameMeter.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/text/TextEngine.hpp"
#include "game/campus/CampusKit.hpp"
#include "tests/game/campus/CampusStage.hpp"

#include <benchmark/benchmark.h>

namespace {

using game::ExteriorBuildingVisual;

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
    bench_frames::run_frames(
        state, renderer.stats(), [&] { for (auto* n : animated) n->update(1.0 / 60); },
        [&] {
          renderer.render(world, *stage.camera, target);
          window->swap_buffers();
        });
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
