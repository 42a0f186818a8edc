/*
 * Checks the mesh kit's building blocks by adding them to a bare node and reading back meshes,
 * materials, transforms and shadow flags. Compound props are flattened with meshes_under, which
 * lists a node before its children and children in order, so the index of a part depends on the
 * order in which the kit adds it. Extents are half sizes, hence the doubling wherever a full size
 * is compared. The last test covers the slot rule that decides whether a procedural model may be
 * built at all.
 */
#include "game/campus/CampusKit.hpp"
#include "tests/game/campus/ModelParts.hpp"

#include <gtest/gtest.h>

namespace {

using eng::Vec3;
using testing_support::meshes_under;

// Member order matters: kit refers into campus, so campus is constructed first, and root with its
// meshes is destroyed before both.
struct KitTest : testing::Test {
  game::CampusKit campus;
  const game::MeshKit& kit = campus.kit;
  eng::Node3D root{"Root"};
};

TEST_F(KitTest, PrimitivesShareMeshesAndFollowTheirParameters) {
  auto* a = kit.add_box(root, {1, 2, 3}, {4, 5, 6}, "asphalt");
  auto* b = kit.add_box(root, {1, 2, 3}, {0, 0, 0}, "asphalt", {0, 30, 0}, false, "Turned");
  // Equal sizes share one mesh object although position, rotation and shadow differ; those belong
  // to the instance.
  EXPECT_EQ(a->mesh(), b->mesh());
  EXPECT_EQ(a->material(), campus.palette.get_mat("asphalt"));
  EXPECT_EQ(a->position(), Vec3(4, 5, 6));
  EXPECT_EQ(a->rotation_degrees(), Vec3(0.f));
  EXPECT_TRUE(a->cast_shadow());
  EXPECT_EQ(b->rotation_degrees(), Vec3(0, 30, 0));
  EXPECT_FALSE(b->cast_shadow());
  EXPECT_EQ(b->name(), "Turned");
  // Both boxes became children of the node they were added to.
  EXPECT_EQ(root.child_count(), 2u);

  // A sphere is twice its radius tall before its scale; a torus never casts a shadow.
  auto* s = kit.add_sphere(root, 0.5f, Vec3(0.f), "grass", 10, 8, {2, 1, 1});
  // The mesh keeps its unscaled half height of 0.5; the scale of 2 along x shows only in the
  // global bounds checked next.
  EXPECT_NEAR(s->mesh()->bounds().extents().y, 0.5f, 1e-4f);
  EXPECT_NEAR(s->global_bounds().extents().x, 2.f * s->mesh()->bounds().extents().x, 1e-4f);
  auto* t = kit.add_torus(root, 1.f, 1.2f, Vec3(0.f), "neon_teal");
  EXPECT_FALSE(t->cast_shadow());
  // The second radius is the outer one, so the ring reaches 1.2 from its centre.
  EXPECT_NEAR(t->mesh()->bounds().extents().x, 1.2f, 1e-3f);

  // A material object is used as it is; a null one stands for clinical white.
  const auto own = game::CampusMaterials::make_flat({1, 0, 1});
  // Compares the pointers, so a copy of the material would fail.
  EXPECT_EQ(kit.add_cyl(root, 0.f, 1.f, 2.f, Vec3(0.f), own)->material(), own);
  EXPECT_EQ(kit.add_cyl(root, 1.f, 1.f, 2.f, Vec3(0.f), eng::MaterialPtr{})->material(),
            campus.palette.get_mat("clinical_white"));
}

// The strip's width is shared among its panes with gaps of 0.1 between them. For 3.0 and four
// panes: (3.0 - 3 x 0.1) / 4 = 0.675 wide, centres 0.775 apart, the first at -1.5 + 0.3375 =
// -1.1625. One pane has no gap and takes the full 2.0; a count of zero leaves the frame alone.
TEST_F(KitTest, WindowStripLaysOutItsPanesOnTheFrame) {
  struct Case {
    float width;
    int count;
    std::vector<float> pane_x;
    float pane_w;
  } cases[] = {
      {3.0f, 4, {-1.1625f, -0.3875f, 0.3875f, 1.1625f}, 0.675f},
      {2.0f, 1, {0.f}, 2.0f},
      {2.0f, 0, {}, 0.f},
  };
  for (const Case& c : cases) {
    eng::Node3D parent;
    auto* strip = kit.add_window_strip(parent, {1, 2, 3}, c.width, 0.6f, c.count, "glass_glow_warm", 90.f);
    EXPECT_EQ(strip->position(), Vec3(1, 2, 3));
    EXPECT_EQ(strip->rotation_degrees(), Vec3(0, 90, 0));
    const auto parts = meshes_under(*strip);
    // One more than the panes, for the frame. Fatal because the parts are indexed below.
    ASSERT_EQ(parts.size(), c.pane_x.size() + 1) << c.count;
    const auto* frame = parts[0];
    EXPECT_EQ(frame->material(), campus.palette.get_mat("metal_dark"));
    // The frame is 0.12 larger than the strip both ways, so the height of 0.6 becomes 0.72.
    EXPECT_NEAR(frame->mesh()->bounds().extents().x * 2, c.width + 0.12f, 1e-4f);
    EXPECT_NEAR(frame->mesh()->bounds().extents().y * 2, 0.72f, 1e-4f);
    // The frame's centre sits behind the strip's origin and the panes' centres at 0.01 in front of
    // it.
    EXPECT_FLOAT_EQ(frame->position().z, -0.02f);
    for (std::size_t i = 0; i < c.pane_x.size(); ++i) {
      const auto* pane = parts[i + 1];
      EXPECT_NEAR(pane->position().x, c.pane_x[i], 1e-4f) << c.count << " pane " << i;
      EXPECT_FLOAT_EQ(pane->position().z, 0.01f);
      EXPECT_NEAR(pane->mesh()->bounds().extents().x * 2, c.pane_w, 1e-4f);
      EXPECT_EQ(pane->material(), campus.palette.get_mat("glass_glow_warm"));
    }
    for (const auto* p : parts) EXPECT_FALSE(p->cast_shadow());
  }
}

TEST_F(KitTest, CrossWithAndWithoutBacking) {
  auto* with = kit.add_cross(root, {0, 1, 0}, 1.0f, 0.28f, 0.14f, "emergency_red", {0, 90, 0}, true);
  auto* without = kit.add_cross(root, {0, 2, 0}, 0.5f, 0.2f, 0.1f, "gold_accent", Vec3(0.f), false);
  EXPECT_EQ(with->name(), "MedicalCross");
  EXPECT_EQ(with->rotation_degrees(), Vec3(0, 90, 0));
  const auto a = meshes_under(*with);
  // The backing comes first, followed by the two bars.
  ASSERT_EQ(a.size(), 3u);
  const auto* backing = a[0];
  EXPECT_EQ(backing->material(), campus.palette.get_mat("clinical_white"));
  // The backing is 1.32 times the cross's size of 1.0.
  EXPECT_NEAR(backing->mesh()->bounds().extents().x * 2, 1.32f, 1e-4f);
  EXPECT_NEAR(backing->mesh()->bounds().extents().z * 2, 0.65f * 0.14f, 1e-4f);
  // With a depth of 0.14 the backing is 0.091 thick and centred at z = -0.049. Its front therefore
  // ends at -0.0035, just behind the group's origin plane.
  EXPECT_NEAR(backing->position().z, -0.35f * 0.14f, 1e-5f);
  const auto b = meshes_under(*without);
  ASSERT_EQ(b.size(), 2u);
  // The two bars are the same box with width and height swapped.
  EXPECT_EQ(b[0]->mesh()->bounds().extents() * 2.f, Vec3(0.5f, 0.2f, 0.1f));
  EXPECT_EQ(b[1]->mesh()->bounds().extents() * 2.f, Vec3(0.2f, 0.5f, 0.1f));
  // Walks from the root, so this covers both crosses, backing included.
  for (const auto* p : meshes_under(root)) EXPECT_FALSE(p->cast_shadow());
  for (const auto* p : b) EXPECT_EQ(p->material(), campus.palette.get_mat("gold_accent"));
}

TEST_F(KitTest, PropsHaveTheirPartsAndShadows) {
  const auto count = [](const eng::Node& n) { return meshes_under(n).size(); };
  auto* full = kit.add_hospital_bed(root, Vec3(0.f), 90.f, "fabric_coral");
  // The two false flags leave out the bed's optional parts, which account for the 4 + 3 meshes
  // counted below.
  auto* bare = kit.add_hospital_bed(root, Vec3(0.f), 0.f, "fabric_coral", false, false);
  EXPECT_EQ(full->name(), "HospitalBed");
  EXPECT_EQ(full->rotation_degrees().y, 90.f);
  EXPECT_EQ(count(*full), count(*bare) + 4 + 3);
  // The blanket, and the screen lies on the monitor, casting no shadow.
  bool blanket = false, screen = false;
  for (const auto* m : meshes_under(*full)) {
    blanket |= m->material() == campus.palette.get_mat("fabric_coral");
    // The flag stays false if no mesh has the screen material, so the later check covers both its
    // presence and its missing shadow.
    if (m->material() == campus.palette.get_mat("screen_green")) screen = !m->cast_shadow();
  }
  EXPECT_TRUE(blanket);
  EXPECT_TRUE(screen);

  // A pine has a trunk and three cones; any other style is a leaf tree of three crowns.
  auto* pine = kit.add_stylized_tree(root, Vec3(0.f), "pine", 2.f);
  auto* leaf = kit.add_stylized_tree(root, Vec3(0.f), "oak");
  EXPECT_EQ(count(*pine), 4u);
  EXPECT_EQ(count(*leaf), 4u);
  // The pine's top is at 3.335 for a scale of 1, so a scale of 2 must put it at 6.67.
  EXPECT_NEAR(testing_support::bounds_under(*pine).max.y, 2.f * (2.86f + 0.475f), 1e-3f);
  EXPECT_NEAR(testing_support::bounds_under(*leaf).max.y, 1.88f + 0.92f * 0.88f, 1e-3f);

  // The shrub goes straight into the parent; the street light's lamp glows.
  eng::Node3D garden;
  kit.add_shrub(garden, {1, 0, 1});
  // Two children directly under the garden, with no group node between.
  EXPECT_EQ(garden.child_count(), 2u);
  auto* light = kit.add_streetlight(root, Vec3(0.f), 45.f);
  const auto parts = meshes_under(*light);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[2]->material(), campus.palette.get_mat("emissive_white"));
  // Of the three parts only the first casts a shadow.
  EXPECT_TRUE(parts[0]->cast_shadow());
  EXPECT_FALSE(parts[1]->cast_shadow());
  EXPECT_FALSE(parts[2]->cast_shadow());
  EXPECT_EQ(count(*kit.add_ac_unit(root, Vec3(0.f), 2.f)), 3u);
}

TEST_F(KitTest, LabelsCarryTheirOutlineAndFacing) {
  auto* sign = kit.make_label_3d(root, "ACİL", {0, 2, 0}, {1, 0.9f, 0.8f}, 0.011f, 46, false);
  EXPECT_EQ(sign->text, "ACİL");
  EXPECT_FALSE(sign->billboard);
  EXPECT_TRUE(sign->depth_test);
  // Neither the outline's size nor its colour was passed in; these are the kit's own values.
  EXPECT_FLOAT_EQ(sign->outline_size, 10.f);
  EXPECT_EQ(sign->outline_color, eng::Color(0.05f, 0.08f, 0.14f, 0.92f));
  EXPECT_EQ(sign->font_size, 46);
  // Facing the camera is the default; the sign above had to turn it off.
  EXPECT_TRUE(kit.make_label_3d(root, "x", Vec3(0.f))->billboard);
}

TEST_F(KitTest, ModelSlotRuleKeepsAnAuthoredModel) {
  // ensure_model_slot replaces the procedural group each time.
  auto* first = game::MeshKit::ensure_model_slot(root);
  kit.add_box(*first, {1, 1, 1}, Vec3(0.f), "grass");
  // The box added under the first group must not survive this call, and first is not used after
  // it.
  auto* second = game::MeshKit::ensure_model_slot(root);
  auto* slot = root.find_child("ModelSlot");
  ASSERT_TRUE(slot);
  // A single child shows that groups are replaced and do not pile up.
  EXPECT_EQ(slot->child_count(), 1u);
  EXPECT_EQ(slot->child(0), second);
  EXPECT_EQ(second->child_count(), 0u);
  // The slot holds only the procedural group at this point, so building is allowed.
  EXPECT_TRUE(game::MeshKit::prepare_model_slot(root));
  // An authored child of another name stops the build.
  slot->emplace_child<eng::Node3D>("AuthoredHospital");
  // A null result tells the caller to build nothing; the authored child must still be there
  // afterwards.
  EXPECT_EQ(game::MeshKit::prepare_model_slot(root), nullptr);
  EXPECT_TRUE(slot->find_child("AuthoredHospital"));
}

}  // namespace
