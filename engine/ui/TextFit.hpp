#pragma once
// A single line of text made to fit a width: the longest start that fits, cut between
// characters, followed by "…" (blanks before it dropped), or the ellipsis alone when not
// even one character fits. Text that fits comes back unchanged.

#include <string>

namespace eng {
class TextEngine;
}

namespace eng::ui {

// Whether a line of `text_width` fits `width`. Shared widths are sums of shares: a text
// placed at exactly its width may come back a hair narrower, and still fits.
inline bool fits_width(float text_width, float width) { return text_width <= width + 0.01f; }

std::string shorten_to_width(TextEngine& text, const std::string& line, float font_size, float width);

}  // namespace eng::ui
