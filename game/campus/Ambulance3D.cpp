#include "game/campus/Ambulance3D.hpp"

#include <cmath>

namespace game {

using eng::Vec3;

void Ambulance3D::build(eng::Node3D& g) {
  const MeshKit& k = kit();
  lamps_ = LampMaterials::from(k.palette());
  plain_red_ = k.palette().get_mat("emergency_red");
  plain_blue_ = k.palette().get_mat("emergency_blue");
  const Vec3 flat(0.f);

  // Chassis on four wheels with chrome hubs.
  k.add_box(g, {1.16f, 0.24f, 2.55f}, {0, 0.34f, 0.02f}, "metal_dark");
  for (float x : {-0.62f, 0.62f}) {
    for (float z : {-0.72f, 0.82f}) {
      k.add_cyl(g, 0.26f, 0.26f, 0.18f, {x, 0.26f, z}, "tire", 14, {0, 0, 90});
      k.add_cyl(g, 0.12f, 0.12f, 0.2f, {x, 0.26f, z}, "metal_chrome", 10, {0, 0, 90}, false);
    }
  }

  // White box body at the rear, the lower cab ahead of it and a short hood.
  k.add_box(g, {1.26f, 1.18f, 1.72f}, {0, 1.05f, -0.44f}, "clinical_white");
  k.add_box(g, {1.18f, 0.9f, 0.72f}, {0, 0.91f, 0.78f}, "clinical_white");
  k.add_box(g, {1.14f, 0.42f, 0.3f}, {0, 0.67f, 1.27f}, "clinical_white");
  k.add_box(g, {1.04f, 0.42f, 0.04f}, {0, 1.12f, 1.15f}, "glass_dark", {-16, 0, 0}, false);
  for (float side : {-1.f, 1.f}) {
    k.add_box(g, {0.03f, 0.34f, 0.44f}, {side * 0.6f, 1.12f, 0.8f}, "glass_dark", flat, false);
  }

  // Livery: a red band over a thinner blue one around the body, a red band on the cab,
  // crosses on both sides and on the back door.
  k.add_box(g, {1.28f, 0.18f, 1.74f}, {0, 1.08f, -0.44f}, "emergency_red", flat, false);
  k.add_box(g, {1.28f, 0.07f, 1.74f}, {0, 0.93f, -0.44f}, "emergency_blue", flat, false);
  k.add_box(g, {1.2f, 0.12f, 0.74f}, {0, 0.78f, 0.78f}, "emergency_red", flat, false);
  for (float side : {-1.f, 1.f}) {
    k.add_cross(g, {side * 0.645f, 1.41f, -0.5f}, 0.42f, 0.13f, 0.02f, "emergency_red",
                {0, side * 90.f, 0}, false);
  }
  k.add_cross(g, {0, 1.3f, -1.31f}, 0.4f, 0.12f, 0.02f, "emergency_red", {0, 180, 0}, false);

  // Roof: a light panel on the box; on the raised cab roof the light bar with the lamps.
  k.add_box(g, {0.9f, 0.05f, 1.2f}, {0, 1.665f, -0.45f}, "concrete_light", flat, false);
  k.add_box(g, {1.0f, 0.2f, 0.5f}, {0, 1.46f, 0.74f}, "clinical_white", flat, false);
  k.add_box(g, {0.86f, 0.07f, 0.24f}, {0, 1.595f, 0.75f}, "metal_dark", flat, false);
  red_ = k.add_box(g, {0.32f, 0.14f, 0.18f}, {-0.24f, 1.7f, 0.75f}, "emissive_red", flat, false, "LightRed");
  blue_ = k.add_box(g, {0.32f, 0.14f, 0.18f}, {0.24f, 1.7f, 0.75f}, "emissive_blue", flat, false, "LightBlue");

  for (float x : {-0.4f, 0.4f}) k.add_box(g, {0.22f, 0.1f, 0.04f}, {x, 0.72f, 1.43f}, "emissive_white", flat, false);
  for (float x : {-0.5f, 0.5f}) k.add_box(g, {0.14f, 0.18f, 0.04f}, {x, 0.75f, -1.31f}, "emissive_red", flat, false);
}

void Ambulance3D::update(double dt) {
  if (!red_ || !blue_) return;
  if (!lights_active) {
    LampMaterials::show(*red_, plain_red_);
    LampMaterials::show(*blue_, plain_blue_);
    return;
  }
  t_ += dt;
  const bool flash = std::sin(static_cast<double>(siren_speed) * t_) > 0.0;
  LampMaterials::show(*red_, flash ? lamps_.red : lamps_.dark);
  LampMaterials::show(*blue_, flash ? lamps_.dark : lamps_.blue);
}

}  // namespace game
