#pragma once
// An invisible shape that ray casts can hit (taps on 3D objects). It sits on collision
// layers (bits); a cast tests only areas whose layers meet its mask. The shape is centred
// on the node's origin and follows its transform, scale included.

#include "engine/scene/Node3D.hpp"
#include "engine/scene/Ray.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

enum class PickShape { Box, Sphere, Cylinder };

class PickArea : public Node3D {
 public:
  explicit PickArea(std::string name = {}) : Node3D(NodeKind::PickArea, std::move(name)) {}

  PickShape shape = PickShape::Sphere;
  Vec3 box_size{1.f};      // Box: full extents
  float radius = 0.5f;     // Sphere and Cylinder
  float height = 1.f;      // Cylinder: along local y, centred
  std::uint32_t layers = 1;
  bool enabled = true;
  // What the area stands for, read by whoever handles the hit.
  std::string tag;
  Node* subject = nullptr;  // non-owning; typically the area's own ancestor

  void set_box(const Vec3& size) { shape = PickShape::Box; box_size = size; }
  void set_sphere(float r) { shape = PickShape::Sphere; radius = r; }
  void set_cylinder(float r, float h) { shape = PickShape::Cylinder; radius = r; height = h; }

  // Distance along the (world-space) ray to the first point of the shape, if it is hit.
  // A ray that starts inside the shape hits it at distance 0.
  std::optional<float> intersect(const Ray& ray) const;
};

}  // namespace eng
