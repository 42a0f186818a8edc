#pragma once
// The GLES 3.0 forward renderer of the 3D scene.
//
// One frame, in this order: the shadow map of the shadowing sun (kept from an earlier
// frame when nothing that casts, nor the light or its fit, changed); the opaque objects
// (merged static geometry, then instanced draws of a mesh each; see RenderList); the sky behind them (drawn
// where nothing else is, so its pixels cost nothing under objects); the blended and
// unshaded objects back to front; the 3D labels; then, with multisampling, the resolve
// into the target. The 2D canvas pass is drawn after render() returns, into the same
// target framebuffer, and finds this state: that framebuffer bound, the viewport covering
// the target, depth test, blending, face culling and scissor off, depth writes on, no
// program, vertex array or texture bound on unit 0.
//
// Needs a current GLES 3.0 context from init() to destruction.

#include "engine/core/Geometry.hpp"
#include "engine/render/GlProgram.hpp"
#include "engine/render/GpuMergedChunks.hpp"
#include "engine/render/GpuMeshCache.hpp"
#include "engine/render/LabelPass.hpp"
#include "engine/render/RenderList.hpp"
#include "engine/render/RenderStats.hpp"
#include "engine/render/ShadowMapCache.hpp"

#include <array>
#include <string>

namespace eng {

class Camera;
class Node;

struct RendererSettings {
  int shadow_map_size = 2048;  // texels per side
  int msaa_samples = 4;        // 0 or 1: no multisampling
  RenderListSettings draws{};  // how objects share draws
};

struct RenderTarget {
  int width = 0;
  int height = 0;
  unsigned framebuffer = 0;  // 0: the window
};

class Renderer {
 public:
  Renderer() = default;
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the shaders and creates the shadow map; false with `error` on failure.
  bool init(const RendererSettings& settings = {}, std::string* error = nullptr);
  bool ready() const { return ready_; }

  // Draws the tree under `root` as `camera` sees it into the target: prepare, then draw.
  void render(Node& root, const Camera& camera, const RenderTarget& target);

  // The text engine that draws 3D labels (none: labels are skipped). When the canvas pass
  // draws from the same engine, give its glyph texture so that one texture follows the atlas.
  void set_text_engine(TextEngine* engine, LabelPass::AtlasTexture atlas_texture = {}) {
    labels_.set_text_engine(engine, std::move(atlas_texture));
  }

  // The CPU half of render(): traversal and command building, no GL.
  const RenderList& prepare(Node& root, const Camera& camera, Vec2 viewport);
  // The GL half: draws what the last prepare() built, for a target of the viewport's size.
  void draw(const RenderTarget& target);
  const RenderList& list() const { return list_; }
  const RenderStats& stats() const { return stats_; }

 private:
  struct CommonUniforms {
    int camera_pos = -1, exposure = -1, tonemap = -1, fog = -1, sky_top = -1, sky_horizon = -1,
        sky_ground_bottom = -1, sky_ground_horizon = -1, sky_curve = -1;
  };
  struct MeshUniforms {
    CommonUniforms common;
    int view_proj = -1, sun_dir = -1,
        sun_radiance = -1, point_count = -1, point_pos_range = -1, point_radiance = -1,
        ambient = -1, shadow_map = -1, shadow_matrix = -1, shadow = -1, shadow_texel = -1, shadow_to_sun = -1,
        additive = -1, two_sided = -1;
  };
  struct SkyUniforms {
    CommonUniforms common;
    int inv_view_proj = -1, sun_to = -1, sun_color = -1, sun_angles = -1;
  };
  struct GlCache {
    unsigned program = 0;
    int cull = -1, blend = -1, depth_write = -1;
  };

  bool build_program(GlProgram& p, const std::string& vs, const std::string& fs,
                     std::string* error);
  void ensure_target(const RenderTarget& target);
  void release_msaa();
  void upload_instances();
  void shadow_pass();
  // A lit program for a light set and surface kind; built when first asked for, null if it
  // will not build.
  struct LitVariant {
    GlProgram program;
    MeshUniforms u;
    bool tried = false;
    bool ready = false;     // this frame's uniforms set
    int two_sided = -1;     // the value last given to u.two_sided
  };
  LitVariant* lit_variant(int suns, bool point_lights, bool glossy);
  static std::size_t lit_index(int suns, bool point_lights, bool glossy) {
    return static_cast<std::size_t>(suns * 4 + (point_lights ? 2 : 0) + (glossy ? 1 : 0));
  }
  static MeshUniforms mesh_uniforms(const GlProgram& p);
  static CommonUniforms common_uniforms(const GlProgram& p);
  void set_frame_uniforms(const GlProgram& program, const MeshUniforms& u, bool lit);
  void set_common(const CommonUniforms& u);
  // False when the program cannot be had: the draw is skipped.
  bool use_mesh_program(const DrawState& state);
  bool set_draw_state(const DrawState& state);
  void draw_merged();
  void draw_batches(const std::vector<DrawBatch>& batches);
  void sky_pass();
  void use_program(const GlProgram& p);
  void set_cull(bool on);
  void set_blend(int mode);
  void set_depth_write(bool on);
  enum class InstanceLayout { Matrices, Full };
  void bind_instances(unsigned buffer, std::size_t first, InstanceLayout layout);
  void restore_state(const RenderTarget& target);

  RendererSettings settings_;
  bool ready_ = false;
  std::array<LitVariant, (RenderList::kMaxSuns + 1) * 4> lit_;
  std::array<LitVariant*, 2> frame_lit_{};  // this frame's lights on rough, glossy surfaces
  GlProgram unshaded_, depth_, sky_;
  MeshUniforms unshaded_u_;
  SkyUniforms sky_u_;
  int depth_view_proj_ = -1;
  unsigned instance_vbo_ = 0, shadow_vbo_ = 0, empty_vao_ = 0;
  std::size_t instance_capacity_ = 0, shadow_capacity_ = 0;
  unsigned shadow_tex_ = 0, shadow_fbo_ = 0;
  int shadow_size_ = 0;
  // Multisampled colour and depth, resolved into the target at the end of the frame.
  unsigned msaa_fbo_ = 0, msaa_color_ = 0, msaa_depth_ = 0;
  int msaa_w_ = 0, msaa_h_ = 0, msaa_samples_ = 0;
  bool msaa_usable_ = true;
  GpuMeshCache meshes_;
  GpuMergedChunks merged_;
  ShadowMapCache shadow_cache_;
  LabelPass labels_;
  RenderList list_;
  RenderStats stats_;
  GlCache gl_;
  bool unshaded_ready_ = false;
  std::uint64_t frame_ = 0;
};

}  // namespace eng
