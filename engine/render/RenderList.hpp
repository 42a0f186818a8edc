#pragma once
// What one frame draws, built from the scene on the CPU without touching GL: the camera,
// the environment, the lights, the shadow fit, and the draws of each pass with their
// instance data in one contiguous array.
//
// Opaque geometry that stays put is merged into a few chunks (see StaticMerge), drawn
// whole. The rest is instanced: objects that share a mesh and a draw state become one
// instanced draw whatever their materials, since colour, opacity, emission, roughness
// and metallic travel per instance, and a mesh that stretches a unit shape is drawn as
// that shape with the stretch in its transform, so boxes of every size share a draw.
// Shadow casters are drawn the same way, by mesh alone. Blended objects are sorted back
// to front; a blended object joins an earlier draw of its mesh and state when nothing
// drawn in between covers the same part of the screen, so the result is unchanged.
// Objects outside the view (or, for shadows, outside the shadow volume) are left out.
// Every array is kept between frames, so a steady scene builds without allocating.

#include "engine/core/Geometry.hpp"
#include "engine/render/DrawState.hpp"
#include "engine/render/StaticMerge.hpp"
#include "engine/scene/Environment.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scene/Mesh.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace eng {

class Camera;
class DirectionalLight;
class Label3D;
class Node;

// Per-instance attributes as the vertex shader reads them.
struct InstanceData {
  Mat4 model;
  Vec3 normal[3];  // columns of the normal matrix (normalised in the shader)
  float metallic;
  Vec4 albedo;     // linear, alpha the opacity
  Vec4 emission;   // linear, roughness in w
};

struct DrawBatch {
  const MeshPtr* mesh = nullptr;  // owned by a node or its mesh; alive for the frame
  DrawState state;                // unused in the shadow pass
  std::uint32_t first_instance = 0;
  std::uint32_t instance_count = 0;
};

struct RenderListSettings {
  // Merge opaque geometry that stays put into shared chunks.
  bool merge_static = true;
  // One instanced draw per mesh and state, unit shapes standing in for their stretches.
  // Off, every object is drawn on its own with its own mesh: the plain picture that the
  // economical one must equal.
  bool share_draws = true;
};

struct SunData {
  Vec3 direction{0, -1, 0};  // where the light travels
  Vec3 radiance{0.f};        // linear colour times energy
};

struct PointLightData {
  Vec3 position{0.f};
  float range = 1.f;
  Vec3 radiance{0.f};
};

struct ShadowFit {
  bool active = false;
  Mat4 view_proj{1.f};  // world to the shadow map's clip space
  float texel_world = 0.f;  // world units per shadow map texel
  float opacity = 1.f;
  float blur = 1.f;
  float max_distance = 100.f;
};

class RenderList {
 public:
  static constexpr int kMaxSuns = 4;
  static constexpr int kMaxPointLights = 8;

  explicit RenderList(const RenderListSettings& settings = {}) : settings_(settings) {}

  // Rebuilds everything for `camera` looking at the tree under `root` on a viewport of the
  // given size in pixels. `shadow_map_size` sets the texel size of the shadow fit.
  void build(Node& root, const Camera& camera, Vec2 viewport, int shadow_map_size);

  Mat4 view{1.f}, projection{1.f}, view_proj{1.f};
  Mat4 camera_global{1.f};
  Vec3 camera_position{0.f};
  float camera_far = 100.f;
  Environment environment;
  std::vector<SunData> suns;
  std::vector<PointLightData> point_lights;
  ShadowFit shadow_fit;

  std::vector<InstanceData> instances;  // opaque draws' instances, then transparent ones
  std::vector<DrawBatch> opaque;        // sorted by state, then mesh
  std::vector<DrawBatch> transparent;   // back to front
  std::vector<Mat4> shadow_instances;
  std::vector<DrawBatch> shadow_draws;  // one per caster mesh
  std::vector<std::uint32_t> merged_opaque;  // chunks of `merge()` in view, casters first
  std::vector<std::uint32_t> merged_shadow;  // caster chunks in the shadow volume
  std::vector<const Label3D*> labels;

  StaticMerge& merge() { return merge_; }
  const StaticMerge& merge() const { return merge_; }

  std::uint32_t objects_seen = 0;    // drawable instances visited
  std::uint32_t objects_culled = 0;  // of those, left out as invisible

 private:
  struct Key {
    const void* mesh = nullptr;
    std::uint32_t state = 0;
  };
  struct Slot {
    Key key;
    std::uint32_t generation = 0;
    std::uint32_t bucket = 0;
  };
  // Open-addressing map from (mesh, material) to a bucket; cleared in O(1) per frame.
  class BucketTable {
   public:
    std::uint32_t find_or_add(const Key& key, std::uint32_t next_bucket, bool& added);
    void reset();

   private:
    std::vector<Slot> slots_;
    std::uint32_t generation_ = 0;
    std::uint32_t used_ = 0;
    void grow();
  };
  struct Bucket {
    const MeshPtr* mesh = nullptr;
    DrawState state;
    std::uint32_t count = 0;
    std::uint32_t first = 0;
  };
  struct InstanceRef {
    std::uint32_t bucket;
    Mat4 model;
    SurfaceLook look;
  };
  struct BlendedRef {
    float depth;
    Mat4 model;
    SurfaceLook look;
  };
  struct Caster {
    const MeshPtr* mesh;
    Mat4 model;
    Aabb bounds;
  };
  struct BlendedItem {
    const MeshPtr* mesh;
    DrawState state;
    float depth;
    Vec4 rect;                // screen area in normalised device coordinates
    std::uint32_t first_ref;  // into blended_refs_
    std::uint32_t count;
  };
  struct BlendGroup {
    const MeshPtr* mesh;
    DrawState state;
    Vec4 rect;
    std::uint32_t count;
    std::uint32_t first;
  };
  // A mesh as drawn: its unit shape with the stretch folded into the transform.
  struct Drawn {
    const MeshPtr* mesh;
    Mat4 model;
  };

  Drawn drawn(const MeshPtr& mesh, const Mat4& model) const;
  void visit(Node& node);
  void add_opaque(const Drawn& d, const DrawState& state, const SurfaceLook& look);
  void add_caster(const Drawn& d, const Aabb& bounds);
  void begin_blended(const MeshPtr& mesh, const DrawState& state, const Aabb& bounds);
  void add_blended_instance(const Drawn& d, const SurfaceLook& look);
  void add_mesh_node(const Node& node);
  void add_batch_node(const Node& node);
  void add_particles_node(const Node& node);
  void fit_shadow(const Camera& camera, float aspect, int map_size);
  static std::uint32_t place_buckets(std::vector<Bucket>& buckets);
  void finish_opaque();
  void finish_shadow();
  void finish_blended();
  bool in_view(const Aabb& b) const;
  Vec4 screen_rect(const Aabb& b) const;

  // The last frame's shadow square (in the light's space) and depth range.
  struct KeptFit {
    bool valid = false;
    Vec3 direction{0.f};
    float radius = 0.f, slice_radius = 0.f;
    int map_size = 0;
    Vec3 center{0.f};
    float z_far = 0.f, z_near = 0.f;
  };

  RenderListSettings settings_;
  StaticMerge merge_;
  KeptFit kept_fit_;
  std::uint32_t next_object_ = 0;  // without shared draws, each object's own bucket key
  std::array<Vec4, 6> planes_{};
  Aabb receivers_;  // what is seen, in world space: where shadows can fall
  Vec3 camera_forward_{0, 0, -1};
  bool found_environment_ = false;
  const DirectionalLight* shadow_light_ = nullptr;
  std::size_t shadow_sun_index_ = 0;
  BucketTable opaque_table_, shadow_table_;
  std::vector<Bucket> opaque_buckets_, shadow_buckets_;
  std::vector<InstanceRef> opaque_refs_;
  std::vector<Caster> casters_;
  std::vector<std::uint32_t> caster_bucket_;
  std::vector<BlendedItem> blended_;
  std::vector<BlendedRef> blended_refs_;
  std::vector<std::uint32_t> order_;
  std::vector<std::uint32_t> ref_order_;  // one blended object's copies, far to near
  std::vector<BlendGroup> groups_;
  std::vector<std::uint32_t> item_group_;
  std::vector<PointLightData> point_candidates_;
};

}  // namespace eng
