#pragma once
// Draws a DrawList over whatever is in the framebuffer: boxes, glyphs and images as
// quads of one program, batched until the texture or the clip changes. The frame's quads
// are gathered first and sent in one upload, four corners each, into a buffer kept from
// frame to frame, and drawn as indexed triangles: no buffer is made per batch and no
// draw is instanced, so a steady frame makes the driver allocate nothing.
// Text is rasterised at its pixel size, so it stays crisp at every window size.

#include "engine/core/Geometry.hpp"
#include "engine/render/CanvasGlyphTexture.hpp"
#include "engine/render/CanvasImageCache.hpp"
#include "engine/render/GlProgram.hpp"
#include "engine/ui/DrawList.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class TextEngine;

// Where the design space lands: pixel = offset + design × scale.
struct CanvasTarget {
  int width_px = 0;
  int height_px = 0;
  float scale = 1;
  Vec2 offset_px{0, 0};

  // The portrait design space `design_height` units tall filling the framebuffer's height.
  static CanvasTarget fit_height(int width_px, int height_px, float design_height = 1920.f) {
    return {width_px, height_px, design_height > 0 ? static_cast<float>(height_px) / design_height : 1.f, {0, 0}};
  }
  // Design units across the framebuffer at this scale.
  float design_width() const { return scale > 0 ? static_cast<float>(width_px) / scale : 0; }
};

struct CanvasStats {
  int draw_calls = 0;
  int quads = 0;
  int texture_binds = 0;
  int clip_changes = 0;
  int atlas_uploads = 0;
  int atlas_evictions = 0;
};

// One quad as the program reads it (ten vec4 attributes, the same at its four corners).
struct CanvasInstance {
  float rect[4];
  float uv[4];
  float color[4];
  float border_color[4];
  float shadow_color[4];
  float radii[4];
  float borders[4];
  float shadow[4];  // size, offset x, offset y, textured flag
  float mask[4];    // rounded mask rectangle in pixels (all radii 0: none)
  float mask_radii[4];
};

class CanvasRenderer {
 public:
  CanvasRenderer() = default;
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // Needs a current GL context; false with `error` filled when the program will not build.
  bool init(std::string* error = nullptr);
  // Leaves blending on (premultiplied), depth test and culling off, scissor off.
  void render(const DrawList& list, TextEngine& text, const CanvasTarget& target);
  const CanvasStats& stats() const { return stats_; }

  // The glyph atlas as a GL texture, up to date, for other passes (3D labels).
  unsigned glyph_texture(TextEngine& text);

 private:
  // Where the batch of a quad ends: at a change of texture or clip.
  struct Batch {
    std::uint32_t first = 0, count = 0;
    unsigned texture = 0;  // 0: any (boxes alone); kGlyphs: the glyph atlas
    bool clip = false;
    int scissor[4] = {0, 0, 0, 0};
  };
  static constexpr unsigned kGlyphs = ~0u;

  void end_batch();
  // Uploads what was gathered and draws it; the batches so far are then done.
  void flush();
  void sync_atlas(TextEngine& engine);
  void use_texture(unsigned texture);
  void set_clip(const DrawClip& clip);
  void add_box(const DrawBox& box);
  void add_image(const DrawImage& image);
  void add_text(const DrawText& text, TextEngine& engine);
  void add_glyph_quads(const DrawText& cmd, TextEngine& engine, float outline_px, const Color& color);
  // Appends a quad under the current rounded mask.
  void push(CanvasInstance q);
  void set_mask(CanvasInstance& q, const Rect& design_rect, const Corners& radius) const;

  // A corner of a quad as the vertex stage reads it.
  struct Vertex {
    float corner[2];
    CanvasInstance quad;
  };

  GlProgram program_;
  unsigned vao_ = 0, vertex_vbo_ = 0, index_ibo_ = 0, white_ = 0;
  CanvasGlyphTexture glyphs_;
  CanvasImageCache images_;
  std::vector<CanvasInstance> pending_;  // the frame's quads
  std::vector<Batch> batches_;           // gathered, not yet drawn
  Batch open_;                           // the batch quads go into now
  std::size_t uploaded_ = 0;             // quads of the frame already in the buffer
  std::size_t capacity_ = 0;             // quads the buffers hold
  std::vector<Vertex> vertices_;         // the corners of the quads being sent
  unsigned bound_texture_ = 0;
  TextEngine* text_ = nullptr;  // during render(): the atlas to sync before drawing
  CanvasTarget target_;
  DrawClip clip_;  // the clip in force, for its rounded mask
  CanvasStats stats_;
};

}  // namespace eng
