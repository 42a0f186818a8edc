#pragma once
// The shapes and small props every campus model is assembled from. Each function makes
// one object (or a small group), places it under `parent` at `pos` relative to it, adds it
// to the parent and returns it; the parent owns it. Materials are named by palette key
// or passed as a material object from the palette (MatRef). Shapes come from one shared
// mesh cache, so equal shapes are one mesh.
//
// Small and flat details (trim, panes, screens, lamps, rails) cast no shadow; tori never
// do.
//
// Model slot rule: a model builds into the group "ProceduralModel" inside its child
// "ModelSlot", so that an authored model placed in the slot can stand instead of it.

#include "engine/core/Color.hpp"
#include "engine/core/Geometry.hpp"
#include "engine/scene/Label3D.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scene/MeshInstance.hpp"

#include <string>
#include <string_view>

namespace eng {
class MeshCache;
class Node;
}  // namespace eng

namespace game {

class CampusMaterials;

// A palette key or a material object; a null material stands for "clinical_white".
class MatRef {
 public:
  MatRef(const char* key) : key_(key) {}
  MatRef(std::string_view key) : key_(key) {}
  MatRef(const std::string& key) : key_(key) {}
  MatRef(eng::MaterialPtr material) : material_(std::move(material)), is_material_(true) {}

  eng::MaterialPtr resolve(CampusMaterials& palette) const;

 private:
  std::string_view key_;
  eng::MaterialPtr material_;
  bool is_material_ = false;
};

class MeshKit {
 public:
  static constexpr std::string_view MODEL_SLOT = "ModelSlot";
  static constexpr std::string_view PROCEDURAL_MODEL = "ProceduralModel";

  MeshKit(CampusMaterials& palette, eng::MeshCache& meshes) : palette_(palette), meshes_(meshes) {}

  CampusMaterials& palette() const { return palette_; }
  eng::MeshCache& meshes() const { return meshes_; }
  eng::MaterialPtr mat(const MatRef& m) const { return m.resolve(palette_); }

  // ---- primitives --------------------------------------------------------------------
  // A box of the extents centred at `pos`; a zero rotation leaves the rotation untouched.
  eng::MeshInstance* add_box(eng::Node& parent, const eng::Vec3& size, const eng::Vec3& pos,
                             const MatRef& mat, const eng::Vec3& rot_deg = eng::Vec3(0.f),
                             bool cast_shadow = true, std::string_view node_name = {}) const;
  // A cylinder or cone frustum along local y, centred at `pos` (top radius 0: a cone).
  eng::MeshInstance* add_cyl(eng::Node& parent, float radius_top, float radius_bottom,
                             float height, const eng::Vec3& pos, const MatRef& mat,
                             int radial_segments = 12, const eng::Vec3& rot_deg = eng::Vec3(0.f),
                             bool cast_shadow = true, std::string_view node_name = {}) const;
  // A sphere (height twice the radius), made an ellipsoid by `scale_vec`.
  eng::MeshInstance* add_sphere(eng::Node& parent, float radius, const eng::Vec3& pos,
                                const MatRef& mat, int segments = 10, int rings = 8,
                                const eng::Vec3& scale_vec = eng::Vec3(1.f),
                                bool cast_shadow = true, std::string_view node_name = {}) const;
  // A flat ring in the horizontal plane, 8 steps around its tube; never casts shadows.
  eng::MeshInstance* add_torus(eng::Node& parent, float inner_r, float outer_r,
                               const eng::Vec3& pos, const MatRef& mat, int segments = 28,
                               std::string_view node_name = {}) const;

  // ---- props -------------------------------------------------------------------------
  // Group "MedicalCross": a white square backing (optional) and two bars, facing +z
  // before `facing_deg`.
  eng::Node3D* add_cross(eng::Node& parent, const eng::Vec3& pos, float size = 1.f,
                         float thickness = 0.28f, float depth = 0.14f,
                         const MatRef& mat = "emergency_red",
                         const eng::Vec3& facing_deg = eng::Vec3(0.f),
                         bool with_backing = true) const;
  // A rooftop air-conditioning unit standing on `pos`.
  eng::Node3D* add_ac_unit(eng::Node& parent, const eng::Vec3& pos, float scale_f = 1.f) const;
  // A row of `count` panes 0.1 apart on a frame, facing +z before turning by `rot_y`.
  eng::Node3D* add_window_strip(eng::Node& parent, const eng::Vec3& pos, float width,
                                float height, int count, const MatRef& mat = "glass_blue",
                                float rot_y = 0.f, const MatRef& frame_mat = "metal_dark") const;
  // Group "HospitalBed", head toward -z before turning by `rot_y`.
  eng::Node3D* add_hospital_bed(eng::Node& parent, const eng::Vec3& pos, float rot_y = 0.f,
                                const MatRef& blanket_mat = "fabric_teal", bool with_iv = true,
                                bool with_monitor = true) const;
  // A pine for style "pine", a leaf tree for anything else.
  eng::Node3D* add_stylized_tree(eng::Node& parent, const eng::Vec3& pos,
                                 std::string_view style = "leaf", float scale_f = 1.f) const;
  // Two squashed spheres, added to the parent directly.
  void add_shrub(eng::Node& parent, const eng::Vec3& pos, float scale_f = 1.f) const;
  // A street light with its arm along local +x before turning by `rot_y`.
  eng::Node3D* add_streetlight(eng::Node& parent, const eng::Vec3& pos, float rot_y = 0.f) const;
  // Text in 3D space with a dark outline; hidden by geometry in front of it.
  eng::Label3D* make_label_3d(eng::Node& parent, std::string_view text, const eng::Vec3& pos,
                              const eng::Color& color = {1, 1, 1, 1}, float pixel_size = 0.012f,
                              int font_size = 44, bool billboard = true) const;

  // ---- model slot --------------------------------------------------------------------
  // The root's "ModelSlot" (made if missing) with a fresh, empty "ProceduralModel" group
  // in place of the old one.
  static eng::Node3D* ensure_model_slot(eng::Node& root);
  // The same, unless the slot holds an authored model (a child of another name): then
  // nothing changes and the result is null.
  static eng::Node3D* prepare_model_slot(eng::Node& root);

 private:
  eng::MeshInstance* add_mesh(eng::Node& parent, eng::MeshPtr mesh, const eng::Vec3& pos,
                              const MatRef& mat, bool cast_shadow, std::string_view name) const;

  CampusMaterials& palette_;
  eng::MeshCache& meshes_;
};

}  // namespace game
