/*
 * Turns the store's timers and marches into a short row of countdown pills. collect gathers and
 * ranks what runs, refresh builds one pill per result and remembers it in shown_, and show_times
 * rewrites the times until something ends, which triggers a new refresh. advance is the per-frame
 * entry and throttles that work by the store's clock. Placeholder pills never enter shown_, so
 * they do not count down.
 */
#include "game/ui/hud/HudTickerRow.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/GameState.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/hud/HudTimerLabel.hpp"

#include <algorithm>

namespace game {

namespace ui = eng::ui;
namespace js = eng::js;

namespace {

// Look and target panel of one timer category; the views point at literals, so entries can be
// constants.
struct Category {
  std::string_view id;
  std::string_view icon;
  eng::Color color;
  std::string_view panel;
};

// How a store timer of each category shows and which panel it leads to.
constexpr std::array<Category, 5> kCategories{{
    {"building", "🏗", UiStyle::ACCENT_GOLD, "build_room"},
    {"room", "🏗", UiStyle::ACCENT_TEAL, "build_room"},
    {"training", "⚕", UiStyle::ACCENT_BLUE, "training"},
    {"healing", "✚", UiStyle::ACCENT_GREEN, "training"},
    {"research", "◈", UiStyle::ACCENT_PURPLE, "research"},
}};
// Used for categories missing from the table. Its empty panel still gives a visible pill, but one
// whose press requests nothing.
constexpr Category kOtherTimer{"", "⏱", UiStyle::ACCENT_CYAN, ""};
constexpr float kFont = 19;

const Category& category_of(std::string_view id) {
  for (const auto& c : kCategories) {
    if (c.id == id) return c;
  }
  return kOtherTimer;
}

// A march shows its way out, then its way back; "done" and others' marches show nothing.
std::int64_t march_end(const GameState& state, const eng::Json& march) {
  // An end of 0 stands for "nothing to show": collect drops it along with ends that have passed.
  if (js::get_text(march, "faction") != "own") return 0;
  const std::string status = js::get_text(march, "status");
  const std::int64_t arrive = js::get_int(march, "arrive_at");
  const std::int64_t back = js::get_int(march, "return_at");
  // The status can still read "marching" after the arrival time. With arrival passed and return 90
  // seconds off, the pill counts those 90 seconds.
  if (status == "marching") return state.remaining_seconds(arrive) > 0 ? arrive : back;
  if (status == "returning") return back;
  return 0;
}

}  // namespace

const std::array<HudTickerRow::Ticker, 3>& HudTickerRow::TICKERS() {
  static constexpr std::array<Ticker, 3> kTickers{{
      {"🏗 ER Lv.4", "02:14", UiStyle::ACCENT_GOLD, "build_room"},
      {"◈ Triage", "01:40", UiStyle::ACCENT_PURPLE, "research"},
      {"🚑 112 Convoy", "00:38", UiStyle::ACCENT_CYAN, "march"},
  }};
  return kTickers;
}

std::vector<HudTickerRow::Running> HudTickerRow::collect(const GameState& state, const Services* services) {
  std::vector<Running> out;
  if (const auto* timers = state.timers.if_array()) {
    for (const auto& timer : *timers) {
      // An entry that is not an object gets end 0 and is skipped like an ended one.
      const std::int64_t ends = timer.is_object() ? js::get_int(timer, "endsAt") : 0;
      if (state.remaining_seconds(ends) <= 0) continue;
      const Category& c = category_of(js::get_text(timer, "category"));
      out.push_back({std::string(c.icon) + " " + hud_timer_label(timer, state, services), ends, c.color,
                     std::string(c.panel)});
    }
  }
  if (const auto* marches = state.marches.if_array()) {
    for (const auto& march : *marches) {
      const std::int64_t ends = march.is_object() ? march_end(state, march) : 0;
      if (state.remaining_seconds(ends) <= 0) continue;
      // Falls back to the node id when the march carries no target name.
      const std::string target = js::get_text(march, "targetName", js::get_text(march, "target_node_id"));
      out.push_back({"🚑 " + target, ends, UiStyle::ACCENT_CYAN, "march"});
    }
  }
  // Orders by remaining time. The sort is stable, so items with equal remaining time keep the
  // order they were gathered in, timers before marches.
  std::stable_sort(out.begin(), out.end(), [&](const Running& a, const Running& b) {
    return state.remaining_seconds(a.ends_at) < state.remaining_seconds(b.ends_at);
  });
  // Cut only after sorting, so the ones dropped are those that end last.
  if (out.size() > MAX_PILLS) out.resize(MAX_PILLS);
  return out;
}

HudTickerRow::HudTickerRow(const Services* services) : services_(services) {
  set_name("tickers");
  set_separation(8);
  set_press_mode(ui::PressMode::Ignore);
  rebuild();
}

// The pill reads its text, shortened with an ellipsis when the row is narrow, then its
// time, which always shows whole.
ui::Button* HudTickerRow::add_pill(std::string text, std::string time, eng::Color color, const std::string& panel) {
  auto* pill = add_new<ui::Button>();
  // Names can repeat, as building and room timers both lead to "build_room"; shown_ therefore
  // holds pill pointers instead of searching by name.
  pill->set_name("ticker_" + panel);
  pill->set_min_size({0, 36});
  pill->set_h_size(ui::SizeFlags::expand_fill());
  UiStyle::style_button(*pill, UiStyle::with_alpha(UiStyle::darken(color, 0.72f), 0.9f), UiStyle::with_alpha(color, 0.7f),
                        UiStyle::TEXT_PRIMARY, 999, kFont);
  pill->set_focusable(false);
  auto* row = pill->add<ui::HBox>({.name = "face", .separation = 10, .alignment = ui::BoxAlign::Center,
                                   .press = ui::PressMode::Ignore});
  row->set_preset(ui::Preset::FullRect);
  // Insets the face by 14 units at the left and right, clear of the rounded ends.
  row->set_offsets({14, 0, -14, 0});
  row->add<ui::Label>({.name = "text",
                       .text = std::move(text),
                       .font_size = kFont,
                       .color = UiStyle::TEXT_PRIMARY,
                       .ellipsis = true,
                       .h_size = ui::SizeFlags::expand_fill()});
  row->add<ui::Label>({.name = "time", .text = std::move(time), .font_size = kFont, .color = UiStyle::TEXT_PRIMARY});
  // The panel name is captured by value because the handler lives as long as the pill.
  pill->keep(pill->pressed.connect([this, panel] {
    if (!panel.empty()) open_requested.emit(panel);
  }));
  return pill;
}

// The path must match the names "face" and "time" given in add_pill.
ui::Label* HudTickerRow::time_label(const ui::Button& pill) { return dynamic_cast<ui::Label*>(pill.find("face/time")); }

void HudTickerRow::rebuild() {
  clear_children();
  // Its pointers belong to the pills just cleared. An empty list also makes advance return at
  // once, which keeps the placeholder times still.
  shown_.clear();
  for (const auto& t : TICKERS()) add_pill(std::string(t.text), std::string(t.time), t.color, std::string(t.panel));
  // Needed because an earlier refresh may have hidden the row.
  set_visible(true);
}

void HudTickerRow::refresh(const GameState& state) {
  clear_children();
  shown_.clear();
  for (auto& item : collect(state, services_)) {
    // The pill starts without a time. Its seconds value of -1 differs from any running time, so
    // show_times below fills it in. The pill is also created before the item is moved into shown_.
    ui::Button* pill = add_pill(item.text, {}, item.color, item.panel);
    shown_.push_back({std::move(item), pill});
  }
  next_check_ms_ = state.now_ms() + CHECK_MS;
  show_times(state);
}

void HudTickerRow::show_times(const GameState& state) {
  // Something ended: the store's list again, for what follows it (a convoy's way back,
  // a fourth timer that now fits).
  const auto ended = [&](const Shown& s) { return state.remaining_seconds(s.item.ends_at) <= 0; };
  if (std::any_of(shown_.begin(), shown_.end(), ended)) {
    // refresh replaces shown_ and calls this method again for the new pills, so the loop below
    // must not run on here. collect applies the same "time left" test, which keeps the ended items
    // out of the new list.
    refresh(state);
    return;
  }
  for (Shown& s : shown_) {
    const std::int64_t left = state.remaining_seconds(s.item.ends_at);
    // Checks come up to five times a second while the text changes once, so an unchanged value
    // skips the label update.
    if (left == s.seconds) continue;
    s.seconds = left;
    if (ui::Label* time = time_label(*s.pill)) time->set_text(UiStyle::fmt_time(left));
  }
  set_visible(!shown_.empty());
}

void HudTickerRow::advance(const GameState& state) {
  // With nothing shown there is no end to wait for, so newly started timers appear only through a
  // call to refresh.
  if (shown_.empty()) return;
  const std::int64_t now = state.now_ms();
  // After a check at 10000 ms the next is due at 10200; a frame at 10150 returns here.
  if (now < next_check_ms_) return;
  next_check_ms_ = now + CHECK_MS;
  show_times(state);
}

// Reads the labels themselves rather than shown_, so placeholders are included, for example "◈
// Triage  01:40".
std::vector<std::string> HudTickerRow::texts() const {
  std::vector<std::string> out;
  for (const auto& child : children()) {
    const auto* text = dynamic_cast<const ui::Label*>(child->find("face/text"));
    const auto* time = dynamic_cast<const ui::Label*>(child->find("face/time"));
    if (text && time) out.push_back(text->text() + "  " + time->text());
  }
  return out;
}

}  // namespace game
