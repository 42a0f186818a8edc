// The march panel's cards: target, heroes, power and arrival, unit rows and the send row.
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/Slider.hpp"
#include "game/core/DataRegistry.hpp"
#include "game/ui/panels/MarchDispatchPanel.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace ui = eng::ui;
namespace js = eng::js;

namespace {

// Both layouts share the 68 minimum height; only the width differs. With expand true the button
// has no minimum width and takes the row's spare room, with false it asks for at least 170 and
// does not compete for that room. The caller gets the button back so that it can connect the
// press.
ui::Button* footer_button(ui::Control& row, std::string name, std::string text, eng::Color accent, bool expand) {
  return row.add(UiStyle::make_accent_button({.name = std::move(name),
                                              .text = std::move(text),
                                              .wrap = true,
                                              .min_size = {expand ? 0.0f : 170.0f, 68},
                                              .h_size = expand ? ui::SizeFlags::expand_fill() : ui::SizeFlags::fill()},
                                             accent, 22));
}

}  // namespace

// A readable name is returned only when the id is one of HERO_PICKS and the registry gives it a
// non-empty name. In every other case the id itself comes back, so the cards still have something
// to print for an unknown hero.
std::string MarchDispatchPanel::hero_name(std::string_view id) const {
  const bool pick = std::any_of(HERO_PICKS.begin(), HERO_PICKS.end(), [&](const HeroPick& p) { return p.id == id; });
  const DataRegistry* registry = get_data_registry();
  // The registry can be absent; the empty string then fails the test below and the id is shown.
  const std::string name = registry ? js::get_text(registry->get_hero_def(id), "name") : std::string();
  return pick && !name.empty() ? name : std::string(id);
}

// Builds the target card from the record that target() gives. Nearly every field has a default, so
// a sparse record still fills the card: an empty one reads level 3 at X:20 Y:20. The owner has no
// default, because an empty tag has a meaning of its own here.
void MarchDispatchPanel::draw_target() {
  const eng::Json& t = target();
  const bool red_zone = red_zone_target();
  const std::string type = UiStyle::pick_string(t, {"type", "kind"}, "red_zone_hub");
  // Red marks a red zone or a boss. The dark red background below depends on the zone alone, so a
  // boss outside a red zone gets a red accent on the ordinary card colour.
  const eng::Color accent = red_zone || type == "boss" ? UiStyle::ACCENT_RED : UiStyle::ACCENT_CYAN;
  auto* card = _body_vbox->add(UiStyle::make_card(red_zone ? eng::Color{0.22f, 0.06f, 0.1f, 0.94f} : UiStyle::BG_CARD,
                                                  accent, 16, 18, 16));
  card->set_name("target_card");
  auto* column = card->add<ui::VBox>({.separation = 8});
  auto* top = column->add<ui::HBox>({.name = "top", .separation = 12});
  top->add<ui::Label>({.name = "target_name",
                       .text = UiStyle::pick_string(t, {"name"}, "Hedef Nokta"),
                       .font_size = 28,
                       .wrap = true,
                       .h_size = ui::SizeFlags::expand_fill()});
  auto* level = top->add(UiStyle::make_badge(
      tr("HUD_LEVEL", "Sv.", "Lv.") + " " + std::to_string(UiStyle::pick_int(t, {"level"}, 3)),
      UiStyle::darken(accent, 0.6f), accent, accent, 20));
  level->set_name("target_level");
  level->set_v_size(ui::SizeFlags::center());

  // Two spellings of the key are accepted. An empty result means that nobody holds the place,
  // which the next line turns into the "unclaimed" text; a tag such as ABC becomes [ABC].
  const std::string tag = UiStyle::pick_string(t, {"alliance_tag", "ownerAllianceTag"});
  const std::string owner = tag.empty() ? tr("MARCH_UNCLAIMED", "Serbest", "Unclaimed") : "[" + tag + "]";
  column->add<ui::Label>({.name = "target_line",
                          .text = "X:" + std::to_string(UiStyle::pick_int(t, {"x"}, 20)) +
                                  "  Y:" + std::to_string(UiStyle::pick_int(t, {"y"}, 20)) + "  •  " + owner +
                                  "  •  ⚔ " + UiStyle::fmt_compact(static_cast<double>(target_power())),
                          .font_size = 20,
                          .color = UiStyle::TEXT_SECONDARY,
                          .wrap = true});
  column->add<ui::Label>({.name = "target_reward",
                          .text = "🎁 " + UiStyle::pick_string(t, {"reward_summary"}, "₺ 15K • ✚ 5K • ◈ 400"),
                          .font_size = 20,
                          .color = UiStyle::ACCENT_GOLD,
                          .wrap = true});
}

// Draws the title and then both hero slots in one row, lead first. The same method draws both
// slots, so a change to the slot layout reaches lead and support alike.
void MarchDispatchPanel::draw_heroes() {
  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD, UiStyle::BORDER_SUBTLE, 16, 16, 14));
  card->set_name("heroes_card");
  auto* column = card->add<ui::VBox>({.separation = 12});
  column->add<ui::Label>({.name = "heroes_title",
                          .text = "★ " + tr("MARCH_HEROES", "Lider & Destek Kahraman", "Lead & Support Heroes"),
                          .font_size = 22,
                          .color = UiStyle::ACCENT_GOLD,
                          .wrap = true});
  auto* slots = column->add<ui::HBox>({.name = "slots", .separation = 12});
  draw_hero_slot(*slots, true);
  draw_hero_slot(*slots, false);
}

// The lead flag decides everything that differs between the two cards: which member holds the hero
// id, the accent colour, the role text and the control names. Those names are built from the slot
// word, for example hero_lead, hero_lead_name and change_lead, so renaming the word renames all of
// them.
void MarchDispatchPanel::draw_hero_slot(ui::Control& row, bool lead) {
  const std::string& id = lead ? lead_ : support_;
  const std::string slot = lead ? "lead" : "support";
  const eng::Color colour = lead ? UiStyle::ACCENT_GOLD : UiStyle::ACCENT_TEAL;
  auto* card = row.add(UiStyle::make_card(UiStyle::BG_CARD_ALT, colour, 14, 12, 12));
  card->set_name("hero_" + slot);
  card->set_h_size(ui::SizeFlags::expand_fill());
  auto* column = card->add<ui::VBox>({.separation = 8});
  auto* head = column->add<ui::HBox>({.separation = 10});
  // Worked out once because it serves twice, for the portrait and for the name label.
  const std::string name = hero_name(id);
  auto* portrait = head->add(UiStyle::make_portrait_rect(services(), id, {84, 84}, name, colour));
  portrait->set_v_size(ui::SizeFlags::center());
  auto* texts = head->add<ui::VBox>({.separation = 2, .h_size = ui::SizeFlags::expand_fill(),
                                     .v_size = ui::SizeFlags::center()});
  texts->add<ui::Label>({.name = "role",
                         .text = lead ? tr("MARCH_LEAD_HERO", "Lider", "Lead") : tr("MARCH_SUPPORT_HERO", "Destek", "Support"),
                         .font_size = 18,
                         .color = colour});
  texts->add<ui::Label>({.name = "hero_" + slot + "_name", .text = name, .font_size = 21, .wrap = true});
  auto* change = column->add(UiStyle::make_accent_button({.name = "change_" + slot,
                                                          .text = "↻ " + tr("MARCH_CHANGE_HERO", "Değiştir", "Change"),
                                                          .wrap = true,
                                                          .min_size = {0, 52}},
                                                         colour, 20));
  // The flag is captured by value, since the parameter is gone by the time the button is pressed.
  change->keep(change->pressed.connect([this, lead] { next_hero(lead); }));
}

// Creates the power and arrival controls without their values and stores pointers to them;
// update_power() writes the text, colours and meter value. Drawing this card has to come first,
// because update_power() uses the three pointers without a null check. After the body is cleared
// they must be set again by another draw.
void MarchDispatchPanel::draw_power() {
  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD, UiStyle::BORDER_SUBTLE, 16, 16, 14));
  card->set_name("power_card");
  auto* column = card->add<ui::VBox>({.separation = 10});
  auto* row = column->add<ui::HBox>({.separation = 12});
  power_label_ = row->add<ui::Label>({.name = "power_label", .font_size = 24, .wrap = true,
                                      .h_size = ui::SizeFlags::expand_fill()});
  arrival_label_ = row->add<ui::Label>({.name = "arrival_label", .font_size = 22, .color = UiStyle::ACCENT_CYAN,
                                        .align = ui::HAlign::Right});
  power_meter_ = column->add<ui::ProgressBar>({.name = "power_meter", .min_size = {0, 24}});
  // The range matches update_power(), which scales its ratio by 100 before setting the value.
  power_meter_->set_range(0, 100);
}

// Rewrites the existing power card in place, without rebuilding any control. That makes it cheap
// enough to run on each slider movement, and it leaves the slider under the player's finger alone.
void MarchDispatchPanel::update_power() {
  const std::int64_t power = march_power();
  const std::int64_t against = target_power();
  // A tie counts as winning, so equal powers are shown in green.
  const bool winning = power >= against;
  // Half a meter means equal strength. 6000 against 4000 gives 1.5 * 0.5 = 0.75, so the meter
  // stands at 75; twice the target's power or more fills it. The lower bound of 0.05 keeps a
  // sliver visible for a very weak march, and the divisor of at least 1 avoids dividing by zero
  // when the target has no power.
  const double ratio = std::clamp(static_cast<double>(power) / static_cast<double>(std::max<std::int64_t>(1, against)) * 0.5,
                                  0.05, 1.0);
  const eng::Color colour = winning ? UiStyle::ACCENT_GREEN : UiStyle::ACCENT_RED;
  power_label_->set_text("⚔ " + UiStyle::fmt_compact(static_cast<double>(power)) + "  vs  " +
                         UiStyle::fmt_compact(static_cast<double>(against)));
  power_label_->set_color(colour);
  power_meter_->set_value(ratio * 100.0);
  UiStyle::style_progress(*power_meter_, colour);
  // The arrival time is computed again along with the power, so both labels belong to the same
  // moment.
  arrival_label_->set_text("⏱ " + tr("MARCH_ETA", "ETA", "ETA") + " " + UiStyle::fmt_time(arrival_seconds()));
}

// Draws one card per entry of UNIT_ROWS and also settles the selection: after the loop selected_
// holds a count for each of those rows, within what is available. The drawing therefore changes
// state, and code that relies on a complete selection has to run after it.
void MarchDispatchPanel::draw_units() {
  auto* head = _body_vbox->add<ui::HBox>({.name = "units_head", .separation = 12});
  head->add<ui::Label>({.name = "units_title",
                        .text = "🚑 " + tr("MARCH_UNITS", "112 Birimleri", "112 Squads"),
                        .font_size = 23,
                        .wrap = true,
                        .h_size = ui::SizeFlags::expand_fill()});
  auto* fill = head->add(UiStyle::make_accent_button({.name = "auto_fill",
                                                      .text = "⚡ " + tr("MARCH_AUTO_FILL", "Otomatik Doldur", "Auto Fill"),
                                                      .min_size = {0, 54},
                                                      .v_size = ui::SizeFlags::center()},
                                                     UiStyle::ACCENT_BLUE, 20));
  fill->keep(fill->pressed.connect([this] { auto_fill(); }));

  for (const auto& row : UNIT_ROWS) {
    const std::string id(row.id);
    const std::int64_t have = available(row);
    auto stored = selected_.find(id);
    // A row that was never set starts at half of what is available, rounded down: 7 at home gives
    // 3. A stored count is kept, even when it is 0, so a redraw does not undo the player's choice.
    std::int64_t count = stored == selected_.end() ? have / 2 : stored->second;
    // Never more than is at home.
    count = std::clamp<std::int64_t>(count, 0, have);
    // The clamped count is written back, so a stored 50 with 30 at home becomes 30 for good and
    // does not return to 50 when more units come home.
    selected_[id] = count;

    auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD, UiStyle::BORDER_SUBTLE, 14, 16, 12));
    card->set_name("unit_" + id);
    auto* column = card->add<ui::VBox>({.separation = 8});
    auto* top = column->add<ui::HBox>({.separation = 10});
    top->add<ui::Label>({.name = "name",
                         .text = std::string(row.icon) + "  " + tr(row.name_key, row.id),
                         .font_size = 22,
                         .wrap = true,
                         .h_size = ui::SizeFlags::expand_fill()});
    // The pointer is kept because the slider handler below rewrites this text.
    auto* label = top->add<ui::Label>({.name = "count_" + id,
                                       .text = std::to_string(count) + "/" + std::to_string(have),
                                       .font_size = 22,
                                       .color = have > 0 ? UiStyle::ACCENT_GOLD : UiStyle::TEXT_MUTED,
                                       .align = ui::HAlign::Right});
    // The upper end is at least 1, so the slider never gets an empty range. With nothing at home
    // it runs from 0 to 1, stands at 0 and is disabled just below.
    auto* slider = column->add(UiStyle::make_slider(0, static_cast<double>(std::max<std::int64_t>(1, have)), 1,
                                                    static_cast<double>(count), UiStyle::ACCENT_RED));
    slider->set_name("slider_" + id);
    slider->set_min_size({0, 48});
    slider->set_disabled(have == 0);
    // The handler updates the selection, this row's label and the power card, and does not redraw
    // the panel, which would replace the slider while it is being dragged. It holds the label of
    // its own card and the availability as it was at this draw; a new availability takes effect
    // with the next draw.
    slider->keep(slider->value_changed.connect([this, id, have, label](double value) {
      // The slider reports a double, so the value is rounded to the nearest whole unit and then
      // held between 0 and the captured availability.
      const std::int64_t n = std::clamp<std::int64_t>(std::llround(value), 0, have);
      selected_[id] = n;
      label->set_text(std::to_string(n) + "/" + std::to_string(have));
      update_power();
    }));
  }
}

// Fills the send row: scout and rally keep their own width, and dispatch takes the rest. Each
// button only forwards to scout() or send(); the kind of march is the string handed over.
void MarchDispatchPanel::draw_footer() {
  auto* row = _footer_vbox->add<ui::HBox>({.name = "send_row", .separation = 10});
  auto* scout_button = footer_button(*row, "march_scout", "◎ " + tr("BTN_SCOUT", "Keşfet", "Scout"),
                                     UiStyle::ACCENT_CYAN, false);
  scout_button->keep(scout_button->pressed.connect([this] { scout(); }));
  auto* rally = footer_button(*row, "march_rally", "⚑ " + tr("BTN_RALLY", "Baskın Kur", "Rally"), UiStyle::ACCENT_GOLD,
                              false);
  rally->keep(rally->pressed.connect([this] { send("rally"); }));
  // Read once, so that the label, the colour and the action of the dispatch button agree with each
  // other.
  const bool red_zone = red_zone_target();
  auto* go = footer_button(*row, "march_dispatch",
                           "🚨 " + (red_zone ? tr("MARCH_CONTEST_RZ", "Bölgeyi Ele Geçir", "Contest Zone")
                                             : tr("BTN_DISPATCH", "Sevk Et", "Dispatch")),
                           red_zone ? UiStyle::ACCENT_RED : UiStyle::ACCENT_TEAL, true);
  // The flag is captured by value, so the march sent is the one the button announces:
  // territory_attack under the zone text, pve under the plain dispatch text.
  go->keep(go->pressed.connect([this, red_zone] { send(red_zone ? "territory_attack" : "pve"); }));
}

}  // namespace game
