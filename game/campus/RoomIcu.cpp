// "YBÜ / ICU": one bed behind a glass partition, a monitoring cabinet and a teal status bar
// on the back wall that pulses during code blue.

#include "game/campus/RoomDesigns.hpp"

namespace game {

using eng::Vec3;

void build_icu_room(const RoomBuilder& r) {
  const MeshKit& k = r.kit;
  eng::Node3D& g = r.group;
  const Vec3 flat(0.f);
  constexpr float y0 = RoomBuilder::FLOOR_TOP;
  r.shell("floor_tile", "emergency_blue", 1.78f);

  k.add_hospital_bed(g, {-0.5f, y0, -0.5f}, 0.f, "fabric_blue");

  // Glass partition near the front, on a chrome frame.
  const float len = 0.55f * r.w;
  k.add_box(g, {len, 1.32f, 0.05f}, {0.35f, y0 + 0.7f, 1.55f}, "glass_blue", flat, false);
  k.add_box(g, {len + 0.06f, 0.06f, 0.08f}, {0.35f, y0 + 1.39f, 1.55f}, "metal_chrome", flat, false);
  for (float x : {0.35f - len / 2, 0.35f + len / 2}) {
    k.add_box(g, {0.06f, 1.4f, 0.08f}, {x, y0 + 0.7f, 1.55f}, "metal_chrome", flat, false);
  }

  // Monitoring cabinet at the back-right with a cyan and a green screen.
  k.add_box(g, {0.95f, 1.3f, 0.5f}, {1.6f, y0 + 0.65f, r.back() + 0.3f}, "clinical_white");
  k.add_box(g, {0.36f, 0.26f, 0.02f}, {1.38f, y0 + 1.0f, r.back() + 0.56f}, "screen_cyan", flat, false);
  k.add_box(g, {0.36f, 0.26f, 0.02f}, {1.82f, y0 + 1.0f, r.back() + 0.56f}, "screen_green", flat, false);

  r.pulse(k.add_box(g, {2.8f, 0.18f, 0.22f}, {-0.3f, y0 + 1.5f, r.back() + 0.05f}, "neon_teal",
                    flat, false, "StatusBar"));
  r.sign("YBÜ / ICU", {0.6f, 0.88f, 1.0f}, 2.15f, 0.0085f, 36);
}

}  // namespace game
