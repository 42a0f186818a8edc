#pragma once
// The size of the picture the 3D views draw into, in window pixels: the space of input
// positions, Camera::ray_through and Camera::project. The application sets it on every
// resize; views that pick, project or work out what the screen shows subscribe.

#include "engine/core/Geometry.hpp"
#include "engine/core/Signal.hpp"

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

  Signal<Vec2> resized;  // the new size

 private:
  Vec2 size_;
};

}  // namespace eng
