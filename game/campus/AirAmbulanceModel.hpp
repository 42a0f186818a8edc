#pragma once
// The air ambulance's geometry, shared by the flying component and the helicopter parked
// on the helipad: nose toward +z, skids on y = 0, rotor disc 4.9 across at height 1.72.

#include "engine/scene/MeshInstance.hpp"
#include "game/campus/MeshKit.hpp"

namespace game {

struct AirAmbulanceParts {
  eng::Node3D* main_rotor = nullptr;  // turns about y
  eng::Node3D* tail_rotor = nullptr;  // turns about x
  eng::MeshInstance* beacon = nullptr;
};

AirAmbulanceParts build_air_ambulance(const MeshKit& k, eng::Node3D& g, bool with_beacon);

}  // namespace game
