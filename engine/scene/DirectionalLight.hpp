#pragma once
// A sun: parallel light shining along the node's local -z. One directional light may cast
// shadows through an orthographic shadow map that covers the view up to `max_distance`.

#include "engine/core/Color.hpp"
#include "engine/scene/Node3D.hpp"

namespace eng {

struct ShadowSettings {
  bool enabled = false;
  float opacity = 1.f;         // 0: shadows leave the light as it is, 1: they block it all
  float blur = 1.f;            // softness of the shadow's edge; 0 is hard
  float max_distance = 100.f;  // shadows are drawn up to this distance from the camera
};

class DirectionalLight : public Node3D {
 public:
  explicit DirectionalLight(std::string name = {})
      : Node3D(NodeKind::DirectionalLight, std::move(name)) {}

  Color color{1, 1, 1, 1};
  float energy = 1.f;
  ShadowSettings shadow;

  // The direction the light travels in world space.
  Vec3 direction() const { return global_forward(); }
};

}  // namespace eng
