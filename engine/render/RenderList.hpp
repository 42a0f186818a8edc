#pragma once
// What one frame draws, built from the scene on the CPU without touching GL: the camera,
// the environment, the lights, the shadow fit, and the draws of each pass with their
// instance data in one contiguous array.
//
// Opaque objects that share a mesh and a material become one instanced draw; shadow
// casters that share a mesh become one depth draw; blended objects are sorted back to
// front; a blended object joins an earlier draw of its mesh and material when nothing
// drawn in between covers the same part of the screen, so the result is unchanged. Objects outside the view
// (or, for shadows, outside the shadow volume) are left out. Every array is kept between
// frames, so a steady scene builds without allocating.

#include "engine/core/Geometry.hpp"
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

// Per-instance attributes as the vertex shader reads them (128 bytes).
struct InstanceData {
  Mat4 model;
  Vec4 normal[3];  // columns of the normal matrix (w unused)
  Vec4 color;      // linear
};

struct DrawBatch {
  const MeshPtr* mesh = nullptr;       // the node's pointer; alive for the frame
  const Material* material = nullptr;  // null in the shadow pass
  std::uint32_t first_instance = 0;
  std::uint32_t instance_count = 0;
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

  // Rebuilds everything for `camera` looking at the tree under `root` on a viewport of the
  // given size in pixels. `shadow_map_size` sets the texel size of the shadow fit.
  void build(Node& root, const Camera& camera, Vec2 viewport, int shadow_map_size);

  Mat4 view{1.f}, projection{1.f}, view_proj{1.f};
  Vec3 camera_position{0.f};
  float camera_far = 100.f;
  Environment environment;
  std::vector<SunData> suns;
  std::vector<PointLightData> point_lights;
  ShadowFit shadow_fit;

  std::vector<InstanceData> instances;  // opaque draws' instances, then transparent ones
  std::vector<DrawBatch> opaque;        // sorted by material, then mesh
  std::vector<DrawBatch> transparent;   // back to front
  std::vector<Mat4> shadow_instances;
  std::vector<DrawBatch> shadow_draws;  // one per caster mesh
  std::vector<const Label3D*> labels;

  std::uint32_t objects_seen = 0;    // drawable instances visited
  std::uint32_t objects_culled = 0;  // of those, left out as invisible

 private:
  struct Key {
    const void* mesh = nullptr;
    const void* material = nullptr;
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
    const Material* material = nullptr;
    std::uint32_t count = 0;
    std::uint32_t first = 0;
  };
  struct InstanceRef {
    std::uint32_t bucket;
    Mat4 model;
    Vec4 color;
  };
  struct Caster {
    const MeshPtr* mesh;
    Mat4 model;
    Aabb bounds;
  };
  struct BlendedItem {
    const MeshPtr* mesh;
    const Material* material;
    float depth;
    Vec4 rect;                // screen area in normalised device coordinates
    std::uint32_t first_ref;  // into blended_refs_
    std::uint32_t count;
  };
  struct BlendGroup {
    const MeshPtr* mesh;
    const Material* material;
    Vec4 rect;
    std::uint32_t count;
    std::uint32_t first;
  };

  void visit(Node& node);
  void add_opaque(const MeshPtr& mesh, const Material& material, const Mat4& model, const Vec4& color);
  void add_caster(const MeshPtr& mesh, const Mat4& model, const Aabb& bounds);
  void begin_blended(const MeshPtr& mesh, const Material& material, const Aabb& bounds);
  void add_blended_instance(const Mat4& model, const Vec4& color);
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

  std::array<Vec4, 6> planes_{};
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
  std::vector<InstanceRef> blended_refs_;
  std::vector<std::uint32_t> order_;
  std::vector<BlendGroup> groups_;
  std::vector<std::uint32_t> item_group_;
  std::vector<PointLightData> point_candidates_;
};

}  // namespace eng
