#pragma once
// A light radiating from the node's position; it fades smoothly to nothing at `range`.

#include "engine/core/Color.hpp"
#include "engine/scene/Node3D.hpp"

namespace eng {

class PointLight : public Node3D {
 public:
  explicit PointLight(std::string name = {}) : Node3D(NodeKind::PointLight, std::move(name)) {}

  Color color{1, 1, 1, 1};
  float energy = 1.f;
  float range = 5.f;
};

}  // namespace eng
