/*
 * Records boxes, images and text as a flat command list, dropping whatever is fully transparent,
 * empty or outside the current clip before it is stored. The clip and opacity stacks hold results
 * already combined with their parents, so each add call reads just the top entry. A push must
 * therefore precede the drawing it affects and be matched by a pop. Clip changes go into the same
 * list as the drawing, which makes command order significant.
 */
#include "engine/ui/DrawList.hpp"

#include <algorithm>

namespace eng {

void DrawList::clear() {
  commands_.clear();
  clips_.clear();
  opacity_.clear();
  draws_ = 0;
}

std::optional<Rect> DrawList::clip() const {
  if (clips_.empty()) return std::nullopt;
  return clips_.back().rect;
}

// Touching edges count as outside, and an empty clip rejects everything.
bool DrawList::clipped_out(const Rect& r) const {
  if (clips_.empty()) return false;
  const Rect& c = clips_.back().rect;
  return c.empty() || r.right() <= c.x || r.bottom() <= c.y || r.x >= c.right() || r.y >= c.bottom();
}

void DrawList::add_box(const Rect& rect, const BoxStyle& style) {
  const float o = opacity();
  if (o <= 0 || rect.w <= 0 || rect.h <= 0 || !style.visible()) return;
  const float grow = style.shadow_color.a > 0 ? style.shadow_size : 0;
  // Covers the box and its shadow together, so a box outside the clip is kept while its shadow may
  // still show. With shadow size 6 and x offset -4, the area starts 10 left of the box and ends 6
  // past its right edge.
  const Rect reach{rect.x - grow + std::min(0.f, style.shadow_offset.x), rect.y - grow + std::min(0.f, style.shadow_offset.y),
                   rect.w + 2 * grow + std::abs(style.shadow_offset.x), rect.h + 2 * grow + std::abs(style.shadow_offset.y)};
  if (clipped_out(reach)) return;
  DrawBox box{rect, style};
  box.style.background = style.background.faded(o);
  box.style.border = style.border.faded(o);
  box.style.shadow_color = style.shadow_color.faded(o);
  commands_.emplace_back(box);
  ++draws_;
}

void DrawList::add_rect(const Rect& rect, Color color) { add_box(rect, BoxStyle::flat(color)); }

void fit_image(const Rect& rect, const Rect& source, ImageFit fit, Rect& dest, Rect& src) {
  dest = rect;
  src = source;
  if (fit == ImageFit::Stretch || source.w <= 0 || source.h <= 0 || rect.w <= 0 || rect.h <= 0) return;
  const float sx = rect.w / source.w, sy = rect.h / source.h;
  if (fit == ImageFit::Cover) {
    // For a 100x100 source in a 200x100 rectangle, Cover scales by 2 and shows the 100x50 band
    // starting at y 25; Contain scales by 1 and centres a 100x100 destination at x 50.
    const float s = std::max(sx, sy);
    const float vw = rect.w / s, vh = rect.h / s;  // the part of the source that shows
    src = {source.x + (source.w - vw) * 0.5f, source.y + (source.h - vh) * 0.5f, vw, vh};
  } else {
    const float s = std::min(sx, sy);
    const float dw = source.w * s, dh = source.h * s;
    dest = {rect.x + (rect.w - dw) * 0.5f, rect.y + (rect.h - dh) * 0.5f, dw, dh};
  }
}

void DrawList::add_image(const Rect& rect, std::shared_ptr<const Image> image, ImageFit fit, Color modulate,
                         std::optional<Rect> source, Corners radius) {
  const float o = opacity();
  if (!image || image->empty() || o <= 0 || rect.w <= 0 || rect.h <= 0) return;
  const Rect whole{0, 0, static_cast<float>(image->width), static_cast<float>(image->height)};
  const Rect wanted = source ? source->intersect(whole) : whole;
  if (wanted.empty()) return;
  DrawImage cmd;
  fit_image(rect, wanted, fit, cmd.dest, cmd.source);
  if (clipped_out(cmd.dest)) return;
  cmd.image = std::move(image);
  cmd.modulate = modulate.faded(o);
  cmd.radius = radius;
  commands_.emplace_back(std::move(cmd));
  ++draws_;
}

void DrawList::add_text(Vec2 origin, std::shared_ptr<const TextLayout> layout, Color color, float outline_width,
                        Color outline_color, float scale) {
  const float o = opacity();
  if (!layout || layout->glyphs.empty() || o <= 0 || scale <= 0) return;
  // Glyph ink may stand out of the block by about a font size (and the outline).
  const float reach = (std::max(0.f, outline_width) + layout->font_size) * scale;
  const Rect bounds{origin.x - reach, origin.y - reach, layout->align_width * scale + 2 * reach,
                    layout->size.y * scale + 2 * reach};
  if (clipped_out(bounds)) return;
  commands_.emplace_back(
      DrawText{origin, std::move(layout), color.faded(o), outline_width, outline_color.faded(o), scale});
  ++draws_;
}

void DrawList::push_clip(const Rect& rect, Corners radius) {
  DrawClip c = clips_.empty() ? DrawClip{} : clips_.back();
  c.rect = clips_.empty() ? rect : c.rect.intersect(rect);
  c.enabled = true;
  // The shape keeps the full rectangle, not the intersection, so the corners stay in place when an
  // outer clip cuts it. A square clip inherits the outer shape and radius.
  if (radius.any()) {
    c.shape = rect;
    c.radius = radius;
  }
  clips_.push_back(c);
  commands_.emplace_back(c);
}

void DrawList::pop_clip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  // Restores the enclosing clip for later commands, or a disabled one once the stack is empty.
  commands_.emplace_back(clip_state());
}

void DrawList::push_opacity(float opacity) { opacity_.push_back(this->opacity() * std::clamp(opacity, 0.f, 1.f)); }

void DrawList::pop_opacity() {
  if (!opacity_.empty()) opacity_.pop_back();
}

}  // namespace eng
