/*
 * Uploads each mesh once on first use and hands back its buffers and vertex arrays on later calls.
 * Entries are keyed by the mesh's address and watch the mesh without keeping it alive, so an
 * expired entry is replaced when a new mesh turns up at that address, or freed by sweep(). All of
 * it, destruction included, needs the GL context.
 */
#include "engine/render/GpuMeshCache.hpp"

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

namespace eng {

namespace {

// A divisor of 1 advances the attribute once per instance instead of once per vertex; `last` is
// included.
void per_instance(GLuint first, GLuint last) {
  for (GLuint loc = first; loc <= last; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [mesh, gpu] : meshes_) destroy(gpu);
}

void GpuMeshCache::destroy(GpuMesh& m) {
  const GLuint vaos[] = {m.vao, m.depth_vao};
  glDeleteVertexArrays(2, vaos);
  const GLuint buffers[] = {m.vbo, m.ibo};
  glDeleteBuffers(2, buffers);
  m = {};
}

const GpuMesh& GpuMeshCache::get(const MeshPtr& mesh) {
  auto it = meshes_.find(mesh.get());
  // A live entry for this address is this mesh: no other object can share its address.
  if (it != meshes_.end() && !it->second.source.expired()) return it->second;
  // The mesh that lived at this address is gone, so its GL objects are freed before the entry is
  // overwritten.
  if (it != meshes_.end()) destroy(it->second);

  GpuMesh g;
  g.source = mesh;
  g.triangles = mesh->triangle_count();
  g.index_count = static_cast<int>(mesh->indices().size());
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(MeshVertex)),
               mesh->vertices().data(), GL_STATIC_DRAW);
  glGenBuffers(1, &g.ibo);
  glGenVertexArrays(1, &g.vao);
  glGenVertexArrays(1, &g.depth_vao);

  glBindVertexArray(g.vao);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  // With at most 65535 vertices the highest index is 65534, which fits 16 bits and halves the
  // index buffer.
  if (mesh->vertices().size() <= 0xFFFF) {
    std::vector<std::uint16_t> small(mesh->indices().begin(), mesh->indices().end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * 2), small.data(),
                 GL_STATIC_DRAW);
    g.index_type = GL_UNSIGNED_SHORT;
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * 4),
                 mesh->indices().data(), GL_STATIC_DRAW);
    g.index_type = GL_UNSIGNED_INT;
  }
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  // Only enables these and sets their divisor; their pointers into an instance buffer must be set
  // before drawing.
  per_instance(2, 11);

  glBindVertexArray(g.depth_vao);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  // Depth passes take just locations 2-5 per instance, leaving out the normal and the rest.
  per_instance(2, 5);
  glBindVertexArray(0);

  auto& slot = meshes_[mesh.get()];
  slot = std::move(g);
  return slot;
}

void GpuMeshCache::sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      destroy(it->second);
      // erase returns the next entry, so the loop must not advance again here.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
