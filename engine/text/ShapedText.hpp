#pragma once
// One paragraph (no line breaks) after shaping: glyphs in visual order with their
// advances in em, so a layout at any font size is a multiplication away.

#include <cstdint>
#include <vector>

namespace eng {

struct ShapedGlyph {
  int font = 0;             // index in the FontSet
  std::uint32_t id = 0;     // glyph index in that font (0 = missing)
  std::uint32_t cluster = 0;  // byte offset of its text in the paragraph
  float advance = 0;        // em
  float x_offset = 0;       // em
  float y_offset = 0;       // em, up
};

struct ShapedText {
  std::vector<ShapedGlyph> glyphs;
  int missing = 0;  // code points no font could show
};

}  // namespace eng
