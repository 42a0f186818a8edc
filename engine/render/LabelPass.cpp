/*
 * Expands the frame's 3D labels into one vertex buffer of glyph quads and draws it in at most two
 * calls. draw() skips empty labels and those behind the camera, gets cached quads from mesh_for(),
 * sorts the labels, turns them into world-space corners with emit() and gives flush() two ranges
 * of the buffer. The cache outlives the frame and is keyed by label address, with frame_ stamps
 * showing which entries are still in use. init() must have built the program and a text engine
 * must be set before anything is drawn.
 */
#include "engine/render/LabelPass.hpp"

#include "engine/render/SceneShaders.hpp"
#include "engine/scene/Label3D.hpp"
#include "engine/text/TextEngine.hpp"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace eng {

namespace {
// Cached quads of labels not drawn for this many frames are dropped.
constexpr std::uint64_t kForgetAfter = 240;
}  // namespace

LabelPass::~LabelPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  const GLuint buffers[] = {vbo_, ibo_};
  glDeleteBuffers(2, buffers);
}

bool LabelPass::init(std::string* error) {
  if (!program_.build(shaders::label_vertex(), shaders::label_fragment())) {
    if (error) *error = program_.error();
    return false;
  }
  view_proj_loc_ = program_.uniform("u_view_proj");
  atlas_loc_ = program_.uniform("u_atlas");
  // A second init() rebuilds the program and its uniform locations but keeps the buffers. The
  // vertex array remembers the index buffer and, through the attribute pointers, the vertex
  // buffer.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
  }
  return true;
}

void LabelPass::set_text_engine(TextEngine* engine, AtlasTexture texture) {
  engine_ = engine;
  atlas_texture_ = std::move(texture);
  // The old quads point into the previous engine's atlas, and the new atlas could have the same
  // generation number, which would hide that from mesh_for().
  cache_.clear();
}

const LabelPass::Cached& LabelPass::mesh_for(const Label3D& label) {
  // draw() raises frame_ before calling this, so a stamp of zero marks an entry just created.
  // References into an unordered_map survive its growth, which lets Item keep a pointer to the
  // entry.
  Cached& c = cache_[&label];
  const bool known = c.frame != 0;
  // An outline whose alpha rises from 0 needs quads that were not built, so this counts as shape
  // and not as colour.
  const bool outlined = label.outline_size > 0 && label.outline_color.a > 0;
  const bool same_text = known && c.text == label.text;
  const bool same_shape = same_text && c.outlined == outlined && c.outline == label.outline_size &&
                          c.font_size == label.font_size &&
                          c.mesh.atlas_generation == engine_->atlas().generation();
  c.frame = frame_;
  if (same_shape) {
    // A pulsing colour keeps its quads.
    if (c.color != label.color || c.outline_color != label.outline_color) {
      c.color = label.color;
      c.outline_color = label.outline_color;
      c.mesh.recolor(c.color, c.outline_color);
    }
    return c;
  }
  c.text = label.text;
  c.color = label.color;
  c.outline_color = label.outline_color;
  c.outline = label.outline_size;
  c.outlined = outlined;
  c.font_size = label.font_size;
  // A label whose text changed (a countdown) is rebuilt into its quads' buffer, laid out
  // past the layout cache: its texts do not come back.
  engine_->build_label_mesh({.text = label.text,
                             .font_size = static_cast<float>(std::clamp(label.font_size, 1, 512)),
                             .color = label.color,
                             .outline_width = std::max(0.f, label.outline_size),
                             .outline_color = label.outline_color},
                            c.mesh, known && !same_text);
  return c;
}

void LabelPass::emit(const Item& item, const Mat4& camera_global) {
  const Label3D& l = *item.label;
  const Mat4& g = l.global_transform();
  const float px = l.pixel_size;
  Vec3 origin, right, up;
  if (l.billboard) {
    // Upright on the screen, keeping the node's scale.
    const float scale = (glm::length(Vec3(g[0])) + glm::length(Vec3(g[1])) + glm::length(Vec3(g[2]))) / 3.f;
    origin = Vec3(g[3]);
    right = glm::normalize(Vec3(camera_global[0])) * px * scale;
    up = glm::normalize(Vec3(camera_global[1])) * px * scale;
  } else {
    origin = Vec3(g[3]);
    // The axes are not normalised, so the node's scale carries over to the text.
    right = Vec3(g[0]) * px;
    up = Vec3(g[1]) * px;
  }
  // The offset is in text pixels: at a pixel_size of 0.01 and unit scale, an offset of 10 moves
  // the label by 0.1.
  origin += right * l.offset.x + up * l.offset.y;
  for (const LabelQuad& q : item.cached->mesh.quads) {
    const Vec4 c{q.color.r, q.color.g, q.color.b, q.color.a};
    // The corner order (low left, low right, high left, high right) is what the index pattern in
    // draw() expects. The low edge takes uv_max.y because v runs against the label's up axis.
    vertices_.push_back({origin + right * q.min.x + up * q.min.y, {q.uv_min.x, q.uv_max.y}, c});
    vertices_.push_back({origin + right * q.max.x + up * q.min.y, {q.uv_max.x, q.uv_max.y}, c});
    vertices_.push_back({origin + right * q.min.x + up * q.max.y, {q.uv_min.x, q.uv_min.y}, c});
    vertices_.push_back({origin + right * q.max.x + up * q.max.y, {q.uv_max.x, q.uv_min.y}, c});
  }
}

void LabelPass::flush(bool depth_test, std::size_t first_vertex, std::size_t end_vertex,
                      RenderStats& stats) {
  const std::size_t quads = (end_vertex - first_vertex) / 4;
  if (quads == 0) return;
  if (depth_test) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // A quad is four vertices and six indices: a range from vertex 8 starts at index 12, byte offset
  // 48.
  const std::size_t first_index = first_vertex / 4 * 6;
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(first_index * sizeof(std::uint32_t)));
  ++stats.draw_calls;
  stats.triangles += static_cast<std::int64_t>(quads * 2);
}

void LabelPass::draw(const std::vector<const Label3D*>& labels, const Mat4& view_proj,
                     const Mat4& camera_global, Vec2 viewport, RenderStats& stats) {
  ++frame_;
  if (frame_ % kForgetAfter == 0) {
    // A label last drawn in frame 239 is dropped in frame 480, one from frame 240 in frame 720.
    // This reads the stamps alone, as the labels behind the keys may be gone.
    std::erase_if(cache_, [this](const auto& e) { return e.second.frame + kForgetAfter < frame_; });
  }
  if (!engine_ || !program_.ok() || labels.empty() || viewport.x <= 0 || viewport.y <= 0) return;

  const Vec3 eye = Vec3(camera_global[3]);
  const Vec3 forward = -glm::normalize(Vec3(camera_global[2]));
  items_.clear();
  for (const Label3D* l : labels) {
    // The negated comparison also skips a NaN pixel size.
    if (l->text.empty() || !(l->pixel_size > 0.f)) continue;
    const float depth = glm::dot(l->global_position() - eye, forward);
    if (depth <= 0.f) continue;
    items_.push_back({l, &mesh_for(*l), depth});
  }
  // A full atlas may have been cleared while building: rebuild what went stale, once.
  for (Item& it : items_) {
    if (it.cached->mesh.atlas_generation != engine_->atlas().generation()) {
      it.cached = &mesh_for(*it.label);
    }
  }
  if (items_.empty()) return;
  // Depth-tested labels first; each group far to near.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.label->depth_test != b.label->depth_test) return a.label->depth_test;
    return a.depth > b.depth;
  });
  vertices_.clear();
  std::size_t split = 0;
  for (const Item& it : items_) {
    emit(it, camera_global);
    // The sort put depth-tested labels first, so this ends as the boundary between the groups.
    // With none it stays 0 and the first flush draws nothing.
    if (it.label->depth_test) split = vertices_.size();
  }
  if (vertices_.empty()) return;

  const std::size_t quads = vertices_.size() / 4;
  // The index buffer binding belongs to the vertex array, which must therefore be bound before the
  // index upload below.
  glBindVertexArray(vao_);
  if (quads > quad_capacity_) {
    quad_capacity_ = std::max(quads, quad_capacity_ * 2);
    std::vector<std::uint32_t> idx;
    idx.reserve(quad_capacity_ * 6);
    for (std::uint32_t q = 0; q < quad_capacity_; ++q) {
      idx.insert(idx.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 2, 4 * q + 1, 4 * q + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                 idx.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::size_t bytes = vertices_.size() * sizeof(Vertex);
  if (bytes > vbo_capacity_) vbo_capacity_ = std::max(bytes, vbo_capacity_ * 2);
  // Fresh storage lets the driver keep the old contents for draws still in flight instead of
  // waiting for them.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

  // Fetched after the meshes are built, since building can add glyphs that the texture must hold.
  const unsigned texture = atlas_texture_ ? atlas_texture_(*engine_)
                                          : (own_texture_.sync(engine_->atlas()), own_texture_.id());
  program_.use();
  ++stats.shader_changes;
  glUniformMatrix4fv(view_proj_loc_, 1, GL_FALSE, glm::value_ptr(view_proj));
  glUniform1i(atlas_loc_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  ++stats.texture_changes;
  glEnable(GL_BLEND);
  // Expects premultiplied colour: (0.5, 0, 0) with alpha 0.5 over white gives (1, 0.5, 0.5).
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  // Depth-tested quads come first, the others follow.
  flush(true, 0, split, stats);
  flush(false, split, vertices_.size(), stats);
  // Depth state returns to writing with GL_LESS; blending stays on and culling off.
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
}

}  // namespace eng
