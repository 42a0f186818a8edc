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
using Style = UiStyle;
namespace ui = eng::ui;

ui::TextInput* add_field(ui::VBox& box, std::string name) {
  auto* f = box.add<ui::TextInput>({.name = std::move(name), .font_size = 34, .min_size = {0, 96}});
  f->set_box_override("normal", Style::box(Style::BG_INPUT, Style::BORDER_SUBTLE, 14, 2, 22, 14));
  f->set_box_override("focus", Style::box(Style::BG_INPUT, Style::BORDER_TEAL, 14, 3, 22, 14));
  return f;
}

ui::Label* add_text(Control& parent, std::string name, float size, eng::Color color, bool wrap = true) {
  return parent.add<ui::Label>(
      {.name = std::move(name), .font_size = size, .color = color, .align = HAlign::Center, .wrap = wrap});
}

ui::Button* add_button(Control& parent, std::string name, eng::Color background, eng::Color border, eng::Color text,
                       float radius, float font, float height) {
  auto* b = parent.add<ui::Button>({.name = std::move(name), .min_size = {0, height}});
  Style::style_button(*b, background, border, text, radius, font);
  return b;
}
}  // namespace

// The way-in column keeps a phone's width on wider screens (tablets, landscape), centred,
// with at least the phone's side margins.
float BootScene::column_side(const eng::DisplayInfo& display) {
  constexpr float margin = 72;
  constexpr float widest = 1080 - 2 * margin;
  const float height = static_cast<float>(std::max(1, display.height));
  const float design_width = static_cast<float>(display.width) * eng::ui::UiRoot::kDesignHeight / height;
  return std::max(margin, (design_width - widest) / 2);
}

void BootScene::build_layout() {
  Control& root = *ctx_.layer;
  const eng::DisplayInfo display = ctx_.ui ? ctx_.ui->display() : eng::DisplayInfo{};
  const float safe_top = static_cast<float>(Style::get_safe_top_padding(display));
  const float safe_bottom = static_cast<float>(Style::get_safe_bottom_padding(display));
  const float side = column_side(display);

  root.add<ui::ColorStrip>({.name = "Background", .color = {0.03f, 0.055f, 0.1f, 1}})->set_preset(Preset::FullRect);
  // Soft light behind the title and the buttons keeps the screen from reading as a flat
  // fill when no splash image is packaged.
  auto add_glow = [&](std::string name, eng::Vec2 at, eng::Vec2 half, eng::Color color, float size) {
    eng::BoxStyle style = eng::BoxStyle::flat(color, {0, 0, 0, 0}, std::min(half.x, half.y));
    style.with_shadow(color, size, {0, 0});
    auto* g = root.add<ui::PanelContainer>({.name = std::move(name), .style = style, .press = ui::PressMode::Ignore});
    g->set_anchors({at.x, at.y, at.x, at.y});
    g->set_offsets({-half.x, -half.y, half.x, half.y});
    return g;
  };
  add_glow("TitleGlow", {0.5f, 0.30f}, {60, 30}, {0.08f, 0.42f, 0.52f, 0.22f}, 420);
  // The light under the way-in buttons; shown and hidden with them.
  floor_glow_ = add_glow("FloorGlow", {0.5f, 0.82f}, {260, 20}, {0.05f, 0.24f, 0.36f, 0.25f}, 260);

  splash_ = root.add<ui::ImageRect>({.name = "SplashBg",
                                     .stretch = ui::Stretch::KeepAspectCovered,
                                     .ignore_image_size = true,
                                     .press = ui::PressMode::Ignore,
                                     .visible = false});
  splash_->set_preset(Preset::FullRect);

  // Title block.
  auto* title_box = root.add<ui::VBox>({.name = "TitleBox", .separation = 18, .press = ui::PressMode::Ignore});
  title_box->set_anchors({0, 0.25f, 1, 0.25f});
  title_box->set_offsets({60, 0, -60, 0});
  auto* emblem = title_box->add(Style::make_badge("✚", Style::ACCENT_RED, Style::WHITE, Style::WHITE, 96));
  emblem->set_name("Emblem");
  emblem->set_h_size(SizeFlags::center());
  emblem->set_box_override("panel", Style::box(Style::ACCENT_RED, Style::WHITE, 36, 4, 30, 12)
                                        .with_shadow({0.94f, 0.24f, 0.28f, 0.45f}, 40, {0, 6}));
  title_ = add_text(*title_box, "TitleLabel", 72, Style::TEXT_PRIMARY);
  title_->set_outline(6, {0.02f, 0.04f, 0.08f, 0.9f});
  subtitle_ = add_text(*title_box, "SubtitleLabel", 34, Style::ACCENT_CYAN);

  // Bottom column.
  auto* bottom = root.add<ui::VBox>({.name = "BottomBox", .separation = 22});
  bottom->set_preset(Preset::BottomWide);
  bottom->set_grow(ui::Grow::Both, ui::Grow::Begin);
  bottom->set_offsets({side, -70 - safe_bottom, -side, -70 - safe_bottom});

  actions_ = bottom->add<ui::VBox>({.name = "ActionsBox", .separation = 24});
  guest_button_ = add_button(*actions_, "GuestButton", Style::ACCENT_TEAL.darkened(0.25f), Style::ACCENT_CYAN,
                             Style::WHITE, 20, 38, 116);
  login_open_button_ = add_button(*actions_, "LoginOpenButton", Style::BG_CARD, Style::BORDER_TEAL,
                                  Style::TEXT_PRIMARY, 20, 34, 100);
  actions_->add<Control>({.min_size = {0, 12}});

  status_ = add_text(*bottom, "StatusLabel", 28, Style::TEXT_SECONDARY);
  progress_ = bottom->add<ui::ProgressBar>({.name = "OtaProgressBar", .show_percentage = false, .min_size = {0, 22}});
  Style::style_progress(*progress_, Style::ACCENT_TEAL, {0.04f, 0.06f, 0.1f, 0.92f}, 11);
  version_ = add_text(*bottom, "VersionLabel", 22, Style::TEXT_MUTED, false);

  build_auth_modal(root);

  // Language pill, top right under the safe area; above the dialog, so the language can
  // change while it is open.
  locale_button_ = root.add<ui::Button>({.name = "LocaleButton", .text = "EN", .min_size = {132, 72}});
  Style::style_button(*locale_button_, Style::BG_CARD, Style::BORDER_TEAL, Style::TEXT_PRIMARY, 999, 28);
  locale_button_->set_preset(Preset::TopRight);
  locale_button_->set_offsets({-40 - 132, 28 + safe_top, -40, 28 + safe_top + 72});
}

void BootScene::build_auth_modal(Control& root) {
  modal_ = root.add<Control>({.name = "AuthModal"});
  modal_->set_preset(Preset::FullRect);
  modal_->add<ui::ColorStrip>({.name = "Backdrop", .color = Style::BG_BACKDROP.with_alpha(0.78f), .press = ui::PressMode::Stop})
      ->set_preset(Preset::FullRect);

  auto* card = modal_->add(Style::make_card(Style::BG_PANEL, Style::BORDER_TEAL, 28, 40, 36));
  card->set_name("AuthCard");
  // Across the screen with the way-in buttons' side margins: a fixed width would run off
  // the taller phones (20:9 is only 864 design units wide).
  card->set_anchors({0, 0.42f, 1, 0.42f});
  const float side = column_side(ctx_.ui ? ctx_.ui->display() : eng::DisplayInfo{});
  card->set_offsets({side, 0, -side, 0});
  card->set_grow(ui::Grow::Both, ui::Grow::Both);
  auto* box = card->add<ui::VBox>({.name = "AuthBox", .separation = 22});

  modal_title_ = add_text(*box, "ModalTitle", 46, Style::TEXT_PRIMARY, false);
  auto* tabs = box->add<ui::HBox>({.name = "Tabs", .separation = 16});
  login_tab_ = add_button(*tabs, "LoginTabButton", Style::BG_CARD, Style::BORDER_SUBTLE, Style::TEXT_SECONDARY, 16, 30, 84);
  register_tab_ = add_button(*tabs, "RegisterTabButton", Style::BG_CARD, Style::BORDER_SUBTLE, Style::TEXT_SECONDARY,
                             16, 30, 84);
  for (auto* tab : {login_tab_, register_tab_}) {
    // The tab of the current mode is disabled: it shows as the selected one.
    tab->set_style(ui::ButtonState::Disabled, Style::box(Style::ACCENT_TEAL.darkened(0.35f), Style::ACCENT_CYAN, 16, 2));
    tab->set_text_color(ui::ButtonState::Disabled, Style::WHITE);
    tab->set_h_size(SizeFlags::expand_fill());
  }

  username_ = add_field(*box, "UsernameEdit");
  password_ = add_field(*box, "PasswordEdit");
  password_->set_secret(true);
  display_name_ = add_field(*box, "DisplayNameEdit");

  error_ = add_text(*box, "ErrorLabel", 28, Style::ACCENT_RED);

  auto* buttons = box->add<ui::HBox>({.name = "DialogButtons", .separation = 20});
  cancel_ = add_button(*buttons, "CancelButton", Style::BG_CARD, Style::BORDER_SUBTLE, Style::TEXT_SECONDARY, 16, 32, 96);
  submit_ = add_button(*buttons, "SubmitButton", Style::ACCENT_TEAL.darkened(0.25f), Style::ACCENT_CYAN, Style::WHITE,
                       16, 32, 96);
  cancel_->set_h_size(SizeFlags::expand_fill(1));
  submit_->set_h_size(SizeFlags::expand_fill(1.6f));
}

}  // namespace game
