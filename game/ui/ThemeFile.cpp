/*
 * Turns JSON text into a Theme: parse walks the kinds and hands each box to read_box, which is
 * built on read_color and read_four. Entries of an unusable shape are skipped or read as defaults,
 * while unparsable text or a missing "kinds" object yields null.
 */
#include "game/ui/ThemeFile.hpp"

#include "engine/core/Json.hpp"

#include <array>

namespace game {

namespace js = eng::js;

namespace {

eng::Color read_color(const eng::Json* v, eng::Color def) {
  const auto* a = v ? v->if_array() : nullptr;
  // Three numbers are enough: [1, 0, 0] reads as {1, 0, 0, 1}, fully opaque.
  if (!a || a->size() < 3) return def;
  return {static_cast<float>(js::to_real((*a)[0])), static_cast<float>(js::to_real((*a)[1])),
          static_cast<float>(js::to_real((*a)[2])), a->size() > 3 ? static_cast<float>(js::to_real((*a)[3])) : 1.0f};
}

// One number for all four, or four numbers in order.
std::array<float, 4> read_four(const eng::Json* v) {
  // An absent key means zeros, so read_box sets widths, radii and margins to 0 whatever BoxStyle
  // starts with; absent colours keep the style's own value.
  if (!v) return {0, 0, 0, 0};
  if (const auto* a = v->if_array()) {
    std::array<float, 4> out{0, 0, 0, 0};
    // A short list leaves the rest at 0: [4, 2] gives {4, 2, 0, 0}. Items after the fourth are
    // ignored.
    for (std::size_t i = 0; i < 4 && i < a->size(); ++i) out[i] = static_cast<float>(js::to_real((*a)[i]));
    return out;
  }
  const auto f = static_cast<float>(js::to_real(*v));
  return {f, f, f, f};
}

eng::BoxStyle read_box(const eng::Json& o) {
  eng::BoxStyle s;
  s.background = read_color(js::find(o, "background"), s.background);
  s.border = read_color(js::find(o, "border"), s.border);
  const auto bw = read_four(js::find(o, "border_width"));
  s.border_width = {bw[0], bw[1], bw[2], bw[3]};
  const auto r = read_four(js::find(o, "corner_radius"));
  s.corner_radius = {r[0], r[1], r[2], r[3]};
  const auto m = read_four(js::find(o, "content_margin"));
  s.content_margin = {m[0], m[1], m[2], m[3]};
  s.shadow_color = read_color(js::find(o, "shadow_color"), s.shadow_color);
  s.shadow_size = static_cast<float>(js::get_real(o, "shadow_size", 0));
  if (const auto* off = js::find_array(o, "shadow_offset"); off && off->size() >= 2) {
    s.shadow_offset = {static_cast<float>(js::to_real((*off)[0])), static_cast<float>(js::to_real((*off)[1]))};
  }
  s.draw_center = js::get_flag(o, "draw_center", true);
  return s;
}

}  // namespace

std::shared_ptr<eng::ui::Theme> ThemeFile::parse(std::string_view text) {
  const auto doc = eng::parse_json(text);
  if (!doc) return nullptr;
  const auto* kinds = js::find_object(*doc, "kinds");
  if (!kinds) return nullptr;
  auto theme = std::make_shared<eng::ui::Theme>();
  // Without a number here the theme keeps its own default size.
  if (const auto* size = js::find(*doc, "default_font_size"); size && size->is_number()) {
    theme->set_default_font_size(static_cast<float>(js::to_real(*size)));
  }
  for (const auto& kind : *kinds) {
    if (!kind.value().is_object()) continue;
    const auto& k = kind.value();
    if (const auto* size = js::find(k, "font_size"); size && size->is_number()) {
      theme->set_font_size(kind.key(), static_cast<float>(js::to_real(*size)));
    }
    if (const auto* boxes = js::find_object(k, "boxes")) {
      for (const auto& b : *boxes) {
        if (b.value().is_object()) theme->set_box(kind.key(), b.key(), read_box(b.value()));
      }
    }
    if (const auto* colors = js::find_object(k, "colors")) {
      for (const auto& c : *colors) {
        // The size test comes after is_array because get_array needs an array. It also means the
        // white default is never used: a list of two numbers leaves the colour unset instead of
        // making it white.
        if (c.value().is_array() && c.value().get_array().size() >= 3) theme->set_color(kind.key(), c.key(), read_color(&c.value(), {1, 1, 1, 1}));
      }
    }
  }
  return theme;
}

}  // namespace game
