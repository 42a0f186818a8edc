// The composite props of the mesh kit: cross, window strip, air conditioner, bed, trees,
// shrub and street light.

#include "game/campus/MeshKit.hpp"

#include <algorithm>

namespace game {

using eng::Vec3;

eng::Node3D* MeshKit::add_cross(eng::Node& parent, const Vec3& pos, float size, float thickness,
                                float depth, const MatRef& mat, const Vec3& facing_deg,
                                bool with_backing) const {
  auto* g = parent.emplace_child<eng::Node3D>("MedicalCross");
  g->set_position(pos);
  g->set_rotation_degrees(facing_deg);
  if (with_backing) {
    // The backing spans z from -0.675 to -0.025 of `depth` and the bars from -0.5 to 0.5, so the
    // bars stand out in front and the two front faces never share a plane.
    add_box(*g, {1.32f * size, 1.32f * size, 0.65f * depth}, {0, 0, -0.35f * depth},
            "clinical_white", Vec3(0.f), false);
  }
  // Resolved once, so both bars get the same material object.
  const auto bar = mat.resolve(palette_);
  add_box(*g, {size, thickness, depth}, Vec3(0.f), bar, Vec3(0.f), false);
  add_box(*g, {thickness, size, depth}, Vec3(0.f), bar, Vec3(0.f), false);
  return g;
}

eng::Node3D* MeshKit::add_window_strip(eng::Node& parent, const Vec3& pos, float width,
                                       float height, int count, const MatRef& mat, float rot_y,
                                       const MatRef& frame_mat) const {
  auto* g = parent.emplace_child<eng::Node3D>();
  g->set_position(pos);
  g->set_rotation_degrees({0, rot_y, 0});
  // The frame shows 0.06 beyond the panes on each side. Its front lies at z 0.02 and that of the
  // panes at 0.06, which keeps the glass in front.
  add_box(*g, {width + 0.12f, height + 0.12f, 0.08f}, {0, 0, -0.02f}, frame_mat, Vec3(0.f), false);
  constexpr float gap = 0.1f;
  // The panes share what the gaps leave: width 2 with 4 panes gives (2 - 0.3) / 4 = 0.425 each,
  // with centres from -0.7875 to 0.7875 in steps of 0.525. The max() avoids a division by zero; a
  // count of 0 leaves just the frame. `width` must exceed 0.1 * (count - 1), or the pane width is
  // not positive.
  const float pane = (width - gap * static_cast<float>(count - 1)) /
                     static_cast<float>(std::max(count, 1));
  const auto glass = mat.resolve(palette_);
  for (int i = 0; i < count; ++i) {
    const float x = -width / 2 + pane / 2 + static_cast<float>(i) * (pane + gap);
    add_box(*g, {pane, height, 0.1f}, {x, 0, 0.01f}, glass, Vec3(0.f), false);
  }
  return g;
}

eng::Node3D* MeshKit::add_ac_unit(eng::Node& parent, const Vec3& pos, float scale_f) const {
  auto* g = parent.emplace_child<eng::Node3D>("AcUnit");
  g->set_position(pos);
  const float s = scale_f;
  // Sizes and offsets are all multiplied by s while `pos` is not, so the unit grows from its base
  // point. The centre at half the height puts the underside at y 0.
  add_box(*g, Vec3(0.95f, 0.55f, 0.68f) * s, {0, 0.275f * s, 0}, "concrete_light");
  for (float x : {-0.22f, 0.22f}) {
    // At scale 1 each disc spans y 0.52 to 0.60 and the box ends at 0.55, so the disc is sunk into
    // the top and shows 0.05 of its height.
    add_cyl(*g, 0.2f * s, 0.2f * s, 0.08f * s, Vec3(x, 0.56f, 0) * s, "metal_dark", 12, Vec3(0.f),
            false);
  }
  return g;
}

eng::Node3D* MeshKit::add_hospital_bed(eng::Node& parent, const Vec3& pos, float rot_y,
                                       const MatRef& blanket_mat, bool with_iv,
                                       bool with_monitor) const {
  auto* g = parent.emplace_child<eng::Node3D>("HospitalBed");
  g->set_position(pos);
  g->set_rotation_degrees({0, rot_y, 0});
  const Vec3 none(0.f);
  // Heights count from the floor at y 0, and the parts stack on each other: the frame ends at
  // 0.40, where the mattress begins, and the mattress ends at 0.58, where the pillow begins.
  // Changing one height means moving everything above it.
  add_box(*g, {0.95f, 0.08f, 1.85f}, {0, 0.36f, 0}, "metal_chrome");
  for (float x : {-0.38f, 0.38f}) {
    for (float z : {-0.78f, 0.78f}) add_cyl(*g, 0.05f, 0.05f, 0.3f, {x, 0.15f, z}, "metal_dark", 8, none, false);
  }
  // The boards stand a little wider than the frame, so their sides never share its plane.
  add_box(*g, {0.99f, 0.52f, 0.06f}, {0, 0.58f, -0.92f}, "clinical_white");
  // Both boards start at the frame's underside, y 0.32; the head board rises to 0.84 and this one
  // to 0.66.
  add_box(*g, {0.99f, 0.34f, 0.06f}, {0, 0.49f, 0.92f}, "clinical_white");
  add_box(*g, {0.88f, 0.18f, 1.72f}, {0, 0.49f, 0}, "fabric_white");
  add_box(*g, {0.62f, 0.1f, 0.32f}, {0, 0.63f, -0.64f}, "fabric_white", none, false);
  // Sunk 0.015 into the mattress and 0.02 wider on each side, so the blanket covers it without
  // sharing a face. It ends at z -0.30, short of the pillow's edge at -0.48.
  add_box(*g, {0.92f, 0.07f, 1.12f}, {0, 0.6f, 0.26f}, blanket_mat);
  for (float x : {-0.47f, 0.47f}) add_box(*g, {0.03f, 0.12f, 0.8f}, {x, 0.68f, -0.42f}, "metal_chrome", none, false);
  // The stand takes the -x side and the monitor the +x side, both near the head, so either can be
  // left out without affecting the other.
  if (with_iv) {
    add_cyl(*g, 0.16f, 0.16f, 0.04f, {-0.62f, 0.02f, -0.58f}, "metal_dark", 12, none, false);
    add_cyl(*g, 0.02f, 0.02f, 1.55f, {-0.62f, 0.775f, -0.58f}, "metal_chrome", 8, none, false);
    add_box(*g, {0.34f, 0.025f, 0.025f}, {-0.62f, 1.53f, -0.58f}, "metal_chrome", none, false);
    add_box(*g, {0.14f, 0.2f, 0.06f}, {-0.5f, 1.38f, -0.58f}, "glass_glow_cyan", none, false);
  }
  if (with_monitor) {
    // The cabinet's inner side lies at x 0.50, just clear of the boards, which reach 0.495.
    add_box(*g, {0.36f, 0.86f, 0.32f}, {0.68f, 0.43f, -0.62f}, "clinical_white");
    add_box(*g, {0.36f, 0.27f, 0.09f}, {0.68f, 1.0f, -0.62f}, "metal_dark", none, false);
    // The screen's front is at z -0.56 and the housing's at -0.575, so the picture is not hidden
    // inside the housing.
    add_box(*g, {0.29f, 0.2f, 0.02f}, {0.68f, 1.0f, -0.57f}, "screen_green", none, false);
  }
  return g;
}

eng::Node3D* MeshKit::add_stylized_tree(eng::Node& parent, const Vec3& pos,
                                        std::string_view style, float scale_f) const {
  auto* g = parent.emplace_child<eng::Node3D>("Tree");
  g->set_position(pos);
  const float s = scale_f;
  if (style == "pine") {
    add_cyl(*g, 0.12f * s, 0.18f * s, 1.05f * s, {0, 0.525f * s, 0}, "bark", 6);
    // One cone of the pine: height of its centre, base radius, cone height and palette key, all
    // measured at scale 1.
    struct Tier { float y, r, h; const char* mat; };
    // The cones overlap so that no gap shows: they span y 0.725 to 2.175, 1.575 to 2.825 and 2.385
    // to 3.335. The lowest also hides the top of the trunk at 1.05.
    for (const Tier& t : {Tier{1.45f, 1.02f, 1.45f, "foliage_pine"}, Tier{2.2f, 0.82f, 1.25f, "foliage_pine"},
                          Tier{2.86f, 0.58f, 0.95f, "foliage_leaf"}}) {
      add_cyl(*g, 0.f, t.r * s, t.h * s, {0, t.y * s, 0}, t.mat, 7);
    }
    return g;
  }
  add_cyl(*g, 0.13f * s, 0.2f * s, 1.35f * s, {0, 0.675f * s, 0}, "bark", 7);
  // The scale vector flattens the crown and is not multiplied by s, because the radius already is.
  // The crown's underside is near y 1.07, so the trunk, 1.35 high, ends inside it.
  add_sphere(*g, 0.92f * s, Vec3(0, 1.88f, 0) * s, "foliage_leaf", 10, 8, {1, 0.88f, 1});
  add_sphere(*g, 0.6f * s, Vec3(0.5f, 1.68f, 0.3f) * s, "foliage_leaf_warm");
  add_sphere(*g, 0.54f * s, Vec3(-0.46f, 1.72f, -0.25f) * s, "grass_dark");
  return g;
}

void MeshKit::add_shrub(eng::Node& parent, const Vec3& pos, float scale_f) const {
  const float s = scale_f;
  // Without a group of its own the shrub has to add `pos` itself, and only the offset is scaled.
  // The flattened half height is 0.42 * 0.72 = 0.30 with the centre at 0.24, so the sphere dips
  // about 0.06 below `pos` and leaves no gap at the ground.
  add_sphere(parent, 0.42f * s, pos + Vec3(0, 0.24f, 0) * s, "foliage_leaf", 10, 8, {1.2f, 0.72f, 1});
  add_sphere(parent, 0.3f * s, pos + Vec3(0.28f, 0.2f, 0.18f) * s, "foliage_leaf_warm", 10, 8,
             {1, 0.75f, 1});
}

eng::Node3D* MeshKit::add_streetlight(eng::Node& parent, const Vec3& pos, float rot_y) const {
  auto* g = parent.emplace_child<eng::Node3D>("StreetLight");
  g->set_position(pos);
  g->set_rotation_degrees({0, rot_y, 0});
  add_cyl(*g, 0.07f, 0.11f, 2.75f, {0, 1.375f, 0}, "metal_dark", 8);
  // The arm is centred at half its length, so it starts on the pole's axis, and its top at y 2.745
  // stays just under the pole's end at 2.75.
  add_box(*g, {0.58f, 0.05f, 0.06f}, {0.29f, 2.72f, 0}, "metal_dark", Vec3(0.f), false);
  // The lamp's top at y 2.705 reaches 0.01 into the arm, so it hangs from it without a gap. It is
  // only a mesh with an emissive material; no light object is created here.
  add_box(*g, {0.26f, 0.09f, 0.16f}, {0.48f, 2.66f, 0}, "emissive_white", Vec3(0.f), false);
  return g;
}

}  // namespace game
