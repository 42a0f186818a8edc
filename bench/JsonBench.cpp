/*
 * Measures parsing throughput on one in-memory document of 2,000 small objects, built once before
 * the timed loop.
 */
#include "engine/core/Json.hpp"

#include <benchmark/benchmark.h>

#include <string>

static void BM_JsonParse(benchmark::State& state) {
  std::string doc = "{\"items\":[";
  for (int i = 0; i < 2000; ++i) {
    if (i) doc += ',';
    doc += R"({"id":"b_)" + std::to_string(i) + R"(","type":"hq","level":3,"pos":[1.5,2.5]})";
  }
  doc += "]}";
  for (auto _ : state) {
    auto v = eng::parse_json(doc);
    benchmark::DoNotOptimize(v);
  }
  // Total bytes over all iterations, from which the library derives bytes per second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_JsonParse);
