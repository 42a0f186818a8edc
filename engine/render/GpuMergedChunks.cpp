/*
 * Mirrors the chunks of a StaticMerge in GL buffers, matching them by index. A sync first creates
 * buffers for new chunks, then sends each changed chunk's dirty vertices and newly appended
 * indices, or everything after a reset or a reallocation, and finally marks it uploaded. GPU
 * chunks are never removed before destruction, and adding some can move the vector, so references
 * from chunk() should not be held across a sync.
 */
#include "engine/render/GpuMergedChunks.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

namespace eng {

namespace {

void vertex_attribute(GLuint loc, GLint size, std::size_t offset) {
  glEnableVertexAttribArray(loc);
  glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, sizeof(MergedVertex),
                        reinterpret_cast<const void*>(offset));
}

// Both vertex arrays read the same buffers. The index buffer is bound once for each, since that
// binding is stored in the vertex array, unlike the GL_ARRAY_BUFFER one.
GpuChunk make_chunk() {
  GpuChunk g;
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glGenVertexArrays(1, &g.vao);
  glGenVertexArrays(1, &g.depth_vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  vertex_attribute(0, 3, offsetof(MergedVertex, position));
  vertex_attribute(1, 3, offsetof(MergedVertex, normal));
  vertex_attribute(9, 1, offsetof(MergedVertex, metallic));
  vertex_attribute(10, 4, offsetof(MergedVertex, albedo));
  vertex_attribute(11, 4, offsetof(MergedVertex, emission));
  glBindVertexArray(g.depth_vao);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  vertex_attribute(0, 3, offsetof(MergedVertex, position));
  glBindVertexArray(0);
  return g;
}

}  // namespace

GpuMergedChunks::~GpuMergedChunks() {
  for (GpuChunk& g : chunks_) {
    const GLuint vaos[] = {g.vao, g.depth_vao};
    glDeleteVertexArrays(2, vaos);
    const GLuint buffers[] = {g.vbo, g.ibo};
    glDeleteBuffers(2, buffers);
  }
}

// Fills locations 2-5 with the columns of a 4x4 identity and 6-8 with those of a 3x3 one. These
// constants are context state, not part of a vertex array, and apply only where the attribute's
// array is disabled.
void GpuMergedChunks::set_identity_transform() {
  for (GLuint c = 0; c < 4; ++c) {
    glVertexAttrib4f(2 + c, c == 0 ? 1.f : 0.f, c == 1 ? 1.f : 0.f, c == 2 ? 1.f : 0.f,
                     c == 3 ? 1.f : 0.f);
  }
  for (GLuint c = 0; c < 3; ++c) {
    glVertexAttrib3f(6 + c, c == 0 ? 1.f : 0.f, c == 1 ? 1.f : 0.f, c == 2 ? 1.f : 0.f);
  }
}

std::size_t GpuMergedChunks::sync(StaticMerge& merge) {
  std::size_t bytes = 0;
  const auto& chunks = merge.chunks();
  while (chunks_.size() < chunks.size()) chunks_.push_back(make_chunk());
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    const StaticMerge::Chunk& c = chunks[i];
    GpuChunk& g = chunks_[i];
    // Any one of these means stale GPU data: a reset, a non-empty dirty range, or indices added
    // since the last upload.
    const bool dirty = c.reset || c.dirty_begin < c.dirty_end || c.uploaded_indices < c.indices.size();
    if (!dirty) continue;
    glBindVertexArray(g.vao);  // the index buffer binding belongs to it
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const bool grow = c.vertices.size() > g.vertex_capacity;
    if (grow) {
      // Grows by at least half to keep reallocations rare: a capacity of 1000 that must hold 1100
      // becomes 1500, while a need of 2000 gives 2000.
      g.vertex_capacity = std::max(c.vertices.size(), g.vertex_capacity + g.vertex_capacity / 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertex_capacity * sizeof(MergedVertex)),
                   nullptr, GL_DYNAMIC_DRAW);
    }
    // Reallocating discards the old contents, so the whole vertex array is sent, not just the
    // dirty range.
    if (grow || c.reset) {
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(c.vertices.size() * sizeof(MergedVertex)),
                      c.vertices.data());
      bytes += c.vertices.size() * sizeof(MergedVertex);
    } else if (c.dirty_begin < c.dirty_end) {
      const std::size_t n = c.dirty_end - c.dirty_begin;
      glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(c.dirty_begin * sizeof(MergedVertex)),
                      static_cast<GLsizeiptr>(n * sizeof(MergedVertex)), &c.vertices[c.dirty_begin]);
      bytes += n * sizeof(MergedVertex);
    }
    // Without a reset, indices already sent are taken as unchanged and only the tail goes up.
    std::size_t from = c.reset ? 0 : c.uploaded_indices;
    if (c.indices.size() > g.index_capacity) {
      g.index_capacity = std::max(c.indices.size(), g.index_capacity + g.index_capacity / 2);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(g.index_capacity * sizeof(std::uint32_t)), nullptr,
                   GL_DYNAMIC_DRAW);
      // The new storage is empty, so the indices sent earlier have to go again.
      from = 0;
    }
    if (from < c.indices.size()) {
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(from * sizeof(std::uint32_t)),
                      static_cast<GLsizeiptr>((c.indices.size() - from) * sizeof(std::uint32_t)),
                      &c.indices[from]);
      bytes += (c.indices.size() - from) * sizeof(std::uint32_t);
    }
    g.index_count = static_cast<int>(c.indices.size());
    ++g.version;
    merge.mark_uploaded(i);
  }
  glBindVertexArray(0);
  return bytes;
}

}  // namespace eng
