#include "game/ui/hud/HudTopBar.hpp"

#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/CenterContainer.hpp"
#include "game/ui/UiStyle.hpp"

namespace game {

namespace ui = eng::ui;

HudTopBar::HudTopBar(const Services* services)
    : PanelContainer(UiStyle::box(UiStyle::BG_NAVY, UiStyle::BORDER_SUBTLE, 20, 2, 12, 10, true)),
      services_(services) {
  set_name("top_bar");
  auto* row = add_new<ui::HBox>();
  row->set_name("row");
  row->set_separation(12);
  row->set_press_mode(ui::PressMode::Ignore);

  avatar_ = row->add_new<ui::Button>();
  avatar_->set_name("avatar");
  avatar_->set_min_size({74, 74});
  avatar_->set_v_size(ui::SizeFlags::shrink(ui::SizeMode::Center));
  avatar_->set_focusable(false);
  UiStyle::style_button(*avatar_, UiStyle::BG_NAVY, UiStyle::ACCENT_GOLD, UiStyle::TEXT_PRIMARY, 16);
  auto* centre = avatar_->add_new<ui::CenterContainer>();
  centre->set_preset(ui::Preset::FullRect);
  centre->set_press_mode(ui::PressMode::Ignore);
  auto* portrait = centre->add(UiStyle::make_portrait_rect(services_, "hero_chief", {68, 68}, "DR", UiStyle::ACCENT_GOLD));
  portrait->set_press_mode(ui::PressMode::Ignore);
  for (const auto& c : portrait->children()) c->set_press_mode(ui::PressMode::Ignore);

  auto* info = row->add_new<ui::VBox>();
  info->set_name("info");
  info->set_separation(2);
  info->set_h_size(ui::SizeFlags::expand_fill());
  info->set_v_size(ui::SizeFlags::shrink(ui::SizeMode::Center));
  info->set_press_mode(ui::PressMode::Ignore);
  name_ = info->add(UiStyle::make_label("Dr. Commander", 28, UiStyle::WHITE));
  name_->set_name("player_name");
  name_->set_ellipsis(true);
  auto* stats = info->add_new<ui::HBox>();
  stats->set_name("stats");
  stats->set_separation(16);
  stats->set_press_mode(ui::PressMode::Ignore);
  level_ = stats->add(UiStyle::make_label("Sv.4 HQ", 22, UiStyle::ACCENT_CYAN));
  level_->set_name("level");
  power_ = stats->add(UiStyle::make_label("⚔ 48.5K", 22, UiStyle::ACCENT_GOLD));
  power_->set_name("power");

  vip_ = row->add_new<ui::Button>();
  vip_->set_name("vip");
  vip_->set_min_size({96, 48});
  vip_->set_v_size(ui::SizeFlags::shrink(ui::SizeMode::Center));
  vip_->set_focusable(false);
  UiStyle::style_button(*vip_, UiStyle::darken(UiStyle::ACCENT_GOLD, 0.72f), UiStyle::BORDER_GOLD, UiStyle::ACCENT_GOLD,
                        12, 22);
  vip_label_ = vip_->add(UiStyle::make_label("VIP 2", 22, UiStyle::ACCENT_GOLD, ui::HAlign::Center));
  vip_label_->set_name("vip_label");
  vip_label_->set_preset(ui::Preset::FullRect);

  locale_ = row->add_new<ui::Button>("TR/EN");
  locale_->set_name("locale");
  locale_->set_min_size({76, 48});
  locale_->set_v_size(ui::SizeFlags::shrink(ui::SizeMode::Center));
  locale_->set_focusable(false);
  UiStyle::style_button(*locale_, UiStyle::BG_CARD, UiStyle::BORDER_TEAL, UiStyle::TEXT_PRIMARY, 12, 18);

  mute_ = row->add_new<ui::Button>("🔊");
  mute_->set_name("mute");
  mute_->set_min_size({54, 48});
  mute_->set_v_size(ui::SizeFlags::shrink(ui::SizeMode::Center));
  mute_->set_focusable(false);
  UiStyle::style_button(*mute_, UiStyle::BG_CARD, UiStyle::BORDER_TEAL, UiStyle::TEXT_PRIMARY, 12, 22);
}

void HudTopBar::refresh(const eng::Json& player) {
  const eng::Translations* table = services_ ? services_->translations : nullptr;
  name_->set_text(UiStyle::pick_text(player, {"display_name", "displayName", "username"}, "Dr. Commander"));
  level_->set_text(UiStyle::tr_text(table, "HUD_LEVEL", "Sv.", "Lv.") +
                   UiStyle::fmt_whole(UiStyle::pick_real(player, {"level", "hqLevel"}, 4)) + " HQ");
  power_->set_text("⚔ " + UiStyle::fmt_compact(UiStyle::pick_real(player, {"power", "powerScore"}, 48500)));
  vip_label_->set_text("VIP " + UiStyle::fmt_whole(UiStyle::pick_real(player, {"vip_level", "vipLevel"}, 1)));
}

}  // namespace game
