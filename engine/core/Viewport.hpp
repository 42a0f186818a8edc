#pragma once
// The size of the picture the 3D views draw into, in window pixels: the space of input
// positions, Camera::ray_through and Camera::project. The application sets it on every
// resize; views that pick, project or work out what the screen shows subscribe.
//
// The free part is where a view frames what matters: the rectangle of the picture between
// the interface's bars (a HUD's top group and navigation), less the smaller pieces that
// still cover it (side rails). The whole picture unless the screen that lays the
// interface over it says otherwise.

#include "engine/core/Geometry.hpp"
#include "engine/core/Signal.hpp"

#include <algorithm>
#include <span>
#include <vector>

namespace eng {

class Viewport {
 public:
  explicit Viewport(Vec2 size = {540.f, 960.f}) : size_(size) {}

  Vec2 size() const { return size_; }
  // Announces `resized` when the size changes.
  void set_size(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    resized.emit(size_);
  }

  // The free part, within the picture; the whole picture when none is set or what was set
  // lies outside it.
  Rect free_rect() const {
    const Rect whole{0.f, 0.f, size_.x, size_.y};
    const Rect part = free_.intersect(whole);
    return part.empty() ? whole : part;
  }
  // What still covers the free rectangle, in the same pixels.
  const std::vector<Rect>& covered() const { return covered_; }
  // An empty rectangle gives the whole picture back. Announces `free_area_changed` when
  // anything changes.
  void set_free_area(Rect free, std::span<const Rect> covered = {}) {
    if (free == free_ && std::ranges::equal(covered, covered_)) return;
    free_ = free;
    covered_.assign(covered.begin(), covered.end());
    free_area_changed.emit();
  }

  Signal<Vec2> resized;       // the new size
  Signal<> free_area_changed;

 private:
  Vec2 size_;
  Rect free_{};
  std::vector<Rect> covered_;
};

}  // namespace eng
