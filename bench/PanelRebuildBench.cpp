#include "engine/platform/Window.hpp"
#include "engine/render/CanvasRenderer.hpp"
#include "engine/render/FrameClear.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/MarginContainer.hpp"
#include "engine/ui/PanelContainer.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/ScrollArea.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/ui/HudOverlay.hpp"
#include "game/ui/UiBasePanel.hpp"
#include "tests/game/ui/HudServices.hpp"
#include "tests/game/ui/TestPanel.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using namespace eng;
using namespace eng::ui;

namespace {

// One card as a panel draws it: title and badge on a row, a wrapped description, a
// progress bar and an action button.
void add_card(VBox& body, int i) {
  auto* card = body.add<PanelContainer>(
      {.name = "card_" + std::to_string(i),
       .style = BoxStyle::flat({0.106f, 0.161f, 0.255f, 0.92f}, {0.247f, 0.369f, 0.518f, 0.55f}, 14, 2,
                               Sides::symmetric(14, 12))});
  auto* col = card->add<VBox>({.separation = 8});
  auto* top = col->add<HBox>({});
  top->add<Label>({.text = "Ameliyathane " + std::to_string(i + 1), .font_size = 24, .h_size = SizeFlags::expand_fill()});
  auto* badge = top->add<PanelContainer>(
      {.style = BoxStyle::flat({0.973f, 0.761f, 0.227f, 0.25f}, {0.973f, 0.761f, 0.227f, 1}, 10, 1,
                               Sides::symmetric(10, 4))});
  badge->add<Label>({.text = "Sv." + std::to_string(i % 9 + 1), .font_size = 18, .align = HAlign::Center});
  col->add<Label>({.text = "Kapasite yüzde " + std::to_string(40 + i % 60) + ", bekleyen hasta " + std::to_string(i % 7),
                   .font_size = 19,
                   .wrap = true});
  col->add<ProgressBar>({.value = static_cast<double>(40 + i % 60), .show_percentage = false, .min_size = {0, 20}});
  col->add<Button>({.text = "Yükselt", .font_size = 22, .disabled = i % 5 == 0});
}

}  // namespace

static void BM_PanelRebuild60Cards(benchmark::State& state) {
  TextEngine text;
  DisplayInfo display;  // 540 × 960 window
  UiRoot ui(display);
  ui.set_text_engine(&text);
  auto* area = ui.root().add<ScrollArea>({});
  area->set_preset(Preset::FullRect, 24);
  auto* margin = area->add<MarginContainer>({.margins = Sides{18, 10, 18, 18}});
  auto* body = margin->add<VBox>({.separation = 10});
  // The first build shapes every text once; redraws find them cached, as a panel's do.
  for (int i = 0; i < 60; ++i) add_card(*body, i);
  ui.update_layout();
  for (auto _ : state) {
    body->clear_children();
    for (int i = 0; i < 60; ++i) add_card(*body, i);
    ui.update_layout();
    ui.end_frame();
    benchmark::DoNotOptimize(area->content_height());
  }
  state.counters["content_height"] = area->content_height();
}
BENCHMARK(BM_PanelRebuild60Cards)->Unit(benchmark::kMicrosecond);

// ---- opening each registered panel ----------------------------------------------------------

namespace {

// The application's panels, and the test panel, which shows what the shell itself costs.
const game::PanelRegistry& bench_panels() {
  static const game::PanelRegistry panels = testing_support::panels_with_test_panel();
  return panels;
}

// Opening one panel as the player pays for it, on a 1080 × 1920 phone over the HUD
// (built once): the open itself (built and filled from the demonstration state, then
// laid out), and the first frame once the opening animation is over, at full opacity
// (laid out and recorded into a draw list). The animation's own frames and the closing
// are left out of the time. Counters: `open_ms` and `frame_ms` per opening, `draws`
// (the list's boxes, images and texts) and `draw_calls` (the canvas pass's GL draws
// for that list, drawn once headless).
void open_panel(benchmark::State& state, const std::string& name) {
  testing_support::HudServices s;
  s.load_packaged_translations();
  TextEngine text;
  const DisplayInfo display{.width = 1080, .height = 1920, .safe_top = 60, .safe_bottom = 40, .mobile = true};
  UiRoot ui(display);
  ui.set_text_engine(&text);
  auto* hud = ui.root().add(std::make_unique<game::HudOverlay>(&s.services, &bench_panels()));
  DrawList list;
  using Clock = std::chrono::steady_clock;
  auto open = [&] {
    hud->open_panel(name);
    ui.update_layout();
  };
  auto settle = [&] {
    for (int i = 0; i < 15; ++i) ui.update(1.0 / 30);  // the half second of the opening animation
  };
  auto draw = [&] {
    ui.update_layout();
    list.clear();
    ui.draw(list);
  };
  auto close = [&] {
    hud->close_active_panel();
    ui.update(1.0);
    ui.end_frame();
  };
  // Once before timing: texts shaped and glyphs rasterised, as after the first opening.
  open();
  settle();
  draw();
  close();
  double open_s = 0, frame_s = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    open();
    const auto t1 = Clock::now();
    state.PauseTiming();
    settle();
    state.ResumeTiming();
    const auto t2 = Clock::now();
    draw();
    benchmark::DoNotOptimize(list.draw_count());
    const auto t3 = Clock::now();
    open_s += std::chrono::duration<double>(t1 - t0).count();
    frame_s += std::chrono::duration<double>(t3 - t2).count();
    state.PauseTiming();
    close();
    state.ResumeTiming();
  }
  open();
  settle();
  draw();
  const game::UiBasePanel* panel = hud->active_panel();
  state.counters["opacity"] = panel ? panel->opacity() : 0.0;
  state.counters["open_ms"] = benchmark::Counter(open_s * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["frame_ms"] = benchmark::Counter(frame_s * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["draws"] = static_cast<double>(list.draw_count());

  WindowSettings ws{.width = display.width, .height = display.height, .headless = true};
  std::string error;
  auto window = Window::create(ws, &error);
  CanvasRenderer canvas;
  if (window && canvas.init(&error)) {
    canvas.render(list, text, CanvasTarget::fit_height(display.width, display.height));
    wait_for_gpu();
    state.counters["draw_calls"] = canvas.stats().draw_calls;
  }
}

const bool open_panel_registered = [] {
  for (const auto& entry : bench_panels().registered()) {
    const std::string name = entry.scene.name;
    benchmark::RegisterBenchmark(("BM_OpenPanel/" + name).c_str(),
                                 [name](benchmark::State& state) { open_panel(state, name); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
