/*
 * Compares what a frame's render list would draw into the shadow map with a copy of what was last
 * drawn there. remember() takes the copy right after a shadow pass, and holds() checks later lists
 * against it, cheapest tests first.
 */
#include "engine/render/ShadowMapCache.hpp"

#include <algorithm>
#include <cstring>

namespace eng {

bool ShadowMapCache::holds(const RenderList& list, const GpuMergedChunks& merged) const {
  if (!valid_ || !list.shadow_fit.active || list.shadow_fit.view_proj != view_proj_) return false;
  // Equal sizes are settled first, since the loops and the memcmp below index both sides by the
  // remembered counts.
  if (list.merged_shadow.size() != chunks_.size() || list.shadow_draws.size() != draws_.size() ||
      list.shadow_instances.size() != instances_.size()) {
    return false;
  }
  for (std::size_t i = 0; i < chunks_.size(); ++i) {
    const std::uint32_t c = list.merged_shadow[i];
    // The version catches a chunk whose vertices were rewritten under the same index.
    if (chunks_[i] != Chunk{c, merged.chunk(c).version}) return false;
  }
  for (std::size_t i = 0; i < draws_.size(); ++i) {
    const DrawBatch& b = list.shadow_draws[i];
    if (draws_[i] != Draw{b.mesh->get(), b.first_instance, b.instance_count}) return false;
  }
  // Bitwise: a transform that changed at all draws the map again.
  return instances_.empty() || std::memcmp(instances_.data(), list.shadow_instances.data(),
                                           instances_.size() * sizeof(Mat4)) == 0;
}

void ShadowMapCache::remember(const RenderList& list, const GpuMergedChunks& merged) {
  // A list without an active fit leaves the cache invalid, so the next check fails.
  valid_ = list.shadow_fit.active;
  view_proj_ = list.shadow_fit.view_proj;
  chunks_.clear();
  for (std::uint32_t c : list.merged_shadow) chunks_.push_back({c, merged.chunk(c).version});
  draws_.clear();
  meshes_.clear();
  for (const DrawBatch& b : list.shadow_draws) {
    draws_.push_back({b.mesh->get(), b.first_instance, b.instance_count});
    meshes_.push_back(*b.mesh);
  }
  instances_.assign(list.shadow_instances.begin(), list.shadow_instances.end());
}

}  // namespace eng
