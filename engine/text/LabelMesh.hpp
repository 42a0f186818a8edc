#pragma once
// Text as textured quads for labels in 3D space: pixels of the font, x right, y up,
// origin at the centre of the text block. Outline quads come first, then the glyphs.
// Texel coordinates index the glyph atlas (divide by its size when sampling); the
// atlas texel is premultiplied, drawn as texel × (colour.rgb × colour.a, colour.a).

#include "engine/core/Color.hpp"
#include "engine/core/Geometry.hpp"
#include "engine/text/TextLayout.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

struct LabelRequest {
  std::string_view text;        // borrowed for the call
  float font_size = 44;         // pixels per em
  Color color{1, 1, 1, 1};
  float outline_width = 0;      // pixels
  Color outline_color{0, 0, 0, 0};
  TextAlign align = TextAlign::Center;
  float wrap_width = 0;         // pixels; 0 = no wrapping
};

// Which of the request's colours a quad takes: a colour glyph (emoji) keeps its own
// colours and takes only the text's opacity.
enum class LabelInk : std::uint8_t { Outline, Text, OwnColors };

struct LabelQuad {
  Vec2 min, max;          // pixels, y up
  Vec2 uv_min, uv_max;    // atlas texels, uv_min at the glyph's top-left
  Color color;
  LabelInk ink = LabelInk::Text;
};

inline Color label_ink_color(LabelInk ink, const Color& text, const Color& outline) {
  switch (ink) {
    case LabelInk::Outline: return outline;
    case LabelInk::OwnColors: return {1, 1, 1, text.a};
    case LabelInk::Text: break;
  }
  return text;
}

struct LabelMesh {
  std::vector<LabelQuad> quads;
  Vec2 size;                         // the text block in pixels
  std::uint64_t atlas_generation = 0;  // rebuild when the atlas' generation differs

  // New colours for the same quads: a label that only changes colour keeps its geometry.
  void recolor(const Color& text, const Color& outline) {
    for (LabelQuad& q : quads) q.color = label_ink_color(q.ink, text, outline);
  }
};

}  // namespace eng
