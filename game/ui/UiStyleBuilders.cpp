// Box styles, element styling and the ready-made elements of the style kit.
#include "engine/ui/ImageRect.hpp"
#include "game/ui/UiStyle.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace ui = eng::ui;

namespace {

// The first `count` code points of a UTF-8 text, letters upper-cased (ASCII and the
// Turkish lower-case letters that have an upper-case form of their own).
std::string leading_letters_upper(std::string_view text, std::size_t count) {
  static constexpr std::pair<std::string_view, std::string_view> kTurkish[] = {
      {"ç", "Ç"}, {"ş", "Ş"}, {"ğ", "Ğ"}, {"ü", "Ü"}, {"ö", "Ö"}, {"ı", "I"}};
  std::string out;
  std::size_t i = 0;
  for (std::size_t taken = 0; taken < count && i < text.size(); ++taken) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    len = std::min(len, text.size() - i);
    std::string_view cp = text.substr(i, len);
    i += len;
    if (len == 1) {
      const char c = cp[0];
      out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
      continue;
    }
    bool mapped = false;
    for (const auto& [lower, upper] : kTurkish) {
      if (cp == lower) {
        out += upper;
        mapped = true;
        break;
      }
    }
    if (!mapped) out += cp;
  }
  return out;
}

}  // namespace

// ---- styles ---------------------------------------------------------------------------------

eng::BoxStyle UiStyle::box(eng::Color background, eng::Color border, float radius, float border_width,
                           float h_margin, float v_margin, bool shadow) {
  eng::BoxStyle s = eng::BoxStyle::flat(background, border, radius, border_width,
                                        eng::Sides::symmetric(h_margin, v_margin));
  if (shadow) s.with_shadow({0, 0, 0, 0.42f}, 12, {0, 4});
  return s;
}

eng::BoxStyle UiStyle::pill_box(eng::Color background, eng::Color border, float radius, float border_width) {
  return box(background, border, radius, border_width, 12, 6, false);
}

void UiStyle::style_button(ui::Button& button, eng::Color background, eng::Color border, eng::Color text,
                           float radius, float font_size) {
  button.set_style(ui::ButtonState::Normal, box(background, border, radius, 2, 14, 10));
  button.set_style(ui::ButtonState::Hover, box(lighten(background, 0.12f), lighten(border, 0.15f), radius, 2, 14, 10));
  button.set_style(ui::ButtonState::Pressed, box(darken(background, 0.15f), ACCENT_GOLD, radius, 2, 14, 10));
  button.set_style(ui::ButtonState::Disabled, box({0.1f, 0.12f, 0.16f, 0.65f}, BORDER_SUBTLE, radius, 1, 14, 10));
  button.set_focus_style(box(CLEAR, ACCENT_CYAN, radius, 2, 0, 0));
  button.set_text_color(ui::ButtonState::Normal, text);
  button.set_text_color(ui::ButtonState::Pressed, text);
  button.set_text_color(ui::ButtonState::Hover, text == TEXT_DARK ? TEXT_DARK : WHITE);
  button.set_text_color(ui::ButtonState::Disabled, TEXT_MUTED);
  button.set_font_size(font_size);
  button.set_cursor(ui::Cursor::PointingHand);
}

void UiStyle::style_progress(ui::ProgressBar& bar, eng::Color fill, eng::Color background, float radius) {
  bar.set_background_style(box(background, {0.25f, 0.36f, 0.5f, 0.45f}, radius, 1, 0, 0));
  bar.set_fill_style(box(fill, CLEAR, radius, 0, 0, 0));
  bar.set_show_percentage(false);
}

// ---- builders -------------------------------------------------------------------------------

std::unique_ptr<ui::Label> UiStyle::make_label(std::string text, float font_size, eng::Color color,
                                               ui::HAlign align, bool wrap) {
  auto label = std::make_unique<ui::Label>(std::move(text));
  label->set_font_size(font_size);
  label->set_color(color);
  label->set_align(align);
  label->set_valign(ui::VAlign::Center);
  label->set_wrap(wrap);
  return label;
}

std::unique_ptr<ui::PanelContainer> UiStyle::make_badge(std::string text, eng::Color background, eng::Color border,
                                                        eng::Color text_color, float font_size) {
  auto badge = std::make_unique<ui::PanelContainer>(
      box(background, border, 10, border.a > 0 ? 1.0f : 0.0f, 10, 4));
  badge->set_name("badge");
  auto* label = badge->add(make_label(std::move(text), font_size, text_color, ui::HAlign::Center));
  label->set_name("text");
  return badge;
}

std::unique_ptr<ui::PanelContainer> UiStyle::make_card(eng::Color background, eng::Color border, float radius,
                                                       float h_margin, float v_margin) {
  return std::make_unique<ui::PanelContainer>(box(background, border, radius, 2, h_margin, v_margin));
}

std::unique_ptr<ui::Control> UiStyle::make_portrait_rect(const Services* services, std::string_view key_or_path,
                                                         eng::Vec2 size, std::string_view fallback_letters,
                                                         eng::Color fallback_color) {
  if (auto image = load_portrait(services, key_or_path)) {
    auto rect = std::make_unique<ui::ImageRect>(std::move(image));
    rect->set_name("portrait");
    rect->set_ignore_image_size(true);
    rect->set_stretch(ui::Stretch::KeepAspectCovered);
    rect->set_min_size(size);
    return rect;
  }
  auto frame = std::make_unique<ui::PanelContainer>(
      box(darken(fallback_color, 0.45f), fallback_color, 14, 2, 4, 4));
  frame->set_name("portrait_placeholder");
  frame->set_min_size(size);
  // A size of 0 means "take the available width": size the letters by the side given.
  float side = std::min(size.x, size.y);
  if (side <= 0) side = std::max(size.x, size.y);
  if (side <= 0) side = 64;
  const float font = std::floor(side * 0.36f);
  auto* letters =
      frame->add(make_label(leading_letters_upper(fallback_letters, 2), font, WHITE, ui::HAlign::Center));
  letters->set_name("letters");
  return frame;
}

std::unique_ptr<ui::VBox> UiStyle::make_kv_bar(std::string label, std::string value, double ratio, eng::Color fill,
                                               float bar_height) {
  auto column = std::make_unique<ui::VBox>();
  column->set_separation(4);
  auto* row = column->add_new<ui::HBox>();
  row->set_name("row");
  auto* key = row->add(make_label(std::move(label), 19, TEXT_SECONDARY));
  key->set_name("label");
  key->set_h_size(ui::SizeFlags::expand_fill());
  auto* val = row->add(make_label(std::move(value), 19, TEXT_PRIMARY, ui::HAlign::Right));
  val->set_name("value");
  auto* bar = column->add_new<ui::ProgressBar>();
  bar->set_name("bar");
  bar->set_range(0, 100);
  const double pct = std::isfinite(ratio) ? std::clamp(ratio * 100.0, 0.0, 100.0) : 0.0;
  bar->set_value(pct);
  bar->set_min_size({0, bar_height});
  style_progress(*bar, fill);
  return column;
}

std::unique_ptr<ui::ColorStrip> UiStyle::make_divider(eng::Color color) {
  auto strip = std::make_unique<ui::ColorStrip>(color);
  strip->set_min_size({0, 2});
  strip->set_h_size(ui::SizeFlags::expand_fill());
  return strip;
}

std::unique_ptr<ui::PanelContainer> UiStyle::make_empty_note(std::string message) {
  auto card = make_card(BG_CARD_ALT, BORDER_SUBTLE, 14, 18, 24);
  card->set_name("empty_note");
  auto* text = card->add(make_label(std::move(message), 22, TEXT_SECONDARY, ui::HAlign::Center, true));
  text->set_name("message");
  return card;
}

}  // namespace game
