// "112 HQ": a white podium with a blue band and a glazed tower rising from it, a large red
// cross at the top of the tower front, a penthouse, an antenna mast and a swaying dish.

#include "game/campus/BuildingDesigns.hpp"

namespace game {

using eng::Vec3;

void build_hq(const BuildingBuilder& b) {
  const MeshKit& k = b.kit;
  eng::Node3D& g = b.group;
  const Vec3 flat(0.f);
  const float base = b.plinth(8.2f, 5.8f, 0.34f);  // 0.42

  // Podium with its blue band and roof.
  k.add_box(g, {7.6f, 3.0f, 4.6f}, {0, base + 1.5f, 0}, "clinical_white");
  k.add_box(g, {7.7f, 0.3f, 4.7f}, {0, 3.0f, 0}, "emergency_blue");
  b.roof(7.7f, 4.7f, 3.42f, flat);
  for (float x : {-2.55f, 2.55f}) {
    k.add_window_strip(g, {x, 1.25f, 2.35f}, 1.9f, 0.7f, 3, "glass_glow_warm");
    k.add_window_strip(g, {x, 2.3f, 2.35f}, 1.9f, 0.6f, 3);
  }
  for (float x : {-2.85f, 2.85f}) k.add_ac_unit(g, {x, 3.52f, 0.8f});

  // Entrance under a white canopy with a red edge on two chrome columns.
  k.add_window_strip(g, {0, 1.2f, 2.35f}, 2.0f, 1.5f, 2, "glass_glow_warm");
  k.add_box(g, {3.2f, 0.14f, 1.2f}, {0, 2.05f, 2.8f}, "clinical_white");
  k.add_box(g, {3.24f, 0.18f, 0.08f}, {0, 2.05f, 3.42f}, "emergency_red", flat, false);
  for (float x : {-1.4f, 1.4f}) k.add_cyl(g, 0.07f, 0.07f, 1.56f, {x, base + 0.78f, 2.9f}, "metal_chrome", 10);
  b.sign("112 HQ", {1.0f, 0.96f, 0.85f}, {0, 2.46f, 3.44f}, 0.011f, 46);

  // Flag poles flanking the entrance: red on the -x side, blue on the +x side.
  for (float side : {-1.f, 1.f}) {
    k.add_cyl(g, 0.045f, 0.045f, 3.6f, {side * 3.95f, base + 1.8f, 3.0f}, "metal_chrome", 8);
    k.add_box(g, {0.74f, 0.46f, 0.03f}, {side * 4.34f, base + 3.3f, 3.0f},
              side < 0 ? "emergency_red" : "emergency_blue", flat, false);
  }

  // Tower: three rows of windows on the front (the middle one warm), side windows, the
  // gold glow strip, a red band under the concrete roof.
  const float tower_z = -0.4f, front = tower_z + 2.0f;
  k.add_box(g, {3.8f, 5.6f, 4.0f}, {0, base + 2.8f, tower_z}, "clinical_white");
  for (int row = 0; row < 3; ++row) {
    k.add_window_strip(g, {0, 3.9f + 0.58f * static_cast<float>(row), front + 0.05f}, 3.0f, 0.4f, 4,
                       row == 1 ? "glass_glow_warm" : "glass_blue");
  }
  for (float side : {-1.f, 1.f}) {
    for (float y : {4.2f, 5.0f}) {
      k.add_window_strip(g, {side * 1.95f, y, tower_z}, 3.0f, 0.42f, 3, "glass_blue", side * 90.f);
    }
  }
  b.glow_strip({3.5f, 0.12f, 0.06f}, {0, 5.45f, front + 0.04f}, "gold_accent");
  k.add_box(g, {3.9f, 0.28f, 4.1f}, {0, 5.76f, tower_z}, "emergency_red");
  b.roof(4.0f, 4.2f, 6.02f, {0, 0, tower_z});

  // Penthouse with cyan glass, and the red glowing cross standing at the top of the front.
  k.add_box(g, {2.6f, 0.95f, 2.4f}, {0, 6.635f, -0.8f}, "clinical_white");
  k.add_box(g, {2.64f, 0.42f, 2.44f}, {0, 6.62f, -0.8f}, "glass_glow_cyan", flat, false);
  k.add_box(g, {2.8f, 0.1f, 2.6f}, {0, 7.16f, -0.8f}, "roof_concrete");
  k.add_cross(g, {0, 6.62f, front + 0.14f}, 1.05f, 0.3f, 0.14f, "emissive_red");

  // Antenna mast with its red beacon, and the dish beside it.
  k.add_cyl(g, 0.04f, 0.06f, 2.0f, {-0.7f, 8.21f, -1.3f}, "metal_chrome", 8);
  k.add_box(g, {0.5f, 0.04f, 0.04f}, {-0.7f, 8.7f, -1.3f}, "metal_chrome", flat, false);
  b.beacon(BeaconColor::Red, {-0.7f, 9.25f, -1.3f}, 0.15f);
  auto* dish = g.emplace_child<eng::Node3D>("Dish");
  dish->set_position({0.65f, 7.21f, -1.3f});
  k.add_cyl(*dish, 0.05f, 0.07f, 0.45f, {0, 0.22f, 0}, "metal_dark", 8);
  k.add_cyl(*dish, 0.52f, 0.12f, 0.16f, {0, 0.6f, 0}, "clinical_white", 16, {62, 0, 0});
  b.parts.dish = dish;
}

}  // namespace game
