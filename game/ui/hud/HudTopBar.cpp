/*
 * Builds the bar's whole control tree once, in the constructor; after that refresh changes only
 * texts and the visibility of the offline note. refresh uses the label pointers unchecked, which
 * works because the constructor has set all of them. Player fields are looked up under alternative
 * key spellings with a fixed fallback, so a sparse record still fills the bar. No press handler is
 * connected here: callers reach the buttons through the accessors.
 */
#include "game/ui/hud/HudTopBar.hpp"

#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/CenterContainer.hpp"
#include "game/core/GameConfig.hpp"
#include "game/ui/UiStyle.hpp"

namespace game {

namespace ui = eng::ui;

HudTopBar::HudTopBar(const Services* services)
    : PanelContainer(UiStyle::box(UiStyle::BG_NAVY, UiStyle::BORDER_SUBTLE, 20, 2, 12, 10, true)),
      services_(services) {
  set_name("top_bar");
  auto* row = add<ui::HBox>({.name = "row", .separation = 12, .press = ui::PressMode::Ignore});
  const auto centred = ui::SizeFlags::center();

  // At 74 wide against the portrait's 68, the button leaves a rim of 3 on each side, (74 - 68) /
  // 2, where its gold border stays visible.
  avatar_ = row->add<ui::Button>({.name = "avatar", .focusable = false, .min_size = {74, 74}, .v_size = centred});
  UiStyle::style_button(*avatar_, UiStyle::BG_NAVY, UiStyle::ACCENT_GOLD, UiStyle::TEXT_PRIMARY, 16);
  auto* centre = avatar_->add<ui::CenterContainer>({.press = ui::PressMode::Ignore});
  centre->set_preset(ui::Preset::FullRect);
  auto* portrait = centre->add(UiStyle::make_portrait_rect(services_, "hero_chief", {68, 68}, "DR", UiStyle::ACCENT_GOLD));
  // The portrait lies on top of the button, so it and its direct children must ignore presses for
  // a tap on the picture to reach avatar_.
  portrait->set_press_mode(ui::PressMode::Ignore);
  for (const auto& c : portrait->children()) c->set_press_mode(ui::PressMode::Ignore);

  auto* info = row->add<ui::VBox>({.name = "info",
                                   .separation = 2,
                                   .h_size = ui::SizeFlags::expand_fill(),
                                   .v_size = centred,
                                   .press = ui::PressMode::Ignore});
  // The texts given here and below are placeholders that stand until the first refresh.
  name_ = info->add<ui::Label>(
      {.name = "player_name", .text = "Dr. Commander", .font_size = 28, .color = UiStyle::WHITE, .ellipsis = true});
  auto* stats = info->add<ui::HBox>({.name = "stats", .separation = 16, .press = ui::PressMode::Ignore});
  level_ = stats->add<ui::Label>({.name = "level", .text = "Sv.4 HQ", .font_size = 22, .color = UiStyle::ACCENT_CYAN});
  power_ = stats->add<ui::Label>({.name = "power", .text = "⚔ 48.5K", .font_size = 22, .color = UiStyle::ACCENT_GOLD});
  // Starts hidden and without text; refresh supplies both.
  offline_ = stats->add<ui::Label>(
      {.name = "offline", .font_size = 22, .color = UiStyle::ACCENT_ORANGE, .ellipsis = true, .visible = false});

  vip_ = row->add<ui::Button>({.name = "vip", .focusable = false, .min_size = {96, 48}, .v_size = centred});
  UiStyle::style_button(*vip_, UiStyle::darken(UiStyle::ACCENT_GOLD, 0.72f), UiStyle::BORDER_GOLD, UiStyle::ACCENT_GOLD,
                        12, 22);
  // The text is a separate label stretched over the button, so refresh can change it without
  // restyling the button.
  vip_label_ = vip_->add<ui::Label>(
      {.name = "vip_label", .text = "VIP 2", .font_size = 22, .color = UiStyle::ACCENT_GOLD, .align = ui::HAlign::Center});
  vip_label_->set_preset(ui::Preset::FullRect);

  locale_ = row->add<ui::Button>(
      {.name = "locale", .text = "TR/EN", .focusable = false, .min_size = {76, 48}, .v_size = centred});
  UiStyle::style_button(*locale_, UiStyle::BG_CARD, UiStyle::BORDER_TEAL, UiStyle::TEXT_PRIMARY, 12, 18);

  mute_ = row->add<ui::Button>({.name = "mute", .text = "🔊", .focusable = false, .min_size = {54, 48}, .v_size = centred});
  UiStyle::style_button(*mute_, UiStyle::BG_CARD, UiStyle::BORDER_TEAL, UiStyle::TEXT_PRIMARY, 12, 22);
}

// Can be called again at any time, as it sets each text anew. An empty record gives the fallbacks:
// "Dr. Commander", level 4, power 48500 and VIP 1.
void HudTopBar::refresh(const eng::Json& player) {
  const eng::Translations* table = services_ ? services_->translations : nullptr;
  name_->set_text(UiStyle::pick_text(player, {"display_name", "displayName", "username"}, "Dr. Commander"));
  level_->set_text(UiStyle::tr_text(table, "HUD_LEVEL", "Sv.", "Lv.") +
                   UiStyle::fmt_whole(UiStyle::pick_real(player, {"level", "hqLevel"}, 4)) + " HQ");
  power_->set_text("⚔ " + UiStyle::fmt_compact(UiStyle::pick_real(player, {"power", "powerScore"}, 48500)));
  vip_label_->set_text("VIP " + UiStyle::fmt_whole(UiStyle::pick_real(player, {"vip_level", "vipLevel"}, 1)));
  // The config may be missing, hence the null test before reading offline_mode; without it the
  // note is hidden.
  const GameConfig* config = UiStyle::safe_service<GameConfig>(services_);
  offline_->set_visible(config && config->offline_mode);
  // Set even while hidden, so the text is ready when the note appears.
  offline_->set_text("● " + UiStyle::tr_text(table, "HUD_OFFLINE", "Çevrimdışı", "Offline"));
}

}  // namespace game
