/*
 * Stores styles in two levels, first by element kind and then by name, and builds the engine's
 * default look. Setters go through kind(), which creates a missing entry, while getters go through
 * find(), which does not, so a lookup leaves the theme unchanged. A missing value comes back as
 * null or an empty optional, so a caller can go on to another source.
 */
#include "engine/ui/Theme.hpp"

namespace eng::ui {

Theme::Kind& Theme::kind(std::string_view name) {
  auto it = kinds_.find(name);
  // The key is copied into a string of its own, so the caller's view need not outlive the call.
  if (it == kinds_.end()) it = kinds_.emplace(std::string(name), Kind{}).first;
  return it->second;
}

const Theme::Kind* Theme::find(std::string_view name) const {
  auto it = kinds_.find(name);
  return it == kinds_.end() ? nullptr : &it->second;
}

void Theme::set_box(std::string_view k, std::string_view name, const BoxStyle& style) {
  auto& boxes = kind(k).boxes;
  auto it = boxes.find(name);
  if (it == boxes.end()) {
    boxes.emplace(std::string(name), style);
  } else {
    // Overwrites in place: a pointer handed out earlier by box() stays valid and sees the new
    // style. Adding other entries does not move it either, as map nodes keep their address.
    it->second = style;
  }
}

void Theme::set_color(std::string_view k, std::string_view name, Color color) {
  auto& colors = kind(k).colors;
  auto it = colors.find(name);
  if (it == colors.end()) {
    colors.emplace(std::string(name), color);
  } else {
    it->second = color;
  }
}

void Theme::set_font_size(std::string_view k, float size) { kind(k).font_size = size; }

const BoxStyle* Theme::box(std::string_view k, std::string_view name) const {
  const Kind* kd = find(k);
  if (!kd) return nullptr;
  auto it = kd->boxes.find(name);
  return it == kd->boxes.end() ? nullptr : &it->second;
}

std::optional<Color> Theme::color(std::string_view k, std::string_view name) const {
  const Kind* kd = find(k);
  if (!kd) return std::nullopt;
  auto it = kd->colors.find(name);
  if (it == kd->colors.end()) return std::nullopt;
  return it->second;
}

std::optional<float> Theme::font_size(std::string_view k) const {
  const Kind* kd = find(k);
  // Empty both for an unknown kind and for a known one that has only boxes or colours set.
  return kd ? kd->font_size : std::nullopt;
}

std::shared_ptr<Theme> Theme::standard() {
  // Each call builds a separate theme, so changing one result does not affect another.
  auto t = std::make_shared<Theme>();
  const Color navy{0.055f, 0.086f, 0.145f, 0.94f};
  const Color card{0.106f, 0.161f, 0.255f, 0.92f};
  const Color input{0.043f, 0.067f, 0.114f, 0.95f};
  const Color teal{0.11f, 0.78f, 0.82f, 1.0f};
  const Color cyan{0.26f, 0.86f, 0.96f, 1.0f};
  const Color gold{0.973f, 0.761f, 0.227f, 1.0f};
  const Color subtle{0.247f, 0.369f, 0.518f, 0.55f};
  const Color text{0.945f, 0.969f, 0.992f, 1.0f};
  const Color muted{0.478f, 0.576f, 0.69f, 1.0f};
  const Sides button_margins = Sides::symmetric(14, 10);

  t->set_default_font_size(24);
  t->set_color("Label", "text", text);

  t->set_box("Button", "normal", BoxStyle::flat(card, teal.with_alpha(0.72f), 12, 2, button_margins));
  // Hover and pressed derive from card, so changing card shifts them along with the normal look;
  // the disabled fill is a colour of its own.
  t->set_box("Button", "hover", BoxStyle::flat(card.lightened(0.12f), cyan, 12, 2, button_margins));
  t->set_box("Button", "pressed", BoxStyle::flat(card.darkened(0.15f), gold, 12, 2, button_margins));
  t->set_box("Button", "disabled",
             BoxStyle::flat({0.08f, 0.105f, 0.145f, 0.72f}, subtle, 12, 1, button_margins));
  BoxStyle focus = BoxStyle::flat({0, 0, 0, 0}, cyan, 12, 2);
  // Without a centre the focus style adds only an outline and leaves the button's face visible.
  focus.draw_center = false;
  t->set_box("Button", "focus", focus);
  t->set_color("Button", "text", text);
  t->set_color("Button", "text_hover", {1, 1, 1, 1});
  t->set_color("Button", "text_pressed", text);
  t->set_color("Button", "text_disabled", muted);

  const BoxStyle panel = BoxStyle::flat({0.075f, 0.118f, 0.192f, 0.96f}, subtle, 16, 2, Sides::symmetric(14, 12));
  t->set_box("Panel", "panel", panel);
  t->set_box("PanelContainer", "panel", panel);

  t->set_box("TextInput", "normal", BoxStyle::flat(input, subtle, 10, 2, Sides::symmetric(12, 8)));
  // Keep these margins equal to those of "normal": TextInput draws with the focus box but measures
  // itself and places pointer hits with the normal one. Different margins would shift the text on
  // focus and put the caret beside the press.
  t->set_box("TextInput", "focus", BoxStyle::flat(input, teal, 10, 2, Sides::symmetric(12, 8)));
  t->set_color("TextInput", "text", text);
  t->set_color("TextInput", "placeholder", muted);
  t->set_color("TextInput", "caret", cyan);

  t->set_box("ProgressBar", "background", BoxStyle::flat({0.04f, 0.06f, 0.1f, 0.9f}, subtle, 8, 1));
  t->set_box("ProgressBar", "fill", BoxStyle::flat(teal, {0, 0, 0, 0}, 8, 0));
  t->set_color("ProgressBar", "text", text);

  // The names must match those Slider::draw() asks for.
  t->set_box("Slider", "track", BoxStyle::flat(navy, subtle, 6, 1));
  t->set_box("Slider", "fill", BoxStyle::flat(teal, {0, 0, 0, 0}, 6, 0));
  t->set_box("Slider", "grabber", BoxStyle::flat(text, teal, 999, 3));
  t->set_box("Slider", "grabber_hover", BoxStyle::flat({1, 1, 1, 1}, cyan, 999, 3));

  t->set_color("ScrollArea", "indicator", text.with_alpha(0.28f));
  return t;
}

}  // namespace eng::ui
