// The world map's sites and marches at scale: a 100-grid map crowded with site markers of
// every kind and relation and with moving convoys, seen through the map camera, whole
// frames on a headless context (animations, render list, every pass, labels).
//
// Arguments: the number of sites (convoys are a tenth of them) and the camera distance
// (58 at the start, 112 zoomed all the way out). Counters: draw calls of the last frame
// (shadow pass included) and of its shadow pass; `update_us`, the CPU time of the
// markers' and convoys' per-frame update; `build_us`, of building the render list;
// `cpu_us`, of the whole frame on this thread (update, list, draw submission); the heap
// allocations per frame (see WorldFrameMeter); and the scene's size.

#include "bench/WorldFrameMeter.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/world/MapAccidentSite.hpp"
#include "game/world/MapDisasterBoss.hpp"
#include "game/world/MapExtent.hpp"
#include "game/world/MapMarchConvoy.hpp"
#include "game/world/MapOutbreakZone.hpp"
#include "game/world/MapPlayerHospital.hpp"
#include "game/world/MapRedZoneHub.hpp"
#include "game/world/MapSupplyDepot.hpp"
#include "game/world/WorldStyleContext.hpp"
#include "tests/support/WorldMapStage.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

constexpr std::array<const char*, 5> kRelations{"self", "alliance", "rival", "neutral", "red_zone"};
constexpr std::array<const char*, 3> kBosses{"earthquake", "pandemic", "chemical_spill"};
constexpr std::array<const char*, 3> kHubs{"central_hospital", "ministry_grant", "airport_cargo"};

struct WorldCrowd {
  testing_support::WorldMapServices world{2026};
  eng::Random& random = world.random;
  eng::ManualClock& clock = world.clock;
  eng::SceneTree& tree = world.tree;
  testing_support::WorldMapStage stage = testing_support::build_world_map_stage(tree.root(), world.style.meshes);
  int sites = 0;
  int convoys = 0;

  template <class T>
  T* add(const eng::Vec3& at) {
    auto* node = stage.entities->add_child(std::make_unique<T>(world.services));
    node->set_position(at);
    return node;
  }

  std::string pick(const auto& list) { return list[static_cast<std::size_t>(random.range_int(0, list.size() - 1))]; }

  // Sites of mixed kinds over the whole grid, in the mix a server map has: mostly player
  // hospitals and small incidents, a few bosses and hubs.
  void add_sites(int count, const game::MapExtent& grid) {
    for (int i = 0; i < count; ++i) {
      const eng::Vec3 at = grid.logical_to_world(random.range_real(0, 100), random.range_real(0, 100));
      const auto roll = random.range_int(0, 99);
      eng::JsonObject r;
      r["level"] = random.range_int(1, 30);
      r["name"] = "Site " + std::to_string(i);
      game::MapMarker* m = nullptr;
      if (roll < 40) {
        m = add<game::MapPlayerHospital>(at);
        r["relation"] = pick(kRelations);
        r["allianceTag"] = random.range_int(0, 1) ? "TR112" : "MDF";
      } else if (roll < 55) {
        m = add<game::MapSupplyDepot>(at);
      } else if (roll < 70) {
        m = add<game::MapOutbreakZone>(at);
      } else if (roll < 85) {
        m = add<game::MapAccidentSite>(at);
      } else if (roll < 95) {
        m = add<game::MapDisasterBoss>(at);
        r["subType"] = pick(kBosses);
        r["hp"] = random.range_int(1000, 100000);
        r["rallyActive"] = random.range_int(0, 2) == 0;
      } else {
        m = add<game::MapRedZoneHub>(at);
        r["subType"] = pick(kHubs);
        r["relation"] = pick(kRelations);
        r["ownerAllianceTag"] = "MDF";
        r["buffDesc"] = "+15% İyileşme";
      }
      m->apply_data(r);
      ++sites;
    }
  }

  // Marches on their way between random points, by the clock.
  void add_convoys(int count, const game::MapExtent& grid) {
    const double now = clock.now();
    for (int i = 0; i < count; ++i) {
      const eng::Vec3 from = grid.logical_to_world(random.range_real(0, 100), random.range_real(0, 100));
      const eng::Vec3 to = grid.logical_to_world(random.range_real(0, 100), random.range_real(0, 100));
      eng::JsonObject r;
      r["faction"] = pick(kRelations);
      r["isAir"] = random.range_int(0, 2) == 0;
      r["startedAt"] = now - random.range_real(0, 60);
      r["arrivesAt"] = now + random.range_real(20, 600);
      if (random.range_int(0, 1)) r["returnsAt"] = now + random.range_real(700, 1200);
      auto* c = stage.entities->add_child(std::make_unique<game::MapMarchConvoy>(world.services));
      c->setup(r, from, to);
      ++convoys;
    }
  }
};

void BM_WorldMarkers(benchmark::State& state) {
  world_bench::WorldFrameMeter meter;
  if (!meter.open(state)) return;
  WorldCrowd crowd;
  game::MapExtent grid;
  grid.set_logical_extent(100);
  const auto sites = static_cast<int>(state.range(0));
  crowd.add_sites(sites, grid);
  crowd.add_convoys(sites / 10, grid);
  crowd.stage.look_at({0, 0, 2}, static_cast<float>(state.range(1)));
  meter.run(
      state,
      [&] {
        crowd.clock.advance(1.0 / 60);
        crowd.tree.update(1.0 / 60);
      },
      crowd.tree.root(), *crowd.stage.camera);
  meter.report(state);
  state.counters["sites"] = crowd.sites;
  state.counters["convoys"] = crowd.convoys;
}
BENCHMARK(BM_WorldMarkers)->Args({200, 58})->Args({2000, 58})->Args({2000, 112})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The figure: 2,000 sites and 200 convoys at the starting zoom.
void BM_WorldMarkers2000(benchmark::State& state) {
  state.SetLabel("2000 sites, 200 convoys, distance 58");
  BM_WorldMarkers(state);
}
BENCHMARK(BM_WorldMarkers2000)->Args({2000, 58})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
