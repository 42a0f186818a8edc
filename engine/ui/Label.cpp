#include "engine/ui/Label.hpp"

#include "engine/text/TextEngine.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/TextFit.hpp"

#include <algorithm>

namespace eng::ui {

TextAlign text_align(HAlign a) {
  switch (a) {
    case HAlign::Left: return TextAlign::Left;
    case HAlign::Center: return TextAlign::Center;
    case HAlign::Right: return TextAlign::Right;
  }
  return TextAlign::Left;
}

Vec2 align_block(const Rect& area, Vec2 block, HAlign h, VAlign v) {
  const float fx = h == HAlign::Left ? 0.0f : h == HAlign::Center ? 0.5f : 1.0f;
  const float fy = v == VAlign::Top ? 0.0f : v == VAlign::Center ? 0.5f : 1.0f;
  return {area.x + (area.w - block.x) * fx, area.y + (area.h - block.y) * fy};
}

Label::Label(std::string text) : text_(std::move(text)) { set_press_mode(PressMode::Ignore); }

Label::Label(const Settings& s) : Label(s.text) {
  apply_settings(s);
  if (s.font_size > 0) set_font_size(s.font_size);
  if (s.color) set_color(*s.color);
  align_ = s.align;
  valign_ = s.valign;
  wrap_ = s.wrap;
  ellipsis_ = s.ellipsis;
  clip_ = s.clip;
}

void Label::set_text(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  changing_ = changing_ || cached_ != nullptr;
  cached_.reset();
  shortened_width_ = -1;
  invalidate_min();
}

void Label::set_align(HAlign align) {
  if (align_ == align) return;
  align_ = align;
  cached_.reset();
}

void Label::set_wrap(bool wrap) {
  if (wrap_ == wrap) return;
  wrap_ = wrap;
  cached_.reset();
  invalidate_min();
}

void Label::set_clip_text(bool clip) {
  if (clip_ == clip) return;
  clip_ = clip;
  invalidate_min();
}

void Label::set_ellipsis(bool ellipsis) {
  if (ellipsis_ == ellipsis) return;
  ellipsis_ = ellipsis;
  cached_.reset();
  invalidate_min();
}

void Label::set_outline(float width, Color color) {
  outline_width_ = width;
  outline_color_ = color;
}

std::shared_ptr<const TextLayout> Label::layout_at(float width) const {
  TextEngine* te = text_engine();
  if (!te) return nullptr;
  const float size = theme_font_size();
  // Unwrapped text is laid out once at its natural width and placed by alignment;
  // wrapped text is laid out (and aligned) at the width it gets.
  const float w = wrap_ ? std::max(1.0f, width) : 0.0f;
  // A label that may shorten depends on its width even though it is laid out unwrapped.
  const float key = shortens() ? width : w;
  if (cached_ && cached_width_ == key && cached_size_ == size) return cached_;
  cached_ = changing_ ? own_layout(*te, width, size, w)
                      : te->layout(shown_text(width), size, w, wrap_, wrap_ ? text_align(align_) : TextAlign::Left);
  cached_width_ = key;
  cached_size_ = size;
  return cached_;
}

// A text that keeps changing (a countdown) would fill the shared cache with layouts never
// asked for again, and allocate for each. Its label lays it out into a layout of its own,
// and a new one only while the last is still held (by the frame being drawn).
std::shared_ptr<const TextLayout> Label::own_layout(TextEngine& te, float width, float font_size,
                                                    float wrap_width) const {
  cached_.reset();
  if (!own_ || own_.use_count() > 1) own_ = std::make_shared<TextLayout>();
  const TextAlign align = wrap_ ? text_align(align_) : TextAlign::Left;
  te.layout_into({text_, font_size, wrap_width, wrap_, align}, *own_);
  if (shortens() && width > 0 && !fits_width(own_->size.x, width)) {
    te.layout_into({shown_text(width), font_size, wrap_width, wrap_, align}, *own_);
  }
  return own_;
}

const std::string& Label::shown_text(float width) const {
  TextEngine* te = text_engine();
  if (!shortens() || width <= 0 || !te) return text_;
  const float size = theme_font_size();
  if (shortened_width_ == width && shortened_size_ == size) return shortened_;
  shortened_width_ = width;
  shortened_size_ = size;
  shortened_ = shorten_to_width(*te, text_, size, width);
  return shortened_;
}

std::shared_ptr<const TextLayout> Label::layout() const { return layout_at(size().x); }

Vec2 Label::compute_min_size() const {
  TextEngine* te = text_engine();
  if (!te) return {0, 0};
  const float line = te->line_height(theme_font_size());
  if (wrap_ || needs_no_width()) return {0, line};
  const auto l = layout_at(0);
  const Vec2 s = l ? l->size : Vec2{0, 0};
  return {s.x, std::max(line, s.y)};
}

float Label::compute_height_for(float width) const {
  if (!wrap_) return compute_min_size().y;
  TextEngine* te = text_engine();
  if (!te) return 0;
  const auto l = layout_at(width);
  return std::max(te->line_height(theme_font_size()), l ? l->size.y : 0.0f);
}

void Label::draw(DrawList& list, const Xform& x) const {
  if (text_.empty()) return;
  TextEngine* te = text_engine();
  if (!te) return;
  const auto l = layout_at(size().x);
  if (!l) return;
  // Wrapped lines are aligned inside the block already; the block spans the width.
  const Vec2 block{wrap_ ? size().x : l->size.x, l->size.y};
  const Vec2 at = align_block(Rect{0, 0, size().x, size().y}, block, wrap_ ? HAlign::Left : align_, valign_);
  const Color c = theme_color("text");
  const bool scaled = x.scale != Vec2{1, 1};
  if (clip_) list.push_clip(x.apply(Rect{0, 0, size().x, size().y}));
  if (!scaled) {
    list.add_text(x.apply(at), l, c, outline_width_, outline_color_);
  } else {
    // A scaled label (animation) is laid out again at the scaled size.
    const float s = x.scale.y;
    auto big = te->layout(shown_text(size().x), theme_font_size() * s, wrap_ ? std::max(1.0f, size().x * s) : 0.0f, wrap_,
                          wrap_ ? text_align(align_) : TextAlign::Left);
    list.add_text(x.apply(at), big, c, outline_width_ * s, outline_color_);
  }
  if (clip_) list.pop_clip();
}

}  // namespace eng::ui
