/*
 * Builds one pill per entry of PILLS and writes store amounts into them. The constructor fills
 * values_ and plus_ in the order of PILLS, so one index addresses the key, its amount label and
 * its plus button alike. refresh and the two lookups rely on that shared order. Presses on the
 * plus buttons are not handled here; plus_button hands the button out by key.
 */
#include "game/ui/hud/HudResourceStrip.hpp"

#include "engine/ui/PanelContainer.hpp"
#include "game/ui/UiStyle.hpp"

namespace game {

namespace ui = eng::ui;

HudResourceStrip::HudResourceStrip() {
  set_name("resources");
  set_separation(8);
  set_press_mode(ui::PressMode::Ignore);
  for (std::size_t i = 0; i < PILLS.size(); ++i) {
    const Pill& p = PILLS[i];
    const eng::Color colour = UiStyle::res_color(p.key);
    const std::string name = "res_" + std::string(p.key);
    auto* pill = add<ui::PanelContainer>(
        {.name = name,
         .style = UiStyle::box(UiStyle::BG_NAVY, UiStyle::with_alpha(colour, 0.55f), 999, 2, 10, 5),
         .h_size = ui::SizeFlags::expand_fill()});
    auto* row = pill->add<ui::HBox>({.separation = 6, .alignment = ui::BoxAlign::Center, .press = ui::PressMode::Ignore});
    row->add<ui::Label>({.text = std::string(p.symbol), .font_size = 24, .color = colour});
    // The label starts with the placeholder, for example "125K" for budget, and shows it until
    // refresh finds that key.
    values_[i] = row->add<ui::Label>({.name = name + "_value",
                                      .text = std::string(p.placeholder),
                                      .font_size = 23,
                                      .color = UiStyle::WHITE,
                                      .h_size = ui::SizeFlags::expand_fill()});
    plus_[i] = row->add<ui::Button>({.name = name + "_plus",
                                     .text = "+",
                                     .font_size = 18,
                                     .focusable = false,
                                     .min_size = {30, 30},
                                     .v_size = ui::SizeFlags::center()});
    const auto normal = UiStyle::box(UiStyle::with_alpha(colour, 0.28f), UiStyle::with_alpha(colour, 0.8f), 999, 1, 0, 0);
    // Hover and pressed share this stronger look: the fill rises from 0.28 to 0.55 alpha and the
    // border becomes the full colour.
    const auto lit = UiStyle::box(UiStyle::with_alpha(colour, 0.55f), colour, 999, 1, 0, 0);
    plus_[i]->set_style(ui::ButtonState::Normal, normal);
    plus_[i]->set_style(ui::ButtonState::Hover, lit);
    plus_[i]->set_style(ui::ButtonState::Pressed, lit);
    for (auto s : {ui::ButtonState::Normal, ui::ButtonState::Hover, ui::ButtonState::Pressed}) {
      plus_[i]->set_text_color(s, UiStyle::WHITE);
    }
    plus_[i]->set_cursor(ui::Cursor::PointingHand);
  }
}

void HudResourceStrip::refresh(const eng::Json& resources) {
  for (std::size_t i = 0; i < PILLS.size(); ++i) {
    // A missing key leaves the label untouched, so a partial record cannot blank a pill; an amount
    // shown earlier also stays. A key that is present with amount 0 does get written.
    if (const eng::Json* amount = eng::js::find(resources, PILLS[i].key)) {
      values_[i]->set_text(UiStyle::fmt_compact(eng::js::to_real(*amount)));
    }
  }
}

// A linear search over the five keys, with null for an unknown key, so callers must check the
// result.
ui::Label* HudResourceStrip::value_label(std::string_view key) const {
  for (std::size_t i = 0; i < PILLS.size(); ++i) {
    if (PILLS[i].key == key) return values_[i];
  }
  return nullptr;
}

ui::Button* HudResourceStrip::plus_button(std::string_view key) const {
  for (std::size_t i = 0; i < PILLS.size(); ++i) {
    if (PILLS[i].key == key) return plus_[i];
  }
  return nullptr;
}

}  // namespace game
