// The whole world map view: terrain, scenery, red zone, every site and convoy, lights,
// sky and fog, as the game shows it, in whole frames on a headless context through the
// map's own camera.
//
// BM_WorldFrame/0 is the map's demonstration map (a store without sites); /2000 a server
// map of 2,000 sites and 200 marches on the 100-grid, at the starting zoom (58) or zoomed
// all the way out (112). Counters (see WorldFrameMeter): draw calls of the last frame, its
// shadow pass included, and of the shadow pass alone; `update_us`, the CPU time of the
// view's per-frame update (camera, culling, red zone, markers, convoys); `build_us`, of
// building the render list; `cpu_us`, of the whole frame; the heap allocations per frame
// of each (`alloc_update`, `alloc_build`, `alloc_draw`).
//
// BM_WorldRebuild10k: a refresh from a store of 10,000 sites whose records all changed,
// and BM_WorldRefreshUnchanged10k one in which none did (a pushed update that repeats the
// map).
//
// BM_WorldMapPush: what the player waits for when the server's map arrives while the map
// is shown: the answer of 300 or 2,000 sites and a tenth as many marches goes into the
// store, which announces the sites and then the marches, and the map follows both. One
// site in a hundred changed since the last answer (a fight, a capture); the marches are
// the same. The next frame, which frees what the update retired, is not timed.

#include "bench/WorldFrameMeter.hpp"
#include "engine/core/Random.hpp"
#include "tests/support/WorldSceneHarness.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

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
  world_bench::WorldFrameMeter meter;
  if (!meter.open(state)) return;
  testing_support::WorldSceneHarness h;
  const auto sites = static_cast<int>(state.range(0));
  h.state->world_nodes = sites > 0 ? eng::Json(server_sites(sites, 1)) : eng::Json(eng::JsonArray{});
  h.state->marches = sites > 0 ? eng::Json(server_marches(sites / 10, h.world.clock.now() * 1000.0))
                               : eng::Json(eng::JsonArray{});
  game::WorldMap3D& map = h.open();
  map.set_zoom_immediate(static_cast<float>(state.range(1)), game::WorldMapCamera::START_FOCUS);
  meter.run(state, [&] { h.frame(); }, h.world.tree.root(), *map.view_camera());
  meter.report(state);
  state.counters["sites"] = static_cast<double>(map.sites().size());
  state.counters["convoys"] = static_cast<double>(map.convoys().size());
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

void BM_WorldMapPush(benchmark::State& state) {
  testing_support::WorldSceneHarness h;
  const auto count = static_cast<int>(state.range(0));
  const double now_ms = h.world.clock.now() * 1000.0;
  const eng::JsonArray marches = server_marches(count / 10, now_ms);
  eng::JsonArray sites = server_sites(count, 1);
  h.state->apply_world_map(eng::JsonObject{{"entities", sites}, {"marches", marches}});
  game::WorldMap3D& map = h.open();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = round % 100; i < count; i += 100) {
      sites[static_cast<std::size_t>(i)].as_object()["power"] = 5000 + round;
    }
    ++round;
    eng::JsonObject answer{{"entities", sites}, {"marches", marches}};
    state.ResumeTiming();
    h.state->apply_world_map(std::move(answer));
    state.PauseTiming();
    h.frame();
    state.ResumeTiming();
  }
  state.counters["sites"] = static_cast<double>(map.sites().size());
  state.counters["convoys"] = static_cast<double>(map.convoys().size());
}
BENCHMARK(BM_WorldMapPush)->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WorldRebuild10k(benchmark::State& state) { rebuild_10k(state, true); }
BENCHMARK(BM_WorldRebuild10k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WorldRefreshUnchanged10k(benchmark::State& state) { rebuild_10k(state, false); }
BENCHMARK(BM_WorldRefreshUnchanged10k)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
