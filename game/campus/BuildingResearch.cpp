// "AR-GE LAB": a white block with a teal band, crowned by a glowing glass dome in a white
// ring, cyan windows between teal pilasters, a swaying dish and solar panels.

#include "game/campus/BuildingDesigns.hpp"

namespace game {

using eng::Vec3;

void build_research(const BuildingBuilder& b) {
  const MeshKit& k = b.kit;
  eng::Node3D& g = b.group;
  const Vec3 flat(0.f);
  const float base = b.plinth(6.2f, 5.2f, 0.28f);  // 0.36

  k.add_box(g, {5.6f, 2.7f, 4.2f}, {0, base + 1.35f, 0}, "clinical_white");
  k.add_box(g, {5.7f, 0.26f, 4.3f}, {0, 2.9f, 0}, "fabric_teal");
  b.roof(5.7f, 4.3f, 3.06f, flat);

  // Front: teal pilasters framing cyan windows, the blue glass entrance and the sign.
  for (float x : {-2.4f, -1.2f, 1.2f, 2.4f}) {
    k.add_box(g, {0.2f, 2.4f, 0.14f}, {x, base + 1.2f, 2.15f}, "fabric_teal");
  }
  for (float x : {-1.8f, 1.8f}) {
    for (float y : {1.05f, 2.1f}) k.add_window_strip(g, {x, y, 2.15f}, 0.9f, 0.75f, 1, "glass_glow_cyan");
  }
  k.add_window_strip(g, {0, base + 0.64f, 2.14f}, 1.3f, 1.24f, 2);
  b.sign("AR-GE LAB", {0.65f, 1.0f, 0.98f}, {0, 2.28f, 2.2f}, 0.01f, 40);
  for (float side : {-1.f, 1.f}) {
    k.add_window_strip(g, {side * 2.85f, 1.7f, 0}, 3.0f, 0.8f, 3, "glass_glow_cyan", side * 90.f);
  }

  // The dome in its white ring, with the blue beacon on top.
  const Vec3 dome{0, 3.16f, -0.1f};
  k.add_sphere(g, 1.85f, dome, "glass_glow_cyan", 20, 12, {1.15f, 0.78f, 1.0f});
  k.add_torus(g, 1.8f, 2.1f, dome + Vec3(0, 0.04f, 0), "clinical_white", 40)->set_scale({1.15f, 1, 1});
  b.beacon(BeaconColor::Blue, dome + Vec3(0, 1.443f + 0.12f, 0), 0.14f);

  // Dish at the back-right, solar panels at the back-left.
  auto* dish = g.emplace_child<eng::Node3D>("Dish");
  dish->set_position({2.1f, 3.16f, -1.55f});
  k.add_cyl(*dish, 0.05f, 0.07f, 0.5f, {0, 0.25f, 0}, "metal_dark", 8);
  k.add_cyl(*dish, 0.46f, 0.1f, 0.14f, {0, 0.62f, 0}, "clinical_white", 16, {58, 0, 0});
  b.parts.dish = dish;
  for (float z : {-1.62f, -0.82f}) {
    k.add_box(g, {0.06f, 0.36f, 0.06f}, {-2.3f, 3.34f, z}, "metal_dark");
    k.add_box(g, {0.9f, 0.05f, 0.66f}, {-2.3f, 3.56f, z}, "solar_panel", {24, 0, 0}, false);
  }
}

}  // namespace game
