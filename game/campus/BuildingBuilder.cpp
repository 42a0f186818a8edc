/*
 * Turns a building type into meshes: the table at the end picks a design function, which calls the
 * helpers above it to add shared pieces to the builder's group. Beacons and glow strips are also
 * recorded in the builder's parts, so they can be found again after the build. The helpers are
 * const yet still append there, because the builder holds references.
 */
#include "game/campus/BuildingDesigns.hpp"

#include <string>

namespace game {

namespace {

const char* beacon_name(BeaconColor c) {
  switch (c) {
    case BeaconColor::Amber: return "beacon_amber";
    case BeaconColor::Green: return "beacon_green";
    case BeaconColor::Blue: return "beacon_blue";
    case BeaconColor::Red: break;
  }
  // Red leaves the switch to end here, as does a value outside the enum.
  return "beacon_red";
}

const char* lit_key(BeaconColor c) {
  switch (c) {
    case BeaconColor::Amber: return "emissive_amber";
    case BeaconColor::Green: return "emissive_green";
    case BeaconColor::Blue: return "emissive_blue";
    case BeaconColor::Red: break;
  }
  return "emissive_red";
}

}  // namespace

float BuildingBuilder::plinth(float w, float d, float h) const {
  kit.add_box(group, {w + 0.5f, h, d + 0.5f}, {0, h / 2, 0}, "concrete_light");
  kit.add_box(group, {w + 0.2f, 0.08f, d + 0.2f}, {0, h + 0.04f, 0}, "concrete_dark");
  // The band is centred 0.04 above the slab and is 0.08 thick, so h = 0.34 gives a top of 0.42.
  return h + 0.08f;
}

void BuildingBuilder::roof(float w, float d, float y, const eng::Vec3& center,
                           const MatRef& mat) const {
  const eng::Vec3 flat(0.f);
  kit.add_box(group, {w, 0.1f, d}, {center.x, y + 0.05f, center.z}, mat);
  constexpr float t = 0.1f, h = 0.16f;
  // With y = 3.42 the slab ends at 3.52 and the parapet spans 3.52 to 3.68.
  const float py = y + 0.1f + h / 2;
  for (float side : {-1.f, 1.f}) {
    kit.add_box(group, {w, h, t}, {center.x, py, center.z + side * (d - t) / 2}, "clinical_white", flat, false);
    // Shortened by both wall thicknesses to fit between the front and back walls without
    // overlapping at the corners.
    kit.add_box(group, {t, h, d - 2 * t}, {center.x + side * (w - t) / 2, py, center.z}, "clinical_white", flat, false);
  }
}

eng::MeshInstance* BuildingBuilder::beacon(BeaconColor color, const eng::Vec3& pos,
                                           float radius) const {
  auto* lamp = kit.add_sphere(group, radius, pos, lit_key(color), 10, 8, eng::Vec3(1.f), false,
                              beacon_name(color));
  parts.beacons.push_back({lamp, color});
  return lamp;
}

eng::MeshInstance* BuildingBuilder::glow_strip(const eng::Vec3& size, const eng::Vec3& pos,
                                               const MatRef& mat) const {
  auto* strip = kit.add_box(group, size, pos, mat, eng::Vec3(0.f), false);
  // Reads the material right after creation, while it is still the built one.
  parts.glow_strips.push_back({strip, strip->material()});
  return strip;
}

eng::Label3D* BuildingBuilder::sign(std::string_view text, const eng::Color& color,
                                    const eng::Vec3& pos, float pixel_size, int font_size) const {
  return kit.make_label_3d(group, text, pos, color, pixel_size, font_size, false);
}

void build_building_design(std::string_view type, const BuildingBuilder& b) {
  struct Design {
    std::string_view type;
    void (*build)(const BuildingBuilder&);
  };
  // Matching is exact and case-sensitive, so "ER" misses the "er" row.
  static constexpr Design kDesigns[] = {
      {"hq", build_hq},           {"er", build_er},           {"or_icu", build_or_icu},
      {"quarantine", build_quarantine}, {"garage", build_garage}, {"helipad", build_helipad},
      {"research", build_research}, {"energy", build_energy}};
  for (const Design& d : kDesigns) {
    if (d.type == type) return d.build(b);
  }
  build_hq(b);
}

}  // namespace game
