// The training tab (a card per tier with its slider, price and train button) and the
// healing tab (the hospital's beds and a heal button per tier).
#include "game/ui/panels/TrainingFleetPanel.hpp"

#include <cmath>

namespace game {

namespace ui = eng::ui;

namespace {

// Built by appending: GCC 12 warns falsely on "literal" + std::to_string(...).
std::string prefixed(std::string_view prefix, std::int64_t n) {
  std::string out(prefix);
  out += std::to_string(n);
  return out;
}

// Adds the tier badge and the name, then returns the column holding the name so that the caller
// can put further lines beneath it.
ui::VBox* unit_head(ui::Control& parent, const TrainingFleetPanel::UnitRow& row, const std::string& name, eng::Color c) {
  auto* head = parent.add<ui::HBox>({.name = "head", .separation = 14});
  auto* tier = head->add(UiStyle::make_badge(prefixed("T", row.tier), UiStyle::darken(c, 0.6f), c,
                                             UiStyle::WHITE, 22));
  tier->set_name("tier");
  tier->set_min_size({64, 56});
  tier->set_v_size(ui::SizeFlags::center());
  auto* info = head->add<ui::VBox>({.name = "info", .separation = 4, .h_size = ui::SizeFlags::expand_fill()});
  info->add<ui::Label>({.name = "name", .text = std::string(row.icon) + "  " + name, .font_size = 25, .wrap = true});
  return info;
}

}  // namespace

// ---- training ---------------------------------------------------------------------------------

void TrainingFleetPanel::draw_train_tab() {
  for (const auto& row : UNIT_DEFS) draw_train_card(row);
}

void TrainingFleetPanel::draw_train_card(const UnitRow& row) {
  const eng::Color c = tier_color(row.tier);
  const std::string id(row.id);
  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD, UiStyle::with_alpha(c, 0.5f), 16, 16, 14));
  card->set_name("unit_" + id);
  auto* column = card->add<ui::VBox>({.name = "column", .separation = 8});
  auto* info = unit_head(*column, row, unit_name(row), c);
  info->add<ui::Label>({.name = "owned",
                        .text = tr("TRAIN_OWNED", "Mevcut", "Owned") + ": " + UiStyle::fmt_whole(static_cast<double>(owned(row))) +
                                "   •   ⚔ " + std::to_string(row.power),
                        .font_size = 19,
                        .color = UiStyle::TEXT_SECONDARY,
                        .wrap = true});

  const std::int64_t most = slider_max(row);
  // Already within 1 to the slider's maximum, because amount() clamps to the same slider_max().
  // The handle, the label and the price line therefore start out in agreement.
  const std::int64_t n = amount(row);
  const eng::Json unit_price = train_cost(row);
  // A price the store cannot pay even once shows in red; the slider then has nothing to offer.
  const bool payable = missing(unit_price).get_object().empty();
  auto* slider_row = column->add<ui::HBox>({.name = "slider_row", .separation = 14});
  auto* slider = slider_row->add(UiStyle::make_slider(1, static_cast<double>(most), 1, static_cast<double>(n), c));
  slider->set_name("slider_" + id);
  // With a maximum of 1 the range is a single point, so there is nothing to drag even if that one
  // unit can be paid for.
  slider->set_disabled(!payable || most <= 1);
  slider->set_v_size(ui::SizeFlags::center());
  auto* count = slider_row->add<ui::Label>({.name = "amount_" + id,
                                            .text = prefixed("x", n),
                                            .font_size = 26,
                                            .color = c,
                                            .align = ui::HAlign::Right,
                                            .min_size = {72, 0}});
  auto* cost = column->add<ui::Label>({.name = "cost_" + id,
                                       .text = cost_line(times(unit_price, static_cast<double>(n)), train_seconds(row, n)),
                                       .font_size = 20,
                                       .color = payable ? UiStyle::ACCENT_GOLD : UiStyle::ACCENT_RED,
                                       .wrap = true});
  // Updates the two labels in place. A refresh_panel() here would clear the body, and with it the
  // slider being dragged. Moving to 25 paramedics at the table's prices shows 1000 budget, 375
  // medicine and 100 s. The unit price is the copy taken when the card was drawn, and the colour
  // can stay as it is because the slider's range ends at what was payable then.
  slider->keep(slider->value_changed.connect([this, &row, count, cost, unit_price](double value) {
    const auto v = static_cast<std::int64_t>(std::llround(value));
    // Stored in the panel and not just in the widget, so the choice survives the next redraw and
    // is what train() reads.
    _amounts[std::string(row.id)] = v;
    count->set_text(prefixed("x", v));
    cost->set_text(cost_line(times(unit_price, static_cast<double>(v)), train_seconds(row, v)));
  }));

  auto* go = column->add<ui::Button>({.name = "train_" + id,
                                      .text = tr("BTN_TRAIN", "Eğit / Üret", "Train Now"),
                                      .wrap = true,
                                      .min_size = {0, 52}});
  UiStyle::style_button(*go, UiStyle::darken(c, 0.55f), c, UiStyle::TEXT_PRIMARY, 12, 22);
  // Only the row is captured; the amount is read at the press, so it follows the slider without
  // the button being rebuilt.
  go->keep(go->pressed.connect([this, &row] { train(row); }));
}

void TrainingFleetPanel::train(const UnitRow& row) {
  // Clamped again to what the store holds now, which may be less than when the card was drawn.
  const std::int64_t n = amount(row);
  // Checked before the price, so a full queue is reported as such even when the order could not be
  // paid for either. Five queued orders already refuse a sixth.
  if (state_array("training_queue").get_array().size() >= QUEUE_LIMIT) {
    play_sfx("error");
    emit_toast(tr("TRAIN_QUEUE_FULL", "Eğitim kuyruğu dolu (en fazla 5 emir)", "Training queue is full (5 orders at most)"),
               "error");
    return;
  }
  // The price of the whole order is tested, not that of one unit. slider_max() never goes below 1,
  // so an amount of 1 can still be too expensive.
  if (!afford(times(train_cost(row), static_cast<double>(n)))) return;
  play_sfx("build");
  // The answer finds its timer by this number. A position in the list would not do, as other
  // orders or a speed-up can change the list before the answer comes.
  const std::uint64_t timer = ++_next_timer;
  // Added before the request goes out, so the timer is in the list whenever the answer arrives.
  _timers.push_back({timer, unit_name(row) + " x" + std::to_string(n), train_seconds(row, n)});
  // A toast key of its own: the button key's table text reads as a command, not a report.
  const std::string done = tr("TOAST_TRAIN_STARTED", "Eğitim başladı", "Training started") + " x" + std::to_string(n);
  // The request callback borrows n and row by reference and so must run before this method
  // returns; the answer callback comes later and holds copies. If the answer is neither a
  // confirmation nor a refusal, as when offline, the timer stays.
  act([&](ApiClient& api, ApiCallback answer) { api.train_units(row.api_key, n, std::move(answer)); }, done,
      [this, timer](bool ok, bool refused) {
        // A confirmed order shows in the store's queue; a refused one never ran.
        if (ok || refused) std::erase_if(_timers, [timer](const LocalTimer& t) { return t.id == timer; });
      });
}

// ---- healing ----------------------------------------------------------------------------------

void TrainingFleetPanel::draw_heal_tab() {
  std::int64_t total = 0;
  for (const auto& row : UNIT_DEFS) total += wounded(row);
  const std::int64_t beds = capacity();
  // The card's border turns red only when the beds are full, whereas the bar inside warns earlier,
  // from 80 percent. With 600 beds the bar is red from 480 wounded and the border from 600.
  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD, total < beds ? UiStyle::ACCENT_GREEN : UiStyle::ACCENT_RED,
                                                  16, 16, 14));
  card->set_name("capacity");
  const bool roomy = static_cast<double>(total) < 0.8 * static_cast<double>(beds);
  auto* bar = card->add(UiStyle::make_kv_bar("🏥 " + tr("TRAIN_CAPACITY", "Hastane Kapasitesi", "Hospital Capacity"),
                                             std::to_string(total) + " / " + std::to_string(beds),
                                             static_cast<double>(total) / static_cast<double>(std::max<std::int64_t>(beds, 1)),
                                             roomy ? UiStyle::ACCENT_GREEN : UiStyle::ACCENT_RED, 22));
  bar->set_name("capacity_bar");
  for (const auto& row : UNIT_DEFS) draw_heal_card(row);
}

void TrainingFleetPanel::draw_heal_card(const UnitRow& row) {
  const std::int64_t hurt = wounded(row);
  const std::string id(row.id);
  auto* card = _body_vbox->add(
      UiStyle::make_card(UiStyle::BG_CARD, hurt > 0 ? UiStyle::ACCENT_GREEN : UiStyle::BORDER_SUBTLE, 16, 16, 14));
  card->set_name("heal_card_" + id);
  auto* row_box = card->add<ui::HBox>({.name = "row", .separation = 14});
  auto* info = row_box->add<ui::VBox>({.name = "info", .separation = 4, .h_size = ui::SizeFlags::expand_fill()});
  info->add<ui::Label>({.name = "name", .text = std::string(row.icon) + "  " + unit_name(row), .font_size = 25, .wrap = true});
  info->add<ui::Label>({.name = "wounded_" + id,
                        .text = tr("TRAIN_WOUNDED", "Yaralı", "Wounded") + ": " + std::to_string(hurt),
                        .font_size = 20,
                        .color = hurt > 0 ? UiStyle::ACCENT_RED : UiStyle::TEXT_MUTED,
                        .wrap = true});
  // Healing is paid for: the price of every wounded unit of the tier, and its time.
  const eng::Json price = times(heal_cost(row), static_cast<double>(hurt));
  // With nobody wounded the price would be a row of zeros, and without a catalog price there is
  // nothing to list; in both cases the line is left out, its time included.
  if (hurt > 0 && !price.get_object().empty()) {
    info->add<ui::Label>({.name = "heal_cost_" + id,
                          .text = cost_line(price, heal_seconds(row, hurt)),
                          .font_size = 19,
                          .color = missing(price).get_object().empty() ? UiStyle::ACCENT_GOLD : UiStyle::ACCENT_RED,
                          .wrap = true});
  }
  auto* b = row_box->add<ui::Button>({.name = "heal_" + id,
                                      .text = tr("BTN_HEAL", "İyileştir", "Heal"),
                                      .wrap = true,
                                      .disabled = hurt <= 0,
                                      .min_size = {150, 52},
                                      .v_size = ui::SizeFlags::center()});
  UiStyle::style_button(*b, UiStyle::darken(UiStyle::ACCENT_GREEN, 0.6f), UiStyle::ACCENT_GREEN, UiStyle::TEXT_PRIMARY, 12, 21);
  b->keep(b->pressed.connect([this, &row] { heal(row); }));
}

void TrainingFleetPanel::heal(const UnitRow& row) {
  // One press heals every wounded unit of the tier, with no choice of amount. The count is read
  // again here, so it may differ from the one on the card.
  const std::int64_t n = wounded(row);
  // The count is tested first, so an order for nobody ends before the price is looked at.
  if (n <= 0 || !afford(times(heal_cost(row), static_cast<double>(n)))) return;
  play_sfx("collect");
  const std::string done = tr("TOAST_HEAL_STARTED", "Tedavi başlatıldı!", "Healing started!") + " (" + std::to_string(n) + ")";
  // The request maps unit names to counts, and this panel sends one tier at a time, for instance
  // paramedic to 12. No local timer is added: a running treatment appears above the tabs once the
  // store's healing queue lists it.
  act([&](ApiClient& api, ApiCallback answer) {
    api.heal_wounded(eng::JsonObject{{row.api_key, n}}, std::move(answer));
  }, done);
}

}  // namespace game
