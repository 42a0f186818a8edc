// Helipad: a raised concrete deck on four columns with a marked landing disc, steps, a
// control cabin, a windsock, four corner beacons and a parked air ambulance.

#include "game/campus/AirAmbulanceModel.hpp"
#include "game/campus/BuildingDesigns.hpp"

namespace game {

using eng::Vec3;

void build_helipad(const BuildingBuilder& b) {
  const MeshKit& k = b.kit;
  eng::Node3D& g = b.group;
  const Vec3 flat(0.f);
  constexpr float deck = 1.75f;

  k.add_box(g, {6.2f, 0.3f, 6.2f}, {0, 0.15f, 0}, "concrete_dark");
  for (float x : {-2.6f, 2.6f}) {
    for (float z : {-2.6f, 2.6f}) k.add_cyl(g, 0.32f, 0.32f, 1.25f, {x, 0.925f, z}, "concrete_light", 12);
  }
  k.add_box(g, {6.8f, 0.2f, 6.8f}, {0, deck - 0.1f, 0}, "concrete_light");
  k.add_box(g, {6.84f, 0.08f, 6.84f}, {0, deck - 0.16f, 0}, "emergency_red", flat, false);

  // Landing disc: asphalt, a yellow ring, a white "H" and a small red cross at the front.
  k.add_cyl(g, 3.05f, 3.05f, 0.04f, {0, deck + 0.02f, 0}, "asphalt", 32, flat, false);
  k.add_torus(g, 2.7f, 2.92f, {0, deck + 0.045f, 0}, "hazard_yellow", 40)->set_scale({1, 0.2f, 1});
  for (float x : {-0.55f, 0.55f}) k.add_box(g, {0.28f, 0.02f, 1.6f}, {x, deck + 0.05f, 0}, "road_line_white", flat, false);
  k.add_box(g, {0.82f, 0.02f, 0.28f}, {0, deck + 0.05f, 0}, "road_line_white", flat, false);
  k.add_cross(g, {0, deck + 0.055f, 2.25f}, 0.5f, 0.16f, 0.02f, "emergency_red", {-90, 0, 0}, false);

  // Five steps beside the deck at the front-right corner, climbing toward the back.
  for (int i = 0; i < 5; ++i) {
    const float top = 0.35f * static_cast<float>(i + 1);
    k.add_box(g, {0.9f, top, 0.45f}, {3.85f, top / 2, 3.1f - 0.45f * static_cast<float>(i)}, "concrete_light");
  }

  // Control cabin at the back-left, windsock at the back-right.
  k.add_box(g, {1.3f, 1.1f, 1.1f}, {-2.5f, deck + 0.55f, -2.5f}, "clinical_white");
  k.add_box(g, {0.9f, 0.4f, 0.04f}, {-2.5f, deck + 0.7f, -1.93f}, "glass_glow_cyan", flat, false);
  k.add_box(g, {1.45f, 0.12f, 1.25f}, {-2.5f, deck + 1.16f, -2.5f}, "emergency_red");
  k.add_cyl(g, 0.04f, 0.04f, 1.5f, {2.9f, deck + 0.75f, -2.9f}, "metal_chrome", 8);
  k.add_cyl(g, 0.05f, 0.16f, 0.6f, {3.24f, deck + 1.38f, -2.9f}, "emergency_red", 10, {0, 0, -90});

  // Corner beacons at deck level: back-left, back-right, front-left, front-right.
  const BeaconColor colors[] = {BeaconColor::Amber, BeaconColor::Green, BeaconColor::Amber,
                                BeaconColor::Green};
  const Vec3 corners[] = {{-3.2f, 0, -3.2f}, {3.2f, 0, -3.2f}, {-3.2f, 0, 3.2f}, {3.2f, 0, 3.2f}};
  for (int i = 0; i < 4; ++i) b.beacon(colors[i], corners[i] + Vec3(0, deck + 0.16f, 0), 0.16f);

  auto* parked = g.emplace_child<eng::Node3D>("ParkedAirAmbulance");
  parked->set_transform({0.2f, deck + 0.04f, -0.9f}, {0, -32, 0}, Vec3(0.88f));
  const AirAmbulanceParts heli = build_air_ambulance(k, *parked, false);
  b.parts.main_rotor = heli.main_rotor;
  b.parts.tail_rotor = heli.tail_rotor;
}

}  // namespace game
