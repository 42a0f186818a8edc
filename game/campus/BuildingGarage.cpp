// "GARAJ 112": a white block with a blue band over a red band and three bays: the middle
// one open with an ambulance nosing out, the outer two behind roller doors.

#include "game/campus/BuildingDesigns.hpp"

namespace game {

using eng::Vec3;

namespace {

// The front of an ambulance parked in the open bay, facing +z.
void add_ambulance_nose(const MeshKit& k, eng::Node3D& g, const Vec3& at) {
  const Vec3 flat(0.f);
  k.add_box(g, {1.3f, 1.05f, 1.0f}, at + Vec3(0, 0.72f, -0.2f), "clinical_white");
  k.add_box(g, {1.3f, 0.5f, 0.45f}, at + Vec3(0, 0.45f, 0.5f), "clinical_white");
  k.add_box(g, {1.32f, 0.12f, 1.02f}, at + Vec3(0, 0.62f, -0.2f), "emergency_red", flat, false);
  k.add_box(g, {1.1f, 0.42f, 0.04f}, at + Vec3(0, 1.0f, 0.31f), "glass_dark", {-16, 0, 0}, false);
  k.add_box(g, {0.26f, 0.1f, 0.16f}, at + Vec3(-0.3f, 1.3f, -0.1f), "emissive_red", flat, false);
  k.add_box(g, {0.26f, 0.1f, 0.16f}, at + Vec3(0.3f, 1.3f, -0.1f), "emissive_blue", flat, false);
  for (float x : {-0.38f, 0.38f}) k.add_box(g, {0.22f, 0.08f, 0.03f}, at + Vec3(x, 0.52f, 0.74f), "emissive_white", flat, false);
  for (float x : {-0.6f, 0.6f}) k.add_cyl(g, 0.22f, 0.22f, 0.16f, at + Vec3(x, 0.22f, 0.3f), "tire", 12, {0, 0, 90});
}

}  // namespace

void build_garage(const BuildingBuilder& b) {
  const MeshKit& k = b.kit;
  eng::Node3D& g = b.group;
  const Vec3 flat(0.f);
  const float base = b.plinth(6.8f, 4.6f, 0.22f);  // 0.30

  k.add_box(g, {6.4f, 2.55f, 3.8f}, {0, base + 1.275f, 0}, "clinical_white");
  k.add_box(g, {6.5f, 0.16f, 3.9f}, {0, 2.26f, 0}, "emergency_red");
  k.add_box(g, {6.5f, 0.46f, 3.9f}, {0, 2.6f, 0}, "emergency_blue");
  b.roof(6.5f, 3.9f, 2.85f, flat);
  b.sign("GARAJ 112", {1.0f, 1.0f, 1.0f}, {0, 2.6f, 1.99f}, 0.01f, 42);

  // Three bays: dark surrounds, roller doors of four slats on the outer two, the open
  // middle one with its ambulance.
  for (float x : {-2.1f, 0.f, 2.1f}) {
    k.add_box(g, {1.96f, 1.86f, 0.06f}, {x, base + 0.93f, 1.92f}, "metal_dark", flat, false);
    if (x == 0.f) continue;
    for (int slat = 0; slat < 4; ++slat) {
      k.add_box(g, {1.76f, 0.42f, 0.06f}, {x, base + 0.24f + 0.45f * static_cast<float>(slat), 1.97f},
                "metal_chrome", flat, false);
    }
  }
  k.add_box(g, {1.76f, 1.8f, 0.04f}, {0, base + 0.92f, 1.94f}, "tire", flat, false);
  add_ambulance_nose(k, g, {0, base, 2.2f});

  // An asphalt apron in front, with lane lines between and beside the bays.
  k.add_box(g, {6.8f, 0.04f, 1.9f}, {0, 0.02f, 3.5f}, "asphalt", flat, false);
  for (float x : {-3.15f, -1.05f, 1.05f, 3.15f}) {
    k.add_box(g, {0.12f, 0.02f, 1.7f}, {x, 0.05f, 3.5f}, "hazard_yellow", flat, false);
  }

  // Roof: water tank on legs, an air conditioner, the amber beacon.
  for (float dx : {-0.35f, 0.35f}) {
    for (float dz : {-0.35f, 0.35f}) k.add_box(g, {0.06f, 0.36f, 0.06f}, {-1.9f + dx, 3.13f, -0.7f + dz}, "metal_dark");
  }
  k.add_cyl(g, 0.55f, 0.55f, 0.85f, {-1.9f, 3.73f, -0.7f}, "concrete_light", 14);
  k.add_cyl(g, 0.12f, 0.58f, 0.2f, {-1.9f, 4.25f, -0.7f}, "roof_concrete", 14);
  k.add_ac_unit(g, {1.6f, 2.95f, -0.5f});
  b.beacon(BeaconColor::Amber, {3.0f, 3.09f, 1.7f}, 0.14f);
}

}  // namespace game
