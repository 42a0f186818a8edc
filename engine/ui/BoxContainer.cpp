#include "engine/ui/BoxContainer.hpp"

#include "engine/ui/Distribute.hpp"

#include <algorithm>

namespace eng::ui {

namespace {

float leading_space(BoxAlign align, float unused) {
  switch (align) {
    case BoxAlign::Begin: return 0;
    case BoxAlign::Center: return unused * 0.5f;
    case BoxAlign::End: return unused;
  }
  return 0;
}

// Width a child takes across a column `width` wide.
float cross_width(const Control& c, float width) {
  return c.h_size().mode == SizeMode::Fill ? width : std::min(c.min_size().x, width);
}

}  // namespace

BoxContainer::BoxContainer(bool vertical) : vertical_(vertical) {
  // Empty space in a group lets presses through to what lies below.
  set_press_mode(PressMode::Pass);
}

BoxContainer::BoxContainer(bool vertical, const Settings& s) : BoxContainer(vertical) {
  apply_settings(s);
  separation_ = s.separation;
  align_ = s.alignment;
}

void BoxContainer::set_separation(float separation) {
  if (separation_ == separation) return;
  separation_ = separation;
  invalidate_min();
}

void BoxContainer::set_alignment(BoxAlign align) {
  if (align_ == align) return;
  align_ = align;
  invalidate_min();
}

std::vector<Control*> BoxContainer::shown() const {
  std::vector<Control*> out;
  out.reserve(children().size());
  for (const auto& c : children()) {
    if (c->visible()) out.push_back(c.get());
  }
  return out;
}

Vec2 BoxContainer::compute_min_size() const {
  Vec2 m{0, 0};
  int n = 0;
  for (const auto& c : children()) {
    if (!c->visible()) continue;
    const Vec2 cm = c->min_size();
    if (vertical_) {
      m.x = std::max(m.x, cm.x);
      m.y += cm.y;
    } else {
      m.x += cm.x;
      m.y = std::max(m.y, cm.y);
    }
    ++n;
  }
  const float seps = n > 1 ? separation_ * static_cast<float>(n - 1) : 0.0f;
  (vertical_ ? m.y : m.x) += seps;
  return m;
}

float BoxContainer::row_widths(const std::vector<Control*>& kids, float width,
                               std::vector<float>& out) const {
  std::vector<Slot> slots;
  slots.reserve(kids.size());
  for (const Control* c : kids) slots.push_back({c->min_size().x, c->h_size().expand, c->h_size().ratio});
  const float seps = kids.size() > 1 ? separation_ * static_cast<float>(kids.size() - 1) : 0.0f;
  const float unused = distribute(slots, width - seps, out, true);
  return leading_space(align_, unused);
}

float BoxContainer::compute_height_for(float width) const {
  const auto kids = shown();
  if (kids.empty()) return 0;
  const float seps = separation_ * static_cast<float>(kids.size() - 1);
  if (vertical_) {
    float h = seps;
    for (const Control* c : kids) h += c->min_height_for(cross_width(*c, width));
    return h;
  }
  std::vector<float> widths;
  row_widths(kids, width, widths);
  float h = 0;
  for (std::size_t i = 0; i < kids.size(); ++i) h = std::max(h, kids[i]->min_height_for(widths[i]));
  return h;
}

void BoxContainer::arrange() {
  const auto kids = shown();
  if (kids.empty()) return;
  const Vec2 area = size();
  std::vector<float> sizes;
  if (vertical_) {
    std::vector<Slot> slots;
    std::vector<float> widths;
    slots.reserve(kids.size());
    for (const Control* c : kids) {
      const float w = cross_width(*c, area.x);
      widths.push_back(w);
      slots.push_back({c->min_height_for(w), c->v_size().expand, c->v_size().ratio});
    }
    const float seps = separation_ * static_cast<float>(kids.size() - 1);
    float y = leading_space(align_, distribute(slots, area.y - seps, sizes));
    for (std::size_t i = 0; i < kids.size(); ++i) {
      fit_child(*kids[i], Rect{0, y, area.x, sizes[i]});
      y += sizes[i] + separation_;
    }
  } else {
    float x = row_widths(kids, area.x, sizes);
    for (std::size_t i = 0; i < kids.size(); ++i) {
      fit_child(*kids[i], Rect{x, 0, sizes[i], area.y});
      x += sizes[i] + separation_;
    }
  }
}

}  // namespace eng::ui
