// The boot screen's controls: a full-window splash, the title block in the upper third,
// the language pill in the top corner, and at the bottom the way-in buttons above the
// status line, the progress bar and the version line. The sign-in dialog covers it all.

#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ColorStrip.hpp"
#include "engine/ui/ImageRect.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/MarginContainer.hpp"
#include "engine/ui/PanelContainer.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/TextInput.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/boot/BootScene.hpp"
#include "game/ui/UiStyle.hpp"

#include <algorithm>

namespace game {

namespace {
using eng::ui::Control;
using eng::ui::HAlign;
using eng::ui::Preset;
using eng::ui::SizeFlags;
using S = UiStyle;

template <class T>
T* named(T* control, std::string name) {
  control->set_name(std::move(name));
  return control;
}

eng::ui::TextInput* add_field(eng::ui::VBox& box, std::string name) {
  auto* f = named(box.add_new<eng::ui::TextInput>(), std::move(name));
  f->set_min_size({0, 96});
  f->set_font_size(34);
  f->set_box_override("normal", S::box(S::BG_INPUT, S::BORDER_SUBTLE, 14, 2, 22, 14));
  f->set_box_override("focus", S::box(S::BG_INPUT, S::BORDER_TEAL, 14, 3, 22, 14));
  return f;
}
}  // namespace

void BootScene::build_layout() {
  Control& root = *ctx_.layer;
  const eng::DisplayInfo display = ctx_.ui ? ctx_.ui->display() : eng::DisplayInfo{};
  const float safe_top = static_cast<float>(S::get_safe_top_padding(display));
  const float safe_bottom = static_cast<float>(S::get_safe_bottom_padding(display));

  auto* bg = named(root.add_new<eng::ui::ColorStrip>(eng::Color{0.03f, 0.055f, 0.1f, 1}), "Background");
  bg->set_preset(Preset::FullRect);
  // Soft light behind the title and the buttons keeps the screen from reading as a flat
  // fill when no splash image is packaged.
  auto add_glow = [&](std::string name, eng::Vec2 at, eng::Vec2 half, eng::Color color, float size) {
    eng::BoxStyle style = eng::BoxStyle::flat(color, {0, 0, 0, 0}, std::min(half.x, half.y));
    style.with_shadow(color, size, {0, 0});
    auto* g = named(root.add_new<eng::ui::PanelContainer>(style), std::move(name));
    g->set_anchors({at.x, at.y, at.x, at.y});
    g->set_offsets({-half.x, -half.y, half.x, half.y});
    g->set_press_mode(eng::ui::PressMode::Ignore);
    return g;
  };
  add_glow("TitleGlow", {0.5f, 0.30f}, {60, 30}, {0.08f, 0.42f, 0.52f, 0.22f}, 420);
  // The light under the way-in buttons; shown and hidden with them.
  floor_glow_ = add_glow("FloorGlow", {0.5f, 0.82f}, {260, 20}, {0.05f, 0.24f, 0.36f, 0.25f}, 260);

  splash_ = named(root.add_new<eng::ui::ImageRect>(), "SplashBg");
  splash_->set_preset(Preset::FullRect);
  splash_->set_stretch(eng::ui::Stretch::KeepAspectCovered);
  splash_->set_ignore_image_size(true);
  splash_->set_press_mode(eng::ui::PressMode::Ignore);
  splash_->set_visible(false);

  // Title block.
  auto* title_box = named(root.add_new<eng::ui::VBox>(), "TitleBox");
  title_box->set_anchors({0, 0.25f, 1, 0.25f});
  title_box->set_offsets({60, 0, -60, 0});
  title_box->set_separation(18);
  title_box->set_press_mode(eng::ui::PressMode::Ignore);
  auto* emblem = named(title_box->add(S::make_badge("✚", S::ACCENT_RED, S::WHITE, S::WHITE, 96)), "Emblem");
  emblem->set_h_size(SizeFlags::shrink(eng::ui::SizeMode::Center));
  emblem->set_box_override("panel", S::box(S::ACCENT_RED, S::WHITE, 36, 4, 30, 12)
                                        .with_shadow({0.94f, 0.24f, 0.28f, 0.45f}, 40, {0, 6}));
  title_ = named(title_box->add(S::make_label("", 72, S::TEXT_PRIMARY, HAlign::Center, true)), "TitleLabel");
  title_->set_outline(6, {0.02f, 0.04f, 0.08f, 0.9f});
  subtitle_ = named(title_box->add(S::make_label("", 34, S::ACCENT_CYAN, HAlign::Center, true)), "SubtitleLabel");

  // Bottom column.
  auto* bottom = named(root.add_new<eng::ui::VBox>(), "BottomBox");
  bottom->set_preset(Preset::BottomWide);
  bottom->set_grow(eng::ui::Grow::Both, eng::ui::Grow::Begin);
  bottom->set_offsets({72, -70 - safe_bottom, -72, -70 - safe_bottom});
  bottom->set_separation(22);

  actions_ = named(bottom->add_new<eng::ui::VBox>(), "ActionsBox");
  actions_->set_separation(24);
  guest_button_ = named(actions_->add_new<eng::ui::Button>(), "GuestButton");
  S::style_button(*guest_button_, S::ACCENT_TEAL.darkened(0.25f), S::ACCENT_CYAN, S::WHITE, 20, 38);
  guest_button_->set_min_size({0, 116});
  login_open_button_ = named(actions_->add_new<eng::ui::Button>(), "LoginOpenButton");
  S::style_button(*login_open_button_, S::BG_CARD, S::BORDER_TEAL, S::TEXT_PRIMARY, 20, 34);
  login_open_button_->set_min_size({0, 100});
  auto* gap = actions_->add_new<Control>();
  gap->set_min_size({0, 12});

  status_ = named(bottom->add(S::make_label("", 28, S::TEXT_SECONDARY, HAlign::Center, true)), "StatusLabel");
  progress_ = named(bottom->add_new<eng::ui::ProgressBar>(), "OtaProgressBar");
  progress_->set_range(0, 100);
  progress_->set_value(0);
  progress_->set_show_percentage(false);
  progress_->set_min_size({0, 22});
  S::style_progress(*progress_, S::ACCENT_TEAL, {0.04f, 0.06f, 0.1f, 0.92f}, 11);
  version_ = named(bottom->add(S::make_label("", 22, S::TEXT_MUTED, HAlign::Center)), "VersionLabel");

  build_auth_modal(root);

  // Language pill, top right under the safe area; above the dialog, so the language can
  // change while it is open.
  locale_button_ = named(root.add_new<eng::ui::Button>("EN"), "LocaleButton");
  S::style_button(*locale_button_, S::BG_CARD, S::BORDER_TEAL, S::TEXT_PRIMARY, 999, 28);
  locale_button_->set_preset(Preset::TopRight);
  locale_button_->set_min_size({132, 72});
  locale_button_->set_offsets({-40 - 132, 28 + safe_top, -40, 28 + safe_top + 72});
}

void BootScene::build_auth_modal(Control& root) {
  modal_ = named(root.add_new<Control>(), "AuthModal");
  modal_->set_preset(Preset::FullRect);
  auto* shade = named(modal_->add_new<eng::ui::ColorStrip>(S::BG_BACKDROP.with_alpha(0.78f)), "Backdrop");
  shade->set_preset(Preset::FullRect);
  shade->set_press_mode(eng::ui::PressMode::Stop);

  auto* card = named(modal_->add(S::make_card(S::BG_PANEL, S::BORDER_TEAL, 28, 40, 36)), "AuthCard");
  // Across the screen with the way-in buttons' side margins: a fixed width would run off
  // the taller phones (20:9 is only 864 design units wide).
  card->set_anchors({0, 0.42f, 1, 0.42f});
  card->set_offsets({72, 0, -72, 0});
  card->set_grow(eng::ui::Grow::Both, eng::ui::Grow::Both);
  auto* box = named(card->add_new<eng::ui::VBox>(), "AuthBox");
  box->set_separation(22);

  modal_title_ = named(box->add(S::make_label("", 46, S::TEXT_PRIMARY, HAlign::Center)), "ModalTitle");
  auto* tabs = named(box->add_new<eng::ui::HBox>(), "Tabs");
  tabs->set_separation(16);
  login_tab_ = named(tabs->add_new<eng::ui::Button>(), "LoginTabButton");
  register_tab_ = named(tabs->add_new<eng::ui::Button>(), "RegisterTabButton");
  for (auto* tab : {login_tab_, register_tab_}) {
    S::style_button(*tab, S::BG_CARD, S::BORDER_SUBTLE, S::TEXT_SECONDARY, 16, 30);
    // The tab of the current mode is disabled: it shows as the selected one.
    tab->set_style(eng::ui::ButtonState::Disabled, S::box(S::ACCENT_TEAL.darkened(0.35f), S::ACCENT_CYAN, 16, 2));
    tab->set_text_color(eng::ui::ButtonState::Disabled, S::WHITE);
    tab->set_h_size(SizeFlags::expand_fill());
    tab->set_min_size({0, 84});
  }

  username_ = add_field(*box, "UsernameEdit");
  password_ = add_field(*box, "PasswordEdit");
  password_->set_secret(true);
  display_name_ = add_field(*box, "DisplayNameEdit");

  error_ = named(box->add(S::make_label("", 28, S::ACCENT_RED, HAlign::Center, true)), "ErrorLabel");

  auto* buttons = named(box->add_new<eng::ui::HBox>(), "DialogButtons");
  buttons->set_separation(20);
  cancel_ = named(buttons->add_new<eng::ui::Button>(), "CancelButton");
  S::style_button(*cancel_, S::BG_CARD, S::BORDER_SUBTLE, S::TEXT_SECONDARY, 16, 32);
  submit_ = named(buttons->add_new<eng::ui::Button>(), "SubmitButton");
  S::style_button(*submit_, S::ACCENT_TEAL.darkened(0.25f), S::ACCENT_CYAN, S::WHITE, 16, 32);
  cancel_->set_h_size(SizeFlags::expand_fill(1));
  submit_->set_h_size(SizeFlags::expand_fill(1.6f));
  for (auto* b : {cancel_, submit_}) b->set_min_size({0, 96});
}

}  // namespace game
