/*
 * Works out what the fleet panel shows and draws the running orders above either tab. Prices,
 * times and counts are looked up in the unit catalog or the store on each call, with the row table
 * or a fixed number behind most of them. Every redraw empties the body and builds it anew, so
 * whatever must outlive a redraw sits in members: the chosen amounts, the local timers and the ids
 * already asked about. Timer presses either send a request and redraw on its answer, or clear the
 * local list and redraw at once.
 */
#include "game/ui/panels/TrainingFleetPanel.hpp"

#include "game/core/DataRegistry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace ui = eng::ui;
namespace js = eng::js;

// Row order is card order. The id names widgets and keys the chosen amounts, while api_key goes to
// the catalog and into requests. Button and slider callbacks hold references to these rows, which
// works because the table is static and outlives any panel.
const std::array<TrainingFleetPanel::UnitRow, 4> TrainingFleetPanel::UNIT_DEFS{{
    {"t1_paramedic", "paramedic", 1, "UNIT_T1_PARAMEDIC", 10, "✚", 120, 12, 40, 15, 4},
    {"t2_ambulance", "ambulance", 2, "UNIT_T2_AMBULANCE", 32, "🚑", 48, 4, 120, 45, 10},
    {"t3_air_ambulance", "air_ambulance", 3, "UNIT_T3_AIR_AMBULANCE", 95, "🚁", 14, 0, 380, 120, 22},
    {"t4_cbrn", "cbrn_unit", 4, "UNIT_T4_CBRN", 180, "☣", 8, 0, 720, 260, 36},
}};

namespace {

// Accepts a count under either of the row's names. A stored 0 is a number and is returned as 0;
// the default is used only when the value is absent or not a number.
std::int64_t count_in(const eng::Json& record, const TrainingFleetPanel::UnitRow& row, std::int64_t def) {
  const eng::Json* v = UiStyle::pick(record, {row.id, row.api_key});
  return v && v->is_number() ? js::to_int(*v, def) : def;
}

}  // namespace

TrainingFleetPanel::TrainingFleetPanel(const Services* services) : UiBasePanel(services) {
  // Keys must match the ids in UNIT_DEFS. A row without an entry here starts at the 10 that
  // amount() falls back to.
  _amounts = {{"t1_paramedic", 20}, {"t2_ambulance", 10}, {"t3_air_ambulance", 4}, {"t4_cbrn", 2}};
}

// ---- values -----------------------------------------------------------------------------------

eng::Color TrainingFleetPanel::tier_color(std::int64_t tier) {
  static constexpr eng::Color kColors[] = {UiStyle::ACCENT_GREEN, UiStyle::ACCENT_BLUE, UiStyle::ACCENT_PURPLE,
                                           UiStyle::ACCENT_GOLD};
  // The clamp keeps the index inside the four colours: tier 0 reads as 1 (green), tier 7 as 4
  // (gold).
  return kColors[std::clamp<std::int64_t>(tier, 1, 4) - 1];
}

const eng::Json* TrainingFleetPanel::catalog_field(const UnitRow& row, std::string_view field) const {
  const DataRegistry* registry = get_data_registry();
  return registry ? registry->get_unit_def(row.api_key).if_contains(field) : nullptr;
}

eng::Json TrainingFleetPanel::train_cost(const UnitRow& row) const {
  const eng::Json* cost = catalog_field(row, "train_cost");
  // A catalog price replaces the table's as a whole; the two are never merged, so a resource the
  // catalog leaves out costs nothing.
  return cost && cost->is_object() ? *cost : eng::Json(eng::JsonObject{{"budget", row.budget}, {"medicine", row.medicine}});
}

eng::Json TrainingFleetPanel::heal_cost(const UnitRow& row) const {
  const eng::Json* cost = catalog_field(row, "heal_cost");
  // Unlike training, healing has no price in the table. Without a catalog price the result is an
  // empty object, and the heal card then leaves out its price line.
  return cost && cost->is_object() ? *cost : eng::Json(eng::JsonObject{});
}

double TrainingFleetPanel::base_seconds(const UnitRow& row) const {
  const eng::Json* seconds = catalog_field(row, "train_time_sec");
  return seconds && seconds->is_number() ? js::to_real(*seconds) : static_cast<double>(row.seconds);
}

double TrainingFleetPanel::buff(std::string_view key) const {
  const eng::JsonObject* buffs = js::find_object(state_dict("research"), "activeBuffs");
  const eng::Json* v = buffs ? buffs->if_contains(key) : nullptr;
  // Bonuses are fractions: 0.25 takes a quarter off. The clamp turns a negative bonus into 0 and
  // caps a large one at 0.9, so a time never reaches zero or grows.
  return v && v->is_number() ? std::clamp(js::to_real(*v), 0.0, 0.9) : 0.0;
}

// The server's rule: the per-unit time shortened by research, at least a tenth of a second.
std::int64_t TrainingFleetPanel::train_seconds(const UnitRow& row, std::int64_t n) const {
  // With the table's 4 s and a 0.25 bonus a paramedic takes 3 s, so 20 take 60 s. As the bonus
  // stops at 0.9, the floor matters only for units whose base time is under a second. The total is
  // rounded, not the unit time, so fractions add up over the order.
  const double per_unit = std::max(0.1, base_seconds(row) * (1.0 - buff("train_speed")));
  return std::llround(per_unit * static_cast<double>(n));
}

std::int64_t TrainingFleetPanel::heal_seconds(const UnitRow& row, std::int64_t n) const {
  // Healing takes half the base training time: 12 paramedics at 4 s each need 24 s without a
  // bonus. The lower limit here is on the multiplier, not on the seconds.
  const double per_unit = base_seconds(row) / 2.0 * std::max(0.1, 1.0 - buff("healing_speed"));
  return std::llround(per_unit * static_cast<double>(n));
}

std::int64_t TrainingFleetPanel::slider_max(const UnitRow& row) const {
  const GameState* state = get_game_state();
  std::int64_t most = MAX_PER_ORDER;
  const eng::Json price = train_cost(row);
  // The scarcest resource decides. With 1000 budget and 1000 medicine at 40 and 15 a unit, the
  // limits are 25 and 66, so 25 is offered. Without a store the cap per order stands alone.
  if (const eng::JsonObject* cost = price.if_object(); cost && state) {
    for (const auto& [key, each] : *cost) {
      const double per_unit = js::to_real(each, 0);
      // A price of zero or less sets no limit, and skipping it also avoids dividing by zero.
      if (per_unit > 0) most = std::min(most, static_cast<std::int64_t>(std::floor(state->get_resource(key) / per_unit)));
    }
  }
  // The slider starts at 1, so its upper end may not fall below that even when nothing can be paid
  // for. Callers must check affordability separately.
  return std::max<std::int64_t>(most, 1);
}

std::int64_t TrainingFleetPanel::owned(const UnitRow& row) const { return count_in(state_dict("units"), row, row.owned); }

std::int64_t TrainingFleetPanel::wounded(const UnitRow& row) const {
  return count_in(state_dict("wounded"), row, row.wounded);
}

std::int64_t TrainingFleetPanel::capacity() const {
  const eng::Json* v = UiStyle::pick(state_dict("wounded"), {"hospital_capacity", "hospitalCapacity"});
  // The bed count lives in the wounded record, next to the per-unit counts.
  return v && v->is_number() ? js::to_int(*v, 600) : 600;
}

std::int64_t TrainingFleetPanel::amount(const UnitRow& row) const {
  const auto it = _amounts.find(row.id);
  // The wish is clamped on reading and not written back: a wish of 20 reads as 8 while the store
  // pays for 8, and as 20 again once it can pay for that.
  return std::clamp<std::int64_t>(it == _amounts.end() ? 10 : it->second, 1, slider_max(row));
}

eng::Json TrainingFleetPanel::times(const eng::Json& cost, double n) {
  eng::JsonObject out;
  if (const eng::JsonObject* o = cost.if_object()) {
    // Multiplies each resource separately: 40 budget and 15 medicine times 20 give 800 and 300. A
    // cost that is not an object gives an empty one.
    for (const auto& [key, each] : *o) out[key] = js::to_real(each, 0) * n;
  }
  return out;
}

std::string TrainingFleetPanel::cost_line(const eng::Json& cost, std::int64_t seconds) {
  std::string line;
  if (const eng::JsonObject* o = cost.if_object()) {
    for (const auto& [key, amount] : *o) {
      const double v = js::to_real(amount, 0);
      // Free resources are left out. With none left the line is just the time, since the separator
      // is added after each price rather than before.
      if (v <= 0) continue;
      line += std::string(UiStyle::res_emoji(key)) + " " + UiStyle::fmt_compact(v) + "   •   ";
    }
  }
  return line + "⏱ " + UiStyle::fmt_time(seconds);
}

std::string TrainingFleetPanel::unit_name(const UnitRow& row) const { return tr(row.name_key, row.id, row.id); }

const TrainingFleetPanel::UnitRow* TrainingFleetPanel::row_of(std::string_view unit) const {
  for (const auto& row : UNIT_DEFS) {
    // Queue entries may name a unit by either of its names. The returned pointer is into the
    // static table.
    if (row.id == unit || row.api_key == unit) return &row;
  }
  return nullptr;
}

// ---- hooks ------------------------------------------------------------------------------------

void TrainingFleetPanel::_on_panel_ready() {
  configure_header(tr("PANEL_TRAINING_TITLE", "112 Birimleri & Filo", "112 Fleet & Training"),
                   tr("TRAIN_SUB", "T1–T4 araç/ekip eğitimi ve yaralı hastanesi", "T1–T4 unit training & wounded hospital"),
                   UiStyle::ACCENT_BLUE);
  set_tabs({{"train", "🚑 " + tr("TRAIN_TAB_TRAIN", "Eğit / Üret", "Train")},
            {"heal", "✚ " + tr("TRAIN_TAB_HEAL", "Yaralı Tedavisi", "Heal Wounded")}},
           "train");
  // The starting order stands in for a queue only when the store shows none.
  if (state_array("training_queue").get_array().empty() && state_array("healing_queue").get_array().empty()) {
    _timers.push_back({++_next_timer, "Paramedik Timi x20", 75});
  }
  // Queue and count changes in the store reach the screen through this signal.
  redraw_on(&GameState::units_changed);
}

void TrainingFleetPanel::refresh_panel() {
  // A refresh can be called for before the body exists; there is nothing to clear or fill then.
  if (!_is_built) return;
  clear_body();
  clear_footer();
  // Drawn before the tab, so the running orders end up on top.
  draw_timers();
  if (_active_tab_id == "heal") {
    draw_heal_tab();
  } else {
    draw_train_tab();
  }
}

// ---- timers -----------------------------------------------------------------------------------

void TrainingFleetPanel::draw_timers() {
  for (const char* type : {"training", "healing"}) {
    for (const auto& entry : state_array(std::string(type) + "_queue").get_array()) draw_queue_timer(entry, type);
  }
  for (std::size_t i = 0; i < _timers.size(); ++i) draw_local_timer(i);
}

void TrainingFleetPanel::draw_queue_timer(const eng::Json& entry, std::string_view queue_type) {
  const std::string id = UiStyle::pick_text(entry, {"id"});
  const eng::Json* ends = UiStyle::pick(entry, {"endsAt", "ends_at"});
  // Without an id the entry could be neither sped up nor remembered as asked about, and without an
  // end there is nothing to count down.
  if (id.empty() || !ends) return;
  if (seconds_left(*ends) <= 0) {
    // Done on the server: a fresh state brings the units home (once per entry).
    if (std::find(_asked.begin(), _asked.end(), id) == _asked.end()) {
      _asked.push_back(id);
      if (ApiClient* api = get_api_client()) api->fetch_state();
    }
    return;
  }
  const UnitRow* row = row_of(UiStyle::pick_text(entry, {"unitType", "unit_type"}));
  const std::string label = std::string(queue_type == "healing" ? "✚ " : "⏱ ") +
                            (row ? unit_name(*row) : UiStyle::pick_text(entry, {"unitType"})) + " x" +
                            std::to_string(UiStyle::pick_int(entry, {"quantity"}, 0)) + "  —  ";
  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD_ALT, UiStyle::with_alpha(UiStyle::ACCENT_GOLD, 0.55f),
                                                  14, 14, 10));
  card->set_name("queue_" + id);
  auto* row_box = card->add<ui::HBox>({.name = "row", .separation = 12});
  auto* text = row_box->add<ui::Label>({.name = "queue_time",
                                        .font_size = 21,
                                        .color = UiStyle::ACCENT_GOLD,
                                        .wrap = true,
                                        .h_size = ui::SizeFlags::expand_fill()});
  // The label is captured by value because the callback goes on running after this method has
  // returned.
  count_down(*text, *ends, [label](std::int64_t left) { return label + UiStyle::fmt_time(left); });
  auto* b = row_box->add<ui::Button>({.name = "speedup_" + id,
                                      .text = "⏩ " + tr("BTN_SPEEDUP", "Hızlandır", "Speed Up"),
                                      .wrap = true,
                                      .min_size = {180, 52},
                                      .v_size = ui::SizeFlags::center()});
  UiStyle::style_button(*b, UiStyle::darken(UiStyle::ACCENT_GOLD, 0.6f), UiStyle::ACCENT_GOLD, UiStyle::TEXT_PRIMARY, 12, 20);
  // Copies of id and type are captured, as the entry belongs to the store's queue and may be gone
  // by the time of the press.
  b->keep(b->pressed.connect([this, id, type = std::string(queue_type)] { speed_up_queue(id, type); }));
}

void TrainingFleetPanel::draw_local_timer(std::size_t index) {
  const LocalTimer& t = _timers[index];
  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD_ALT, UiStyle::with_alpha(UiStyle::ACCENT_GOLD, 0.55f),
                                                  14, 14, 10));
  card->set_name("timer_" + std::to_string(index));
  auto* row_box = card->add<ui::HBox>({.name = "row", .separation = 12});
  row_box->add<ui::Label>({.name = "timer_text",
                           .text = "⏱ " + t.label + "  —  " + UiStyle::fmt_time(t.seconds),
                           .font_size = 21,
                           .color = UiStyle::ACCENT_GOLD,
                           .wrap = true,
                           .h_size = ui::SizeFlags::expand_fill()});
  auto* b = row_box->add<ui::Button>({.name = "timer_speedup_" + std::to_string(index),
                                      .text = "⏩ " + tr("BTN_SPEEDUP", "Hızlandır", "Speed Up"),
                                      .wrap = true,
                                      .min_size = {180, 52},
                                      .v_size = ui::SizeFlags::center()});
  UiStyle::style_button(*b, UiStyle::darken(UiStyle::ACCENT_GOLD, 0.6f), UiStyle::ACCENT_GOLD, UiStyle::TEXT_PRIMARY, 12, 20);
  // No index is passed, since a press clears the whole list and not just this timer.
  b->keep(b->pressed.connect([this] { speed_up_local(); }));
}

void TrainingFleetPanel::speed_up_queue(const std::string& id, const std::string& queue_type) {
  if (!have_speedup()) return;
  play_sfx("victory");
  if (ApiClient* api = get_api_client()) {
    api->speedup_units(id, queue_type, "speedup_5m", on_answer([this](bool ok, const eng::Json&) {
      if (ok) emit_toast(tr("TOAST_SPED_UP", "Süre 5 dakika kısaldı", "5 minutes taken off"), "success");
      // Redraws after a failed answer as well as a good one.
      refresh_panel();
    }));
  }
}

// The panel's own timers stand for orders nobody counts down: one press clears them all.
void TrainingFleetPanel::speed_up_local() {
  play_sfx("victory");
  // This may also drop a timer whose order still awaits its answer. That answer then finds no such
  // id in the list and removes nothing.
  _timers.clear();
  emit_toast(tr("TOAST_TRAIN_DONE", "Eğitim hızlandırıldı!", "Training completed!"), "success");
  refresh_panel();
}

}  // namespace game
