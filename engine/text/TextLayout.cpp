#include "engine/text/TextLayout.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Pen x of the caret before the glyph at `i` of a line, or at its end.
float caret_x(const TextLayout& t, const TextLine& line, std::size_t i) {
  if (i < line.first_glyph + line.glyph_count) return t.glyphs[i].pos.x;
  if (line.glyph_count == 0) return line.x;
  const auto& last = t.glyphs[line.first_glyph + line.glyph_count - 1];
  return last.pos.x + last.advance;
}
}  // namespace

Vec2 TextLayout::caret(std::uint32_t byte) const {
  if (lines.empty()) return {0, 0};
  // The last line starting at or before the byte: a wrap point belongs to the next line.
  std::size_t li = 0;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].byte_begin <= byte) li = i;
  const TextLine& line = lines[li];
  std::size_t g = line.first_glyph;
  const std::size_t end = line.first_glyph + line.glyph_count;
  while (g < end && glyphs[g].byte < byte) ++g;
  return {caret_x(*this, line, g), line.top};
}

std::uint32_t TextLayout::hit_test(Vec2 point) const {
  if (lines.empty() || line_height <= 0) return 0;
  const auto li = static_cast<std::size_t>(
      std::clamp(std::floor(point.y / line_height), 0.f, static_cast<float>(lines.size() - 1)));
  const TextLine& line = lines[li];
  std::uint32_t best = line.byte_begin;
  float best_d = std::abs(point.x - caret_x(*this, line, line.first_glyph));
  const std::size_t end = line.first_glyph + line.glyph_count;
  for (std::size_t g = line.first_glyph; g < end; ++g) {
    // The caret after this glyph's cluster: before the next glyph of another cluster.
    std::size_t n = g + 1;
    while (n < end && glyphs[n].byte == glyphs[g].byte) ++n;
    const float x = caret_x(*this, line, n);
    const float d = std::abs(point.x - x);
    if (d < best_d) {
      best_d = d;
      best = n < end ? glyphs[n].byte : line.byte_end;
    }
  }
  return best;
}

std::vector<std::string> TextLayout::line_texts(const std::string& text) const {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    const auto b = std::min<std::size_t>(line.byte_begin, text.size());
    const auto e = std::min<std::size_t>(std::max(line.byte_end, line.byte_begin), text.size());
    std::string s = text.substr(b, e - b);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace eng
