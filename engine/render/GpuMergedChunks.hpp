#pragma once
// GPU copies of the merged chunks of a StaticMerge: per chunk a vertex and an index
// buffer with two vertex arrays (the full one for colour passes, positions alone for
// depth passes). Each sync uploads only what changed since the last.

#include "engine/render/StaticMerge.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct GpuChunk {
  unsigned vao = 0;        // attributes 0-1 and 9-11 per vertex; 2-8 left to their constants
  unsigned depth_vao = 0;  // attribute 0 per vertex
  unsigned vbo = 0;
  unsigned ibo = 0;
  std::size_t vertex_capacity = 0;
  std::size_t index_capacity = 0;
  int index_count = 0;
  std::uint64_t version = 0;  // counts the uploads: a change of what the chunk holds
};

class GpuMergedChunks {
 public:
  GpuMergedChunks() = default;
  ~GpuMergedChunks();
  GpuMergedChunks(const GpuMergedChunks&) = delete;
  GpuMergedChunks& operator=(const GpuMergedChunks&) = delete;

  // Brings every chunk's GPU copy up to date; returns the bytes uploaded.
  std::size_t sync(StaticMerge& merge);
  const GpuChunk& chunk(std::size_t i) const { return chunks_[i]; }

  // Sets the constant transform attributes that merged draws read (identity).
  static void set_identity_transform();

 private:
  std::vector<GpuChunk> chunks_;
};

}  // namespace eng
