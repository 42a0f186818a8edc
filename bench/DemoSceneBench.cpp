// Whole 3D frames on a headless context, as the game draws them: the tree updated (running
// particles), the render list built once, every pass drawn (3D labels included), the frame
// swapped and the GPU finished, so the wall time per iteration is the frame's cost.
//
// Counters: `build_us`, the CPU time of building the render list; `cpu_us`, the CPU time
// of the whole frame on the calling thread (the driver's share of it included; with
// LP_NUM_THREADS=0 the software driver also rasterises there, so it is then all of the
// frame's work, steadier than its wall time on a busy machine); `move_cpu_us`, the same
// for a frame in which one object that had stayed put moves (the rebuild of its merged
// geometry included); `all_threads_cpu_ms`, the CPU time per frame of every thread;
// `merge_all_ms`, the frame that first merges the whole scene; `shadow_kept`, the share of
// frames whose shadow map stayed from an earlier one; draw calls and triangles of the last
// frame.

#include "engine/core/Random.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/FrameClear.hpp"
#include "engine/render/RenderList.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Environment.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "engine/text/TextEngine.hpp"
#include "tests/support/DemoScene.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace {

// CPU time of this thread alone: the GL driver's own threads do the rasterising, and its
// waits for them are not CPU work.
double cpu_seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double thread_seconds() { return cpu_seconds(CLOCK_THREAD_CPUTIME_ID); }


// 3,000 boxes, cylinders and spheres of random sizes in 60 materials on a ground, under
// a shadowing sun, seen whole.
struct ManySizes {
  eng::Camera* camera = nullptr;
  eng::Node3D* pivot = nullptr;
  int objects = 0;
};

ManySizes build_many_sizes(eng::Node& root, eng::MeshCache& meshes) {
  ManySizes m;
  eng::Random rng(3000);
  auto* env = root.emplace_child<eng::EnvironmentNode>();
  env->environment.fog_enabled = true;
  env->environment.fog_density = 0.003f;
  auto* sun = root.emplace_child<eng::DirectionalLight>();
  sun->set_rotation_degrees({-50, -30, 0});
  sun->shadow = {.enabled = true, .opacity = 0.6f, .blur = 1.5f, .max_distance = 300};
  std::vector<eng::MaterialPtr> mats;
  for (int i = 0; i < 60; ++i) {
    const auto f = [&] { return static_cast<float>(rng.range_real(0.15, 0.95)); };
    mats.push_back(eng::Material::lit({.albedo = {f(), f(), f()}, .roughness = f(), .metallic = i % 7 == 0 ? 0.8f : 0.f}));
  }
  root.emplace_child<eng::MeshInstance>(meshes.box({140, 0.2f, 140}), mats[0])->set_position({0, -0.1f, 0});
  ++m.objects;
  for (int i = 0; i < 3000; ++i) {
    const auto r = [&](double lo, double hi) { return static_cast<float>(rng.range_real(lo, hi)); };
    const float a = r(0.3, 2.2), b = r(0.3, 3.5);
    eng::MeshPtr mesh = i % 3 == 0   ? meshes.box({a, b, r(0.3, 2.2)})
                        : i % 3 == 1 ? meshes.cylinder(a * 0.5f, a * 0.5f, b, 12)
                                     : meshes.sphere(a * 0.5f, a, 12, 8);
    auto* obj = root.emplace_child<eng::MeshInstance>(std::move(mesh), mats[static_cast<std::size_t>(i % 60)]);
    const float x = static_cast<float>(i % 55) * 2.3f - 62.f, z = static_cast<float>(i / 55) * 2.3f - 62.f;
    obj->set_position({x + r(-0.4, 0.4), b * 0.5f, z + r(-0.4, 0.4)});
    obj->set_rotation_degrees({0, r(0, 90), 0});
    ++m.objects;
  }
  m.pivot = root.emplace_child<eng::Node3D>();
  m.pivot->set_rotation_degrees({-50, 20, 0});
  m.camera = m.pivot->emplace_child<eng::Camera>();
  m.camera->set_position({0, 0, 175});
  m.camera->fov_degrees = 50;
  m.camera->far_plane = 600;
  return m;
}

// The static mesh instances under `node`, in tree order: the ones a frame may move.
void collect_static(eng::Node& node, std::vector<eng::MeshInstance*>& out) {
  if (node.kind() == eng::NodeKind::MeshInstance) out.push_back(static_cast<eng::MeshInstance*>(&node));
  node.for_each_child([&out](eng::Node& c) { collect_static(c, out); });
}

// Runs frames of the scene; `orbit` turns the camera a little each frame. Every fourth
// frame one object (a different one each time, after a long quiet spell) moves.
void run_frames(benchmark::State& state, eng::Node& root, const eng::Camera& camera,
                const std::function<void(float)>& orbit) {
  auto win = eng::Window::create({.title = "bench", .width = 540, .height = 960, .headless = true});
  eng::Renderer renderer;
  if (!win || !renderer.init()) {
    state.SkipWithError("no GLES 3.0 context");
    return;
  }
  eng::TextEngine text;
  renderer.set_text_engine(&text);
  const eng::RenderTarget target{540, 960, 0};
  std::vector<eng::MeshInstance*> movable;
  collect_static(root, movable);
  double build = 0;
  std::int64_t kept_shadow = 0;
  auto frame = [&](double& cpu) {
    root.update_tree(1.0 / 60);
    const double t0 = thread_seconds();
    renderer.prepare(root, camera, {540, 960});
    const double t1 = thread_seconds();
    renderer.draw(target);
    win->swap_buffers();
    eng::wait_for_gpu();
    build += t1 - t0;
    cpu += thread_seconds() - t0;
    kept_shadow += renderer.stats().shadow_map_kept ? 1 : 0;
  };
  double merge_all = 0, warm = 0;
  for (std::uint64_t i = 0; i < eng::StaticMerge::kSettleFrames; ++i) frame(warm);
  frame(merge_all);
  frame(warm);
  build = 0;
  kept_shadow = 0;

  const double process0 = cpu_seconds(CLOCK_PROCESS_CPUTIME_ID);
  double still_cpu = 0, move_cpu = 0;
  std::int64_t stills = 0, moves = 0;
  std::size_t next_move = 0;
  float yaw = 0;
  for (auto _ : state) {
    orbit(yaw += 0.1f);
    const bool move = (stills + moves) % 4 == 3 && !movable.empty();
    if (move) {
      eng::MeshInstance* m = movable[(next_move += 97) % movable.size()];
      m->set_position(m->position() + eng::Vec3(0.05f, 0, 0));
      frame(move_cpu);
      ++moves;
    } else {
      frame(still_cpu);
      ++stills;
    }
  }
  const double process = cpu_seconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
  const auto& s = renderer.stats();
  state.counters["all_threads_cpu_ms"] =
      process * 1e3 / static_cast<double>(std::max<std::int64_t>(1, stills + moves));
  state.counters["draw_calls"] = s.draw_calls;
  state.counters["shadow_draw_calls"] = s.shadow_draw_calls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["merged"] = s.merged;
  state.counters["build_us"] = build * 1e6 / static_cast<double>(std::max<std::int64_t>(1, stills + moves));
  state.counters["cpu_us"] = stills > 0 ? still_cpu * 1e6 / static_cast<double>(stills) : 0;
  state.counters["move_cpu_us"] = moves > 0 ? move_cpu * 1e6 / static_cast<double>(moves) : 0;
  state.counters["merge_all_ms"] = merge_all * 1e3;
  state.counters["shadow_kept"] =
      static_cast<double>(kept_shadow) / static_cast<double>(std::max<std::int64_t>(1, stills + moves));
}

void BM_DemoScene1500(benchmark::State& state) {
  eng::Node root;
  eng::MeshCache meshes;
  auto d = testing_support::build_benchmark_town(root, meshes);
  run_frames(state, root, *d.camera, [&d](float yaw) { d.pivot->set_rotation_degrees({-55, 30 + yaw, 0}); });
  state.counters["objects"] = d.objects;
  state.counters["materials"] = static_cast<double>(d.materials.size());
  state.counters["meshes"] = static_cast<double>(d.meshes.size());
}
BENCHMARK(BM_DemoScene1500)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_ManySizes3000(benchmark::State& state) {
  eng::Node root;
  eng::MeshCache meshes;
  const ManySizes m = build_many_sizes(root, meshes);
  run_frames(state, root, *m.camera, [&m](float yaw) { m.pivot->set_rotation_degrees({-50, 20 + yaw, 0}); });
  state.counters["objects"] = m.objects;
  state.counters["meshes"] = static_cast<double>(meshes.size());
}
BENCHMARK(BM_ManySizes3000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The CPU half alone, on the settled town: traversal, culling, the merge's checks and
// the instance data of what is not merged.
void BM_DemoScene1500Build(benchmark::State& state) {
  eng::Node root;
  eng::MeshCache meshes;
  auto d = testing_support::build_benchmark_town(root, meshes);
  eng::RenderList list;
  for (std::uint64_t i = 0; i <= eng::StaticMerge::kSettleFrames; ++i) {
    list.build(root, *d.camera, {540, 960}, 2048);
  }
  float yaw = 30;
  for (auto _ : state) {
    yaw += 0.1f;
    d.pivot->set_rotation_degrees({-55, yaw, 0});
    list.build(root, *d.camera, {540, 960}, 2048);
    benchmark::DoNotOptimize(list.instances.data());
  }
  state.counters["merged_draws"] = static_cast<double>(list.merged_opaque.size());
  state.counters["opaque_draws"] = static_cast<double>(list.opaque.size());
  state.counters["shadow_draws"] = static_cast<double>(list.shadow_draws.size() + list.merged_shadow.size());
}
BENCHMARK(BM_DemoScene1500Build)->Unit(benchmark::kMicrosecond);

}  // namespace
