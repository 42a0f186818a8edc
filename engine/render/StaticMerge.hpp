#pragma once
// Opaque geometry that stays put, merged into a few shared vertex arrays, so that one draw
// covers hundreds of objects whatever their sizes and materials. CPU only: the renderer
// uploads what changed.
//
// The render list offers every opaque mesh instance it meets, each frame. An instance that
// has not changed for a few frames joins the chunk of its draw state at the end of the
// frame, those joining together (and a compacted chunk's) ordered by the height of their
// tops, highest first, so that seen from above the ground is drawn after what covers it
// and its hidden parts cost nothing: its vertices go in
// world space, with its look (colour, opacity, emission, roughness, metallic) in every
// vertex, so the picture is the one its own draw would give. Each frame the instance is
// compared with what its chunk holds:
// - a change after a quiet spell (a moved object, a switched material, a new tint)
//   rewrites only that instance's vertices;
// - an instance that changes again soon after leaves its chunk and is drawn instanced
//   until it has been quiet again for a while; so does one whose mesh or draw state
//   changed;
// - an instance no longer offered (removed, hidden, turned blended) leaves a hole of
//   collapsed triangles, and a chunk is compacted once holes fill half of it.

#include "engine/render/DrawState.hpp"
#include "engine/scene/Aabb.hpp"
#include "engine/scene/Mesh.hpp"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;

struct MergedVertex {
  Vec3 position;  // world space
  Vec3 normal;    // world space, unit length
  Vec4 albedo;
  Vec4 emission;  // roughness in w
  float metallic;
};

class StaticMerge {
 public:
  // Quiet frames before an instance joins, and the least gap between two changes that
  // keeps it merged.
  static constexpr std::uint64_t kSettleFrames = 8;
  // A chunk takes instances until it holds this many vertices.
  static constexpr std::size_t kChunkVertices = 1u << 16;

  struct Chunk {
    DrawState state;
    bool casts_shadow = false;
    std::vector<MergedVertex> vertices;
    std::vector<std::uint32_t> indices;
    Aabb bounds;                    // of everything ever placed since the last compaction
    std::size_t dead_vertices = 0;  // in holes
    // What the GPU copy lacks: the vertex range [dirty_begin, dirty_end), the indices from
    // `uploaded_indices` on, or, after `reset`, everything.
    std::size_t dirty_begin = std::numeric_limits<std::size_t>::max();
    std::size_t dirty_end = 0;
    std::size_t uploaded_indices = 0;
    bool reset = true;
    std::uint32_t live = 0;  // instances placed
  };

  struct Offer {
    const Node* node;
    const MeshPtr* mesh;  // the mesh as drawn (not its unit form)
    const Mat4* model;
    SurfaceLook look;
    DrawState state;
    bool casts_shadow;
  };

  void begin_frame();
  // True when the instance is drawn by its chunk this frame; false: draw it yourself.
  bool offer(const Offer& o);
  // Lets go of the instances not offered since begin_frame.
  void end_frame();
  // Forgets everything (the next frames start merging afresh).
  void clear();

  const std::vector<Chunk>& chunks() const { return chunks_; }
  // The GPU copy of the chunk is now up to date.
  void mark_uploaded(std::size_t chunk);

  std::size_t merged_count() const { return merged_; }
  // Vertices written since the counters were last read: a measure of rebuild work.
  std::size_t take_written_vertices();

 private:
  struct Placed {
    const Mesh* mesh = nullptr;
    Mat4 model{1.f};
    SurfaceLook look;
    std::uint32_t state_bits = 0;  // the draw state's bits, shadow casting in bit 8
    bool operator==(const Placed&) const = default;
  };
  struct Entry {
    const Node* node = nullptr;
    MeshPtr mesh;  // held, so that a mesh in a chunk cannot be replaced at its address
    Placed placed;
    std::uint64_t seen = 0;
    std::uint64_t changed = 0;
    std::int32_t chunk = -1;  // -1: drawn instanced
    std::uint32_t first_vertex = 0;
    DrawState state;  // of the chunk it joins
    bool casts_shadow = false;
  };

  static std::uint32_t state_bits(const Offer& o) {
    return o.state.bits() | (o.casts_shadow ? 0x100u : 0u);
  }
  void place(Entry& e);
  void place_pending();
  void sort_top_down(std::vector<std::uint32_t>& order);
  void append(Chunk& c, Entry& e);
  void write_vertices(Chunk& c, std::size_t first, const Entry& e);
  void remove(Entry& e);
  void compact(std::size_t chunk);
  std::size_t chunk_for(const DrawState& state, bool casts_shadow, std::size_t vertices);

  Entry& find_or_add(const Node* node, bool& added);
  void reorder();

  // Entries in the order they were offered last frame, so that a steady scene finds each
  // at the next place without hashing; the index serves the others.
  std::vector<Entry> entries_;
  std::unordered_map<const Node*, std::uint32_t> index_;
  std::vector<std::uint32_t> offered_;  // this frame's order
  std::size_t cursor_ = 0;
  bool out_of_order_ = false;
  bool new_holes_ = false;
  std::vector<Entry> scratch_;
  // Entries that join their chunks at the end of this frame, and those of a chunk being
  // compacted: both go in top-down (each with its top in `top_`).
  std::vector<std::uint32_t> pending_, compacting_;
  std::vector<float> top_;
  std::vector<Chunk> chunks_;
  std::uint64_t frame_ = 0;
  std::size_t merged_ = 0;
  std::size_t written_ = 0;
};

}  // namespace eng
