#pragma once
// Many copies of one mesh with one material, each with its own transform (relative to the
// batch node), colour and emission. The colour's red, green and blue multiply the
// material's albedo (with a white material they are the albedo itself) and its alpha is
// the copy's opacity: a copy below full opacity is drawn blended, back to front with the
// other blended objects, and casts no shadow. The emission adds to a lit material's, so
// one batch can hold copies that glow, fade or blink on their own.

#include "engine/core/Color.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scene/Mesh.hpp"
#include "engine/scene/Node3D.hpp"

#include <cstddef>
#include <vector>

namespace eng {

class InstancedBatch : public Node3D {
 public:
  explicit InstancedBatch(std::string name = {}) : Node3D(NodeKind::InstancedBatch, std::move(name)) {}
  InstancedBatch(MeshPtr mesh, MaterialPtr material, std::string name = {})
      : Node3D(NodeKind::InstancedBatch, std::move(name)),
        mesh_(std::move(mesh)),
        material_(std::move(material)) {}

  const MeshPtr& mesh() const { return mesh_; }
  void set_mesh(MeshPtr mesh);
  const MaterialPtr& material() const { return material_; }
  void set_material(MaterialPtr material) { material_ = std::move(material); }
  bool cast_shadow() const { return cast_shadow_; }
  void set_cast_shadow(bool on) { cast_shadow_ = on; }

  std::size_t instance_count() const { return transforms_.size(); }
  // Resizes; new instances stand at the origin in white.
  void set_instance_count(std::size_t n);
  void add_instance(const Mat4& transform, const Color& color = {1, 1, 1, 1});
  // Out-of-range indices are ignored.
  void set_instance_transform(std::size_t i, const Mat4& transform);
  void set_instance_color(std::size_t i, const Color& color);
  // Sets only the alpha of the copy's colour.
  void set_instance_opacity(std::size_t i, float opacity);
  // Light of the copy's own, added to the material's emission; new copies have none.
  void set_instance_emission(std::size_t i, const Color& color, float energy);
  const std::vector<Mat4>& instance_transforms() const { return transforms_; }
  const std::vector<Color>& instance_colors() const { return colors_; }
  // The colours made linear (see LinearColor.hpp), kept until a colour changes.
  const std::vector<Vec4>& linear_instance_colors() const;
  // Each copy's emission in linear light times its energy.
  const std::vector<Vec3>& linear_instance_emissions() const { return emissions_; }
  void clear_instances();

  // Bounds of all instances in the batch's own space, and in world space.
  const Aabb& local_bounds() const;
  Aabb global_bounds() const { return local_bounds().transformed(global_transform()); }

 private:
  MeshPtr mesh_;
  MaterialPtr material_;
  bool cast_shadow_ = true;
  std::vector<Mat4> transforms_;
  std::vector<Color> colors_;
  std::vector<Vec3> emissions_;
  mutable Aabb bounds_;
  mutable bool bounds_dirty_ = true;
  mutable std::vector<Vec4> linear_;
  mutable bool linear_dirty_ = true;
};

}  // namespace eng
