// A row of countdown labels ("mm:ss", as the HUD's ticker pills show them) whose texts all
// change every frame, each beside a label that shortens to the room it gets: the layout
// and recording of a frame of changed texts, and the heap allocations it makes.
//
// Counters per frame: `cpp_allocs` (operator new: our code), `all_allocs` (every malloc,
// HarfBuzz's included) and `labels` (changed texts per frame).

#include "bench/AllocationCount.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UiRoot.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void BM_CountdownLabelFrame(benchmark::State& state) {
  constexpr int kLabels = 8, kSeconds = 3600;
  std::vector<std::string> times;
  for (int s = kSeconds; s > 0; --s) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", s / 60 % 100, s % 60);
    times.emplace_back(text);
  }
  eng::TextEngine text;
  eng::ui::UiRoot ui(eng::DisplayInfo{.width = 540, .height = 960});
  ui.set_text_engine(&text);
  auto* column = ui.root().add_new<eng::ui::VBox>();
  column->set_offsets({0, 0, 540, 960});
  std::vector<eng::ui::Label*> countdowns;
  for (int i = 0; i < kLabels; ++i) {
    auto* row = column->add_new<eng::ui::HBox>();
    auto* name = row->add_new<eng::ui::Label>("Acil Servis Sv." + std::to_string(i + 2) + " yükseltmesi");
    name->set_ellipsis(true);
    name->set_h_size(eng::ui::SizeFlags::expand_fill());
    countdowns.push_back(row->add_new<eng::ui::Label>(times[static_cast<std::size_t>(i)]));
  }
  eng::DrawList list;
  std::size_t tick = 0;
  auto frame = [&] {
    ++tick;
    for (std::size_t i = 0; i < countdowns.size(); ++i) countdowns[i]->set_text(times[(tick * 7 + i * 131) % times.size()]);
    ui.update_layout();
    ui.draw(list);
    benchmark::DoNotOptimize(list);
    list.clear();
  };
  // The first changes give each label its own layout and the lists their sizes.
  for (int i = 0; i < 120; ++i) frame();
  // Counted inside the frame, so the benchmark library's own allocations stay out.
  std::uint64_t cpp = 0, all = 0;
  for (auto _ : state) {
    const bench_support::AllocationCounts before = bench_support::allocation_counts();
    frame();
    const bench_support::AllocationCounts after = bench_support::allocation_counts();
    cpp += after.cpp - before.cpp;
    all += after.all - before.all;
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["cpp_allocs"] = static_cast<double>(cpp) / frames;
  state.counters["all_allocs"] = static_cast<double>(all) / frames;
  state.counters["labels"] = kLabels;
}
BENCHMARK(BM_CountdownLabelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
