/*
 * Shortens a line by a binary search over its character boundaries, measuring each candidate
 * together with its ellipsis.
 */
#include "engine/ui/TextFit.hpp"

#include "engine/text/TextEngine.hpp"

#include <string_view>
#include <vector>

namespace eng::ui {

namespace {

constexpr std::string_view kEllipsis = "…";

// Byte offsets where a character starts, after the first one.
std::vector<std::size_t> character_starts(const std::string& text) {
  std::vector<std::size_t> out;
  for (std::size_t i = 1; i < text.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) out.push_back(i);
  }
  return out;
}

std::string with_ellipsis(const std::string& text, std::size_t end) {
  std::string out = text.substr(0, end);
  while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
  out += kEllipsis;
  return out;
}

}  // namespace

std::string shorten_to_width(TextEngine& te, const std::string& line, float font_size, float width) {
  if (fits_width(te.measure(line, font_size).x, width)) return line;
  const auto starts = character_starts(line);
  std::size_t lo = 0, hi = starts.size();
  while (lo < hi) {
    // lo is the number of characters known to fit, and starts[mid - 1] ends a prefix of mid
    // characters. Rounding up keeps mid at least 1 and lets the search end when hi is lo + 1.
    const std::size_t mid = (lo + hi + 1) / 2;
    if (te.measure(with_ellipsis(line, starts[mid - 1]), font_size).x <= width) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo == 0 ? std::string(kEllipsis) : with_ellipsis(line, starts[lo - 1]);
}

}  // namespace eng::ui
