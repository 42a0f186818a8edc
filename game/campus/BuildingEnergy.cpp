// "ENERJİ": a concrete block set toward -x with a hazard-yellow band and a louvre, two
// transformer coils with teal rings on the +x side, chimneys and solar panels.

#include "game/campus/BuildingDesigns.hpp"

namespace game {

using eng::Vec3;

void build_energy(const BuildingBuilder& b) {
  const MeshKit& k = b.kit;
  eng::Node3D& g = b.group;
  const Vec3 flat(0.f);
  const float base = b.plinth(6.2f, 4.8f, 0.24f);  // 0.32
  constexpr float cx = -0.9f;

  k.add_box(g, {4.0f, 2.35f, 3.6f}, {cx, base + 1.175f, 0}, "concrete_light");
  k.add_box(g, {4.1f, 0.3f, 3.7f}, {cx, 2.45f, 0}, "hazard_yellow");
  b.roof(4.1f, 3.7f, 2.67f, {cx, 0, 0}, "concrete_dark");

  // Louvre strip and the sign on the front.
  k.add_box(g, {3.0f, 0.62f, 0.05f}, {cx, 1.75f, 1.82f}, "metal_dark", flat, false);
  for (int i = 0; i < 4; ++i) {
    k.add_box(g, {2.9f, 0.05f, 0.07f}, {cx, 1.53f + 0.15f * static_cast<float>(i), 1.86f}, "concrete_dark", flat, false);
  }
  k.add_box(g, {1.9f, 0.5f, 0.04f}, {cx, 0.95f, 1.82f}, "metal_dark", flat, false);
  b.sign("ENERJİ", {1.0f, 0.9f, 0.32f}, {cx, 0.95f, 1.86f}, 0.01f, 40);

  // Transformer coils: the upper teal ring of each pulses with the alarm.
  for (float z : {-0.95f, 0.95f}) {
    k.add_cyl(g, 0.42f, 0.42f, 1.5f, {2.1f, base + 0.75f, z}, "metal_dark", 14);
    k.add_torus(g, 0.4f, 0.56f, {2.1f, base + 0.45f, z}, "neon_teal", 20);
    auto* ring = k.add_torus(g, 0.4f, 0.56f, {2.1f, base + 1.15f, z}, "neon_teal", 20);
    b.parts.glow_strips.push_back({ring, ring->material()});
  }
  k.add_cyl(g, 0.04f, 0.05f, 1.4f, {2.1f, base + 0.7f, 0}, "metal_dark", 8);
  b.beacon(BeaconColor::Green, {2.1f, base + 1.54f, 0}, 0.14f);

  // Roof: two chimneys with yellow rims at the back, three tilted solar panels.
  for (float x : {-2.3f, -1.3f}) {
    k.add_cyl(g, 0.28f, 0.28f, 2.1f, {x, 3.82f, -1.0f}, "metal_chrome", 12);
    k.add_cyl(g, 0.31f, 0.31f, 0.12f, {x, 4.87f, -1.0f}, "hazard_yellow", 12, flat, false);
  }
  for (float x : {-2.25f, -1.1f, 0.05f}) {
    k.add_box(g, {0.06f, 0.3f, 0.06f}, {x, 2.92f, 0.7f}, "metal_dark");
    k.add_box(g, {1.0f, 0.05f, 0.8f}, {x, 3.1f, 0.7f}, "solar_panel", {22, 0, 0}, false);
  }

  // Barrier at the front-right.
  k.add_box(g, {0.16f, 0.9f, 0.16f}, {3.0f, base + 0.45f, 2.15f}, "metal_dark");
  k.add_box(g, {1.8f, 0.09f, 0.09f}, {2.1f, base + 0.75f, 2.15f}, "hazard_yellow", flat, false);
}

}  // namespace game
