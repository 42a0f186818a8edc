#pragma once
// The eight building designs. Each builds into the model's fresh group and records its
// beacons, glow strips and moving parts; the helpers here are the pieces they share.

#include "game/campus/BuildingParts.hpp"
#include "game/campus/MeshKit.hpp"

#include <string_view>

namespace game {

struct BuildingBuilder {
  const MeshKit& kit;
  eng::Node3D& group;
  BuildingParts& parts;

  // The light slab the building stands on, with a dark band on top; returns its top.
  float plinth(float w, float d, float h) const;
  // A roof slab 0.1 thick on top of a volume (its top at `y`, centred at `center` on the
  // ground plane) with a low parapet around its edge.
  void roof(float w, float d, float y, const eng::Vec3& center, const MatRef& mat = "roof_concrete") const;
  // A lamp sphere named "beacon_" and its colour, recorded in creation order.
  eng::MeshInstance* beacon(BeaconColor color, const eng::Vec3& pos, float radius) const;
  // A strip that pulses during the alarm and returns to `mat` after it.
  eng::MeshInstance* glow_strip(const eng::Vec3& size, const eng::Vec3& pos, const MatRef& mat) const;
  // A fixed sign on the building's front, readable from +z.
  eng::Label3D* sign(std::string_view text, const eng::Color& color, const eng::Vec3& pos,
                     float pixel_size, int font_size) const;
};

// Builds the design of the type; a type outside the eight builds the HQ.
void build_building_design(std::string_view type, const BuildingBuilder& b);

void build_hq(const BuildingBuilder& b);
void build_er(const BuildingBuilder& b);
void build_or_icu(const BuildingBuilder& b);
void build_quarantine(const BuildingBuilder& b);
void build_garage(const BuildingBuilder& b);
void build_helipad(const BuildingBuilder& b);
void build_research(const BuildingBuilder& b);
void build_energy(const BuildingBuilder& b);

}  // namespace game
