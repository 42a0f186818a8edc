// A frame of the HUD while the server floods it with notifications: every frame brings
// 2,000 new toasts (the rate of 100,000 in under a second), most of them distinct. The
// frame must cost about what a quiet one does, and the cards and waiting toasts stay few.

#include "engine/core/Clock.hpp"
#include "engine/i18n/Translations.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/core/Services.hpp"
#include "game/ui/HudOverlay.hpp"
#include "game/ui/PanelRegistry.hpp"
#include "game/ui/UiStyleContext.hpp"
#include "game/ui/hud/HudToastColumn.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void run_hud_frames(benchmark::State& bench, int toasts_per_frame) {
  eng::ManualClock clock;
  eng::Translations translations;
  game::GameConfig config{nullptr, &translations};
  game::GameState state{clock, nullptr, &translations};
  game::AudioManager audio{nullptr};
  game::UiStyleContext style;
  game::PanelRegistry panels;
  game::Services services;
  services.translations = &translations;
  services.config = &config;
  services.state = &state;
  services.audio = &audio;
  services.ui_style = &style;

  eng::TextEngine text;
  eng::ui::UiRoot ui(eng::DisplayInfo{.width = 1080, .height = 1920});
  ui.set_text_engine(&text);
  auto* hud = ui.root().add(std::make_unique<game::HudOverlay>(&services, &panels));
  eng::DrawList list;
  long n = 0;
  for (auto _ : bench) {
    for (int i = 0; i < toasts_per_frame; ++i) {
      ++n;
      state.request_toast("Olay #" + std::to_string(n) + ": ekip yola çıktı", n % 3 ? "info" : "warning");
    }
    ui.update(1.0 / 60.0);
    ui.update_layout();
    list.clear();
    ui.draw(list);
    ui.end_frame();
    benchmark::DoNotOptimize(list);
  }
  bench.counters["cards"] = static_cast<double>(hud->toast_column()->shown_count());
  bench.counters["waiting"] = static_cast<double>(hud->toast_column()->waiting_count());
  bench.SetItemsProcessed(bench.iterations() * toasts_per_frame);
}

void BM_HudFrameQuiet(benchmark::State& bench) { run_hud_frames(bench, 0); }
void BM_HudFrameToastFlood(benchmark::State& bench) { run_hud_frames(bench, 2000); }

}  // namespace

BENCHMARK(BM_HudFrameQuiet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameToastFlood)->Unit(benchmark::kMicrosecond);
