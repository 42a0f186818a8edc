/*
 * Turns a RenderList built on the CPU into GL calls: a shadow map pass, then merged and instanced
 * opaque geometry, the sky, blended geometry and labels, resolved from a multisampled buffer when
 * one is in use. init must succeed before anything is drawn; after that, render runs prepare and
 * draw in turn, or a caller runs the two itself. Within draw, instance and merged data are
 * uploaded first, since the passes read those buffers. Program, cull, blend and depth-write
 * changes go through setters that compare against a record of GL state and skip repeats, and that
 * record is reset at both ends of a frame. Uniforms that hold for the whole frame are sent to a
 * mesh program when it is first used in that frame.
 */
#include "engine/render/Renderer.hpp"

#include "engine/render/SceneShaders.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/LinearColor.hpp"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace eng {

namespace {

// Plain integers, because set_blend compares them with the mode recorded in gl_.
enum BlendState { kBlendOff = 0, kBlendAlpha = 1, kBlendAdd = 2 };

// Meshes whose last user is gone are freed on the GPU this often (in frames).
constexpr std::uint64_t kSweepInterval = 120;

// Replaces the buffer's contents and leaves it bound to GL_ARRAY_BUFFER. The caller keeps the
// capacity between calls; it grows and never shrinks.
void upload(unsigned buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // At least doubling keeps slow growth from changing the size every frame: with capacity 1000, a
  // need of 1200 gives 2000, while a need of 5000 gives 5000.
  if (bytes > capacity) capacity = std::max<std::size_t>(bytes, capacity * 2);
  // Fresh storage every frame, so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// A negative location means the program has no such uniform, so one setter serves programs that
// use different subsets.
void vec3_uniform(int loc, const Vec3& v) {
  if (loc >= 0) glUniform3f(loc, v.x, v.y, v.z);
}

}  // namespace

// Needs the GL context to be current. GL ignores zero names in these delete calls, so a renderer
// whose init never ran or stopped early can be destroyed too.
Renderer::~Renderer() {
  release_msaa();
  const GLuint buffers[] = {instance_vbo_, shadow_vbo_};
  glDeleteBuffers(2, buffers);
  if (empty_vao_) glDeleteVertexArrays(1, &empty_vao_);
  if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
  if (shadow_tex_) glDeleteTextures(1, &shadow_tex_);
}

bool Renderer::build_program(GlProgram& p, const std::string& vs, const std::string& fs,
                             std::string* error) {
  if (p.build(vs, fs)) return true;
  if (error) *error = p.error();
  return false;
}

// May be called again: the GL names made here are reused and their storage replaced. On failure it
// returns false, with the reason in error if that is not null.
bool Renderer::init(const RendererSettings& settings, std::string* error) {
  settings_ = settings;
  list_ = RenderList(settings_.draws);
  // A size of 0 stays 0 here and reaches the list's build that way, while the texture below gets
  // at least one texel.
  settings_.shadow_map_size = std::clamp(settings_.shadow_map_size, 0, 8192);
  // Stays false until the last step, so that after a failed init render and draw return at once.
  ready_ = false;
  // One lit program is built now so that a shader fault shows here; the others follow
  // the scene's lights when first needed.
  lit_ = {};
  // The variant for one sun, no point lights and no gloss.
  LitVariant& first = lit_[lit_index(1, false, false)];
  // The chain stops at the first program that fails, so the error text belongs to that one.
  if (!build_program(first.program, shaders::lit_vertex(1, false), shaders::lit_fragment(1, false, false), error) ||
      !build_program(unshaded_, shaders::mesh_vertex(), shaders::unshaded_fragment(), error) ||
      !build_program(depth_, shaders::depth_vertex(), shaders::depth_fragment(), error) ||
      !build_program(sky_, shaders::sky_vertex(), shaders::sky_fragment(), error)) {
    return false;
  }
  // Marks the variant as built, so lit_variant does not build it a second time.
  first.tried = true;
  first.u = mesh_uniforms(first.program);
  unshaded_u_ = mesh_uniforms(unshaded_);
  sky_u_.common = common_uniforms(sky_);
  sky_u_.inv_view_proj = sky_.uniform("u_inv_view_proj");
  sky_u_.sun_to = sky_.uniform("u_sun_to");
  sky_u_.sun_color = sky_.uniform("u_sun_color");
  sky_u_.sun_angles = sky_.uniform("u_sun_angles");
  depth_view_proj_ = depth_.uniform("u_light_view_proj");
  if (!labels_.init(error)) return false;

  if (!instance_vbo_) glGenBuffers(1, &instance_vbo_);
  if (!shadow_vbo_) glGenBuffers(1, &shadow_vbo_);
  if (!empty_vao_) glGenVertexArrays(1, &empty_vao_);

  // The shadow map; 1 texel when shadows are off, so the sampler always has a texture.
  shadow_cache_.forget();
  shadow_size_ = std::max(1, settings_.shadow_map_size);
  // Storage allocated below has undefined contents, which is why the shadow cache was told to
  // forget: the next shadow pass must draw the map afresh.
  if (!shadow_tex_) glGenTextures(1, &shadow_tex_);
  glBindTexture(GL_TEXTURE_2D, shadow_tex_);
  // 16 bits of depth are plenty for the map's range and halve what a lookup reads.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadow_size_, shadow_size_, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering of a depth texture is allowed in GLES 3 only with the compare mode set below;
  // without it the texture would count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A lookup returns the result of comparing its reference depth with the stored one, and passes
  // where the reference is not farther.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (!shadow_fbo_) glGenFramebuffers(1, &shadow_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_tex_, 0);
  // The framebuffer has depth alone, so colour output and reading are switched off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    if (error) *error = "shadow map framebuffer incomplete";
    return false;
  }
  GLint max_samples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
  // The result is 0 or at least 2. Asking for 4 where the limit is 2 gives 2; asking for 1 gives
  // 0, and a limit of 1 is turned into 0 by the next line.
  msaa_samples_ = settings_.msaa_samples > 1 ? std::min(settings_.msaa_samples, max_samples) : 0;
  if (msaa_samples_ < 2) msaa_samples_ = 0;
  // ensure_target clears this when a trial resolve fails; only another init sets it again.
  msaa_usable_ = true;
  ready_ = true;
  return true;
}

// Locations are looked up once after a build, because a lookup by name for every frame would be
// wasteful. The sky and the mesh programs share this set.
Renderer::CommonUniforms Renderer::common_uniforms(const GlProgram& p) {
  CommonUniforms c;
  c.camera_pos = p.uniform("u_camera_pos");
  c.exposure = p.uniform("u_exposure");
  c.tonemap = p.uniform("u_tonemap");
  c.fog = p.uniform("u_fog");
  c.sky_top = p.uniform("u_sky_top");
  c.sky_horizon = p.uniform("u_sky_horizon");
  c.sky_ground_bottom = p.uniform("u_sky_ground_bottom");
  c.sky_ground_horizon = p.uniform("u_sky_ground_horizon");
  c.sky_curve = p.uniform("u_sky_curve");
  return c;
}

// Serves the lit variants and the unshaded program alike; uniforms that one of them lacks are
// simply not set.
Renderer::MeshUniforms Renderer::mesh_uniforms(const GlProgram& p) {
  MeshUniforms u;
  u.common = common_uniforms(p);
  u.view_proj = p.uniform("u_view_proj");
  u.sun_dir = p.uniform("u_sun_dir");
  u.sun_radiance = p.uniform("u_sun_radiance");
  u.point_count = p.uniform("u_point_count");
  u.point_pos_range = p.uniform("u_point_pos_range");
  u.point_radiance = p.uniform("u_point_radiance");
  u.ambient = p.uniform("u_ambient");
  u.shadow_map = p.uniform("u_shadow_map");
  u.shadow_matrix = p.uniform("u_shadow_matrix");
  u.shadow = p.uniform("u_shadow");
  u.shadow_texel = p.uniform("u_shadow_texel");
  u.shadow_to_sun = p.uniform("u_shadow_to_sun");
  u.additive = p.uniform("u_additive");
  u.two_sided = p.uniform("u_two_sided");
  return u;
}

// Picks the lit program for the frame's lights, building it on first demand. Returns null if it
// did not build, and draws that need it are then skipped. A sun count beyond kMaxSuns is treated
// as kMaxSuns.
Renderer::LitVariant* Renderer::lit_variant(int suns, bool point_lights, bool glossy) {
  suns = std::clamp(suns, 0, RenderList::kMaxSuns);
  LitVariant& v = lit_[lit_index(suns, point_lights, glossy)];
  // Resetting these two each frame makes use_mesh_program send the frame's uniforms and the
  // two-sided flag anew.
  v.ready = false;
  v.two_sided = -1;
  if (!v.tried) {
    // Set before the build, so a shader that fails is compiled once and not again every frame.
    v.tried = true;
    if (v.program.build(shaders::lit_vertex(suns, glossy), shaders::lit_fragment(suns, point_lights, glossy))) {
      v.u = mesh_uniforms(v.program);
    }
  }
  return v.program.ok() ? &v : nullptr;
}

// The list keeps pointers to meshes and labels owned by the scene, so the tree must stay as it is
// until draw has finished.
const RenderList& Renderer::prepare(Node& root, const Camera& camera, Vec2 viewport) {
  list_.build(root, camera, viewport, settings_.shadow_map_size);
  return list_;
}

// ---- render targets ------------------------------------------------------------------

void Renderer::release_msaa() {
  if (msaa_fbo_) glDeleteFramebuffers(1, &msaa_fbo_);
  // Zero names are ignored by GL, so this also works when nothing was allocated.
  const GLuint rbs[] = {msaa_color_, msaa_depth_};
  glDeleteRenderbuffers(2, rbs);
  // A zero msaa_fbo_ is what tells draw to render straight into the target.
  msaa_fbo_ = msaa_color_ = msaa_depth_ = 0;
  msaa_w_ = msaa_h_ = 0;
}

// Makes the multisampled buffers match the target's size and keeps them while the size stays the
// same. Does nothing when multisampling is off or has proved unusable.
void Renderer::ensure_target(const RenderTarget& target) {
  if (msaa_samples_ == 0 || !msaa_usable_) return;
  if (msaa_fbo_ && msaa_w_ == target.width && msaa_h_ == target.height) return;
  release_msaa();
  glGenFramebuffers(1, &msaa_fbo_);
  glGenRenderbuffers(1, &msaa_color_);
  glGenRenderbuffers(1, &msaa_depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, msaa_color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaa_samples_, GL_RGBA8, target.width,
                                   target.height);
  glBindRenderbuffer(GL_RENDERBUFFER, msaa_depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaa_samples_, GL_DEPTH_COMPONENT24,
                                   target.width, target.height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, msaa_fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaa_color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaa_depth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok) {
    // A resolve into a target of another colour format is refused by GLES; try it once
    // and draw without multisampling if so.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
      // drop errors left by earlier calls (bounded: a lost context repeats its error)
    }
    // Only the draw binding changes; the multisampled framebuffer stays bound for reading. The
    // trial copies undefined pixels into the target, which the rest of the frame overwrites.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ok = glGetError() == GL_NO_ERROR;
  }
  // Without the release, draw would still find a framebuffer here and render into one that cannot
  // be resolved.
  if (!ok) {
    release_msaa();
    msaa_usable_ = false;
  }
  msaa_w_ = target.width;
  msaa_h_ = target.height;
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
}

// ---- state helpers ---------------------------------------------------------------------

void Renderer::use_program(const GlProgram& p) {
  if (gl_.program == p.id()) return;
  gl_.program = p.id();
  p.use();
  ++stats_.shader_changes;
}

void Renderer::set_cull(bool on) {
  if (gl_.cull == static_cast<int>(on)) return;
  gl_.cull = on;
  if (on) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

// The blend function is set only when blending is turned on, since it has no effect while blending
// is off.
void Renderer::set_blend(int mode) {
  if (gl_.blend == mode) return;
  gl_.blend = mode;
  if (mode == kBlendOff) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  if (mode == kBlendAdd) {
    // Adds the source colour scaled by its alpha and leaves the target's alpha untouched.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    // Alpha uses a factor of ONE so that coverage accumulates: 0.5 over 0.5 gives 0.75, and
    // anything over 1 stays 1, so an opaque target remains opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

// The depth mask also governs glClear, so it must be on before a depth buffer is cleared.
void Renderer::set_depth_write(bool on) {
  if (gl_.depth_write == static_cast<int>(on)) return;
  gl_.depth_write = on;
  glDepthMask(on ? GL_TRUE : GL_FALSE);
}

// Points the instance attributes at the batch's first element, because GLES 3.0 has no
// base-instance draw. The pointers are stored in the bound vertex array, so the mesh's array must
// be bound first.
void Renderer::bind_instances(unsigned buffer, std::size_t first, InstanceLayout layout) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  auto attribute = [](GLuint loc, GLint size, GLsizei stride, std::size_t offset) {
    glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  if (layout == InstanceLayout::Matrices) {
    // A matrix fills locations 2 to 5, one column each. With first = 3 and 64-byte matrices the
    // base is 192, and the columns start at 192, 208, 224 and 240.
    const std::size_t base = first * sizeof(Mat4);
    for (GLuint c = 0; c < 4; ++c) attribute(2 + c, 4, sizeof(Mat4), base + c * sizeof(Vec4));
    return;
  }
  // Offsets and stride come from InstanceData itself, so reordering its fields is harmless here; a
  // new field needs its own location both here and in the vertex shader.
  const std::size_t base = first * sizeof(InstanceData);
  constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  for (GLuint c = 0; c < 4; ++c) {
    attribute(2 + c, 4, stride, base + offsetof(InstanceData, model) + c * sizeof(Vec4));
  }
  for (GLuint c = 0; c < 3; ++c) {
    attribute(6 + c, 3, stride, base + offsetof(InstanceData, normal) + c * sizeof(Vec3));
  }
  attribute(9, 1, stride, base + offsetof(InstanceData, metallic));
  attribute(10, 4, stride, base + offsetof(InstanceData, albedo));
  attribute(11, 4, stride, base + offsetof(InstanceData, emission));
}

// ---- passes ----------------------------------------------------------------------------

void Renderer::upload_instances() {
  const std::size_t bytes = list_.instances.size() * sizeof(InstanceData);
  upload(instance_vbo_, instance_capacity_, list_.instances.data(), bytes);
  stats_.upload_bytes += static_cast<std::int64_t>(bytes);
  if (list_.shadow_fit.active) {
    const std::size_t shadow_bytes = list_.shadow_instances.size() * sizeof(Mat4);
    upload(shadow_vbo_, shadow_capacity_, list_.shadow_instances.data(), shadow_bytes);
    stats_.upload_bytes += static_cast<std::int64_t>(shadow_bytes);
  }
  // Must come before shadow_pass, which consults merged_ to decide whether the map can be kept and
  // takes the chunks' vertex arrays from it.
  stats_.upload_bytes += static_cast<std::int64_t>(merged_.sync(list_.merge()));
}

// Redraws the shadow map unless the cache says the stored one still fits this list. In that case
// GL is not touched at all.
void Renderer::shadow_pass() {
  if (shadow_cache_.holds(list_, merged_)) {
    stats_.shadow_map_kept = true;
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glViewport(0, 0, shadow_size_, shadow_size_);
  set_depth_write(true);
  glClear(GL_DEPTH_BUFFER_BIT);
  // With no shadow fit the map is left cleared to the far depth, and the cache forgets it so that
  // a later fit draws anew.
  if (!list_.shadow_fit.active) {
    shadow_cache_.forget();
    return;
  }
  // Recorded before the early return below, since an empty map is also a valid result that can be
  // kept while nothing casts.
  shadow_cache_.remember(list_, merged_);
  if (list_.shadow_draws.empty() && list_.merged_shadow.empty()) return;
  use_program(depth_);
  glUniformMatrix4fv(depth_view_proj_, 1, GL_FALSE, glm::value_ptr(list_.shadow_fit.view_proj));
  set_cull(true);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the light, more on steep slopes, so that lit
  // surfaces do not shadow themselves through rounding.
  glPolygonOffset(1.5f, 2.f);
  // Merged geometry reads its transform from constant attributes, which the instanced
  // draws of the last frame left at their own values.
  if (!list_.merged_shadow.empty()) GpuMergedChunks::set_identity_transform();
  for (std::uint32_t i : list_.merged_shadow) {
    const GpuChunk& g = merged_.chunk(i);
    glBindVertexArray(g.depth_vao);
    glDrawElements(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr);
    ++stats_.draw_calls;
    ++stats_.shadow_draw_calls;
    stats_.triangles += g.index_count / 3;
  }
  for (const DrawBatch& b : list_.shadow_draws) {
    const GpuMesh& g = meshes_.get(*b.mesh);
    glBindVertexArray(g.depth_vao);
    bind_instances(shadow_vbo_, b.first_instance, InstanceLayout::Matrices);
    glDrawElementsInstanced(GL_TRIANGLES, g.index_count, g.index_type, nullptr,
                            static_cast<GLsizei>(b.instance_count));
    ++stats_.draw_calls;
    ++stats_.shadow_draw_calls;
    stats_.triangles += static_cast<std::int64_t>(g.triangles * b.instance_count);
  }
  // restore_state does not turn this off, and the colour passes must draw at their true depth.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Acts on the program in use, so the caller must select it first. Negative exposure and fog
// density are raised to 0.
void Renderer::set_common(const CommonUniforms& u) {
  const Environment& env = list_.environment;
  vec3_uniform(u.camera_pos, list_.camera_position);
  if (u.exposure >= 0) glUniform1f(u.exposure, std::max(0.f, env.exposure));
  if (u.tonemap >= 0) glUniform1i(u.tonemap, env.tone_mapping == ToneMapping::Filmic ? 1 : 0);
  if (u.fog >= 0) {
    const Vec3 fog = to_linear_rgb(env.fog_color);
    // Fog that is disabled is sent as density 0, so no separate switch is needed.
    glUniform4f(u.fog, fog.x, fog.y, fog.z, env.fog_enabled ? std::max(0.f, env.fog_density) : 0.f);
  }
  // Without a sky, the background colour is what surfaces reflect.
  const SkySettings& sky = env.sky;
  const Color& bg = sky.clear_color;
  vec3_uniform(u.sky_top, to_linear_rgb(sky.enabled ? sky.top : bg));
  vec3_uniform(u.sky_horizon, to_linear_rgb(sky.enabled ? sky.horizon : bg));
  vec3_uniform(u.sky_ground_bottom, to_linear_rgb(sky.enabled ? sky.ground_bottom : bg));
  vec3_uniform(u.sky_ground_horizon, to_linear_rgb(sky.enabled ? sky.ground_horizon : bg));
  // The floor of 0.01 keeps a zero or negative curve from reaching the shader.
  if (u.sky_curve >= 0) glUniform1f(u.sky_curve, std::max(0.01f, sky.curve));
}

// Selects the program first, because glUniform calls write to the current one. The values then
// stay in that program while others are used.
void Renderer::set_frame_uniforms(const GlProgram& program, const MeshUniforms& u, bool lit) {
  use_program(program);
  set_common(u.common);
  glUniformMatrix4fv(u.view_proj, 1, GL_FALSE, glm::value_ptr(list_.view_proj));
  if (!lit) return;
  const Environment& env = list_.environment;
  const auto suns = static_cast<int>(list_.suns.size());
  // Sized by the list's limits, so the build must never hand over more suns than kMaxSuns; the
  // same holds for the point lights below.
  Vec3 dirs[RenderList::kMaxSuns], rad[RenderList::kMaxSuns];
  for (int i = 0; i < suns; ++i) {
    dirs[i] = list_.suns[static_cast<std::size_t>(i)].direction;
    rad[i] = list_.suns[static_cast<std::size_t>(i)].radiance;
  }
  if (suns > 0) {
    // Passing the first element's address sends the whole array, which relies on Vec3 being three
    // packed floats.
    glUniform3fv(u.sun_dir, suns, glm::value_ptr(dirs[0]));
    glUniform3fv(u.sun_radiance, suns, glm::value_ptr(rad[0]));
  }
  const auto points = static_cast<int>(list_.point_lights.size());
  if (u.point_count >= 0) glUniform1i(u.point_count, points);
  Vec4 pos[RenderList::kMaxPointLights];
  Vec3 prad[RenderList::kMaxPointLights];
  for (int i = 0; i < points; ++i) {
    const auto& p = list_.point_lights[static_cast<std::size_t>(i)];
    pos[i] = Vec4(p.position, p.range);
    prad[i] = p.radiance;
  }
  if (points > 0) {
    glUniform4fv(u.point_pos_range, points, glm::value_ptr(pos[0]));
    glUniform3fv(u.point_radiance, points, glm::value_ptr(prad[0]));
  }
  vec3_uniform(u.ambient, to_linear_rgb(env.ambient_color) * std::max(0.f, env.ambient_energy));
  const ShadowFit& s = list_.shadow_fit;
  // Texture unit 1 is where draw binds the shadow map.
  glUniform1i(u.shadow_map, 1);
  glUniformMatrix4fv(u.shadow_matrix, 1, GL_FALSE, glm::value_ptr(s.view_proj));
  // The last component is the shadow distance, or 0 when no shadow fit is active.
  glUniform4f(u.shadow, s.opacity, s.blur, s.texel_world, s.active ? s.max_distance : 0.f);
  glUniform1f(u.shadow_texel, 1.f / static_cast<float>(shadow_size_));
  // The first sun is the one paired with the shadow. Its direction is negated to point towards it,
  // with straight up as the value when there are no suns.
  vec3_uniform(u.shadow_to_sun, list_.suns.empty() ? Vec3(0, 1, 0) : -list_.suns[0].direction);
}

// Selects the program for a state and sends the frame's uniforms on its first use. Returns false
// when the lit variant failed to build; frame_lit_ must have been filled for this frame.
bool Renderer::use_mesh_program(const DrawState& state) {
  if (state.unshaded) {
    if (!unshaded_ready_) {
      // once per frame, at first use
      set_frame_uniforms(unshaded_, unshaded_u_, false);
      unshaded_ready_ = true;
    }
    use_program(unshaded_);
    glUniform1i(unshaded_u_.additive, state.blend == BlendMode::Additive ? 1 : 0);
    return true;
  }
  LitVariant* lit = frame_lit_[state.glossy ? 1 : 0];
  if (!lit) return false;
  if (!lit->ready) {
    set_frame_uniforms(lit->program, lit->u, true);
    lit->ready = true;
  }
  use_program(lit->program);
  // A uniform keeps its value in its program across switches, so the last value is remembered per
  // variant rather than in gl_.
  if (lit->u.two_sided >= 0 && lit->two_sided != static_cast<int>(state.double_sided)) {
    lit->two_sided = state.double_sided;
    glUniform1i(lit->u.two_sided, state.double_sided ? 1 : 0);
  }
  return true;
}

bool Renderer::set_draw_state(const DrawState& state) {
  if (!use_mesh_program(state)) return false;
  set_cull(!state.double_sided);
  set_blend(state.blend == BlendMode::Additive ? kBlendAdd
            : state.blend == BlendMode::Alpha  ? kBlendAlpha
                                               : kBlendOff);
  // Blended surfaces are still tested against depth but do not write it, so one of them cannot
  // hide another drawn after it.
  set_depth_write(state.blend == BlendMode::Opaque);
  return true;
}

void Renderer::draw_merged() {
  if (list_.merged_opaque.empty()) return;
  const auto& chunks = list_.merge().chunks();
  // Merged vertices are already in their final place, so the per-instance transform is set to
  // identity through constant attributes.
  GpuMergedChunks::set_identity_transform();
  for (std::uint32_t i : list_.merged_opaque) {
    // The same index names a chunk in the CPU list and its copy on the GPU.
    if (!set_draw_state(chunks[i].state)) continue;
    const GpuChunk& g = merged_.chunk(i);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr);
    ++stats_.draw_calls;
    stats_.triangles += g.index_count / 3;
  }
}

// Draws in the order given. That order matters for the transparent list, which must run back to
// front; for the opaque one, sorting by state saves changes.
void Renderer::draw_batches(const std::vector<DrawBatch>& batches) {
  for (const DrawBatch& b : batches) {
    if (!set_draw_state(b.state)) continue;
    const GpuMesh& g = meshes_.get(*b.mesh);
    glBindVertexArray(g.vao);
    bind_instances(instance_vbo_, b.first_instance, InstanceLayout::Full);
    glDrawElementsInstanced(GL_TRIANGLES, g.index_count, g.index_type, nullptr,
                            static_cast<GLsizei>(b.instance_count));
    ++stats_.draw_calls;
    stats_.instances += static_cast<int>(b.instance_count);
    stats_.triangles += static_cast<std::int64_t>(g.triangles * b.instance_count);
  }
}

// Runs after the opaque geometry, so sky pixels behind it fail the depth test, and before the
// blended geometry, which must mix with the sky.
void Renderer::sky_pass() {
  const SkySettings& sky = list_.environment.sky;
  if (!sky.enabled) return;
  use_program(sky_);
  set_common(sky_u_.common);
  const Mat4 inv = glm::inverse(list_.view_proj);
  glUniformMatrix4fv(sky_u_.inv_view_proj, 1, GL_FALSE, glm::value_ptr(inv));
  Vec3 to_sun{0, 1, 0}, color{0.f};
  if (!list_.suns.empty()) {
    to_sun = -list_.suns[0].direction;
    color = list_.suns[0].radiance;
  }
  vec3_uniform(sky_u_.sun_to, to_sun);
  vec3_uniform(sky_u_.sun_color, color);
  const float disc = glm::radians(std::max(0.f, sky.sun_disc_angle));
  // The outer angle is kept at least 0.001 radians beyond the disc. A disc of 0.5 degrees is about
  // 0.0087, so an outer angle of 0 becomes about 0.0097.
  glUniform2f(sky_u_.sun_angles, disc,
              std::max(disc + 1e-3f, glm::radians(std::max(0.f, sky.sun_angle_max))));
  // The depth buffer is cleared to 1, and GL_LESS would reject a fragment lying exactly at that
  // depth.
  glDepthFunc(GL_LEQUAL);
  set_depth_write(false);
  set_cull(false);
  set_blend(kBlendOff);
  // GLES needs no attribute data for this draw: one triangle is issued with an empty vertex array.
  glBindVertexArray(empty_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.draw_calls;
  stats_.triangles += 1;
  // The blended batches that follow expect the usual test.
  glDepthFunc(GL_LESS);
}

// Leaves the target bound and the state this class changes at neutral values for whatever draws
// next.
void Renderer::restore_state(const RenderTarget& target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, target.width, target.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glUseProgram(0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // The calls above bypass the setters, so the record no longer matches GL and is dropped.
  gl_ = {};
}

void Renderer::render(Node& root, const Camera& camera, const RenderTarget& target) {
  stats_ = {};
  if (!ready_ || target.width <= 0 || target.height <= 0) return;
  prepare(root, camera, Vec2(static_cast<float>(target.width), static_cast<float>(target.height)));
  draw(target);
}

// Draws the list from the latest prepare. Without a successful init, or with an empty target, it
// only clears the statistics.
void Renderer::draw(const RenderTarget& target) {
  stats_ = {};
  if (!ready_ || target.width <= 0 || target.height <= 0) return;
  stats_.culled = static_cast<int>(list_.objects_culled);
  stats_.merged = static_cast<int>(list_.merge().merged_count());
  // Code outside this class may have changed GL since the last frame, so nothing recorded earlier
  // can be relied on.
  gl_ = {};
  // A scissor left on would clip the clears and the resolve as well as the draws.
  glDisable(GL_SCISSOR_TEST);
  ensure_target(target);
  upload_instances();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  set_blend(kBlendOff);
  shadow_pass();

  const unsigned fbo = msaa_fbo_ ? msaa_fbo_ : target.framebuffer;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, target.width, target.height);
  const Color& clear = list_.environment.sky.clear_color;
  glClearColor(clear.r, clear.g, clear.b, 1.f);
  set_depth_write(true);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_tex_);
  ++stats_.texture_changes;
  glActiveTexture(GL_TEXTURE0);

  unshaded_ready_ = false;
  // Both variants are chosen before any drawing, as the light counts are fixed for the frame and
  // each batch then needs only its gloss flag.
  for (bool glossy : {false, true}) {
    frame_lit_[glossy ? 1 : 0] =
        lit_variant(static_cast<int>(list_.suns.size()), !list_.point_lights.empty(), glossy);
  }
  draw_merged();
  draw_batches(list_.opaque);
  sky_pass();
  draw_batches(list_.transparent);
  labels_.draw(list_.labels, list_.view_proj, list_.camera_global,
               Vec2(static_cast<float>(target.width), static_cast<float>(target.height)), stats_);

  // Resolves the samples into the target. Source and destination rectangles are equal, as GLES
  // requires for a multisampled source.
  if (msaa_fbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  restore_state(target);
  // Counts only frames that were drawn; at 60 frames a second the sweep comes about every two
  // seconds.
  if (++frame_ % kSweepInterval == 0) meshes_.sweep();
}

}  // namespace eng
