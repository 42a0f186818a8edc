// "KARANTİNA": a bed behind containment-glass walls with yellow frames, yellow floor
// lines, a sealed chrome cylinder and the amber beacon that pulses during code blue.

#include "game/campus/RoomDesigns.hpp"

namespace game {

using eng::Vec3;

void build_quarantine_cell_room(const RoomBuilder& r) {
  const MeshKit& k = r.kit;
  eng::Node3D& g = r.group;
  const Vec3 flat(0.f);
  constexpr float y0 = RoomBuilder::FLOOR_TOP, glass_h = 1.55f;
  r.shell("floor_tile_alt", "hazard_yellow", 1.88f);

  // The glass walls stand 0.44 of the size from the centre on the front and right sides.
  const float fz = 0.44f * r.d, rx = 0.44f * r.w;
  const float front_len = rx - r.left(), right_len = fz - r.back();
  const float front_x = (rx + r.left()) / 2, right_z = (fz + r.back()) / 2;

  // Yellow floor lines just inside the glass.
  k.add_box(g, {front_len - 0.3f, 0.012f, 0.08f}, {front_x - 0.15f, y0 + 0.006f, fz - 0.25f}, "hazard_yellow", flat, false);
  k.add_box(g, {0.08f, 0.012f, right_len - 0.3f}, {rx - 0.25f, y0 + 0.006f, right_z - 0.15f}, "hazard_yellow", flat, false);

  k.add_hospital_bed(g, {-0.45f, y0, -0.45f}, 0.f, "hazard_yellow");
  k.add_cyl(g, 0.28f, 0.28f, 1.1f, {1.55f, y0 + 0.55f, r.back() + 0.5f}, "metal_chrome", 14);
  k.add_cyl(g, 0.3f, 0.3f, 0.12f, {1.55f, y0 + 1.16f, r.back() + 0.5f}, "hazard_yellow", 14);

  // Containment glass with yellow frames on top and a post where the walls meet.
  k.add_box(g, {front_len, glass_h, 0.05f}, {front_x, y0 + glass_h / 2, fz}, "glass_containment", flat, false);
  k.add_box(g, {0.05f, glass_h, right_len}, {rx, y0 + glass_h / 2, right_z}, "glass_containment", flat, false);
  k.add_box(g, {front_len, 0.08f, 0.1f}, {front_x, y0 + glass_h + 0.04f, fz}, "hazard_yellow", flat, false);
  k.add_box(g, {0.1f, 0.08f, right_len}, {rx, y0 + glass_h + 0.04f, right_z}, "hazard_yellow", flat, false);
  k.add_box(g, {0.1f, glass_h + 0.06f, 0.1f}, {rx, y0 + (glass_h + 0.06f) / 2, fz}, "hazard_yellow", flat, false);

  r.pulse(k.add_sphere(g, 0.16f, {rx, y0 + glass_h + 0.24f, fz}, "emissive_amber", 10, 8,
                       Vec3(1.f), false, "amber_beacon"));
  r.sign("KARANTİNA", {1.0f, 0.86f, 0.28f}, 2.25f, 0.0082f, 34);
}

}  // namespace game
