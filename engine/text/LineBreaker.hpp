#pragma once
// Turns shaped paragraphs into lines: breaks between words to fit a width, inside a word
// only when the word alone is wider than the line, and aligns each line. Its working
// lists are kept between calls, and a layout laid out again keeps its buffers.

#include "engine/text/FontSet.hpp"
#include "engine/text/ShapedText.hpp"
#include "engine/text/TextLayout.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

struct ShapedParagraph {
  std::uint32_t offset = 0;  // byte offset of the paragraph in the whole text
  std::uint32_t length = 0;
  const ShapedText* shaped = nullptr;
};

class LineBreaker {
 public:
  // Replaces what `out` held.
  void break_lines(const std::vector<ShapedParagraph>& paragraphs, const LayoutView& request,
                   const FontMetrics& metrics, TextLayout& out);

 private:
  // Glyph ranges that end where a line may break: a word and the blanks after it.
  struct Segment {
    std::size_t begin, end;  // glyphs
    float word_width;        // without the trailing blanks
    float full_width;
  };
  // A line with its width in em and glyph pen positions relative to the line.
  struct Pending {
    std::size_t first, count;
    float width;
    std::uint32_t byte_begin, byte_end;
  };

  void find_segments(std::string_view para, const std::vector<ShapedGlyph>& glyphs);
  void break_paragraph(const ShapedParagraph& p, std::string_view para, bool wrap, float limit, TextLayout& out);

  std::vector<Segment> segments_;
  std::vector<Pending> lines_;
};

}  // namespace eng
