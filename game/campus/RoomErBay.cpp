// "ACİL ODA": two beds with drips and monitors, a curtain between them, a red crash cart
// and a red cross on the back wall.

#include "game/campus/RoomDesigns.hpp"

namespace game {

using eng::Vec3;

void build_er_bay_room(const RoomBuilder& r) {
  const MeshKit& k = r.kit;
  eng::Node3D& g = r.group;
  const Vec3 flat(0.f);
  constexpr float y0 = RoomBuilder::FLOOR_TOP;
  r.shell("floor_tile_alt", "emergency_red", 1.72f);

  k.add_hospital_bed(g, {-1.12f, y0, -0.45f}, 0.f, "fabric_coral");
  k.add_hospital_bed(g, {1.12f, y0, -0.45f}, 0.f, "fabric_teal");

  // Curtain on a chrome rail between the beds.
  k.add_box(g, {0.04f, 1.48f, 1.9f}, {0, y0 + 0.78f, -0.55f}, "fabric_white");
  k.add_box(g, {0.05f, 0.05f, 2.0f}, {0, y0 + 1.55f, -0.55f}, "metal_chrome", flat, false);

  // Crash cart at the front-right: red body, chrome top, drawer lines.
  k.add_box(g, {0.6f, 0.8f, 0.45f}, {1.7f, y0 + 0.42f, 1.55f}, "emergency_red");
  k.add_box(g, {0.64f, 0.05f, 0.49f}, {1.7f, y0 + 0.845f, 1.55f}, "metal_chrome");
  for (float y : {0.3f, 0.55f}) {
    k.add_box(g, {0.5f, 0.03f, 0.02f}, {1.7f, y0 + y, 1.785f}, "metal_chrome", flat, false);
  }

  k.add_cross(g, {-0.9f, 1.3f, r.back() + 0.07f}, 0.52f, 0.16f, 0.12f, "emergency_red", flat, false);
  r.sign("ACİL ODA", {1.0f, 0.8f, 0.8f}, 2.08f, 0.0085f, 36);
}

}  // namespace game
