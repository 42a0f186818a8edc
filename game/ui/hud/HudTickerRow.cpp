#include "game/ui/hud/HudTickerRow.hpp"

#include "engine/ui/Button.hpp"
#include "game/ui/UiStyle.hpp"

namespace game {

namespace ui = eng::ui;

const std::array<HudTickerRow::Ticker, 3>& HudTickerRow::TICKERS() {
  static constexpr std::array<Ticker, 3> kTickers{{
      {"🏗 ER Lv.4", "02:14", UiStyle::ACCENT_GOLD, "build_room"},
      {"◈ Triage", "01:40", UiStyle::ACCENT_PURPLE, "research"},
      {"🚑 112 Convoy", "00:38", UiStyle::ACCENT_CYAN, "march"},
  }};
  return kTickers;
}

HudTickerRow::HudTickerRow() {
  set_name("tickers");
  set_separation(8);
  set_press_mode(ui::PressMode::Ignore);
  rebuild();
}

void HudTickerRow::rebuild() {
  clear_children();
  for (const auto& t : TICKERS()) {
    auto* pill = add_new<ui::Button>(std::string(t.text) + "  " + std::string(t.time));
    pill->set_name("ticker_" + std::string(t.panel));
    pill->set_min_size({0, 36});
    pill->set_clip_text(true);
    pill->set_h_size(ui::SizeFlags::expand_fill());
    UiStyle::style_button(*pill, UiStyle::with_alpha(UiStyle::darken(t.color, 0.72f), 0.9f),
                          UiStyle::with_alpha(t.color, 0.7f), UiStyle::TEXT_PRIMARY, 999, 19);
    pill->set_focusable(false);
    const std::string panel(t.panel);
    pill->keep(pill->pressed.connect([this, panel] { open_requested.emit(panel); }));
  }
}

}  // namespace game
