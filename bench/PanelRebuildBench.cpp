#include "engine/text/TextEngine.hpp"
#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/MarginContainer.hpp"
#include "engine/ui/PanelContainer.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/ScrollArea.hpp"
#include "engine/ui/UiRoot.hpp"

#include <benchmark/benchmark.h>

#include <string>

using namespace eng;
using namespace eng::ui;

namespace {

// One card as a panel draws it: title and badge on a row, a wrapped description, a
// progress bar and an action button.
void add_card(VBox& body, int i) {
  auto* card = body.add_new<PanelContainer>(
      BoxStyle::flat({0.106f, 0.161f, 0.255f, 0.92f}, {0.247f, 0.369f, 0.518f, 0.55f}, 14, 2, Sides::symmetric(14, 12)));
  card->set_name("card_" + std::to_string(i));
  auto* col = card->add_new<VBox>();
  col->set_separation(8);
  auto* top = col->add_new<HBox>();
  auto* title = top->add_new<Label>("Ameliyathane " + std::to_string(i + 1));
  title->set_font_size(24);
  title->set_h_size(SizeFlags::expand_fill());
  auto* badge = top->add_new<PanelContainer>(
      BoxStyle::flat({0.973f, 0.761f, 0.227f, 0.25f}, {0.973f, 0.761f, 0.227f, 1}, 10, 1, Sides::symmetric(10, 4)));
  auto* badge_text = badge->add_new<Label>("Sv." + std::to_string(i % 9 + 1));
  badge_text->set_font_size(18);
  badge_text->set_align(HAlign::Center);
  auto* info = col->add_new<Label>("Kapasite yüzde " + std::to_string(40 + i % 60) + ", bekleyen hasta " +
                                   std::to_string(i % 7));
  info->set_font_size(19);
  info->set_wrap(true);
  auto* bar = col->add_new<ProgressBar>();
  bar->set_value(40 + i % 60);
  bar->set_show_percentage(false);
  bar->set_min_size({0, 20});
  auto* button = col->add_new<Button>("Yükselt");
  button->set_font_size(22);
  button->set_disabled(i % 5 == 0);
}

}  // namespace

static void BM_PanelRebuild60Cards(benchmark::State& state) {
  TextEngine text;
  DisplayInfo display;  // 540 × 960 window
  UiRoot ui(display);
  ui.set_text_engine(&text);
  auto* area = ui.root().add_new<ScrollArea>();
  area->set_preset(Preset::FullRect, 24);
  auto* margin = area->add_new<MarginContainer>(Sides{18, 10, 18, 18});
  auto* body = margin->add_new<VBox>();
  body->set_separation(10);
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
