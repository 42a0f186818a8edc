// "ECZANE": two open shelving units of medicine boxes against the back wall, a tall
// refrigerator with a glowing door and a service counter toward the front.

#include "game/campus/RoomDesigns.hpp"

namespace game {

using eng::Vec3;

namespace {

// An open white shelf unit standing against the back wall: three rows of three boxes.
void add_shelf_unit(const MeshKit& k, eng::Node3D& g, float x, float back) {
  const Vec3 flat(0.f);
  constexpr float y0 = RoomBuilder::FLOOR_TOP, wide = 1.3f, deep = 0.44f, tall = 1.5f;
  const float z = back + deep / 2;
  k.add_box(g, {wide, tall, 0.04f}, {x, y0 + tall / 2, back + 0.02f}, "clinical_white");
  for (float side : {-1.f, 1.f}) {
    k.add_box(g, {0.04f, tall, deep}, {x + side * (wide - 0.04f) / 2, y0 + tall / 2, z}, "clinical_white");
  }
  const char* boxes[] = {"fabric_teal", "emergency_red", "emergency_blue"};
  for (int row = 0; row < 3; ++row) {
    const float shelf = y0 + 0.1f + 0.47f * static_cast<float>(row);
    k.add_box(g, {wide - 0.08f, 0.04f, deep}, {x, shelf, z}, "clinical_white", flat, false);
    for (int i = 0; i < 3; ++i) {
      k.add_box(g, {0.3f, 0.26f, 0.3f}, {x - 0.38f + 0.38f * static_cast<float>(i), shelf + 0.15f, z + 0.02f},
                boxes[(i + row) % 3], flat, false);
    }
  }
  k.add_box(g, {wide, 0.04f, deep}, {x, y0 + tall - 0.02f, z}, "clinical_white", flat, false);
}

}  // namespace

void build_pharmacy_room(const RoomBuilder& r) {
  const MeshKit& k = r.kit;
  eng::Node3D& g = r.group;
  const Vec3 flat(0.f);
  constexpr float y0 = RoomBuilder::FLOOR_TOP;
  r.shell("floor_tile", "neon_teal", 1.68f);

  add_shelf_unit(k, g, -1.5f, r.back());
  add_shelf_unit(k, g, -0.1f, r.back());

  // Refrigerator at the back-right with its cyan-glowing door.
  k.add_box(g, {0.8f, 1.6f, 0.6f}, {1.6f, y0 + 0.8f, r.back() + 0.32f}, "clinical_white");
  k.add_box(g, {0.66f, 1.3f, 0.03f}, {1.6f, y0 + 0.9f, r.back() + 0.63f}, "glass_glow_cyan", flat, false);

  // Service counter toward the front.
  k.add_box(g, {2.4f, 0.9f, 0.55f}, {0.2f, y0 + 0.45f, 1.0f}, "clinical_white");
  k.add_box(g, {2.46f, 0.05f, 0.61f}, {0.2f, y0 + 0.925f, 1.0f}, "neon_teal");

  r.sign("ECZANE", {0.6f, 1.0f, 0.9f}, 2.08f, 0.0085f, 36);
}

}  // namespace game
