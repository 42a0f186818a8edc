/*
 * Creates the mesh and label nodes of campus models and manages the slot a model is built into.
 * The box, cylinder, sphere and torus functions fetch a mesh from the shared cache and hand it to
 * add_mesh(), which resolves the material, creates the node and sets its position and shadow; a
 * rotation or scale is applied afterwards to the returned node. The slot functions return an empty
 * group that can serve as the parent for these shapes.
 */
#include "game/campus/MeshKit.hpp"

#include "engine/scene/MeshCache.hpp"
#include "game/campus/CampusMaterials.hpp"

namespace game {

// The key is held as a view, so its text must outlive the MatRef. The branch depends on
// is_material_ and not on a null test, so a null material gets the fallback instead of a lookup
// with an empty key.
eng::MaterialPtr MatRef::resolve(CampusMaterials& palette) const {
  if (!is_material_) return palette.get_mat(key_);
  return material_ ? material_ : palette.get_mat("clinical_white");
}

eng::MeshInstance* MeshKit::add_mesh(eng::Node& parent, eng::MeshPtr mesh, const eng::Vec3& pos,
                                     const MatRef& mat, bool cast_shadow,
                                     std::string_view name) const {
  auto* m = parent.emplace_child<eng::MeshInstance>(std::move(mesh), mat.resolve(palette_),
                                                    std::string(name));
  m->set_position(pos);
  m->set_cast_shadow(cast_shadow);
  return m;
}

eng::MeshInstance* MeshKit::add_box(eng::Node& parent, const eng::Vec3& size,
                                    const eng::Vec3& pos, const MatRef& mat,
                                    const eng::Vec3& rot_deg, bool cast_shadow,
                                    std::string_view node_name) const {
  auto* m = add_mesh(parent, meshes_.box(size), pos, mat, cast_shadow, node_name);
  if (rot_deg != eng::Vec3(0.f)) m->set_rotation_degrees(rot_deg);
  return m;
}

eng::MeshInstance* MeshKit::add_cyl(eng::Node& parent, float radius_top, float radius_bottom,
                                    float height, const eng::Vec3& pos, const MatRef& mat,
                                    int radial_segments, const eng::Vec3& rot_deg,
                                    bool cast_shadow, std::string_view node_name) const {
  auto* m = add_mesh(parent, meshes_.cylinder(radius_top, radius_bottom, height, radial_segments),
                     pos, mat, cast_shadow, node_name);
  if (rot_deg != eng::Vec3(0.f)) m->set_rotation_degrees(rot_deg);
  return m;
}

eng::MeshInstance* MeshKit::add_sphere(eng::Node& parent, float radius, const eng::Vec3& pos,
                                       const MatRef& mat, int segments, int rings,
                                       const eng::Vec3& scale_vec, bool cast_shadow,
                                       std::string_view node_name) const {
  auto* m = add_mesh(parent, meshes_.sphere(radius, 2.f * radius, segments, rings), pos, mat,
                     cast_shadow, node_name);
  if (scale_vec != eng::Vec3(1.f)) m->set_scale(scale_vec);
  return m;
}

eng::MeshInstance* MeshKit::add_torus(eng::Node& parent, float inner_r, float outer_r,
                                      const eng::Vec3& pos, const MatRef& mat, int segments,
                                      std::string_view node_name) const {
  return add_mesh(parent, meshes_.torus(inner_r, outer_r, segments, 8), pos, mat, false,
                  node_name);
}

eng::Label3D* MeshKit::make_label_3d(eng::Node& parent, std::string_view text,
                                     const eng::Vec3& pos, const eng::Color& color,
                                     float pixel_size, int font_size, bool billboard) const {
  auto* label = parent.emplace_child<eng::Label3D>();
  label->text = std::string(text);
  label->color = color;
  label->outline_color = {0.05f, 0.08f, 0.14f, 0.92f};
  label->outline_size = 10.f;
  label->pixel_size = pixel_size;
  label->font_size = font_size;
  label->billboard = billboard;
  label->depth_test = true;
  label->set_position(pos);
  return label;
}

eng::Node3D* MeshKit::ensure_model_slot(eng::Node& root) {
  eng::Node* found = root.find_child(MODEL_SLOT);
  // The downcast is valid only for a spatial node, so a child of this name that is not spatial
  // counts as no slot.
  auto* slot = found && found->is_spatial() ? static_cast<eng::Node3D*>(found) : nullptr;
  if (!slot) slot = root.emplace_child<eng::Node3D>(std::string(MODEL_SLOT));
  // The old group is looked up before the new one is added. Both carry the same name, so a later
  // search could find the new group and release it.
  if (eng::Node* old = slot->find_child(PROCEDURAL_MODEL)) old->queue_free();
  return slot->emplace_child<eng::Node3D>(std::string(PROCEDURAL_MODEL));
}

// The check runs before anything is created or released, which is what keeps the slot unchanged on
// a null result. One child of another name is enough to refuse, even beside a "ProceduralModel"
// group; a missing or empty slot passes. Callers must handle null.
eng::Node3D* MeshKit::prepare_model_slot(eng::Node& root) {
  if (const eng::Node* slot = root.find_child(MODEL_SLOT)) {
    for (std::size_t i = 0; i < slot->child_count(); ++i) {
      if (slot->child(i)->name() != PROCEDURAL_MODEL) return nullptr;
    }
  }
  return ensure_model_slot(root);
}

}  // namespace game
