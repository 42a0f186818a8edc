#pragma once
// One mesh drawn with one material at the node's place. Instances that share a mesh and a
// material are drawn together by the renderer.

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
  // Blended materials never cast shadows, whatever this says.
  bool cast_shadow() const { return cast_shadow_; }
  void set_cast_shadow(bool on) { cast_shadow_ = on; }

  // The mesh's bounds in world space (empty without a mesh).
  Aabb global_bounds() const {
    return mesh_ ? mesh_->bounds().transformed(global_transform()) : Aabb{};
  }

 private:
  MeshPtr mesh_;
  MaterialPtr material_;
  bool cast_shadow_ = true;
};

}  // namespace eng
