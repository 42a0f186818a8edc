#pragma once
// What a building design hands to the animation: its beacons in creation order, its glow
// strips with the material each was built with, and the moving parts it has.

#include "engine/scene/MeshInstance.hpp"

#include <vector>

namespace game {

enum class BeaconColor { Red, Amber, Green, Blue };

struct BuildingParts {
  struct Beacon {
    eng::MeshInstance* lamp = nullptr;
    BeaconColor color = BeaconColor::Red;
  };
  struct GlowStrip {
    eng::MeshInstance* strip = nullptr;
    eng::MaterialPtr built;
  };
  std::vector<Beacon> beacons;
  std::vector<GlowStrip> glow_strips;
  eng::Node3D* main_rotor = nullptr;
  eng::Node3D* tail_rotor = nullptr;
  eng::Node3D* dish = nullptr;

  void clear() {
    beacons.clear();
    glow_strips.clear();
    main_rotor = tail_rotor = dish = nullptr;
  }
};

}  // namespace game
