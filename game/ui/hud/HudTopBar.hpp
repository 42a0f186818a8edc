#pragma once
// The HUD's top bar: the avatar (chief's portrait), the player's name, level and power,
// the VIP button, the language button and the mute button. A view only: the HUD reacts
// to the buttons and calls refresh with the store's player record.

#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PanelContainer.hpp"
#include "game/core/Services.hpp"

#include "engine/core/Json.hpp"

namespace game {

class HudTopBar : public eng::ui::PanelContainer {
 public:
  explicit HudTopBar(const Services* services);

  void refresh(const eng::Json& player);

  eng::ui::Button* avatar() const { return avatar_; }
  eng::ui::Button* vip_button() const { return vip_; }
  eng::ui::Button* locale_button() const { return locale_; }
  eng::ui::Button* mute_button() const { return mute_; }
  eng::ui::Label* name_label() const { return name_; }
  eng::ui::Label* level_label() const { return level_; }
  eng::ui::Label* power_label() const { return power_; }
  eng::ui::Label* vip_label() const { return vip_label_; }
  // Shown while the game runs without the server (on the demonstration or a kept state).
  eng::ui::Label* offline_label() const { return offline_; }

 private:
  const Services* services_;
  eng::ui::Button* avatar_ = nullptr;
  eng::ui::Button* vip_ = nullptr;
  eng::ui::Button* locale_ = nullptr;
  eng::ui::Button* mute_ = nullptr;
  eng::ui::Label* name_ = nullptr;
  eng::ui::Label* level_ = nullptr;
  eng::ui::Label* power_ = nullptr;
  eng::ui::Label* vip_label_ = nullptr;
  eng::ui::Label* offline_ = nullptr;
};

}  // namespace game
