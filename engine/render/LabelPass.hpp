#pragma once
// Draws the frame's 3D labels as textured quads from the text engine's glyph atlas:
// billboards turned to the camera, fixed labels in their node's plane. Labels with depth
// testing are hidden by geometry in front; the others are drawn over everything. Each
// group is drawn back to front in one draw. Label colours reach the screen as given (no
// fog or tone mapping), so signs stay readable.
//
// The quads of a label are kept until its text, size, outline or the atlas change, and
// are then rebuilt in the same buffer; a change of colour only recolours them.

#include "engine/core/Geometry.hpp"
#include "engine/render/CanvasGlyphTexture.hpp"
#include "engine/render/GlProgram.hpp"
#include "engine/render/RenderStats.hpp"
#include "engine/text/LabelMesh.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Label3D;
class TextEngine;

class LabelPass {
 public:
  // Gives the GL texture of the engine's atlas, synced with what was rasterised so far.
  using AtlasTexture = std::function<unsigned(TextEngine&)>;

  LabelPass() = default;
  ~LabelPass();
  LabelPass(const LabelPass&) = delete;
  LabelPass& operator=(const LabelPass&) = delete;

  bool init(std::string* error);
  // Without an engine no label is drawn. Only one texture may follow an atlas: when the
  // canvas pass draws from the same engine, pass its glyph texture here; without one the
  // pass keeps its own.
  void set_text_engine(TextEngine* engine, AtlasTexture texture = {});

  // Draws into the bound framebuffer (depth buffer of the 3D passes still attached).
  void draw(const std::vector<const Label3D*>& labels, const Mat4& view_proj,
            const Mat4& camera_global, Vec2 viewport, RenderStats& stats);

 private:
  struct Cached {
    LabelMesh mesh;
    std::string text;
    Color color, outline_color;
    float outline = 0.f;
    bool outlined = false;  // an outline is drawn: its quads exist
    int font_size = 0;
    std::uint64_t frame = 0;
  };
  struct Vertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
  };
  struct Item {
    const Label3D* label;
    const Cached* cached;
    float depth;
  };

  const Cached& mesh_for(const Label3D& label);
  void emit(const Item& item, const Mat4& camera_global);
  void flush(bool depth_test, std::size_t first_vertex, std::size_t end_vertex, RenderStats& stats);

  TextEngine* engine_ = nullptr;
  AtlasTexture atlas_texture_;
  CanvasGlyphTexture own_texture_;
  GlProgram program_;
  int view_proj_loc_ = -1, atlas_loc_ = -1;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::size_t vbo_capacity_ = 0, quad_capacity_ = 0;
  std::unordered_map<const Label3D*, Cached> cache_;
  std::vector<Item> items_;
  std::vector<Vertex> vertices_;
  std::uint64_t frame_ = 0;
};

}  // namespace eng
