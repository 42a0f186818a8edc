/*
 * Draws a list of boxes, images, text and clips as textured quads, in list order, with as few draw
 * calls as texture and clip changes allow. The add functions turn each command into quads in
 * pending_, while open_ describes the batch being gathered and end_batch() moves it to batches_.
 * flush() uploads the quads not yet sent and draws the batches; it runs at the end of the frame,
 * and earlier if the glyph atlas fills up. init() must succeed before render() draws anything, and
 * both need the GL context current.
 */
#include "engine/render/CanvasRenderer.hpp"

#include "engine/render/CanvasShaders.hpp"
#include "engine/text/TextEngine.hpp"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>
#include <variant>

namespace eng {

namespace {

void put(float* dst, float a, float b, float c, float d) {
  dst[0] = a;
  dst[1] = b;
  dst[2] = c;
  dst[3] = d;
}

// The blend mode set in render() expects colour already multiplied by alpha: (1, 0.5, 0) at alpha
// 0.5 becomes (0.5, 0.25, 0, 0.5). Only alpha is clamped.
void put_premultiplied(float* dst, const Color& c) {
  const float a = std::clamp(c.a, 0.f, 1.f);
  put(dst, c.r * a, c.g * a, c.b * a, a);
}

// A border in pixels: whole pixels, and never thinner than one when it is there at all.
float border_px(float design, float scale) {
  // At scale 1.5 a width of 1 becomes 2 pixels, and 0.3 would round to 0 but is raised to 1.
  return design > 0 ? std::max(1.f, std::round(design * scale)) : 0.f;
}

}  // namespace

CanvasRenderer::~CanvasRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  const GLuint buffers[] = {vertex_vbo_, index_ibo_};
  glDeleteBuffers(2, buffers);
  if (white_) glDeleteTextures(1, &white_);
}

bool CanvasRenderer::init(std::string* error) {
  if (!program_.build(canvas_shaders::kVertex, canvas_shaders::kFragment)) {
    if (error) *error = program_.error();
    return false;
  }
  glGenVertexArrays(1, &vao_);
  // The vertex array remembers the attribute layout and the index buffer binding, so flush() binds
  // only the vertex buffer again before filling both.
  glBindVertexArray(vao_);
  glGenBuffers(1, &vertex_vbo_);
  glGenBuffers(1, &index_ibo_);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_ibo_);
  glEnableVertexAttribArray(canvas_shaders::kCornerLocation);
  glVertexAttribPointer(canvas_shaders::kCornerLocation, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, corner)));
  // The quad's data is read as consecutive groups of four floats, group i starting i * 16 bytes
  // in. The fields of CanvasInstance therefore have to stay in step with the shader's locations.
  for (unsigned i = 0; i < canvas_shaders::kQuadVec4Count; ++i) {
    const unsigned loc = canvas_shaders::kFirstQuadLocation + i;
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, quad) + i * 4 * sizeof(float)));
  }
  glBindVertexArray(0);

  // One white pixel stands in for batches that hold only boxes and so name no texture. It has no
  // mipmaps, so the minifying filter must be one that does not ask for them.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

unsigned CanvasRenderer::glyph_texture(TextEngine& text) {
  glyphs_.sync(text.atlas());
  return glyphs_.id();
}

void CanvasRenderer::render(const DrawList& list, TextEngine& text, const CanvasTarget& target) {
  stats_ = {};
  if (!program_.ok() || target.width_px <= 0 || target.height_px <= 0) return;
  // Held only during this call, so that flush() can bring the atlas up to date before drawing.
  text_ = &text;
  target_ = target;
  glViewport(0, 0, target.width_px, target.height_px);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  glUniform2f(program_.uniform("u_viewport"), static_cast<float>(target.width_px), static_cast<float>(target.height_px));
  glUniform1i(program_.uniform("u_tex"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  pending_.clear();
  batches_.clear();
  open_ = {};
  uploaded_ = 0;
  // Zero matches no real texture, so the first batch binds its own whatever other code left bound.
  bound_texture_ = 0;
  clip_ = {};

  for (const DrawCommand& cmd : list.commands()) {
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, DrawBox>) add_box(c);
          else if constexpr (std::is_same_v<T, DrawImage>) add_image(c);
          else if constexpr (std::is_same_v<T, DrawText>) add_text(c, text);
          else set_clip(c);
        },
        cmd);
  }
  // Must come before end_frame(), which may delete textures the waiting batches name.
  flush();
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  images_.end_frame();
  text_ = nullptr;
}

void CanvasRenderer::sync_atlas(TextEngine& engine) {
  if (!glyphs_.sync(engine.atlas())) return;
  ++stats_.atlas_uploads;
  bound_texture_ = 0;  // the upload left the atlas bound
}

// Closes the run of quads since open_.first: with 5 pending and first at 2, the batch has 3. An
// empty run adds nothing. Texture and clip stay in open_, so the next batch carries on with the
// same state.
void CanvasRenderer::end_batch() {
  open_.count = static_cast<std::uint32_t>(pending_.size()) - open_.first;
  if (open_.count > 0) batches_.push_back(open_);
  open_.first = static_cast<std::uint32_t>(pending_.size());
  open_.count = 0;
}

void CanvasRenderer::flush() {
  end_batch();
  if (batches_.empty()) return;
  if (text_) sync_atlas(*text_);
  // The quads not yet sent go where they lie in the frame's list; buffers too small
  // grow (the draws already made keep the storage they read).
  const std::size_t end = pending_.size();
  glBindBuffer(GL_ARRAY_BUFFER, vertex_vbo_);
  // Growing at least doubles the capacity, so a slowly growing frame does not reallocate each
  // time: from 100, a need for 150 gives 200. Quads drawn earlier in the frame are not copied
  // over, as nothing reads them again.
  if (end > capacity_) {
    capacity_ = std::max(end, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * 4 * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    std::vector<std::uint32_t> indices;
    indices.reserve(capacity_ * 6);
    for (std::uint32_t q = 0; q < capacity_; ++q) {
      // Corners 1 and 2 are the diagonal both triangles share; quad 1 gives 4, 5, 6 and 6, 5, 7.
      // The pattern never depends on the content, so it is rebuilt only when the capacity grows.
      indices.insert(indices.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 2, 4 * q + 1, 4 * q + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  }
  vertices_.clear();
  static constexpr float kCorners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (std::size_t q = uploaded_; q < end; ++q) {
    // All four vertices carry a full copy of the quad's data and differ only in the corner.
    for (const auto& c : kCorners) vertices_.push_back({{c[0], c[1]}, pending_[q]});
  }
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(uploaded_ * 4 * sizeof(Vertex)),
                  static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
  uploaded_ = end;
  bool clipping = false;
  for (const Batch& b : batches_) {
    // The glyph marker is resolved only now, after the sync above, which may have created the
    // texture.
    const unsigned tex = b.texture == kGlyphs ? glyphs_.id() : b.texture ? b.texture : white_;
    if (tex != bound_texture_) {
      glBindTexture(GL_TEXTURE_2D, tex);
      bound_texture_ = tex;
      ++stats_.texture_binds;
    }
    if (b.clip) {
      if (!clipping) glEnable(GL_SCISSOR_TEST);
      glScissor(b.scissor[0], b.scissor[1], b.scissor[2], b.scissor[3]);
    } else if (clipping) {
      glDisable(GL_SCISSOR_TEST);
    }
    clipping = b.clip;
    // The offset is in bytes, at six 4-byte indices a quad: a batch starting at quad 10 begins at
    // byte 240.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(std::size_t{b.first} * 6 * sizeof(std::uint32_t)));
    ++stats_.draw_calls;
    stats_.quads += static_cast<int>(b.count);
  }
  if (clipping) glDisable(GL_SCISSOR_TEST);
  batches_.clear();
}

// Boxes draw with any texture bound, so only textured quads can split a batch.
void CanvasRenderer::use_texture(unsigned texture) {
  // An open batch with texture 0 holds only boxes and simply takes on the new texture. Boxes,
  // image A and more boxes share one batch; image B then starts another.
  if (open_.texture != texture && open_.texture != 0) end_batch();
  open_.texture = texture;
}

// The scissor can only cut a rectangle, so the round corners of a clip travel with each quad as a
// mask.
void CanvasRenderer::push(CanvasInstance q) {
  if (clip_.enabled && clip_.radius.any()) set_mask(q, clip_.shape, clip_.radius);
  pending_.push_back(q);
}

// Converts a rectangle and its corner radii from canvas units to target pixels, without the
// rounding the scissor gets.
void CanvasRenderer::set_mask(CanvasInstance& q, const Rect& r, const Corners& radius) const {
  const float s = target_.scale;
  put(q.mask, target_.offset_px.x + r.x * s, target_.offset_px.y + r.y * s, r.w * s, r.h * s);
  put(q.mask_radii, radius.top_left * s, radius.top_right * s, radius.bottom_right * s, radius.bottom_left * s);
}

// A clip replaces the one before it and is not intersected with it. The scissor belongs to the
// batch, so quads queued earlier must be closed off first.
void CanvasRenderer::set_clip(const DrawClip& clip) {
  end_batch();
  ++stats_.clip_changes;
  clip_ = clip;
  open_.texture = 0;
  open_.clip = clip.enabled;
  if (!clip.enabled) return;
  const float s = target_.scale;
  // Edges are rounded rather than the size, so two clips that touch in canvas units also touch in
  // pixels.
  const int x0 = static_cast<int>(std::round(target_.offset_px.x + clip.rect.x * s));
  const int y0 = static_cast<int>(std::round(target_.offset_px.y + clip.rect.y * s));
  const int x1 = static_cast<int>(std::round(target_.offset_px.x + clip.rect.right() * s));
  const int y1 = static_cast<int>(std::round(target_.offset_px.y + clip.rect.bottom() * s));
  open_.scissor[0] = x0;
  // GL counts scissor rows from the bottom: in a target 960 high, a clip from y 100 to 300 starts
  // at 660 with height 200.
  open_.scissor[1] = target_.height_px - y1;
  // An inverted clip becomes an empty one, since GL rejects negative scissor sizes.
  open_.scissor[2] = std::max(0, x1 - x0);
  open_.scissor[3] = std::max(0, y1 - y0);
}

void CanvasRenderer::add_box(const DrawBox& box) {
  const float s = target_.scale;
  const BoxStyle& st = box.style;
  // Edges on whole pixels keep thin borders sharp.
  const float x0 = std::round(target_.offset_px.x + box.rect.x * s);
  const float y0 = std::round(target_.offset_px.y + box.rect.y * s);
  const float x1 = std::round(target_.offset_px.x + box.rect.right() * s);
  const float y1 = std::round(target_.offset_px.y + box.rect.bottom() * s);
  // A box that rounds to nothing, such as one from 10.2 to 10.4, is dropped together with its
  // shadow.
  if (x1 <= x0 || y1 <= y0) return;
  const bool shadow = st.shadow_color.a > 0 && st.shadow_size > 0;
  const float ss = shadow ? st.shadow_size * s : 0;
  const Vec2 so = shadow ? st.shadow_offset * s : Vec2{0, 0};

  CanvasInstance q{};
  // The quad covers the box, its shadow and one pixel of margin. For a box from x 10 to 50 with
  // shadow size 4 and offset 3, it starts at 10 - 5 = 5 and is 40 + 10 + 3 = 53 wide; a negative
  // offset moves the start instead.
  const float grow = 1 + ss;
  put(q.rect, x0 - grow + std::min(0.f, so.x), y0 - grow + std::min(0.f, so.y),
      x1 - x0 + 2 * grow + std::abs(so.x), y1 - y0 + 2 * grow + std::abs(so.y));
  // For a box these four hold its own pixel rectangle, as q.rect is the enlarged one; images and
  // glyphs store texture edges here.
  put(q.uv, x0, y0, x1 - x0, y1 - y0);
  put_premultiplied(q.color, st.draw_center ? st.background : Color{0, 0, 0, 0});
  put_premultiplied(q.border_color, st.border);
  put_premultiplied(q.shadow_color, shadow ? st.shadow_color : Color{0, 0, 0, 0});
  put(q.radii, std::max(0.f, st.corner_radius.top_left * s), std::max(0.f, st.corner_radius.top_right * s),
      std::max(0.f, st.corner_radius.bottom_right * s), std::max(0.f, st.corner_radius.bottom_left * s));
  put(q.borders, border_px(st.border_width.left, s), border_px(st.border_width.top, s),
      border_px(st.border_width.right, s), border_px(st.border_width.bottom, s));
  put(q.shadow, ss, so.x, so.y, 0);
  push(q);
}

void CanvasRenderer::add_image(const DrawImage& img) {
  const unsigned tex = images_.texture_for(img.image);
  // Null and empty images have no texture and draw nothing.
  if (!tex) return;
  use_texture(tex);
  const float s = target_.scale;
  CanvasInstance q{};
  put(q.rect, target_.offset_px.x + img.dest.x * s, target_.offset_px.y + img.dest.y * s, img.dest.w * s, img.dest.h * s);
  put(q.uv, img.source.x, img.source.y, img.source.right(), img.source.bottom());
  put_premultiplied(q.color, img.modulate);
  // The 1 in the last place sets images and glyphs apart from boxes, which write 0 there.
  put(q.shadow, 0, 0, 0, 1);
  // An image's own corners win over those of a rounded clip around it.
  if (img.radius.any()) {
    set_mask(q, img.dest, img.radius);
    // Skips push(), which would overwrite the mask just set; the clip's scissor rectangle still
    // applies.
    pending_.push_back(q);
  } else {
    push(q);
  }
}

void CanvasRenderer::add_text(const DrawText& cmd, TextEngine& engine) {
  use_texture(kGlyphs);
  // The outline of the whole text goes down first, so no glyph's outline covers its neighbour's
  // fill.
  if (cmd.outline_width > 0 && cmd.outline_color.a > 0)
    add_glyph_quads(cmd, engine, cmd.outline_width * cmd.scale * target_.scale, cmd.outline_color);
  add_glyph_quads(cmd, engine, 0, cmd.color);
}

// Runs once per layer; a positive outline_px selects outline glyphs, which the key keeps apart
// from the plain ones in the atlas.
void CanvasRenderer::add_glyph_quads(const DrawText& cmd, TextEngine& engine, float outline_px, const Color& color) {
  const TextLayout& layout = *cmd.layout;
  const float s = target_.scale;
  const float k = s * cmd.scale;  // layout units to pixels
  const int size_q = quantize_size(layout.font_size * k);
  const int outline_q = outline_px > 0 ? quantize_size(outline_px) : 0;
  for (const LayoutGlyph& lg : layout.glyphs) {
    // Horizontally the pen's quarter goes into the key and the whole pixel into the position,
    // while the baseline is rounded to a full pixel so that a line of text stays level.
    const PenSnap pen = snap_pen(target_.offset_px.x + cmd.origin.x * s + lg.pos.x * k);
    const float baseline = std::round(target_.offset_px.y + cmd.origin.y * s + lg.pos.y * k);
    const GlyphKey key{lg.font, lg.id, size_q, pen.quarter, outline_q};
    const AtlasGlyph* g = engine.glyph(key);
    if (!g) {
      // Full atlas: draw what uses it now, then start it afresh.
      flush();
      engine.evict_glyphs();
      ++stats_.atlas_evictions;
      g = engine.glyph(key);
      // A glyph that does not fit even in the emptied atlas is left out, and the rest of the text
      // goes on.
      if (!g) continue;
    }
    // Glyphs without pixels, such as spaces, need no quad.
    if (g->w <= 0 || g->h <= 0) continue;
    CanvasInstance q{};
    const float x0 = std::round(static_cast<float>(pen.pixel) + g->left);
    const float y0 = std::round(baseline - g->top);
    put(q.rect, x0, y0, static_cast<float>(g->w), static_cast<float>(g->h));
    put(q.uv, static_cast<float>(g->x), static_cast<float>(g->y), static_cast<float>(g->x + g->w),
        static_cast<float>(g->y + g->h));
    // Coloured glyphs such as emoji keep their own colours and take only the text's alpha.
    put_premultiplied(q.color, g->color ? Color{1, 1, 1, color.a} : color);
    put(q.shadow, 0, 0, 0, 1);
    push(q);
  }
}

}  // namespace eng
