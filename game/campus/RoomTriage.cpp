// "TRİYAJ": a reception counter with a glass screen and two monitors, a row of waiting
// chairs toward the front and a red cross on the back wall.

#include "game/campus/RoomDesigns.hpp"

namespace game {

using eng::Vec3;

void build_triage_room(const RoomBuilder& r) {
  const MeshKit& k = r.kit;
  eng::Node3D& g = r.group;
  const Vec3 flat(0.f);
  constexpr float y0 = RoomBuilder::FLOOR_TOP;
  r.shell("floor_tile", "emergency_blue", 1.7f);

  // Reception counter behind the centre: blue top, glass screen, two monitors.
  const float len = 0.58f * r.w;
  k.add_box(g, {len, 0.92f, 0.6f}, {0.2f, y0 + 0.46f, -0.9f}, "clinical_white");
  k.add_box(g, {len + 0.08f, 0.06f, 0.68f}, {0.2f, y0 + 0.95f, -0.9f}, "emergency_blue");
  k.add_box(g, {len - 0.1f, 0.4f, 0.04f}, {0.2f, y0 + 1.18f, -0.6f}, "glass_blue", flat, false);
  for (float x : {-0.45f, 0.85f}) {
    k.add_box(g, {0.06f, 0.14f, 0.06f}, {x, y0 + 1.05f, -1.05f}, "metal_dark", flat, false);
    k.add_box(g, {0.52f, 0.34f, 0.05f}, {x, y0 + 1.28f, -1.05f}, "metal_dark", flat, false);
    k.add_box(g, {0.44f, 0.26f, 0.02f}, {x, y0 + 1.28f, -1.02f}, "screen_cyan", flat, false);
  }

  // Three waiting chairs in a row toward the front, facing the counter.
  for (float x : {-0.95f, 0.f, 0.95f}) {
    k.add_box(g, {0.06f, 0.4f, 0.06f}, {x, y0 + 0.2f, 1.35f}, "metal_dark", flat, false);
    k.add_box(g, {0.58f, 0.1f, 0.52f}, {x, y0 + 0.45f, 1.35f}, "fabric_blue");
    k.add_box(g, {0.58f, 0.5f, 0.08f}, {x, y0 + 0.75f, 1.6f}, "fabric_blue");
  }

  k.add_cross(g, {0, 1.3f, r.back() + 0.07f}, 0.55f, 0.17f, 0.12f, "emergency_red", flat, false);
  r.sign("TRİYAJ", {0.85f, 0.96f, 1.0f}, 2.08f, 0.0085f, 36);
}

}  // namespace game
