// "ACİL 112": a white block with a red band, a drive-through ambulance canopy over the
// glowing entrance, a blue glass skylight and bollards along the front.

#include "game/campus/BuildingDesigns.hpp"

namespace game {

using eng::Vec3;

void build_er(const BuildingBuilder& b) {
  const MeshKit& k = b.kit;
  eng::Node3D& g = b.group;
  const Vec3 flat(0.f);
  const float base = b.plinth(6.8f, 5.0f, 0.26f);  // 0.34

  k.add_box(g, {6.2f, 2.8f, 4.0f}, {0, base + 1.4f, 0}, "clinical_white");
  k.add_box(g, {6.3f, 0.32f, 4.1f}, {0, 2.86f, 0}, "emergency_red");
  b.roof(6.3f, 4.1f, 3.14f, flat);

  // Glazing: the warm entrance split by its mullion, two-pane windows beside it, a row of
  // five on the back and three on each side.
  k.add_window_strip(g, {0, base + 0.82f, 2.05f}, 2.0f, 1.56f, 2, "glass_glow_warm");
  for (float x : {-2.2f, 2.2f}) k.add_window_strip(g, {x, 1.5f, 2.05f}, 1.3f, 0.8f, 2);
  k.add_window_strip(g, {0, 1.6f, -2.05f}, 5.0f, 0.8f, 5, "glass_blue", 180.f);
  for (float side : {-1.f, 1.f}) {
    k.add_window_strip(g, {side * 3.15f, 1.6f, 0}, 2.6f, 0.8f, 3, "glass_blue", side * 90.f);
  }

  // Ambulance canopy on two white pillars with yellow bases, its front edge glowing.
  k.add_box(g, {4.6f, 0.2f, 2.8f}, {0, 2.28f, 3.2f}, "emergency_red");
  k.add_box(g, {4.64f, 0.09f, 0.09f}, {0, 2.22f, 4.62f}, "emissive_white", flat, false);
  for (float x : {-2.05f, 2.05f}) {
    k.add_cyl(g, 0.13f, 0.13f, 2.18f, {x, 1.09f, 4.2f}, "clinical_white", 12);
    k.add_cyl(g, 0.2f, 0.2f, 0.45f, {x, 0.225f, 4.2f}, "hazard_yellow", 12);
  }
  k.add_cross(g, {-1.6f, 2.8f, 4.5f}, 0.72f, 0.22f, 0.1f, "emissive_white", flat, false);
  b.sign("ACİL 112", {1.0f, 0.98f, 0.92f}, {0.5f, 2.8f, 4.5f}, 0.011f, 46);

  // Roof: skylight, two air conditioners, the red beacon at the front corner.
  k.add_box(g, {2.3f, 0.16f, 1.7f}, {0, 3.32f, -0.5f}, "metal_dark");
  k.add_box(g, {2.1f, 0.5f, 1.5f}, {0, 3.6f, -0.5f}, "glass_blue");
  for (float x : {-2.1f, 2.1f}) k.add_ac_unit(g, {x, 3.24f, -0.7f});
  k.add_cross(g, {1.75f, 3.25f, 0.6f}, 1.1f, 0.34f, 0.02f, "emergency_red", {-90, 0, 0}, false);
  b.beacon(BeaconColor::Red, {2.85f, 3.42f, 1.75f}, 0.16f);

  // Bollards along the front, beside the drive lane.
  for (float x : {-3.3f, -2.7f, 2.7f, 3.3f}) {
    k.add_cyl(g, 0.09f, 0.09f, 0.62f, {x, 0.31f, 3.2f}, "hazard_yellow", 10);
  }
}

}  // namespace game
