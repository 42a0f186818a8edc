#pragma once
// Turns shaped paragraphs into lines: breaks between words to fit a width, inside a word
// only when the word alone is wider than the line, and aligns each line.

#include "engine/text/FontSet.hpp"
#include "engine/text/ShapedText.hpp"
#include "engine/text/TextLayout.hpp"

#include <string_view>
#include <vector>

namespace eng {

struct ShapedParagraph {
  std::uint32_t offset = 0;  // byte offset of the paragraph in the whole text
  std::uint32_t length = 0;
  const ShapedText* shaped = nullptr;
};

TextLayout break_lines(std::string_view text, const std::vector<ShapedParagraph>& paragraphs,
                       const LayoutRequest& request, const FontMetrics& metrics);

}  // namespace eng
