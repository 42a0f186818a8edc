// "BAŞHEKİM": a gold runner, a dark wood desk with a gold top and two screens, a leather
// chair, a holographic table at the front and a gold cross on the back wall.

#include "game/campus/RoomDesigns.hpp"

namespace game {

using eng::Vec3;

void build_chief_office_room(const RoomBuilder& r) {
  const MeshKit& k = r.kit;
  eng::Node3D& g = r.group;
  const Vec3 flat(0.f);
  constexpr float y0 = RoomBuilder::FLOOR_TOP;
  r.shell("floor_carpet_navy", "gold_accent", 1.85f);

  // Gold runner from the back wall to the front edge.
  const float run = r.d / 2 - r.back() - 0.2f;
  k.add_box(g, {1.2f, 0.012f, run}, {0, y0 + 0.006f, r.back() + run / 2}, "gold_accent", flat, false);

  // Desk with a gold top and two screens, the chair behind it.
  k.add_box(g, {1.9f, 0.72f, 0.8f}, {0, y0 + 0.36f, -0.75f}, "wood_dark");
  k.add_box(g, {1.96f, 0.05f, 0.86f}, {0, y0 + 0.745f, -0.75f}, "gold_accent");
  for (float x : {-0.5f, 0.5f}) {
    k.add_box(g, {0.06f, 0.16f, 0.06f}, {x, y0 + 0.85f, -0.95f}, "metal_dark", flat, false);
    k.add_box(g, {0.56f, 0.36f, 0.05f}, {x, y0 + 1.1f, -0.95f}, "metal_dark", flat, false);
    k.add_box(g, {0.48f, 0.28f, 0.02f}, {x, y0 + 1.1f, -0.92f}, x < 0 ? "screen_cyan" : "screen_green", flat, false);
  }
  k.add_cyl(g, 0.06f, 0.06f, 0.4f, {0, y0 + 0.2f, -1.65f}, "metal_dark", 8);
  k.add_box(g, {0.62f, 0.14f, 0.58f}, {0, y0 + 0.46f, -1.65f}, "leather_dark");
  k.add_box(g, {0.62f, 0.78f, 0.14f}, {0, y0 + 0.88f, -1.95f}, "leather_dark");

  // Holographic table: dark base, teal glowing ring, three cyan-glowing blocks.
  const Vec3 holo{0.2f, y0, 1.35f};
  k.add_cyl(g, 0.5f, 0.6f, 0.62f, holo + Vec3(0, 0.31f, 0), "metal_dark", 20);
  k.add_torus(g, 0.42f, 0.56f, holo + Vec3(0, 0.64f, 0), "neon_teal", 24);
  const float heights[] = {0.3f, 0.46f, 0.22f};
  const float xs[] = {-0.2f, 0.02f, 0.22f};
  for (int i = 0; i < 3; ++i) {
    k.add_box(g, {0.14f, heights[i], 0.14f}, holo + Vec3(xs[i], 0.8f + heights[i] / 2, i == 1 ? -0.12f : 0.08f),
              "glass_glow_cyan", flat, false);
  }

  k.add_cross(g, {0, 1.45f, r.back() + 0.07f}, 0.58f, 0.18f, 0.12f, "gold_accent", flat, false);
  r.sign("BAŞHEKİM", {1.0f, 0.88f, 0.38f}, 2.26f, 0.0085f, 36);
}

}  // namespace game
