// "AMELİYATHANE": an operating table under two surgical lights on a chrome arm, an
// anaesthesia cabinet, a large wall monitor and an instrument tray.

#include "game/campus/RoomDesigns.hpp"

namespace game {

using eng::Vec3;

void build_or_room(const RoomBuilder& r) {
  const MeshKit& k = r.kit;
  eng::Node3D& g = r.group;
  const Vec3 flat(0.f);
  constexpr float y0 = RoomBuilder::FLOOR_TOP;
  r.shell("floor_sterile_green", "neon_teal", 1.82f);

  // Operating table: chrome pedestal, teal top, white head pad.
  k.add_box(g, {0.6f, 0.06f, 0.8f}, {0, y0 + 0.03f, 0}, "metal_chrome");
  k.add_cyl(g, 0.14f, 0.14f, 0.72f, {0, y0 + 0.42f, 0}, "metal_chrome", 12);
  k.add_box(g, {0.94f, 0.06f, 2.1f}, {0, y0 + 0.76f, 0}, "metal_chrome");
  k.add_box(g, {0.88f, 0.1f, 2.05f}, {0, y0 + 0.83f, 0}, "fabric_teal");
  k.add_box(g, {0.7f, 0.06f, 0.4f}, {0, y0 + 0.91f, -0.75f}, "fabric_white");

  // Lamp arm on its pole, holding two surgical lights above the table.
  k.add_cyl(g, 0.06f, 0.08f, 2.0f, {-1.6f, y0 + 1.0f, -1.6f}, "metal_chrome", 10);
  k.add_box(g, {1.9f, 0.07f, 0.07f}, {-0.65f, y0 + 1.98f, -1.6f}, "metal_chrome", flat, false);
  k.add_box(g, {0.07f, 0.07f, 1.3f}, {0.3f, y0 + 1.98f, -0.95f}, "metal_chrome", flat, false);
  for (const Vec3 at : {Vec3(0.3f, y0 + 1.72f, -0.3f), Vec3(-0.3f, y0 + 1.72f, 0.3f)}) {
    k.add_box(g, {0.04f, 0.26f, 0.04f}, at + Vec3(0, 0.14f, 0), "metal_chrome", flat, false);
    k.add_cyl(g, 0.2f, 0.3f, 0.14f, at, "clinical_white", 14);
    k.add_cyl(g, 0.25f, 0.25f, 0.02f, at - Vec3(0, 0.08f, 0), "emissive_white", 14, flat, false);
  }

  // Anaesthesia cabinet at the back-left, wall monitor at the back on the right.
  k.add_box(g, {0.7f, 1.2f, 0.55f}, {-1.65f, y0 + 0.6f, r.back() + 0.33f}, "clinical_white");
  k.add_box(g, {0.44f, 0.3f, 0.02f}, {-1.65f, y0 + 0.95f, r.back() + 0.61f}, "screen_green", flat, false);
  k.add_box(g, {1.5f, 0.9f, 0.06f}, {1.3f, y0 + 1.15f, r.back() + 0.03f}, "metal_dark", flat, false);
  k.add_box(g, {1.38f, 0.78f, 0.02f}, {1.3f, y0 + 1.15f, r.back() + 0.07f}, "screen_cyan", flat, false);

  // Instrument tray on a stand at the front-right.
  k.add_cyl(g, 0.03f, 0.03f, 0.85f, {1.5f, y0 + 0.425f, 1.3f}, "metal_chrome", 8);
  k.add_box(g, {0.7f, 0.04f, 0.45f}, {1.5f, y0 + 0.87f, 1.3f}, "metal_chrome");
  for (float x : {1.3f, 1.5f, 1.7f}) {
    k.add_box(g, {0.05f, 0.03f, 0.3f}, {x, y0 + 0.905f, 1.3f}, "clinical_white", flat, false);
  }

  r.sign("AMELİYATHANE", {0.65f, 1.0f, 0.94f}, 2.28f, 0.008f, 34);
}

}  // namespace game
