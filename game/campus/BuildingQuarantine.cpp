// "KARANTİNA": a concrete block with a hazard-yellow band and a dark roof, an airlock of
// dark metal with a teal containment-glass door, filter stacks and a tank on the roof.

#include "game/campus/BuildingDesigns.hpp"

namespace game {

using eng::Vec3;

void build_quarantine(const BuildingBuilder& b) {
  const MeshKit& k = b.kit;
  eng::Node3D& g = b.group;
  const Vec3 flat(0.f);
  const float base = b.plinth(6.4f, 5.0f, 0.28f);  // 0.36

  k.add_box(g, {5.8f, 3.0f, 4.2f}, {0, base + 1.5f, 0}, "concrete_light");
  k.add_box(g, {5.9f, 0.44f, 4.3f}, {0, 3.1f, 0}, "hazard_yellow");
  b.roof(5.9f, 4.3f, 3.36f, flat, "concrete_dark");
  for (float x : {-2.2f, -1.2f, 1.2f, 2.2f}) {
    k.add_box(g, {0.55f, 0.24f, 0.05f}, {x, 3.1f, 2.17f}, "metal_dark", flat, false);
  }

  // Airlock in front of the entrance: door of containment glass, yellow lintel, amber strip.
  k.add_box(g, {1.9f, 2.36f, 1.2f}, {0, 1.18f, 2.7f}, "metal_dark");
  k.add_box(g, {1.0f, 1.6f, 0.06f}, {0, base + 0.8f, 3.32f}, "glass_containment", flat, false);
  k.add_box(g, {1.3f, 0.16f, 0.1f}, {0, 2.06f, 3.33f}, "hazard_yellow", flat, false);
  b.glow_strip({1.2f, 0.09f, 0.06f}, {0, 2.24f, 3.33f}, "emissive_amber");
  k.add_box(g, {2.3f, 0.44f, 0.05f}, {0, 2.62f, 2.13f}, "metal_dark", flat, false);
  b.sign("KARANTİNA", {1.0f, 0.88f, 0.3f}, {0, 2.62f, 2.17f}, 0.009f, 38);

  // Containment-glass windows on either side.
  for (float x : {-1.95f, 1.95f}) {
    k.add_window_strip(g, {x, 1.55f, 2.15f}, 1.5f, 0.9f, 2, "glass_containment");
  }

  // Roof: two filter stacks with yellow rims, a white tank with a teal gauge.
  for (float x : {-1.7f, -0.9f}) {
    k.add_cyl(g, 0.26f, 0.26f, 2.1f, {x, 4.53f, -1.0f}, "metal_chrome", 12);
    k.add_cyl(g, 0.3f, 0.3f, 0.12f, {x, 5.58f, -1.0f}, "hazard_yellow", 12, flat, false);
  }
  k.add_cyl(g, 0.55f, 0.55f, 1.1f, {1.5f, 4.03f, -0.8f}, "clinical_white", 14);
  k.add_box(g, {0.24f, 0.3f, 0.05f}, {1.5f, 4.05f, -0.24f}, "neon_teal", flat, false);

  b.beacon(BeaconColor::Amber, {-2.75f, 3.64f, 1.95f}, 0.16f);
  b.beacon(BeaconColor::Amber, {2.75f, 3.64f, 1.95f}, 0.16f);
}

}  // namespace game
