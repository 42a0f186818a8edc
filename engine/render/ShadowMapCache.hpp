#pragma once
// Remembers what the shadow map was last drawn from: the light's projection, the merged
// caster chunks (and the version of each one's geometry) and the instanced casters with
// their transforms. When a frame would draw the same, the map it holds is still right and
// the shadow pass can be skipped; anything that moves and casts, a moved light or a new
// fit draws it again.

#include "engine/core/Geometry.hpp"
#include "engine/render/GpuMergedChunks.hpp"
#include "engine/render/RenderList.hpp"

#include <cstdint>
#include <vector>

namespace eng {

class ShadowMapCache {
 public:
  // True when the map drawn from `list` last time is what `list` would draw now.
  bool holds(const RenderList& list, const GpuMergedChunks& merged) const;
  // The map has just been drawn from `list`.
  void remember(const RenderList& list, const GpuMergedChunks& merged);
  // The map's content is unknown (cleared, recreated or drawn from something else).
  void forget() { valid_ = false; }

 private:
  struct Chunk {
    std::uint32_t index;
    std::uint64_t version;
    bool operator==(const Chunk&) const = default;
  };
  struct Draw {
    const Mesh* mesh;
    std::uint32_t first;
    std::uint32_t count;
    bool operator==(const Draw&) const = default;
  };
  bool valid_ = false;
  Mat4 view_proj_{1.f};
  std::vector<Chunk> chunks_;
  std::vector<Draw> draws_;
  // Held so that no other mesh can take a remembered one's address.
  std::vector<MeshPtr> meshes_;
  std::vector<Mat4> instances_;
};

}  // namespace eng
