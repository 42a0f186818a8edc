#include "engine/platform/Window.hpp"
#include "engine/render/RenderList.hpp"
#include "engine/render/Renderer.hpp"
#include "tests/support/DemoScene.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// The demo town scaled to about 1,500 mesh objects in 60 materials and 40 meshes, seen
// whole from above so that nothing is culled away.
testing_support::DemoScene build_town(eng::Node& root, eng::MeshCache& meshes) {
  auto d = testing_support::build_demo_scene(
      root, meshes, {.blocks_x = 6, .blocks_z = 6, .wall_colors = 20, .car_colors = 12,
                     .trees_per_block = 3});
  d.sun->shadow.max_distance = 400;  // the whole town casts shadows: the most work
  d.pivot->set_position({0, 0, 0});
  d.pivot->set_rotation_degrees({-55, 30, 0});
  d.camera->set_position({0, 0, 150});
  return d;
}

void report_scene(benchmark::State& state, const testing_support::DemoScene& d) {
  state.counters["objects"] = d.objects;
  state.counters["materials"] = static_cast<double>(d.materials.size());
  state.counters["meshes"] = static_cast<double>(d.meshes.size());
}

// A whole frame: traversal, command building and the GL passes, on a headless context.
void BM_DemoScene1500(benchmark::State& state) {
  auto win = eng::Window::create({.title = "bench", .width = 540, .height = 960, .headless = true});
  eng::Renderer renderer;
  if (!win || !renderer.init()) {
    state.SkipWithError("no GLES 3.0 context");
    return;
  }
  eng::Node root;
  eng::MeshCache meshes;
  auto d = build_town(root, meshes);
  const eng::RenderTarget target{540, 960, 0};
  double build_seconds = 0;
  float yaw = 30;
  for (auto _ : state) {
    yaw += 0.1f;
    d.pivot->set_rotation_degrees({-55, yaw, 0});
    const auto t0 = std::chrono::steady_clock::now();
    renderer.prepare(root, *d.camera, {540, 960});
    build_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    renderer.render(root, *d.camera, target);
    win->swap_buffers();
  }
  const auto& s = renderer.stats();
  state.counters["draw_calls"] = s.draw_calls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["shader_changes"] = s.shader_changes;
  state.counters["texture_changes"] = s.texture_changes;
  state.counters["build_us"] =
      benchmark::Counter(build_seconds * 1e6, benchmark::Counter::kAvgIterations);
  report_scene(state, d);
}
BENCHMARK(BM_DemoScene1500)->Unit(benchmark::kMillisecond);

// The CPU half alone: traversal, culling, batching and instance data, as on every frame.
void BM_DemoScene1500Build(benchmark::State& state) {
  eng::Node root;
  eng::MeshCache meshes;
  auto d = build_town(root, meshes);
  eng::RenderList list;
  float yaw = 30;
  for (auto _ : state) {
    yaw += 0.1f;
    d.pivot->set_rotation_degrees({-55, yaw, 0});
    list.build(root, *d.camera, {540, 960}, 2048);
    benchmark::DoNotOptimize(list.instances.data());
  }
  state.counters["opaque_draws"] = static_cast<double>(list.opaque.size());
  state.counters["shadow_draws"] = static_cast<double>(list.shadow_draws.size());
  report_scene(state, d);
}
BENCHMARK(BM_DemoScene1500Build)->Unit(benchmark::kMicrosecond);

}  // namespace
