/*
 * Walks the scene depth first, testing a node before its children and carrying the closest hit so
 * far through the recursion.
 */
#include "engine/scene/RayCast.hpp"

namespace eng {

namespace {

void visit(Node& node, const Ray& ray, float max_distance, std::uint32_t mask,
           std::optional<RayHit>& best) {
  // Returning here skips the children as well, so one hidden node hides its subtree.
  if (!node.visible()) return;
  if (node.kind() == NodeKind::PickArea) {
    auto& area = static_cast<PickArea&>(node);
    if (area.enabled && (area.layers & mask) != 0) {
      if (auto t = area.intersect(ray); t && *t <= max_distance && (!best || *t < best->distance)) {
        best = RayHit{&area, ray.at(*t), *t};
      }
    }
  }
  node.for_each_child([&](Node& c) { visit(c, ray, max_distance, mask, best); });
}

}  // namespace

std::optional<RayHit> ray_cast(Node& root, const Ray& ray, float max_distance,
                               std::uint32_t mask) {
  std::optional<RayHit> best;
  // The walk only looks from `root` downwards, so hidden ancestors are caught here.
  if (!root.is_visible_in_tree() || mask == 0) return best;
  visit(root, ray, max_distance, mask, best);
  return best;
}

}  // namespace eng
