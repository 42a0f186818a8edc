/*
 * Measures how fast the game state takes in two kinds of server answer, a full snapshot and a
 * world map. Two builders derive their documents from loop counters and fixed values, with nothing
 * random, and dump them to text, so repeated runs work on the same input. Each benchmark makes its
 * text and its store before the loop and keeps that one store through all iterations, so from the
 * second iteration on an apply meets what the previous one left. The snapshot is parsed inside the
 * timed loop, the map once ahead of it. Both parse into the store's own storage, so the store has
 * to exist before the parse.
 */
#include "engine/core/Clock.hpp"
#include "engine/core/Json.hpp"
#include "game/core/DataRegistry.hpp"
#include "game/core/GameState.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using eng::JsonArray;
using eng::JsonObject;

// A full snapshot of about 500 KB: many buildings, rooms, heroes, marches and quests.
std::string snapshot_text() {
  // A fixed base instead of the current time keeps the text the same from run to run. The value
  // does not fit in 32 bits, hence the 64-bit type.
  const std::int64_t t = 1'700'000'000'000;
  JsonArray buildings, rooms, heroes, marches, quests, timers;
  for (int i = 0; i < 560; ++i) {
    // Each building has its own cell: 560 of them in rows of 40 fill 14 rows, so building 45
    // stands at 5, 1. Every third has an upgrade end, building 3 at t + 3000, and the others carry
    // 0.
    buildings.emplace_back(JsonObject{{"id", "b_" + std::to_string(i)}, {"type", "emergency_room"},
                                      {"level", i % 20}, {"gridX", i % 40}, {"gridZ", i / 40},
                                      {"rotation", 0}, {"upgradeEndsAt", i % 3 ? 0 : t + i * 1000},
                                      {"pendingResource", {{"type", "budget"}, {"amount", 100 + i}}}});
    rooms.emplace_back(JsonObject{{"id", "r_" + std::to_string(i)}, {"type", "icu"}, {"level", 3},
                                  {"gridX", i % 30}, {"gridZ", i / 30}, {"rotation", 1}, {"upgradeEndsAt", 0}});
    // 40 and 37 share no factor, so a target pair would repeat only after 1,480 marches and all
    // 560 targets differ.
    marches.emplace_back(JsonObject{{"id", "m_" + std::to_string(i)}, {"playerId", i % 2 ? "p1" : "p2"},
                                    {"type", "pve"}, {"targetId", "n_" + std::to_string(i)},
                                    {"originX", 12}, {"originY", 16}, {"targetX", i % 40}, {"targetY", i % 37},
                                    {"status", "marching"}, {"startedAt", t}, {"arrivesAt", t + 30000},
                                    {"returnsAt", t + 60000},
                                    {"units", {{"paramedic", 40}, {"ambulance", 14}}},
                                    {"heroIds", JsonArray{"hero_chief", "hero_surgeon"}}});
    // Status does not follow progress: quest 7 is claimable at 2 of 5.
    quests.emplace_back(JsonObject{{"id", "q_" + std::to_string(i)}, {"category", "daily"},
                                   {"title", "Görev numarası " + std::to_string(i)}, {"progress", i % 5},
                                   {"target", 5}, {"status", i % 7 ? "active" : "claimable"},
                                   {"rewards", {{"budget", 2500}, {"zodazev", 25}}}});
  }
  for (int i = 0; i < 200; ++i) {
    // Only two ids alternate here, so each occurs 100 times in the list.
    heroes.emplace_back(JsonObject{{"id", i % 2 ? "hero_chief" : "hero_x"}, {"name", "Dr. Kahraman"},
                                   {"role", "chief"}, {"rarity", "SSR"}, {"level", 10}, {"stars", 3},
                                   {"shards", 12}, {"gearLevel", 2}, {"unlocked", true}, {"power", 9000},
                                   {"stats", {{"command", 90}, {"medical", 90}, {"speed", 80}, {"defense", 80}}}});
    // The building a timer refers to exists as long as this loop runs no further than the 560 of
    // the first one.
    timers.emplace_back(JsonObject{{"id", "t_" + std::to_string(i)}, {"category", "building"},
                                   {"refId", "b_" + std::to_string(i)}, {"label", "Acil Servis Sv.5"},
                                   {"startedAt", t}, {"endsAt", t + 90000}, {"helpRequested", false}});
  }
  JsonArray chat;
  for (int i = 0; i < 300; ++i) {
    chat.emplace_back(JsonObject{{"id", "msg_" + std::to_string(i)}, {"channel", "global"},
                                 {"senderId", "p_ai_1"}, {"senderName", "Dr. Kerem Aksoy"},
                                 {"allianceTag", "TR112"}, {"text", "Deprem bölgesine ralli başlıyor, katılın!"},
                                 {"createdAt", t}});
  }
  // The arrays are handed over here and must not be read afterwards.
  eng::Json snap = {{"serverTime", t},
                    {"player", {{"id", "p1"}, {"displayName", "Dr. Commander"}, {"hqLevel", 5}}},
                    {"resources", {{"budget", 148500}, {"medicine", 76200}}},
                    {"buildings", std::move(buildings)},
                    {"rooms", std::move(rooms)},
                    {"timers", std::move(timers)},
                    {"quarantine", {{"energyLevel", 80}, {"codeBlueActive", false}}},
                    {"heroes", std::move(heroes)},
                    {"units", {{"counts", {{"t1_paramedic", 100}}}, {"hospitalCapacity", 650}}},
                    {"alliance", {{"tag", "TR112"}}},
                    {"marches", std::move(marches)},
                    {"quests", std::move(quests)},
                    {"chat", std::move(chat)}};
  return eng::dump_json(snap);
}

// Lays the sites out in rows of 100, so 10,000 of them cover a 100 by 100 square with one site per
// cell. Site 1234 is a depot at x 34, y 12, level 2, owned by p_34. As 50 is a multiple of the
// five kinds, an owner's sites are all of one kind.
std::string world_map_text(int entities) {
  const char* kinds[] = {"campus", "hub", "boss", "incident", "depot"};
  JsonArray list;
  for (int i = 0; i < entities; ++i) {
    list.emplace_back(JsonObject{{"id", "n_" + std::to_string(i)}, {"kind", kinds[i % 5]},
                                 {"subType", i % 2 ? "accident" : "outbreak"},
                                 {"name", "Saha " + std::to_string(i)}, {"x", i % 100}, {"y", i / 100},
                                 {"level", 1 + i % 9}, {"ownerId", "p_" + std::to_string(i % 50)},
                                 {"ownerAllianceTag", i % 3 ? "TR112" : "MDF"}, {"power", 1000 * i},
                                 {"hp", 500}, {"maxHp", 1000}});
  }
  eng::Json payload = {{"redZone", {{"minX", 14}, {"maxX", 26}, {"minY", 14}, {"maxY", 26}}},
                       {"entities", std::move(list)}};
  return eng::dump_json(payload);
}

// As the game takes a state answer: parsed into the store's pool, moved into the store,
// replacing (and freeing) the previous state.
void BM_ApplySnapshot500KB(benchmark::State& bench) {
  const std::string text = snapshot_text();
  eng::ManualClock clock;
  game::DataRegistry registry;
  game::GameState state(clock, &registry, nullptr, eng::make_json_pool());
  for (auto _ : bench) {
    auto doc = eng::parse_json(text, {}, state.storage());
    state.apply_snapshot(std::move(*doc));
    benchmark::DoNotOptimize(state.buildings);
  }
  // The byte rate covers parse and apply together, since both run in the timed loop.
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * text.size()));
  bench.counters["doc_kb"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_ApplySnapshot500KB)->Unit(benchmark::kMillisecond);

// The apply alone of an already parsed map of 10,000 sites, so its rate is in sites: the
// text's bytes were parsed before the timing starts.
void BM_ApplyWorldMap10k(benchmark::State& bench) {
  // Sizes the map and scales the item rate below, so the two cannot drift apart.
  constexpr int sites = 10'000;
  const std::string text = world_map_text(sites);
  eng::ManualClock clock;
  game::DataRegistry registry;
  game::GameState state(clock, &registry, nullptr, eng::make_json_pool());
  // Declared after the store, so it is destroyed before the store whose storage it was parsed
  // into. Being const, it stays whole for the copy each iteration takes.
  const eng::Json payload = *eng::parse_json(text, {}, state.storage());
  for (auto _ : bench) {
    // Only the copy is left out of the time. The clock runs again until the loop body ends, so the
    // destruction of the moved-from copy is counted.
    bench.PauseTiming();
    eng::Json copy = payload;  // the store takes its document; copying it is not the work measured
    bench.ResumeTiming();
    state.apply_world_map(std::move(copy));
    benchmark::DoNotOptimize(state.world_nodes);
  }
  bench.SetItemsProcessed(bench.iterations() * sites);
  bench.counters["doc_kb"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_ApplyWorldMap10k)->Unit(benchmark::kMillisecond);

}  // namespace
