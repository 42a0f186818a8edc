#pragma once
// One mesh drawn with one material at the node's place. The renderer draws instances
// together however their materials, meshes and sizes differ; nothing here needs to care.
//
// On top of its shared material an instance has a look of its own, for parts that fade,
// pulse or blink without a material of their own: a tint that multiplies the albedo (or
// an unshaded colour), an opacity that multiplies the alpha, and an emission added to a
// lit material's. An opacity below 1 draws the instance blended (back to front, no depth
// writes, no shadow), with the material's culling. Changing the look or the material is
// cheap, also every frame.

#include "engine/core/Color.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scene/Mesh.hpp"
#include "engine/scene/Node3D.hpp"

namespace eng {

class MeshInstance : public Node3D {
 public:
  explicit MeshInstance(std::string name = {}) : Node3D(NodeKind::MeshInstance, std::move(name)) {}
  MeshInstance(MeshPtr mesh, MaterialPtr material, std::string name = {})
      : Node3D(NodeKind::MeshInstance, std::move(name)),
        mesh_(std::move(mesh)),
        material_(std::move(material)) {}

  const MeshPtr& mesh() const { return mesh_; }
  void set_mesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
  const MaterialPtr& material() const { return material_; }
  void set_material(MaterialPtr material) { material_ = std::move(material); }
  // Blended instances never cast shadows, whatever this says.
  bool cast_shadow() const { return cast_shadow_; }
  void set_cast_shadow(bool on) { cast_shadow_ = on; }

  // The tint's red, green and blue multiply the material's colour, its alpha the opacity.
  const Color& tint() const { return tint_; }
  void set_tint(const Color& tint);
  float opacity() const { return tint_.a; }
  void set_opacity(float opacity);
  const Color& emission() const { return emission_; }
  float emission_energy() const { return emission_energy_; }
  void set_emission(const Color& color, float energy);

  // True when the instance is drawn blended: by its material or by its opacity.
  bool blended() const { return (material_ && material_->blended()) || tint_.a < kOpaqueOpacity; }

  // The look in linear light as the renderer uses it: the tint with the opacity, and the
  // emission times its energy.
  const Vec4& linear_tint() const { return linear_tint_; }
  const Vec3& linear_emission() const { return linear_emission_; }

  // The mesh's bounds in world space (empty without a mesh).
  Aabb global_bounds() const {
    return mesh_ ? mesh_->bounds().transformed(global_transform()) : Aabb{};
  }

  // Opacities from here up draw as opaque.
  static constexpr float kOpaqueOpacity = 0.999f;

 private:
  MeshPtr mesh_;
  MaterialPtr material_;
  bool cast_shadow_ = true;
  Color tint_{1, 1, 1, 1};
  Color emission_{0, 0, 0, 1};
  float emission_energy_ = 0.f;
  Vec4 linear_tint_{1.f};
  Vec3 linear_emission_{0.f};
};

}  // namespace eng
