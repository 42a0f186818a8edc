/*
 * Flattens the visible scene tree into instance arrays and the draw ranges that index them.
 * build() sets up the camera, walks the tree with visit(), fits the shadow map to what was found,
 * then lets the finish steps turn collected references into contiguous ranges. The walk merely
 * counts and records, because a bucket's place is unknown until the counts are complete. Draws and
 * labels point at objects owned by the scene, so the list must be used before the tree changes.
 * The static merge and the last shadow square carry over between frames; the other results are
 * rebuilt.
 */
#include "engine/render/RenderList.hpp"

#include "engine/scene/Camera.hpp"
#include "engine/scene/DirectionalLight.hpp"
#include "engine/scene/InstancedBatch.hpp"
#include "engine/scene/Label3D.hpp"
#include "engine/scene/LinearColor.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "engine/scene/ParticleEmitter.hpp"
#include "engine/scene/PointLight.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Packs the record shared by opaque and blended instances; shadow instances store just the model
// matrix.
InstanceData make_instance(const Mat4& model, const SurfaceLook& look) {
  InstanceData d;
  d.model = model;
  const glm::mat3 n = normal_matrix(model);
  for (int i = 0; i < 3; ++i) d.normal[i] = n[i];
  d.metallic = look.metallic;
  d.albedo = look.albedo;
  d.emission = look.emission;
  return d;
}

// Opacity at the threshold still counts as opaque. Below it, an object is drawn as blended even
// when its material is opaque, and it casts no shadow.
bool faded(float opacity) { return opacity < MeshInstance::kOpaqueOpacity; }

// Calls `out` with the corners of the part of the box inside every plane (a point p is
// inside where dot(plane.xyz, p) + plane.w >= 0): each face clipped in turn.
template <class Out>
void clip_box(const Aabb& box, const std::array<Vec4, 6>& planes, Out&& out) {
  if (box.empty()) return;
  // Clipping a convex polygon by a plane adds at most one corner, so six planes take a quad to at
  // most 4 + 6 = 10. An edge can append two points, which is why the loop tests m + 2 against the
  // capacity.
  constexpr int kMax = 16;
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      Vec3 poly[kMax], next[kMax];
      int n = 4;
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      for (int i = 0; i < 4; ++i) {
        Vec3 p;
        p[axis] = side ? box.max[axis] : box.min[axis];
        // Walks round the face (min min, max min, max max, min max), so that neighbours in the
        // array share an edge, as the clipping requires.
        p[u] = (i == 1 || i == 2) ? box.max[u] : box.min[u];
        p[v] = i >= 2 ? box.max[v] : box.min[v];
        poly[i] = p;
      }
      for (const Vec4& pl : planes) {
        int m = 0;
        for (int i = 0; i < n && m + 2 <= kMax; ++i) {
          const Vec3& a = poly[i];
          const Vec3& b = poly[(i + 1) % n];
          const float da = glm::dot(Vec3(pl), a) + pl.w, db = glm::dot(Vec3(pl), b) + pl.w;
          if (da >= 0.f) next[m++] = a;
          // The edge crosses the plane where the signed distance is zero: with da = 3 and db = -1
          // that is 3/4 of the way from a to b. The signs differ here, so the divisor is not zero.
          if ((da >= 0.f) != (db >= 0.f)) next[m++] = a + (b - a) * (da / (da - db));
        }
        n = m;
        std::copy(next, next + n, poly);
        if (n == 0) break;
      }
      for (int i = 0; i < n; ++i) out(poly[i]);
    }
  }
}

Mat4 particle_model(const Mat4& emitter, const Particle& p) {
  // The position is in the emitter's space, so the emitter's scale also spreads the particles: at
  // scale 2, a particle at x = 1 sits 2 units out.
  Mat4 m = glm::translate(emitter, p.position);
  return glm::scale(m, Vec3(p.scale));
}

std::uint64_t hash_key(const void* a, std::uint32_t b) {
  auto x = reinterpret_cast<std::uintptr_t>(a) * 0x9E3779B97F4A7C15ull;
  x ^= (b + 1ull) * 0xC2B2AE3D27D4EB4Full;
  // The table masks off the low bits, and aligned pointers leave those poorly mixed even after the
  // multiplication, so high bits are folded down.
  return x ^ (x >> 29);
}

}  // namespace

// ---- bucket table ------------------------------------------------------------------

void RenderList::BucketTable::reset() {
  // Raising the generation empties the table without touching its slots, since a slot counts as
  // used just when its stamp equals the current generation.
  if (++generation_ == 0) {  // wrapped: forget every stamp
    std::fill(slots_.begin(), slots_.end(), Slot{});
    generation_ = 1;
  }
  used_ = 0;
}

void RenderList::BucketTable::grow() {
  std::vector<Slot> old = std::move(slots_);
  // Sizes run 64, 128, 256 and so on; the probing masks need a power of two. Slots stamped in
  // earlier generations are left behind.
  slots_.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.generation != generation_) continue;
    std::size_t i = hash_key(s.key.mesh, s.key.state) & mask;
    while (slots_[i].generation == generation_) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

std::uint32_t RenderList::BucketTable::find_or_add(const Key& key, std::uint32_t next_bucket,
                                                   bool& added) {
  // Keeps the table at most half full, so the probe below reaches a free slot and ends. With 64
  // slots, 32 keys fit and the next call grows it. An empty table also grows here, before the mask
  // is computed.
  if ((used_ + 1) * 2 > slots_.size()) grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash_key(key.mesh, key.state) & mask;
  while (slots_[i].generation == generation_) {
    if (slots_[i].key.mesh == key.mesh && slots_[i].key.state == key.state) {
      added = false;
      return slots_[i].bucket;
    }
    i = (i + 1) & mask;
  }
  // The caller must append a bucket at index next_bucket when added comes back true, or later
  // lookups return an index that does not exist.
  slots_[i] = {key, generation_, next_bucket};
  ++used_;
  added = true;
  return next_bucket;
}

// ---- building ------------------------------------------------------------------------

void RenderList::build(Node& root, const Camera& camera, Vec2 viewport, int shadow_map_size) {
  const float aspect = viewport.y > 0.f ? viewport.x / viewport.y : 1.f;
  view = camera.view_matrix();
  camera_global = camera.global_transform();
  projection = camera.projection_matrix(aspect);
  view_proj = projection * view;
  camera_position = camera.global_position();
  camera_far = camera.far_plane;
  // The frustum planes come from adding or subtracting a row of the matrix and its last row, in
  // the order left, right, bottom, top, near, far. Dividing by the normal's length makes them give
  // world distances. fit_shadow() relies on the far plane being at index 5.
  for (int i = 0; i < 6; ++i) {
    const int axis = i / 2;
    const float sign = (i % 2 == 0) ? 1.f : -1.f;
    Vec4 p;
    for (int c = 0; c < 4; ++c) p[c] = view_proj[c][3] + sign * view_proj[c][axis];
    planes_[static_cast<std::size_t>(i)] = p / glm::length(Vec3(p));
  }

  // Clearing the vectors keeps their capacity for the next frame. kept_fit_ is left alone here
  // because fit_shadow() compares against it.
  environment = Environment{};
  found_environment_ = false;
  suns.clear();
  point_lights.clear();
  point_candidates_.clear();
  instances.clear();
  opaque.clear();
  transparent.clear();
  shadow_instances.clear();
  shadow_draws.clear();
  merged_opaque.clear();
  merged_shadow.clear();
  labels.clear();
  opaque_table_.reset();
  shadow_table_.reset();
  opaque_buckets_.clear();
  shadow_buckets_.clear();
  opaque_refs_.clear();
  casters_.clear();
  blended_.clear();
  blended_refs_.clear();
  objects_seen = objects_culled = 0;
  receivers_ = {};
  shadow_light_ = nullptr;
  shadow_sun_index_ = 0;
  camera_forward_ = camera.global_forward();
  next_object_ = 0;

  // The walk offers meshes to the merge, so its chunks are read after end_frame(), by the steps
  // that follow.
  merge_.begin_frame();
  // visit() looks at a node's own flag; hidden ancestors of the root have to be checked here.
  if (root.is_visible_in_tree()) visit(root);
  merge_.end_frame();

  // The shadowing sun goes first, where the shader expects it.
  fit_shadow(camera, aspect, shadow_map_size);
  if (point_candidates_.size() > kMaxPointLights) {
    const Vec3 eye = camera_position;
    std::partial_sort(point_candidates_.begin(), point_candidates_.begin() + kMaxPointLights,
                      point_candidates_.end(), [&eye](const auto& a, const auto& b) {
                        // Ranks lights by the distance from the eye to the edge of their range,
                        // negative when the eye is inside. A light 30 away with range 25 scores 5
                        // and beats one 10 away with range 2, which scores 8.
                        return glm::length(a.position - eye) - a.range <
                               glm::length(b.position - eye) - b.range;
                      });
    point_candidates_.resize(kMaxPointLights);
  }
  point_lights.assign(point_candidates_.begin(), point_candidates_.end());

  // finish_blended() appends to the instance array that finish_opaque() sizes, so these two cannot
  // be swapped.
  finish_opaque();
  finish_blended();
  finish_shadow();
}

void RenderList::visit(Node& node) {
  // Returning before the children hides the whole subtree. Culling does not work that way:
  // children of a node outside the view are still visited.
  if (!node.visible()) return;
  switch (node.kind()) {
    case NodeKind::MeshInstance: add_mesh_node(node); break;
    case NodeKind::InstancedBatch: add_batch_node(node); break;
    case NodeKind::ParticleEmitter: add_particles_node(node); break;
    case NodeKind::Label3D: labels.push_back(static_cast<const Label3D*>(&node)); break;
    case NodeKind::DirectionalLight: {
      const auto& l = static_cast<const DirectionalLight&>(node);
      if (static_cast<int>(suns.size()) < kMaxSuns) {
        suns.push_back({l.direction(), to_linear_rgb(l.color) * std::max(0.f, l.energy)});
        // The first accepted sun with shadows enabled gets the shadow map; the others light the
        // scene without one.
        if (!shadow_light_ && l.shadow.enabled) {
          shadow_light_ = &l;
          shadow_sun_index_ = suns.size() - 1;
        }
      }
      break;
    }
    case NodeKind::PointLight: {
      const auto& l = static_cast<const PointLight&>(node);
      // Lights that add nothing are dropped now, so they take no place among the limited number
      // kept.
      if (l.range > 0.f && l.energy > 0.f) {
        point_candidates_.push_back(
            {l.global_position(), l.range, to_linear_rgb(l.color) * l.energy});
      }
      break;
    }
    case NodeKind::Environment:
      // The first visible environment in tree order wins.
      if (!found_environment_) {
        environment = static_cast<const EnvironmentNode&>(node).environment;
        found_environment_ = true;
      }
      break;
    default: break;
  }
  node.for_each_child([this](Node& c) { visit(c); });
}

bool RenderList::in_view(const Aabb& b) const {
  if (b.empty()) return false;
  const Vec3 c = b.center(), e = b.extents();
  for (const Vec4& p : planes_) {
    const Vec3 n(p);
    // The extents projected on the normal give the reach of the corner furthest inside. With
    // normal (1, 0, 0), w = 0, centre x = -3 and extent 2 the sum is -1, so the box is outside. A
    // box near a frustum edge can pass without being visible.
    if (glm::dot(n, c) + p.w + glm::dot(glm::abs(n), e) < 0.f) return false;
  }
  return true;
}

Vec4 RenderList::screen_rect(const Aabb& b) const {
  // Starts inverted so that the first corner sets both ends; the result is min x, min y, max x,
  // max y in normalised device coordinates.
  Vec4 r{1.f, 1.f, -1.f, -1.f};
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                      (i & 4) ? b.max.z : b.min.z};
    const Vec4 clip = view_proj * Vec4(corner, 1.f);
    if (clip.w <= 1e-4f) return {-1.f, -1.f, 1.f, 1.f};  // reaches behind the eye: anywhere
    const Vec2 ndc = Vec2(clip) / clip.w;
    r = {std::min(r.x, ndc.x), std::min(r.y, ndc.y), std::max(r.z, ndc.x), std::max(r.w, ndc.y)};
  }
  return r;
}

RenderList::Drawn RenderList::drawn(const MeshPtr& mesh, const Mat4& model) const {
  if (!settings_.share_draws || !mesh->unit()) return {&mesh, model};
  // Meshes that differ just in size can share a unit mesh, with the size moved into the matrix,
  // and so land in one bucket. Bounds must still come from the original mesh and model.
  return {&mesh->unit(), glm::scale(model, mesh->unit_scale())};
}

void RenderList::add_opaque(const Drawn& d, const DrawState& state, const SurfaceLook& look) {
  bool added = false;
  const auto next = static_cast<std::uint32_t>(opaque_buckets_.size());
  // Without shared draws every object is a bucket of its own.
  const Key key{d.mesh->get(), settings_.share_draws ? state.bits() : next_object_++};
  const std::uint32_t b = opaque_table_.find_or_add(key, next, added);
  if (added) opaque_buckets_.push_back({d.mesh, state, 0, 0});
  ++opaque_buckets_[b].count;
  // The bucket index is stored with the instance, so finish_opaque() can place it without another
  // lookup.
  opaque_refs_.push_back({b, d.model, look});
}

void RenderList::add_caster(const Drawn& d, const Aabb& bounds) {
  // Callers add casters even when these are out of view, since their shadows may fall into it.
  // fit_shadow() later removes those that cannot matter.
  casters_.push_back({d.mesh, d.model, bounds});
}

void RenderList::begin_blended(const MeshPtr& mesh, const DrawState& state, const Aabb& bounds) {
  // Opens an item whose copies lie in one run of blended_refs_ from first_ref.
  // add_blended_instance() counts into the last item, so an object's copies must be added before
  // the next item begins.
  blended_.push_back({&mesh, state, glm::dot(bounds.center() - camera_position, camera_forward_),
                      screen_rect(bounds), static_cast<std::uint32_t>(blended_refs_.size()), 0});
}

void RenderList::add_blended_instance(const Drawn& d, const SurfaceLook& look) {
  const float depth = glm::dot(Vec3(d.model[3]) - camera_position, camera_forward_);
  blended_refs_.push_back({depth, d.model, look});
  ++blended_.back().count;
}

void RenderList::add_mesh_node(const Node& node) {
  const auto& m = static_cast<const MeshInstance&>(node);
  if (!m.mesh() || !m.material()) return;
  const Material& mat = *m.material();
  const Mat4& model = m.global_transform();
  ++objects_seen;
  const SurfaceLook look = surface_look(mat, m.linear_tint(), m.linear_emission());
  const DrawState state = draw_state(mat, faded(m.opacity()));
  const bool blended = state.blend != BlendMode::Opaque;
  const bool casts = m.cast_shadow() && !blended;
  // An object the merge accepts is drawn through its chunk, so it gets no bucket or caster here
  // and its chunk is culled later.
  if (!blended && settings_.merge_static && settings_.share_draws &&
      merge_.offer({&node, &m.mesh(), &model, look, state, casts})) {
    return;
  }
  const Aabb bounds = m.mesh()->bounds().transformed(model);
  const Drawn d = drawn(m.mesh(), model);
  if (casts) add_caster(d, bounds);
  if (!in_view(bounds)) {
    ++objects_culled;
    return;
  }
  receivers_.grow(bounds);
  if (blended) {
    // The item keeps the address of this pointer, which belongs to the node or its mesh and not to
    // the local d.
    begin_blended(*d.mesh, state, bounds);
    add_blended_instance(d, look);
  } else {
    add_opaque(d, state, look);
  }
}

void RenderList::add_batch_node(const Node& node) {
  const auto& b = static_cast<const InstancedBatch&>(node);
  const std::size_t n = b.instance_count();
  if (!b.mesh() || !b.material() || n == 0) return;
  const Material& mat = *b.material();
  const Mat4& global = b.global_transform();
  const Aabb& mesh_bounds = b.mesh()->bounds();
  // Copies of one batch can be opaque or faded by their own alpha, so both states are prepared
  // once.
  const DrawState opaque_state = draw_state(mat, false);
  const DrawState faded_state = draw_state(mat, true);
  const bool casts = b.cast_shadow() && !mat.blended();
  const bool visible = in_view(b.global_bounds());
  if (visible) receivers_.grow(b.global_bounds());
  objects_seen += static_cast<std::uint32_t>(n);
  // A batch out of view still goes through the loop if it casts shadows.
  if (!visible && !casts) {
    objects_culled += static_cast<std::uint32_t>(n);
    return;
  }
  // Blended copies of the batch are sorted among themselves, as one object among the
  // others.
  bool blended_started = false;
  const auto& transforms = b.instance_transforms();
  const auto& colors = b.linear_instance_colors();
  const auto& emissions = b.linear_instance_emissions();
  for (std::size_t i = 0; i < n; ++i) {
    const Mat4 model = global * transforms[i];
    const Drawn d = drawn(b.mesh(), model);
    const bool fade = mat.blended() || faded(colors[i].a);
    if (casts && !fade) add_caster(d, mesh_bounds.transformed(model));
    if (!visible) continue;
    const SurfaceLook look = surface_look(mat, colors[i], emissions[i]);
    if (fade) {
      // Opened at the first faded copy, so a batch without any leaves no empty item. Blended
      // copies are not culled one by one; the batch's bounds decide for them.
      if (!blended_started) begin_blended(*d.mesh, faded_state, b.global_bounds());
      blended_started = true;
      add_blended_instance(d, look);
    } else if (in_view(mesh_bounds.transformed(model))) {
      add_opaque(d, opaque_state, look);
    } else {
      ++objects_culled;
    }
  }
  if (!visible) objects_culled += static_cast<std::uint32_t>(n);
}

void RenderList::add_particles_node(const Node& node) {
  const auto& e = static_cast<const ParticleEmitter&>(node);
  if (!e.mesh() || !e.material()) return;
  const Material& mat = *e.material();
  const Mat4& global = e.global_transform();
  const Aabb bounds = e.local_bounds().transformed(global);
  const DrawState opaque_state = draw_state(mat, false);
  const DrawState faded_state = draw_state(mat, true);
  const bool casts = e.cast_shadow() && !mat.blended();
  const bool visible = in_view(bounds);
  if (visible) receivers_.grow(bounds);
  const Vec3 no_emission(0.f);
  bool blended_started = false;
  for (const Particle& p : e.particles()) {
    // Dead particles do not enter the counts. Live ones follow the emitter's bounds: once those
    // are in view, its particles are drawn without a test of their own.
    if (!p.alive) continue;
    ++objects_seen;
    const Mat4 model = particle_model(global, p);
    const Drawn d = drawn(e.mesh(), model);
    const bool fade = mat.blended() || faded(p.color.a);
    if (casts && !fade) add_caster(d, e.mesh()->bounds().transformed(model));
    if (!visible) {
      ++objects_culled;
      continue;
    }
    const SurfaceLook look = surface_look(mat, p.color, no_emission);
    if (!fade) {
      add_opaque(d, opaque_state, look);
      continue;
    }
    if (!blended_started) begin_blended(*d.mesh, faded_state, bounds);
    blended_started = true;
    add_blended_instance(d, look);
  }
}

// ---- shadow fit ------------------------------------------------------------------------

void RenderList::fit_shadow(const Camera& camera, float aspect, int map_size) {
  shadow_fit = {};
  const KeptFit last = kept_fit_;
  // Cleared up front so that an early return leaves no square for the next frame to reuse.
  kept_fit_.valid = false;  // until this frame's fit is known
  if (!shadow_light_ || map_size <= 0) {
    // Without casters finish_shadow() produces no draws.
    casters_.clear();
    return;
  }
  if (shadow_sun_index_ != 0) std::swap(suns[0], suns[shadow_sun_index_]);
  const ShadowSettings& s = shadow_light_->shadow;

  // The part of the view that receives shadows: a slice of the frustum, wrapped in a
  // sphere whose size does not change as the camera turns (no shimmering edges)...
  const float near = std::max(camera.near_plane, 1e-3f);
  // Keeps the slice from collapsing: with near 0.1 and a shadow distance of 0, far becomes 0.101.
  const float far = std::max(near * 1.01f, std::min(camera.far_plane, s.max_distance));
  const float t = std::tan(camera.vertical_fov(aspect) * 0.5f);
  Vec3 corners[8];
  int k = 0;
  for (float z : {near, far}) {
    for (float sx : {-1.f, 1.f}) {
      for (float sy : {-1.f, 1.f}) corners[k++] = Vec3(sx * z * t * aspect, sy * z * t, -z);
    }
  }
  Vec3 center_view(0.f);
  for (const Vec3& c : corners) center_view += c;
  center_view /= 8.f;
  float radius = 0.f;
  for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - center_view));
  // Rounding up hides small floating-point differences that would otherwise change the size from
  // frame to frame.
  radius = std::ceil(radius);
  const Vec3 center = camera.to_global(center_view);

  const Vec3 dir = suns[0].direction;
  // lookAt() needs an up vector that is not parallel to the direction, so a nearly vertical light
  // uses the z axis.
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // A rotation about the world origin, so light-space coordinates do not depend on the camera and
  // can be compared between frames. The light looks down negative z: a larger z is closer to the
  // light.
  const Mat4 light_view = glm::lookAt(Vec3(0.f), dir, up);

  // ...or, where less, around the part of what is seen that lies in that slice: no shadow
  // texel is spent on empty space. The size goes in steps of a fifth, so turning the
  // camera rarely changes it.
  const auto& chunks = merge_.chunks();
  for (const StaticMerge::Chunk& ch : chunks) {
    // Merged objects skipped the receiver bounds during the walk, so their visible chunks are
    // added here.
    if (ch.live > 0 && in_view(ch.bounds)) receivers_.grow(ch.bounds);
  }
  std::array<Vec4, 6> slice_planes = planes_;
  const Vec3 eye = camera.global_position();
  // Replaces the far plane with the end of the shadow slice. With the eye at the origin and far =
  // 50, a point 60 ahead gives -60 + 50 = -10 and is outside.
  slice_planes[5] = Vec4(-camera_forward_, far + glm::dot(camera_forward_, eye));
  Aabb seen_light;
  clip_box(receivers_, slice_planes, [&](const Vec3& p) { seen_light.grow(Vec3(light_view * Vec4(p, 1.f))); });
  if (seen_light.empty()) {
    casters_.clear();
    return;
  }
  const float fitted = std::max(seen_light.extents().x, seen_light.extents().y);
  const float slice_radius = radius;
  Vec3 c = Vec3(light_view * Vec4(center, 1.f));
  if (fitted < radius) {
    // Rounds up to a power of two in fifths of an exponent: a fitted size of 5 has log2 of about
    // 2.32, raised to 2.4, which gives about 5.28. The slice radius stays the upper limit.
    radius = std::min(radius, std::exp2(std::ceil(std::log2(std::max(fitted, 0.5f)) * 5.f) / 5.f));
    c = seen_light.center();
  }
  const float texel = 2.f * radius / static_cast<float>(map_size);
  // Snaps the centre to whole texels, so a moving square samples the scene at the same points and
  // shadow edges do not crawl. With a texel of 0.5, 3.3 becomes 3.0.
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // While what is seen stays inside the last frame's square of the same size, that square
  // stays: its texels lie where a new one's would, and an unchanged map need not be drawn
  // again as the camera turns.
  const bool keep = last.valid && last.direction == dir && last.radius == radius &&
                    last.slice_radius == slice_radius && last.map_size == map_size &&
                    seen_light.min.x >= last.center.x - radius && seen_light.max.x <= last.center.x + radius &&
                    seen_light.min.y >= last.center.y - radius && seen_light.max.y <= last.center.y + radius;
  // The old centre is already on the texel grid, as radius and map size are the same.
  if (keep) c = last.center;

  // Casters between the light and the slice count too: reach toward the light as far as
  // the nearest caster over the footprint (at most a few radii of the slice). A kept
  // square keeps its depth range too, widened if this frame needs more.
  float z_far = std::min(c.z - radius, seen_light.min.z);
  float z_near = std::max(c.z + radius, seen_light.max.z);
  if (keep) {
    z_far = std::min(z_far, last.z_far);
    z_near = std::max(z_near, last.z_near);
  }
  // Measured with the slice's radius, so a tighter fit does not shorten the reach by the same
  // amount.
  const float reach_limit = c.z + slice_radius * 4.f;
  // Tests a caster against the square and the depth range, and also extends z_near for those it
  // accepts. It must therefore have seen the casters and the chunks before the projection is
  // built. The tests do not read z_near, so the order of calls does not matter.
  auto casts_here = [&](const Aabb& bounds) {
    const Aabb lb = bounds.transformed(light_view);
    if (lb.max.x < c.x - radius || lb.min.x > c.x + radius || lb.max.y < c.y - radius ||
        lb.min.y > c.y + radius || lb.max.z < z_far || lb.min.z > reach_limit) {
      return false;
    }
    z_near = std::max(z_near, std::min(lb.max.z, reach_limit));
    return true;
  };
  std::erase_if(casters_, [&](const Caster& cst) { return !casts_here(cst.bounds); });
  for (std::uint32_t i = 0; i < chunks.size(); ++i) {
    if (chunks[i].casts_shadow && chunks[i].live > 0 && casts_here(chunks[i].bounds)) {
      merged_shadow.push_back(i);
    }
  }

  kept_fit_ = {true, dir, radius, slice_radius, map_size, c, z_far, z_near};
  // glm::ortho() takes distances in front of the eye, hence the negated and swapped z values. With
  // z_near = 12 and z_far = -20 the range is -12.5 to 20.5, half a unit of margin at both ends.
  const Mat4 ortho = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                -z_near - 0.5f, -z_far + 0.5f);
  shadow_fit.active = true;
  shadow_fit.view_proj = ortho * light_view;
  shadow_fit.texel_world = texel;
  shadow_fit.opacity = std::clamp(s.opacity, 0.f, 1.f);
  shadow_fit.blur = std::max(0.f, s.blur);
  shadow_fit.max_distance = far;
}

// ---- finishing -------------------------------------------------------------------------

// Gives each bucket its range of a shared array and resets its count for the fill;
// returns the array's length.
std::uint32_t RenderList::place_buckets(std::vector<Bucket>& buckets) {
  // Counts of 3, 1 and 2 give starts 0, 3 and 4 and a total of 6. During the fill count is the
  // write position, and it ends at its old value.
  std::uint32_t total = 0;
  for (Bucket& b : buckets) {
    b.first = total;
    total += b.count;
    b.count = 0;
  }
  return total;
}

void RenderList::finish_opaque() {
  instances.resize(place_buckets(opaque_buckets_));
  for (const InstanceRef& r : opaque_refs_) {
    Bucket& b = opaque_buckets_[r.bucket];
    instances[b.first + b.count++] = make_instance(r.model, r.look);
  }
  for (const Bucket& b : opaque_buckets_) opaque.push_back({b.mesh, b.state, b.first, b.count});
  std::sort(opaque.begin(), opaque.end(), [](const DrawBatch& a, const DrawBatch& b) {
    // Sorting by state and then mesh puts draws with equal state side by side. The batches move
    // while their instance ranges stay in place.
    if (a.state.bits() != b.state.bits()) return a.state.bits() < b.state.bits();
    return a.mesh->get() < b.mesh->get();
  });
  // What casts shadows stands up (walls, trees) and hides what lies flat behind it; drawn
  // first, the hidden parts of the rest are never shaded.
  const auto& chunks = merge_.chunks();
  for (bool casters : {true, false}) {
    for (std::uint32_t i = 0; i < chunks.size(); ++i) {
      const StaticMerge::Chunk& ch = chunks[i];
      if (ch.casts_shadow == casters && ch.live > 0 && in_view(ch.bounds)) merged_opaque.push_back(i);
    }
  }
}

void RenderList::finish_blended() {
  order_.resize(blended_.size());
  for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  // Farthest first; equal depths keep the order of the tree.
  std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
    if (blended_[a].depth != blended_[b].depth) return blended_[a].depth > blended_[b].depth;
    // std::sort() is not stable, so the index settles ties.
    return a < b;
  });
  // Moving an object earlier is invisible when nothing it passes overlaps it on screen,
  // or when what it passes adds its light as it does: additive draws sum in any order.
  constexpr std::size_t kLookBack = 16;
  auto overlaps = [](const Vec4& a, const Vec4& b) {
    // Rectangles that just touch do not overlap.
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
  };
  auto commute = [](const DrawState& a, const DrawState& b) {
    return a.blend == BlendMode::Additive && b.blend == BlendMode::Additive;
  };
  groups_.clear();
  item_group_.resize(blended_.size());
  for (std::uint32_t idx : order_) {
    const BlendedItem& it = blended_[idx];
    std::size_t target = groups_.size();
    // Looks back from the newest group for one with the same state and mesh, and stops at a group
    // the item may not pass. For far-to-near items A, B, C where A and C match, C joins A if it
    // does not overlap B, which saves a draw; otherwise it opens a third group.
    for (std::size_t g = groups_.size(), seen = 0;
         settings_.share_draws && g-- > 0 && seen < kLookBack; ++seen) {
      const BlendGroup& grp = groups_[g];
      if (grp.state == it.state && grp.mesh->get() == it.mesh->get()) {
        target = g;
        break;
      }
      if (overlaps(grp.rect, it.rect) && !commute(grp.state, it.state)) break;
    }
    if (target == groups_.size()) {
      groups_.push_back({it.mesh, it.state, it.rect, 0, 0});
    } else {
      // The group's rectangle grows with it, so later items are tested against everything it
      // holds.
      Vec4& r = groups_[target].rect;
      r = {std::min(r.x, it.rect.x), std::min(r.y, it.rect.y), std::max(r.z, it.rect.z),
           std::max(r.w, it.rect.w)};
    }
    groups_[target].count += it.count;
    item_group_[idx] = static_cast<std::uint32_t>(target);
  }
  // Blended ranges start behind the opaque ones: after 100 opaque instances the first group begins
  // at 100.
  auto total = static_cast<std::uint32_t>(instances.size());
  for (BlendGroup& g : groups_) {
    g.first = total;
    total += g.count;
    g.count = 0;
  }
  instances.resize(total);
  // Filling in far-to-near order keeps that order among the items that share a group.
  for (std::uint32_t idx : order_) {
    const BlendedItem& it = blended_[idx];
    BlendGroup& g = groups_[item_group_[idx]];
    // The copies of one object (a batch, an emitter) are drawn far to near as well, equal
    // depths in the order they came. Sorted by index into a kept array: a stable sort
    // would take a heap buffer for every object.
    ref_order_.resize(it.count);
    for (std::uint32_t r = 0; r < it.count; ++r) ref_order_[r] = it.first_ref + r;
    std::sort(ref_order_.begin(), ref_order_.end(), [this](std::uint32_t a, std::uint32_t b) {
      const float da = blended_refs_[a].depth, db = blended_refs_[b].depth;
      return da != db ? da > db : a < b;
    });
    for (std::uint32_t r : ref_order_) {
      const BlendedRef& ref = blended_refs_[r];
      instances[g.first + g.count++] = make_instance(ref.model, ref.look);
    }
  }
  // The order of the groups is the drawing order, so these batches must not be sorted by state as
  // the opaque ones are.
  for (const BlendGroup& g : groups_) transparent.push_back({g.mesh, g.state, g.first, g.count});
}

void RenderList::finish_shadow() {
  caster_bucket_.resize(casters_.size());
  for (std::size_t i = 0; i < casters_.size(); ++i) {
    bool added = false;
    const auto next = static_cast<std::uint32_t>(shadow_buckets_.size());
    // Depth does not depend on the look of a surface, so casters are grouped by mesh alone.
    const Key key{casters_[i].mesh->get(), settings_.share_draws ? 0u : next_object_++};
    const std::uint32_t b = shadow_table_.find_or_add(key, next, added);
    if (added) shadow_buckets_.push_back({casters_[i].mesh, {}, 0, 0});
    ++shadow_buckets_[b].count;
    caster_bucket_[i] = b;
  }
  shadow_instances.resize(place_buckets(shadow_buckets_));
  for (std::size_t i = 0; i < casters_.size(); ++i) {
    Bucket& b = shadow_buckets_[caster_bucket_[i]];
    // Uses the bucket remembered in the first pass, so casters_ must not change between the two
    // loops.
    shadow_instances[b.first + b.count++] = casters_[i].model;
  }
  for (const Bucket& b : shadow_buckets_) {
    shadow_draws.push_back({b.mesh, {}, b.first, b.count});
  }
}

}  // namespace eng
