#pragma once
// The campus's static grounds: lawns, roads with their markings, the plaza with its
// fountain, the walls and the entrance gate with its sign and guard booth, trees, shrubs
// and street lights. Everything stands still, so the renderer merges it into a few draws.

namespace eng {
class Node3D;
}

namespace game {

class MeshKit;

void build_campus_grounds(const MeshKit& kit, eng::Node3D& parent);

}  // namespace game
