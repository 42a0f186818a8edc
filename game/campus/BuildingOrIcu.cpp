// "OR / ICU": a white block glazed on all sides over three floors, a stair core with a
// tall cyan strip, a plant room on the roof and a teal glow strip under the sign.

#include "game/campus/BuildingDesigns.hpp"

namespace game {

using eng::Vec3;

void build_or_icu(const BuildingBuilder& b) {
  const MeshKit& k = b.kit;
  eng::Node3D& g = b.group;
  const Vec3 flat(0.f);
  const float base = b.plinth(6.4f, 5.2f, 0.28f);  // 0.36

  k.add_box(g, {5.8f, 4.2f, 4.4f}, {0, base + 2.1f, 0}, "clinical_white");
  k.add_box(g, {5.9f, 0.3f, 4.5f}, {0, 4.35f, 0}, "fabric_teal");
  b.roof(5.9f, 4.5f, 4.56f, flat);

  // Three floors of windows on every side; the top front row glows cyan.
  for (int floor = 0; floor < 3; ++floor) {
    const float y = 1.15f + 1.15f * static_cast<float>(floor);
    k.add_window_strip(g, {-0.25f, y, 2.25f}, 3.6f, 0.72f, 6,
                       floor == 2 ? "glass_glow_cyan" : "glass_blue");
    k.add_window_strip(g, {0, y, -2.25f}, 4.8f, 0.72f, 6, "glass_blue", 180.f);
    k.add_window_strip(g, {2.95f, y, 0}, 3.4f, 0.72f, 4, "glass_blue", 90.f);
    k.add_window_strip(g, {-2.95f, y, -0.2f}, 3.4f, 0.72f, 4, "glass_blue", -90.f);
  }
  k.add_cross(g, {2.3f, 2.3f, 2.25f}, 0.72f, 0.22f, 0.1f, "neon_teal", flat, false);

  // Stair core at the front-left corner with its tall cyan strip.
  k.add_box(g, {1.0f, 5.1f, 1.0f}, {-2.65f, base + 2.55f, 2.05f}, "concrete_light");
  k.add_box(g, {0.2f, 4.3f, 0.05f}, {-2.65f, 2.9f, 2.57f}, "glass_glow_cyan", flat, false);

  // Teal glow strip across the front top, the sign above it.
  b.glow_strip({5.4f, 0.12f, 0.06f}, {0, 3.98f, 2.23f}, "neon_teal");
  b.sign("OR / ICU", {0.75f, 1.0f, 0.98f}, {0.35f, 4.34f, 2.3f}, 0.01f, 42);

  // Roof: plant room with a louvre, two air conditioners, the green beacon.
  k.add_box(g, {2.4f, 1.0f, 1.8f}, {0.4f, 5.16f, -0.9f}, "concrete_light");
  k.add_box(g, {2.5f, 0.1f, 1.9f}, {0.4f, 5.71f, -0.9f}, "roof_concrete");
  k.add_box(g, {1.6f, 0.4f, 0.04f}, {0.4f, 5.1f, 0.02f}, "metal_dark", flat, false);
  for (float x : {0.1f, 1.5f}) k.add_ac_unit(g, {x, 4.66f, 1.3f}, 0.9f);
  b.beacon(BeaconColor::Green, {2.7f, 4.8f, 2.0f}, 0.14f);
}

}  // namespace game
