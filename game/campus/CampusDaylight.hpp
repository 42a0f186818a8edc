#pragma once
// The campus's daylight: sky, ambient, tone mapping and fog, a shadowing sun and a cool fill
// light. The campus view and the test stages that draw campus models light them alike.

#include "engine/scene/Environment.hpp"
#include "engine/scene/DirectionalLight.hpp"

namespace game {

struct CampusDaylight {
  eng::EnvironmentNode* environment = nullptr;
  eng::DirectionalLight* sun = nullptr;
};

CampusDaylight add_campus_daylight(eng::Node& parent);

}  // namespace game
