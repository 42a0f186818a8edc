#pragma once
// GPU copies of meshes: vertex and index buffers with two vertex arrays each (the full one
// for colour passes, a position-only one for depth passes). Entries are keyed by the mesh
// and dropped by sweep() once the mesh itself is gone.

#include "engine/scene/Mesh.hpp"

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace eng {

struct GpuMesh {
  unsigned vao = 0;        // attributes 0-1 from the mesh, 2-11 per instance
  unsigned depth_vao = 0;  // attribute 0 from the mesh, 2-5 per instance
  unsigned vbo = 0;
  unsigned ibo = 0;
  int index_count = 0;
  unsigned index_type = 0;  // GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
  std::size_t triangles = 0;
  std::weak_ptr<const Mesh> source;
};

class GpuMeshCache {
 public:
  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  // Uploads on first use.
  const GpuMesh& get(const MeshPtr& mesh);
  // Frees the buffers of meshes that no longer exist.
  void sweep();
  std::size_t size() const { return meshes_.size(); }

 private:
  static void destroy(GpuMesh& m);
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace eng
