#pragma once
// Ray casts against the pick areas of a scene.

#include "engine/scene/PickArea.hpp"

#include <cstdint>
#include <optional>

namespace eng {

struct RayHit {
  PickArea* area = nullptr;
  Vec3 point{0.f};
  float distance = 0.f;
};

// The nearest enabled area under `root` whose layers meet `mask`, hit within
// `max_distance` of the ray's origin. Areas that are not visible in the tree are skipped,
// so a hidden object cannot be tapped. On equal distances the area met first in tree
// order wins.
std::optional<RayHit> ray_cast(Node& root, const Ray& ray, float max_distance,
                               std::uint32_t mask);

}  // namespace eng
