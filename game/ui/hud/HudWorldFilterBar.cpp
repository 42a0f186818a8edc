/*
 * Builds the filter buttons and recolours them when the active filter changes. A press does not
 * select anything by itself: it only emits filter_pressed, and the highlight moves once someone
 * calls set_active. The colours kept by id in the constructor are what set_active walks to restyle
 * each button.
 */
#include "game/ui/hud/HudWorldFilterBar.hpp"

#include "game/ui/UiStyle.hpp"

namespace game {

namespace ui = eng::ui;

HudWorldFilterBar::HudWorldFilterBar(const Services* services) : services_(services) {
  set_name("world_filter");
  set_separation(10);
  set_alignment(ui::BoxAlign::Center);
  set_press_mode(ui::PressMode::Ignore);
  const eng::Translations* t = services ? services->translations : nullptr;
  const struct {
    const char* id;
    std::string text;
    eng::Color color;
  } filters[] = {
      {"red_zone", "🚨 " + UiStyle::tr_text(t, "MARCH_FILTER_RED_ZONE", "Kırmızı Bölge", "Red Zone"),
       UiStyle::ACCENT_RED},
      {"bosses", "⚑ " + UiStyle::tr_text(t, "MARCH_FILTER_BOSSES", "Afetler", "Disasters"), UiStyle::ACCENT_PURPLE},
      {"supplies", "📦 " + UiStyle::tr_text(t, "MARCH_FILTER_SUPPLIES", "İkmal", "Supplies"), UiStyle::ACCENT_GREEN},
  };
  for (const auto& f : filters) {
    auto* b = add_new<ui::Button>(f.text);
    // button() finds the control by this "filter_" prefix plus the id, so the two must stay alike.
    b->set_name(std::string("filter_") + f.id);
    b->set_min_size({180, 44});
    b->set_focusable(false);
    colors_.emplace_back(f.id, f.color);
    // The handler owns a copy of the id, because the loop variable is gone when a press comes.
    const std::string id = f.id;
    b->keep(b->pressed.connect([this, id] {
      UiStyle::play_sfx(services_, "click");
      filter_pressed.emit(id);
    }));
  }
  // Must follow the loop, as it styles the buttons made there. "all" matches no id, so each starts
  // dimmed.
  set_active("all");
}

void HudWorldFilterBar::set_active(std::string_view id) {
  active_ = id;
  for (const auto& [filter, color] : colors_) {
    ui::Button* b = button(filter);
    if (!b) continue;
    // The filter in force stands out in its full colour with a white rim.
    const bool on = filter == active_;
    UiStyle::style_button(*b, on ? color : UiStyle::darken(color, 0.5f), on ? UiStyle::WHITE : color,
                          UiStyle::WHITE, 999, 19);
  }
}

// Gives null for an unknown id, which set_active skips.
ui::Button* HudWorldFilterBar::button(std::string_view id) const {
  return dynamic_cast<ui::Button*>(find("filter_" + std::string(id)));
}

}  // namespace game
