/*
 * Draws a text button and turns pointer presses on it into the pressed signal. The pointer
 * handlers keep pressing_, inside_ and pointer_; state() derives the look from them, and the style
 * and colour lookups follow it by name. Measuring, drawing and shown_text() share layout_for(),
 * which caches one layout together with the string it shows. A setter that changes how the text is
 * laid out has to drop that cache, and invalidate the minimum size if that may change too.
 */
#include "engine/ui/Button.hpp"

#include "engine/text/TextEngine.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/TextFit.hpp"
#include "engine/ui/UiRoot.hpp"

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

Button::Button(const Settings& s) : Button(s.text) {
  apply_settings(s);
  if (s.font_size > 0) set_font_size(s.font_size);
  align_ = s.align;
  wrap_ = s.wrap;
  ellipsis_ = s.ellipsis;
  clip_ = s.clip;
  disabled_ = s.disabled;
  set_focusable(s.focusable);
}

void Button::text_changed() {
  layout_.reset();
  invalidate_min();
}

void Button::set_text(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  text_changed();
}

void Button::set_disabled(bool disabled) {
  disabled_ = disabled;
  // Forgets a press in progress, so its later release emits nothing even if the button is enabled
  // again before it.
  if (disabled) pressing_ = false;
}

void Button::set_align(HAlign align) {
  if (align_ == align) return;
  align_ = align;
  // Wrapped lines carry their alignment inside the layout; the minimum size does not depend on it
  // and stays.
  layout_.reset();
}

void Button::set_clip_text(bool clip) {
  if (clip_ == clip) return;
  clip_ = clip;
  text_changed();
}

void Button::set_wrap(bool wrap) {
  if (wrap_ == wrap) return;
  wrap_ = wrap;
  text_changed();
}

void Button::set_ellipsis(bool ellipsis) {
  if (ellipsis_ == ellipsis) return;
  ellipsis_ = ellipsis;
  text_changed();
}

void Button::set_style(ButtonState state, const BoxStyle& style) { set_box_override(style_name(state), style); }

void Button::set_text_color(ButtonState state, Color color) { set_color_override(color_name(state), color); }

ButtonState Button::state() const {
  if (disabled_) return ButtonState::Disabled;
  // A held press dragged off the button stops looking pressed but stays armed, and looks pressed
  // again when the pointer returns.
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

// The normal style's margins hold the text; the other states draw in the same box.
float Button::content_width(float width) const {
  const Sides m = theme_box("normal").content_margin;
  return std::max(0.0f, width - m.left - m.right);
}

std::shared_ptr<const TextLayout> Button::layout_for(float width) const {
  TextEngine* te = text_engine();
  if (!te || text_.empty()) return nullptr;
  const float size = theme_font_size();
  const float inner = content_width(width);
  // Only font size and inner width are compared; text, wrapping, clipping and alignment are
  // covered by the resets in their setters.
  if (layout_ && layout_size_ == size && layout_width_ == inner) return layout_;
  layout_size_ = size;
  layout_width_ = inner;
  if (wrap_) {
    shown_ = text_;
    layout_ = te->layout(text_, size, std::max(1.0f, inner), true, text_align(align_));
  } else {
    // Before its first layout a button has no width yet: the whole text.
    shown_ = clip_ || width <= 0 ? text_ : shorten_to_width(*te, text_, size, inner);
    layout_ = te->layout(shown_, size, 0, false, TextAlign::Center);
  }
  return layout_;
}

const std::string& Button::shown_text() const {
  // layout_for() is called for its side effect too: it refreshes shown_ for the current width
  // before shown_ is returned.
  return layout_for(size().x) ? shown_ : text_;
}

Vec2 Button::compute_min_size() const {
  const Sides m = theme_box("normal").content_margin;
  Vec2 text{0, 0};
  if (TextEngine* te = text_engine(); te && !text_.empty()) {
    text = te->measure(text_, theme_font_size());
    // These modes can live with any width, so only the margins count: 120 of text between margins
    // of 16 needs 152 normally, 32 here.
    if (wrap_ || clip_ || ellipsis_) text.x = 0;
    // One line is only the floor for wrapped text; compute_height_for() gives the real height once
    // the width is known.
    if (wrap_) text.y = te->line_height(theme_font_size());
  }
  return {text.x + m.left + m.right, text.y + m.top + m.bottom};
}

float Button::compute_height_for(float width) const {
  if (!wrap_) return compute_min_size().y;
  const Sides m = theme_box("normal").content_margin;
  const auto l = layout_for(width);
  return (l ? l->size.y : 0.0f) + m.top + m.bottom;
}

void Button::draw(DrawList& list, const Xform& x) const {
  const Rect box = x.apply(Rect{0, 0, size().x, size().y});
  const BoxStyle& style = current_style();
  list.add_box(box, style);
  // Must run before shown_ is used below, since a height query for another width may have replaced
  // it.
  if (const auto l = layout_for(size().x)) {
    const Rect inner = style.content_rect(Rect{0, 0, size().x, size().y});
    // Wrapped lines are aligned inside the block already; the block spans the width.
    const Vec2 block{wrap_ ? inner.w : l->size.x, l->size.y};
    const Vec2 at = align_block(inner, block, wrap_ ? HAlign::Left : align_, VAlign::Center);
    if (clip_) list.push_clip(x.apply(inner));
    if (x.scale == Vec2{1, 1}) {
      list.add_text(x.apply(at), l, current_text_color());
    } else if (TextEngine* te = text_engine()) {
      // A scaled button (animation) lays its text out again at the scaled size.
      const float s = x.scale.y;
      // Not cached: size 24 at scale 1.5 is laid out at 36 on every such draw. Reusing shown_
      // keeps the shortened text the same while the scale changes.
      list.add_text(x.apply(at),
                    te->layout(shown_, theme_font_size() * s, wrap_ ? std::max(1.0f, inner.w * s) : 0.0f, wrap_,
                               wrap_ ? text_align(align_) : TextAlign::Center),
                    current_text_color());
    }
    if (clip_) list.pop_clip();
  }
  // has_focus() is false without a root, so it has to be tested before root() is dereferenced.
  if (has_focus() && root()->focus_visible() && !disabled_) list.add_box(box, theme_box("focus"));
}

void Button::on_pointer_down(const PointerEvent& e) {
  // A second pointer cannot take over a press; moves and releases count only from the pointer that
  // began it.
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
