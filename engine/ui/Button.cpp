#include "engine/ui/Button.hpp"

#include "engine/text/TextEngine.hpp"
#include "engine/ui/DrawList.hpp"

#include <algorithm>

namespace eng::ui {

namespace {
const char* style_name(ButtonState s) {
  switch (s) {
    case ButtonState::Normal: return "normal";
    case ButtonState::Hover: return "hover";
    case ButtonState::Pressed: return "pressed";
    case ButtonState::Disabled: return "disabled";
  }
  return "normal";
}
const char* color_name(ButtonState s) {
  switch (s) {
    case ButtonState::Normal: return "text";
    case ButtonState::Hover: return "text_hover";
    case ButtonState::Pressed: return "text_pressed";
    case ButtonState::Disabled: return "text_disabled";
  }
  return "text";
}
}  // namespace

Button::Button(std::string text) : text_(std::move(text)) { set_focusable(true); }

void Button::set_text(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  layout_.reset();
  invalidate_min();
}

void Button::set_disabled(bool disabled) {
  disabled_ = disabled;
  if (disabled) pressing_ = false;
}

void Button::set_clip_text(bool clip) {
  if (clip_ == clip) return;
  clip_ = clip;
  invalidate_min();
}

void Button::set_style(ButtonState state, const BoxStyle& style) { set_box_override(style_name(state), style); }

void Button::set_text_color(ButtonState state, Color color) { set_color_override(color_name(state), color); }

ButtonState Button::state() const {
  if (disabled_) return ButtonState::Disabled;
  if (pressing_ && inside_) return ButtonState::Pressed;
  if (hovered()) return ButtonState::Hover;
  return ButtonState::Normal;
}

const BoxStyle& Button::current_style() const { return theme_box(style_name(state())); }

Color Button::current_text_color() const {
  const ButtonState s = state();
  const Color normal = theme_color("text");
  return s == ButtonState::Normal ? normal : theme_color(color_name(s), normal);
}

std::shared_ptr<const TextLayout> Button::text_layout() const {
  TextEngine* te = text_engine();
  if (!te || text_.empty()) return nullptr;
  const float size = theme_font_size();
  if (!layout_ || layout_size_ != size) {
    layout_ = te->layout(text_, size, 0, false, TextAlign::Center);
    layout_size_ = size;
  }
  return layout_;
}

Vec2 Button::compute_min_size() const {
  // The normal style's margins around the text; the other states draw in the same box.
  const Sides m = theme_box("normal").content_margin;
  Vec2 text{0, 0};
  if (const auto l = text_layout()) text = l->size;
  if (clip_) text.x = 0;
  return {text.x + m.left + m.right, text.y + m.top + m.bottom};
}

void Button::draw(DrawList& list, const Xform& x) const {
  const Rect box = x.apply(Rect{0, 0, size().x, size().y});
  const BoxStyle& style = current_style();
  list.add_box(box, style);
  if (const auto l = text_layout()) {
    const Rect inner = style.content_rect(Rect{0, 0, size().x, size().y});
    const Vec2 at = align_block(inner, l->size, align_, VAlign::Center);
    if (clip_) list.push_clip(x.apply(inner));
    if (x.scale == Vec2{1, 1}) {
      list.add_text(x.apply(at), l, current_text_color());
    } else if (TextEngine* te = text_engine()) {
      list.add_text(x.apply(at), te->layout(text_, theme_font_size() * x.scale.y, 0, false, TextAlign::Center),
                    current_text_color());
    }
    if (clip_) list.pop_clip();
  }
  if (has_focus() && !disabled_) list.add_box(box, theme_box("focus"));
}

void Button::on_pointer_down(const PointerEvent& e) {
  if (disabled_ || pressing_) return;
  pressing_ = true;
  inside_ = true;
  pointer_ = e.pointer;
}

void Button::on_pointer_move(const PointerEvent& e) {
  if (!pressing_ || e.pointer != pointer_) return;
  inside_ = Rect{0, 0, size().x, size().y}.contains(e.local);
}

void Button::on_pointer_up(const PointerEvent& e, bool inside) {
  if (!pressing_ || e.pointer != pointer_) return;
  pressing_ = false;
  if (inside && !disabled_) pressed.emit();  // may destroy this button: nothing after
}

void Button::click() {
  if (!disabled_) pressed.emit();
}

}  // namespace eng::ui
