#include "game/ui/hud/HudToastColumn.hpp"

#include "engine/ui/PanelContainer.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/ui/UiStyle.hpp"

namespace game {

namespace ui = eng::ui;

HudToastColumn::HudToastColumn() {
  set_name("toasts");
  set_separation(8);
  set_press_mode(ui::PressMode::Ignore);
}

eng::Color HudToastColumn::kind_color(std::string_view kind) {
  if (kind == "success") return UiStyle::ACCENT_GREEN;
  if (kind == "warning") return UiStyle::ACCENT_GOLD;
  if (kind == "error" || kind == "alarm") return UiStyle::ACCENT_RED;
  return UiStyle::ACCENT_CYAN;
}

void HudToastColumn::show(std::string_view text, std::string_view kind) {
  if (!root()) return;
  const eng::Color colour = kind_color(kind);
  auto* card = add_new<ui::PanelContainer>(
      UiStyle::box(UiStyle::with_alpha(UiStyle::BG_NAVY, 0.96f), colour, 16, 2, 22, 14, true));
  card->set_name("toast");
  card->set_press_mode(ui::PressMode::Ignore);
  auto* label = card->add(UiStyle::make_label(std::string(text), 24, UiStyle::WHITE, ui::HAlign::Center, true));
  label->set_name("text");

  auto tween = root()->animator().tween(*card);
  tween->wait(HOLD_SECONDS);
  tween->fade(*card, 0.0f, FADE_SECONDS).from(1.0f);
  ui::Control::Ref ref = card->ref();
  tween->call([ref] {
    if (ui::Control* c = ref.get()) c->queue_free();
  });
}

}  // namespace game
