// Box styles, element styling and the ready-made elements of the style kit.
#include "engine/i18n/Translations.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/ui/ImageRect.hpp"
#include "game/ui/UiStyle.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace ui = eng::ui;

namespace {

// Shared by the image and its placeholder, so a portrait keeps the same corners whether or not its
// picture could be loaded.
constexpr float kPortraitRadius = 14;

}  // namespace

// ---- styles ---------------------------------------------------------------------------------

eng::BoxStyle UiStyle::box(eng::Color background, eng::Color border, float radius, float border_width,
                           float h_margin, float v_margin, bool shadow) {
  // Margins are given per axis: h_margin applies to left and right, v_margin to top and bottom.
  // The shadow is added to the finished flat style and leaves those margins alone.
  eng::BoxStyle s = eng::BoxStyle::flat(background, border, radius, border_width,
                                        eng::Sides::symmetric(h_margin, v_margin));
  if (shadow) s.with_shadow({0, 0, 0, 0.42f}, 12, {0, 4});
  return s;
}

// A box with fixed margins of 12 and 6 and no shadow, for callers that choose only colours, radius
// and border width.
eng::BoxStyle UiStyle::pill_box(eng::Color background, eng::Color border, float radius, float border_width) {
  return box(background, border, radius, border_width, 12, 6, false);
}

// Derives every state from one background and one border colour and writes all of them on each
// call. A button can therefore be restyled at any time, as HudBottomNav does when the highlight
// moves, without traces of the earlier look.
void UiStyle::style_button(ui::Button& button, eng::Color background, eng::Color border, eng::Color text,
                           float radius, float font_size) {
  button.set_style(ui::ButtonState::Normal, box(background, border, radius, 2, 14, 10));
  button.set_style(ui::ButtonState::Hover, box(lighten(background, 0.12f), lighten(border, 0.15f), radius, 2, 14, 10));
  // Pressed swaps the border for gold instead of shading it, so the state stays visible even where
  // darkening the background changes little.
  button.set_style(ui::ButtonState::Pressed, box(darken(background, 0.15f), ACCENT_GOLD, radius, 2, 14, 10));
  // Disabled ignores the colours passed in: all disabled buttons styled here look alike, apart
  // from the radius.
  button.set_style(ui::ButtonState::Disabled, box({0.1f, 0.12f, 0.16f, 0.65f}, BORDER_SUBTLE, radius, 1, 14, 10));
  button.set_focus_style(box(CLEAR, ACCENT_CYAN, radius, 2, 0, 0));
  button.set_text_color(ui::ButtonState::Normal, text);
  button.set_text_color(ui::ButtonState::Pressed, text);
  // Hover lightens the background, so text normally turns white but TEXT_DARK is kept: white on a
  // light button would lose its contrast.
  button.set_text_color(ui::ButtonState::Hover, text == TEXT_DARK ? TEXT_DARK : WHITE);
  button.set_text_color(ui::ButtonState::Disabled, TEXT_MUTED);
  button.set_font_size(font_size);
  button.set_cursor(ui::Cursor::PointingHand);
}

// Only the fill colour, the background and the radius vary; the border colour is fixed. The
// built-in percentage is switched off, and make_kv_bar shows its value in a label of its own
// instead.
void UiStyle::style_progress(ui::ProgressBar& bar, eng::Color fill, eng::Color background, float radius) {
  bar.set_background_style(box(background, {0.25f, 0.36f, 0.5f, 0.45f}, radius, 1, 0, 0));
  bar.set_fill_style(box(fill, CLEAR, radius, 0, 0, 0));
  bar.set_show_percentage(false);
}

// The one colour serves twice, as the filled part of the track and as the grabber's border, so
// both follow the caller's accent.
void UiStyle::style_slider(ui::Slider& slider, eng::Color fill) {
  slider.set_box_override("track", box(BG_INPUT, BORDER_SUBTLE, 8, 1, 0, 0));
  slider.set_box_override("fill", box(fill, CLEAR, 8, 0, 0, 0));
  // Both grabber boxes ask for the shadow; if one did not, it would appear or vanish as the
  // pointer enters.
  slider.set_box_override("grabber", box(TEXT_PRIMARY, fill, 999, 3, 0, 0, true));
  slider.set_box_override("grabber_hover", box(WHITE, lighten(fill, 0.3f), 999, 3, 0, 0, true));
  slider.set_cursor(ui::Cursor::PointingHand);
}

void UiStyle::style_text_input(ui::TextInput& input, eng::Color focus, float font_size) {
  // Both boxes have the same border width and margins, so gaining focus changes the border colour
  // and nothing else.
  input.set_box_override("normal", box(BG_INPUT, BORDER_SUBTLE, 10, 2, 16, 10));
  input.set_box_override("focus", box(BG_INPUT, focus, 10, 2, 16, 10));
  input.set_color_override("text", TEXT_PRIMARY);
  input.set_color_override("placeholder", TEXT_MUTED);
  input.set_color_override("caret", ACCENT_CYAN);
  input.set_font_size(font_size);
}

// ---- builders -------------------------------------------------------------------------------

std::unique_ptr<ui::Label> UiStyle::make_label(std::string text, float font_size, eng::Color color,
                                               ui::HAlign align, bool wrap) {
  // Text is centred vertically in every label made here; align sets the horizontal side only.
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
  // A fully transparent border also gets width 0, so a border with alpha 0.9 is 1 wide and one
  // with alpha 0 takes no width at all.
  auto badge = std::make_unique<ui::PanelContainer>(
      box(background, border, 10, border.a > 0 ? 1.0f : 0.0f, 10, 4));
  badge->set_name("badge");
  auto* label = badge->add(make_label(std::move(text), font_size, text_color, ui::HAlign::Center));
  // HudBottomNav finds the label by this name to change or read the count; renaming it would leave
  // its badges without text updates.
  label->set_name("text");
  return badge;
}

std::unique_ptr<ui::PanelContainer> UiStyle::make_card(eng::Color background, eng::Color border, float radius,
                                                       float h_margin, float v_margin) {
  return std::make_unique<ui::PanelContainer>(box(background, border, radius, 2, h_margin, v_margin));
}

// Returns an image element if load_portrait finds a picture, otherwise a framed box with letters.
// Both carry the requested minimum size, so the surrounding layout need not know which one it got;
// the element names tell them apart.
std::unique_ptr<ui::Control> UiStyle::make_portrait_rect(const Services* services, std::string_view key_or_path,
                                                         eng::Vec2 size, std::string_view fallback_letters,
                                                         eng::Color fallback_color) {
  if (auto image = load_portrait(services, key_or_path)) {
    // The picture's own dimensions are ignored and it covers the area with its proportions kept,
    // so a large source file cannot push the layout apart.
    return std::make_unique<ui::ImageRect>(ui::ImageRect::Settings{.name = "portrait",
                                                                   .image = std::move(image),
                                                                   .stretch = ui::Stretch::KeepAspectCovered,
                                                                   .ignore_image_size = true,
                                                                   .corner_radius = eng::Corners::all(kPortraitRadius),
                                                                   .min_size = size});
  }
  // One colour makes the whole placeholder: darkened for the background, unchanged for the border.
  auto frame = std::make_unique<ui::PanelContainer>(
      box(darken(fallback_color, 0.45f), fallback_color, kPortraitRadius, 2, 4, 4));
  frame->set_name("portrait_placeholder");
  frame->set_min_size(size);
  // A size of 0 means "take the available width": size the letters by the side given.
  float side = std::min(size.x, size.y);
  // With size {0, 96} the smaller side is 0, so 96 is used and the font becomes floor(34.56) = 34.
  if (side <= 0) side = std::max(size.x, size.y);
  // With neither side given, 64 stands in and the font becomes floor(23.04) = 23 instead of 0.
  if (side <= 0) side = 64;
  const float font = std::floor(side * 0.36f);
  const eng::Translations* table = services ? services->translations : nullptr;
  // The text is cut to two characters before it is put in capitals, so only the letters that are
  // shown are converted.
  auto* letters =
      frame->add(make_label(upper(table, first_chars(fallback_letters, 2)), font, WHITE, ui::HAlign::Center));
  letters->set_name("letters");
  return frame;
}

// Builds a column with a text row above a progress bar. The value text and the ratio are
// independent: the caller formats the one and passes the other as a fraction, where 1 means full.
std::unique_ptr<ui::VBox> UiStyle::make_kv_bar(std::string label, std::string value, double ratio, eng::Color fill,
                                               float bar_height) {
  auto column = std::make_unique<ui::VBox>();
  column->set_separation(4);
  auto* row = column->add_new<ui::HBox>();
  row->set_name("row");
  auto* key = row->add(make_label(std::move(label), 19, TEXT_SECONDARY));
  key->set_name("label");
  // The label takes all spare width, which pushes the value to the right edge of the row.
  key->set_h_size(ui::SizeFlags::expand_fill());
  auto* val = row->add(make_label(std::move(value), 19, TEXT_PRIMARY, ui::HAlign::Right));
  val->set_name("value");
  auto* bar = column->add_new<ui::ProgressBar>();
  bar->set_name("bar");
  bar->set_range(0, 100);
  // 0.375 gives 37.5, 1.4 is cut to 100 and -0.2 to 0. The finite test comes first because clamp
  // would hand a NaN, such as from 0 / 0, straight through to the bar; infinities show as 0 too.
  const double pct = std::isfinite(ratio) ? std::clamp(ratio * 100.0, 0.0, 100.0) : 0.0;
  bar->set_value(pct);
  bar->set_min_size({0, bar_height});
  style_progress(*bar, fill);
  return column;
}

std::unique_ptr<ui::ColorStrip> UiStyle::make_divider(eng::Color color) {
  auto strip = std::make_unique<ui::ColorStrip>(color);
  // Only the thickness is fixed; the width comes from the expand flag on the next line.
  strip->set_min_size({0, 2});
  strip->set_h_size(ui::SizeFlags::expand_fill());
  return strip;
}

std::unique_ptr<ui::Slider> UiStyle::make_slider(double min, double max, double step, double value, eng::Color fill) {
  // The range, step and start value go in together at construction, so no setter order has to be
  // observed; the look is applied afterwards.
  auto slider = std::make_unique<ui::Slider>(ui::Slider::Settings{
      .min = min, .max = max, .step = step, .value = value, .h_size = ui::SizeFlags::expand_fill()});
  style_slider(*slider, fill);
  return slider;
}

std::unique_ptr<ui::TextInput> UiStyle::make_text_input(std::string placeholder, float font_size) {
  // The minimum width of 0 leaves the width to the parent's layout, while 72 keeps the field tall
  // enough to touch.
  auto input = std::make_unique<ui::TextInput>(
      ui::TextInput::Settings{.placeholder = std::move(placeholder), .min_size = {0, 72}});
  style_text_input(*input, ACCENT_TEAL, font_size);
  return input;
}

// ---- texts ----------------------------------------------------------------------------------

std::string UiStyle::upper(const eng::Translations* table, std::string_view text) {
  // Capitals depend on the language: Turkish turns i into İ, English into I. Without a table the
  // text is treated as Turkish.
  return eng::upper_case(text, table ? std::string_view(table->language()) : std::string_view("tr"));
}

std::string UiStyle::first_chars(std::string_view text, std::size_t count) {
  // Copies the part into a string of its own, so the result does not depend on how long the
  // caller's text lives.
  return std::string(eng::first_characters(text, count));
}

std::string UiStyle::trim(std::string_view text) { return std::string(eng::trim_blanks(text)); }

std::unique_ptr<ui::Button> UiStyle::make_accent_button(const ui::Button::Settings& settings, eng::Color accent,
                                                      float font_size) {
  // The accent itself is the border and a strongly darkened shade of it the background, which
  // keeps the light text readable. Styling follows construction, so the font size given here is
  // the one that counts.
  auto button = std::make_unique<ui::Button>(settings);
  style_button(*button, darken(accent, 0.58f), accent, TEXT_PRIMARY, 12, font_size);
  return button;
}

std::unique_ptr<ui::PanelContainer> UiStyle::make_empty_note(std::string message) {
  // Wrapping is on for the message, so a long sentence breaks into lines inside the card instead
  // of widening it.
  auto card = make_card(BG_CARD_ALT, BORDER_SUBTLE, 14, 18, 24);
  card->set_name("empty_note");
  auto* text = card->add(make_label(std::move(message), 22, TEXT_SECONDARY, ui::HAlign::Center, true));
  text->set_name("message");
  return card;
}

}  // namespace game
