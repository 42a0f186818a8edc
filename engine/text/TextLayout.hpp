#pragma once
// Text laid out in lines: positioned glyphs in the units of the font size (design
// units in the interface), origin at the top-left of the text block, y down.

#include "engine/core/Geometry.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class TextAlign { Left, Center, Right };

struct LayoutGlyph {
  int font = 0;
  std::uint32_t id = 0;
  Vec2 pos;                 // pen position: x from the block's left, y = the baseline
  float advance = 0;
  std::uint32_t byte = 0;   // offset of its text in the whole string
};

struct TextLine {
  std::size_t first_glyph = 0;
  std::size_t glyph_count = 0;  // trailing blanks included, though they take no width
  float x = 0;                  // left edge after alignment
  float width = 0;              // without trailing blanks
  float top = 0;
  float baseline = 0;
  std::uint32_t byte_begin = 0;  // text of the line, without its "\n"
  std::uint32_t byte_end = 0;
};

// A request whose text is borrowed: cache look-ups and layouts in place copy nothing.
struct LayoutView {
  std::string_view text;
  float font_size = 24;
  float width = 0;
  bool wrap = false;
  TextAlign align = TextAlign::Left;
};

struct LayoutRequest {
  std::string text;
  float font_size = 24;
  float width = 0;      // wrap and alignment width; 0 = as wide as the widest line
  bool wrap = false;    // break lines between words to fit `width`
  TextAlign align = TextAlign::Left;
  friend bool operator==(const LayoutRequest&, const LayoutRequest&) = default;
  friend bool operator==(const LayoutRequest& a, const LayoutView& b) {
    return a.text == b.text && a.font_size == b.font_size && a.width == b.width && a.wrap == b.wrap &&
           a.align == b.align;
  }
  LayoutView view() const { return {text, font_size, width, wrap, align}; }
};

struct TextLayout {
  float font_size = 0;
  float line_height = 0;
  float ascent = 0;
  std::vector<LayoutGlyph> glyphs;
  std::vector<TextLine> lines;
  Vec2 size;  // widest line × number of lines × line height
  float align_width = 0;  // the width lines were aligned in (at least size.x)
  int missing_glyphs = 0;

  // Caret position for a byte offset (x from the block's left, y = the line's top).
  Vec2 caret(std::uint32_t byte) const;
  // The byte offset of the caret nearest to a point in the block.
  std::uint32_t hit_test(Vec2 point) const;
  // The text of each line without its trailing blanks (`text` is the laid out string).
  std::vector<std::string> line_texts(const std::string& text) const;
};

}  // namespace eng
