// "DİNLENME": an L-shaped sofa, a round coffee table, a sideboard with a coffee machine
// and its small amber light, and a potted plant.

#include "game/campus/RoomDesigns.hpp"

namespace game {

using eng::Vec3;

void build_lounge_room(const RoomBuilder& r) {
  const MeshKit& k = r.kit;
  eng::Node3D& g = r.group;
  const Vec3 flat(0.f);
  constexpr float y0 = RoomBuilder::FLOOR_TOP;
  r.shell("floor_wood", "wood_warm", 1.62f);

  // L-shaped sofa at the back-left: seats, backrests and an armrest.
  const float bz = r.back(), lx = r.left();
  k.add_box(g, {2.3f, 0.36f, 0.8f}, {lx + 1.15f + 0.02f, y0 + 0.18f, bz + 0.42f}, "fabric_teal");
  k.add_box(g, {2.3f, 0.5f, 0.2f}, {lx + 1.15f + 0.02f, y0 + 0.55f, bz + 0.12f}, "fabric_teal");
  k.add_box(g, {0.8f, 0.36f, 1.4f}, {lx + 0.42f, y0 + 0.18f, bz + 1.52f}, "fabric_teal");
  k.add_box(g, {0.2f, 0.5f, 1.6f}, {lx + 0.12f, y0 + 0.55f, bz + 1.42f}, "fabric_teal");
  k.add_box(g, {0.8f, 0.2f, 0.18f}, {lx + 0.42f, y0 + 0.46f, bz + 2.3f}, "fabric_teal");

  // Round coffee table on a dark stem.
  k.add_cyl(g, 0.26f, 0.26f, 0.04f, {-0.5f, y0 + 0.02f, -0.5f}, "metal_dark", 14);
  k.add_cyl(g, 0.06f, 0.06f, 0.44f, {-0.5f, y0 + 0.24f, -0.5f}, "metal_dark", 8);
  k.add_cyl(g, 0.55f, 0.55f, 0.06f, {-0.5f, y0 + 0.49f, -0.5f}, "wood_warm", 20);

  // Sideboard at the back-right with the coffee machine and its steady amber light.
  k.add_box(g, {1.4f, 0.8f, 0.5f}, {1.55f, y0 + 0.4f, bz + 0.27f}, "wood_dark");
  k.add_box(g, {0.34f, 0.42f, 0.3f}, {1.25f, y0 + 1.01f, bz + 0.27f}, "metal_chrome");
  k.add_box(g, {0.08f, 0.06f, 0.02f}, {1.25f, y0 + 1.1f, bz + 0.43f}, "emissive_amber", flat, false);
  k.add_box(g, {0.12f, 0.12f, 0.12f}, {1.9f, y0 + 0.86f, bz + 0.3f}, "clinical_white", flat, false);

  // Potted plant at the front-right.
  k.add_cyl(g, 0.22f, 0.17f, 0.38f, {1.7f, y0 + 0.19f, 1.6f}, "fabric_coral", 12);
  k.add_sphere(g, 0.38f, {1.7f, y0 + 0.72f, 1.6f}, "foliage_leaf", 10, 8, {1, 1.1f, 1});
  k.add_sphere(g, 0.24f, {1.86f, y0 + 0.98f, 1.5f}, "foliage_leaf_warm");

  r.sign("DİNLENME", {1.0f, 0.9f, 0.72f}, 2.04f, 0.0085f, 34);
}

}  // namespace game
