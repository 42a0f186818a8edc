#include "game/campus/AirAmbulanceModel.hpp"

namespace game {

using eng::Vec3;

AirAmbulanceParts build_air_ambulance(const MeshKit& k, eng::Node3D& g, bool with_beacon) {
  const Vec3 flat(0.f);
  AirAmbulanceParts parts;

  // Skids on two struts each.
  for (float x : {-0.62f, 0.62f}) {
    k.add_box(g, {0.08f, 0.08f, 2.65f}, {x, 0.04f, 0.1f}, "metal_dark");
    for (float z : {-0.6f, 0.8f}) k.add_box(g, {0.06f, 0.36f, 0.06f}, {x * 0.9f, 0.24f, z}, "metal_dark");
  }

  // Cabin with its red belly band, the dark cockpit glass, side windows and crosses.
  k.add_box(g, {1.32f, 1.05f, 2.55f}, {0, 0.9f, 0.1f}, "clinical_white");
  k.add_box(g, {1.34f, 0.2f, 2.4f}, {0, 0.55f, 0.1f}, "emergency_red", flat, false);
  k.add_box(g, {1.22f, 0.78f, 0.95f}, {0, 0.98f, 1.3f}, "glass_dark");
  k.add_box(g, {1.0f, 0.36f, 0.4f}, {0, 0.56f, 1.55f}, "clinical_white");
  for (float side : {-1.f, 1.f}) {
    k.add_box(g, {0.03f, 0.34f, 0.6f}, {side * 0.665f, 1.08f, 0.55f}, "glass_dark", flat, false);
    k.add_cross(g, {side * 0.68f, 1.0f, -0.45f}, 0.48f, 0.15f, 0.03f, "emergency_red",
                {0, side * 90.f, 0}, false);
  }

  // Tail boom ending in a red fin.
  k.add_cyl(g, 0.1f, 0.22f, 2.35f, {0, 1.18f, -2.33f}, "clinical_white", 10, {-90, 0, 0});
  k.add_box(g, {0.08f, 0.72f, 0.5f}, {0, 1.5f, -3.38f}, "emergency_red", {-12, 0, 0});
  k.add_box(g, {0.9f, 0.06f, 0.3f}, {0, 1.2f, -3.2f}, "emergency_red", flat, false);

  if (with_beacon) {
    parts.beacon = k.add_sphere(g, 0.12f, {0, 0.33f, 0.1f}, "emissive_red", 10, 8, Vec3(1.f), false,
                                "Beacon");
  }

  // Main rotor: mast, hub, two crossed blades and the translucent blur disc.
  k.add_cyl(g, 0.07f, 0.09f, 0.32f, {0, 1.55f, 0.1f}, "metal_dark", 8);
  auto* main = g.emplace_child<eng::Node3D>("MainRotor");
  main->set_position({0, 1.72f, 0.1f});
  k.add_cyl(*main, 0.14f, 0.14f, 0.12f, Vec3(0.f), "metal_dark", 10);
  k.add_box(*main, {4.9f, 0.03f, 0.16f}, Vec3(0.f), "metal_dark", flat, false);
  k.add_box(*main, {0.16f, 0.03f, 4.9f}, Vec3(0.f), "metal_dark", flat, false);
  k.add_cyl(*main, 2.42f, 2.42f, 0.02f, {0, 0.02f, 0}, "rotor_blur", 28, flat, false);
  parts.main_rotor = main;

  // Tail rotor beside the fin, turning about x.
  auto* tail = g.emplace_child<eng::Node3D>("TailRotor");
  tail->set_position({0.2f, 1.56f, -3.32f});
  k.add_box(*tail, {0.03f, 1.05f, 0.09f}, Vec3(0.f), "metal_dark", flat, false);
  k.add_box(*tail, {0.03f, 0.09f, 1.05f}, Vec3(0.f), "metal_dark", flat, false);
  parts.tail_rotor = tail;
  return parts;
}

}  // namespace game
