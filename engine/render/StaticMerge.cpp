/*
 * Gathers objects that have stayed unchanged for a while into shared world-space vertex chunks,
 * each with a single draw state and shadow setting. A frame runs begin_frame(), offer() per
 * object, then end_frame(). True from offer() means the chunks carry the object, though a newly
 * settled one is written only in end_frame(), so chunks must not be drawn before it. Entries keep
 * the order of the last frame's offers, and indices into them hold only until reorder().
 */
#include "engine/render/StaticMerge.hpp"

#include <algorithm>

namespace eng {

void StaticMerge::begin_frame() {
  ++frame_;
  cursor_ = 0;
  out_of_order_ = false;
  offered_.clear();
}

// The cursor expects last frame's order, so an unchanged scene needs no hash lookups. If A, B, C
// is now offered as A, C, B, then C and B are looked up, and end_frame() adopts the new order.
StaticMerge::Entry& StaticMerge::find_or_add(const Node* node, bool& added) {
  added = false;
  std::uint32_t i = 0;
  if (cursor_ < entries_.size() && entries_[cursor_].node == node) {
    i = static_cast<std::uint32_t>(cursor_);
  } else {
    out_of_order_ = true;
    const auto it = index_.find(node);
    if (it != index_.end()) {
      i = it->second;
    } else {
      i = static_cast<std::uint32_t>(entries_.size());
      entries_.emplace_back().node = node;
      index_.emplace(node, i);
      added = true;
    }
  }
  cursor_ = i + 1u;
  offered_.push_back(i);
  return entries_[i];
}

bool StaticMerge::offer(const Offer& o) {
  bool added = false;
  Entry& e = find_or_add(o.node, added);
  const Placed now{o.mesh->get(), *o.model, o.look, state_bits(o)};
  e.seen = frame_;
  if (added) {
    e.mesh = *o.mesh;
    e.placed = now;
    e.changed = frame_;
    return false;
  }
  if (!(e.placed == now)) {
    const bool reshaped = e.placed.mesh != now.mesh || e.placed.state_bits != now.state_bits;
    const bool restless = frame_ - e.changed < kSettleFrames;
    // Must come before e.mesh is replaced, because remove() blanks as many vertices as the old
    // mesh has. A single move after a quiet spell is rewritten in place; a second one soon after
    // takes the object out.
    if (e.chunk >= 0 && (reshaped || restless)) remove(e);
    e.mesh = *o.mesh;
    e.placed = now;
    e.changed = frame_;
    if (e.chunk < 0) return false;
    write_vertices(chunks_[static_cast<std::size_t>(e.chunk)], e.first_vertex, e);
    return true;
  }
  if (e.chunk >= 0) return true;
  // An object last changed at frame 100 is queued at its first offer from frame 100 +
  // kSettleFrames on.
  if (frame_ - e.changed < kSettleFrames) return false;
  e.state = o.state;
  e.casts_shadow = o.casts_shadow;
  pending_.push_back(static_cast<std::uint32_t>(&e - entries_.data()));
  return true;
}

// Top first: seen from above, a surface hides the ones below it, so what lies on the
// ground comes before the ground, and the hidden parts of the ground are never shaded.
void StaticMerge::sort_top_down(std::vector<std::uint32_t>& order) {
  top_.resize(entries_.size());
  for (std::uint32_t i : order) {
    const Entry& e = entries_[i];
    top_[i] = e.mesh->bounds().transformed(e.placed.model).max.y;
  }
  std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
    return top_[a] != top_[b] ? top_[a] > top_[b] : a < b;
  });
}

void StaticMerge::place_pending() {
  sort_top_down(pending_);
  for (std::uint32_t i : pending_) {
    place(entries_[i]);
  }
  pending_.clear();
}

void StaticMerge::end_frame() {
  // Pending items are indices into entries_, so they are placed before reorder() moves the
  // entries.
  if (!pending_.empty()) place_pending();
  // The count is compared too, because losing only the last objects of the order never sets
  // out_of_order_.
  if (out_of_order_ || offered_.size() != entries_.size()) {
    for (Entry& e : entries_) {
      // Done before reorder() drops the entry, which alone knows where its vertices lie.
      if (e.seen != frame_ && e.chunk >= 0) remove(e);
    }
    reorder();
  }
  if (!new_holes_) return;
  new_holes_ = false;
  for (std::size_t i = 0; i < chunks_.size(); ++i) {
    // Of 1000 vertices, 501 dead ones trigger a rebuild and 500 do not.
    if (chunks_[i].dead_vertices * 2 > chunks_[i].vertices.size()) compact(i);
  }
}

// Entries take this frame's order; the ones not offered are dropped.
void StaticMerge::reorder() {
  scratch_.clear();
  for (std::uint32_t i : offered_) scratch_.push_back(std::move(entries_[i]));
  entries_.swap(scratch_);
  scratch_.clear();
  index_.clear();
  for (std::uint32_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].node, i);
}

void StaticMerge::clear() {
  entries_.clear();
  index_.clear();
  chunks_.clear();
  merged_ = 0;
}

void StaticMerge::mark_uploaded(std::size_t chunk) {
  Chunk& c = chunks_[chunk];
  c.reset = false;
  c.dirty_begin = std::numeric_limits<std::size_t>::max();
  c.dirty_end = 0;
  // Indices are only appended between compactions, so this marks where the new tail will start.
  c.uploaded_indices = c.indices.size();
}

std::size_t StaticMerge::take_written_vertices() {
  const std::size_t n = written_;
  written_ = 0;
  return n;
}

std::size_t StaticMerge::chunk_for(const DrawState& state, bool casts_shadow, std::size_t vertices) {
  // Shadow casting takes bit 8, so DrawState::bits() must stay below 0x100.
  const std::uint32_t bits = state.bits() | (casts_shadow ? 0x100u : 0u);
  for (std::size_t i = chunks_.size(); i-- > 0;) {
    const Chunk& c = chunks_[i];
    if ((c.state.bits() | (c.casts_shadow ? 0x100u : 0u)) != bits) continue;
    // An empty chunk accepts a mesh larger than kChunkVertices, which would otherwise fit nowhere.
    if (c.vertices.empty() || c.vertices.size() + vertices <= kChunkVertices) return i;
  }
  Chunk& c = chunks_.emplace_back();
  c.state = state;
  c.casts_shadow = casts_shadow;
  return chunks_.size() - 1;
}

void StaticMerge::place(Entry& e) {
  const std::size_t ci = chunk_for(e.state, e.casts_shadow, e.mesh->vertices().size());
  append(chunks_[ci], e);
  ++chunks_[ci].live;
  e.chunk = static_cast<std::int32_t>(ci);
  ++merged_;
}

void StaticMerge::append(Chunk& c, Entry& e) {
  const auto first = static_cast<std::uint32_t>(c.vertices.size());
  c.vertices.resize(first + e.mesh->vertices().size());
  write_vertices(c, first, e);
  // Mesh indices are rebased: index 2 of a mesh placed at vertex 100 becomes 102.
  for (std::uint32_t i : e.mesh->indices()) c.indices.push_back(first + i);
  e.first_vertex = first;
}

void StaticMerge::write_vertices(Chunk& c, std::size_t first, const Entry& e) {
  const Mat4& m = e.placed.model;
  const glm::mat3 n = normal_matrix(m);
  const SurfaceLook& look = e.placed.look;
  const auto& src = e.mesh->vertices();
  for (std::size_t i = 0; i < src.size(); ++i) {
    const Vec3 normal = n * src[i].normal;
    const float len = glm::length(normal);
    c.vertices[first + i] = {Vec3(m * Vec4(src[i].position, 1.f)),
                             len > 0.f ? normal / len : Vec3(0, 1, 0), look.albedo, look.emission,
                             look.metallic};
  }
  // Bounds only grow here, so after a move they still include the old place until compact() resets
  // them.
  c.bounds.grow(e.mesh->bounds().transformed(m));
  c.dirty_begin = std::min(c.dirty_begin, first);
  c.dirty_end = std::max(c.dirty_end, first + src.size());
  written_ += src.size();
}

void StaticMerge::remove(Entry& e) {
  Chunk& c = chunks_[static_cast<std::size_t>(e.chunk)];
  const std::size_t n = e.mesh->vertices().size();
  // Every triangle of the instance collapses to a point: nothing is drawn there.
  for (std::size_t i = 0; i < n; ++i) c.vertices[e.first_vertex + i].position = Vec3(0.f);
  c.dirty_begin = std::min<std::size_t>(c.dirty_begin, e.first_vertex);
  c.dirty_end = std::max<std::size_t>(c.dirty_end, e.first_vertex + n);
  c.dead_vertices += n;
  --c.live;
  e.chunk = -1;
  --merged_;
  new_holes_ = true;
}

// Rewrites the chunk from its surviving entries, giving each a new first_vertex and restoring the
// top-down order that later appends had broken.
void StaticMerge::compact(std::size_t ci) {
  Chunk& c = chunks_[ci];
  c.vertices.clear();
  c.indices.clear();
  c.bounds = {};
  c.dead_vertices = 0;
  c.reset = true;
  compacting_.clear();
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].chunk == static_cast<std::int32_t>(ci)) compacting_.push_back(i);
  }
  sort_top_down(compacting_);
  for (std::uint32_t i : compacting_) append(c, entries_[i]);
}

}  // namespace eng
