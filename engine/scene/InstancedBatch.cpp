/*
 * Keeps transforms, colours and emissions in three parallel arrays and derives the bounds and the
 * linear colours from them on demand. Changes to the mesh, transforms or colours raise a dirty
 * flag, and the const getters rebuild the whole result at the next read, writing to mutable
 * members. Code that adds or drops copies must treat all three arrays alike, since an index means
 * the same copy in each.
 */
#include "engine/scene/InstancedBatch.hpp"

#include "engine/scene/LinearColor.hpp"

#include <algorithm>

namespace eng {

void InstancedBatch::set_mesh(MeshPtr mesh) {
  mesh_ = std::move(mesh);
  bounds_dirty_ = true;
}

void InstancedBatch::set_instance_count(std::size_t n) {
  transforms_.resize(n, Mat4(1.f));
  colors_.resize(n, Color{1, 1, 1, 1});
  emissions_.resize(n, Vec3(0.f));
  bounds_dirty_ = linear_dirty_ = true;
}

void InstancedBatch::add_instance(const Mat4& transform, const Color& color) {
  transforms_.push_back(transform);
  colors_.push_back(color);
  emissions_.emplace_back(0.f);
  bounds_dirty_ = linear_dirty_ = true;
}

void InstancedBatch::set_instance_transform(std::size_t i, const Mat4& transform) {
  if (i >= transforms_.size()) return;
  transforms_[i] = transform;
  bounds_dirty_ = true;
}

void InstancedBatch::set_instance_color(std::size_t i, const Color& color) {
  if (i >= colors_.size()) return;
  colors_[i] = color;
  linear_dirty_ = true;
}

void InstancedBatch::set_instance_opacity(std::size_t i, float opacity) {
  if (i < colors_.size()) set_instance_color(i, colors_[i].with_alpha(opacity));
}

void InstancedBatch::set_instance_emission(std::size_t i, const Color& color, float energy) {
  if (i >= emissions_.size()) return;
  // Converted at once, so no dirty flag is involved. Energy scales the linear value: sRGB 0.5 at
  // energy 2 gives about 0.214 * 2 = 0.43.
  emissions_[i] = to_linear_rgb(color) * std::max(0.f, energy);
}

void InstancedBatch::clear_instances() {
  transforms_.clear();
  colors_.clear();
  emissions_.clear();
  bounds_dirty_ = linear_dirty_ = true;
}

const Aabb& InstancedBatch::local_bounds() const {
  if (bounds_dirty_) {
    // The empty box remains when there is no mesh or no copy.
    bounds_ = {};
    if (mesh_) {
      for (const Mat4& t : transforms_) bounds_.grow(mesh_->bounds().transformed(t));
    }
    bounds_dirty_ = false;
  }
  return bounds_;
}

const std::vector<Vec4>& InstancedBatch::linear_instance_colors() const {
  if (linear_dirty_) {
    linear_.resize(colors_.size());
    for (std::size_t i = 0; i < colors_.size(); ++i) linear_[i] = to_linear(colors_[i]);
    linear_dirty_ = false;
  }
  return linear_;
}

}  // namespace eng
