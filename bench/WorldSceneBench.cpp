// The whole world map view: terrain, scenery, red zone, every site and convoy, lights,
// sky and fog, as the game shows it, in whole frames on a headless context through the
// map's own camera.
//
// BM_WorldFrame/0 is the map's demonstration map (a store without sites); /2000 a server
// map of 2,000 sites and 200 marches on the 100-grid, at the starting zoom (58) or zoomed
// all the way out (112). Counters: draw calls of the last frame, its shadow pass included,
// and of the shadow pass alone; `update_us`, the CPU time of the view's per-frame update
// (camera, culling, red zone, markers, convoys); `build_us`, of building the render list;
// `cpu_us`, of the whole frame on this thread (update, list, draw submission); heap
// allocations (operator new) per frame of the update (`update_allocs`) and of the whole
// frame (`frame_allocs`).
//
// BM_WorldRebuild10k: a refresh from a store of 10,000 sites whose records all changed,
// and BM_WorldRefreshUnchanged10k one in which none did (a pushed update that repeats the
// map).

#include "bench/CampusAllocationCounter.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/FrameClear.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/text/TextEngine.hpp"
#include "tests/support/WorldSceneHarness.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <ctime>
#include <string>

namespace {

double thread_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr std::array<const char*, 3> kBosses{"earthquake", "pandemic", "chemical_spill"};
constexpr std::array<const char*, 3> kHubs{"central_hospital", "ministry_grant", "airport_cargo"};
constexpr std::array<const char*, 3> kTags{"TR112", "MDF", ""};

template <class List>
const char* pick(eng::Random& r, const List& list) {
  return list[static_cast<std::size_t>(r.range_int(0, static_cast<std::int64_t>(list.size()) - 1))];
}

// Sites as a server sends them, in the mix a server map has: mostly hospitals and small
// incidents, a few bosses and hubs; `version` changes every record's power.
eng::JsonArray server_sites(int count, int version, std::uint64_t seed = 7) {
  eng::Random r(seed);
  eng::JsonArray out;
  for (int i = 0; i < count; ++i) {
    const auto roll = r.range_int(0, 99);
    const char* kind = roll < 40 ? "campus" : roll < 55 ? "depot" : roll < 85 ? "incident" : roll < 95 ? "boss" : "hub";
    eng::JsonObject s{{"id", "site_" + std::to_string(i)},
                      {"kind", kind},
                      {"name", "Site " + std::to_string(i)},
                      {"x", r.range_real(0, 100)},
                      {"y", r.range_real(0, 100)},
                      {"level", r.range_int(1, 30)},
                      {"power", 1000 * version + i}};
    if (std::string(kind) == "incident") s["subType"] = r.range_int(0, 1) ? "accident" : "outbreak";
    if (std::string(kind) == "boss") s["subType"] = pick(r, kBosses);
    if (std::string(kind) == "hub") s["subType"] = pick(r, kHubs);
    if (std::string(kind) == "campus" || std::string(kind) == "hub") s["ownerAllianceTag"] = pick(r, kTags);
    out.push_back(std::move(s));
  }
  return out;
}

eng::JsonArray server_marches(int count, double now_ms, std::uint64_t seed = 9) {
  eng::Random r(seed);
  eng::JsonArray out;
  for (int i = 0; i < count; ++i) {
    out.push_back(eng::JsonObject{{"id", "march_" + std::to_string(i)},
                                  {"type", r.range_int(0, 2) == 0 ? "rally" : "gather"},
                                  {"originX", r.range_real(0, 100)},
                                  {"originY", r.range_real(0, 100)},
                                  {"targetX", r.range_real(0, 100)},
                                  {"targetY", r.range_real(0, 100)},
                                  {"playerId", r.range_int(0, 3) == 0 ? "self" : "other"},
                                  {"startedAt", now_ms - r.range_real(0, 60000)},
                                  {"arrivesAt", now_ms + r.range_real(20000, 600000)}});
  }
  return out;
}

void BM_WorldFrame(benchmark::State& state) {
  auto win = eng::Window::create({.title = "bench", .width = 540, .height = 960, .headless = true});
  eng::Renderer renderer;
  if (!win || !renderer.init()) {
    state.SkipWithError("no GLES 3.0 context");
    return;
  }
  eng::TextEngine text;
  renderer.set_text_engine(&text);
  const eng::RenderTarget target{540, 960, 0};

  testing_support::WorldSceneHarness h;
  const auto sites = static_cast<int>(state.range(0));
  h.state->world_nodes = sites > 0 ? eng::Json(server_sites(sites, 1)) : eng::Json(eng::JsonArray{});
  h.state->marches = sites > 0 ? eng::Json(server_marches(sites / 10, h.world.clock.now() * 1000.0))
                               : eng::Json(eng::JsonArray{});
  game::WorldMap3D& map = h.open();
  map.set_zoom_immediate(static_cast<float>(state.range(1)), game::WorldMapCamera::START_FOCUS);

  double update = 0, build = 0, cpu = 0;
  std::size_t update_allocs = 0, frame_allocs = 0;
  auto frame = [&] {
    const std::size_t a0 = campus_bench::allocations();
    const double t0 = thread_seconds();
    h.frame();
    const double t1 = thread_seconds();
    update_allocs += campus_bench::allocations() - a0;
    renderer.prepare(h.world.tree.root(), *map.view_camera(), {540, 960});
    const double t2 = thread_seconds();
    renderer.draw(target);
    const double t3 = thread_seconds();
    update += t1 - t0;
    build += t2 - t1;
    cpu += t3 - t0;
    win->swap_buffers();
    eng::wait_for_gpu();
    frame_allocs += campus_bench::allocations() - a0;
  };
  // Let the still parts settle into merged geometry, as they do in the game.
  for (int i = 0; i < 12; ++i) frame();
  update = build = cpu = 0;
  update_allocs = frame_allocs = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  const auto& s = renderer.stats();
  const double n = static_cast<double>(std::max<std::int64_t>(1, frames));
  state.counters["update_allocs"] = static_cast<double>(update_allocs) / n;
  state.counters["frame_allocs"] = static_cast<double>(frame_allocs) / n;
  state.counters["draw_calls"] = s.draw_calls;
  state.counters["shadow_draw_calls"] = s.shadow_draw_calls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["update_us"] = update * 1e6 / n;
  state.counters["build_us"] = build * 1e6 / n;
  state.counters["cpu_us"] = cpu * 1e6 / n;
  state.counters["sites"] = static_cast<double>(map.sites().size());
  state.counters["convoys"] = static_cast<double>(map.convoys().size());
  state.counters["opaque_draws"] = static_cast<double>(renderer.list().opaque.size());
  state.counters["merged_draws"] = static_cast<double>(renderer.list().merged_opaque.size());
  state.counters["blended_draws"] = static_cast<double>(renderer.list().transparent.size());
  state.counters["labels"] = static_cast<double>(renderer.list().labels.size());
}
BENCHMARK(BM_WorldFrame)
    ->Args({0, 58})
    ->Args({0, 112})
    ->Args({2000, 58})
    ->Args({2000, 112})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

// A refresh from a store of 10,000 sites: `changed` 1 when every record differs from the
// shown one (all markers made afresh), 0 when none does.
void rebuild_10k(benchmark::State& state, bool changed) {
  testing_support::WorldSceneHarness h;
  h.state->world_nodes = server_sites(10000, 1);
  game::WorldMap3D& map = h.open();
  int version = 1;
  for (auto _ : state) {
    state.PauseTiming();
    if (changed) h.state->world_nodes = server_sites(10000, ++version);
    state.ResumeTiming();
    map.refresh_from_state();
    state.PauseTiming();
    h.frame();  // frees the markers the refresh retired
    state.ResumeTiming();
  }
  state.counters["sites"] = static_cast<double>(map.sites().size());
}

void BM_WorldRebuild10k(benchmark::State& state) { rebuild_10k(state, true); }
BENCHMARK(BM_WorldRebuild10k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WorldRefreshUnchanged10k(benchmark::State& state) { rebuild_10k(state, false); }
BENCHMARK(BM_WorldRefreshUnchanged10k)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
