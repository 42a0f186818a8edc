/*
 * Breaks shaped paragraphs into lines and places their glyphs. The first pass works in em: each
 * paragraph is cut into words with their trailing blanks, and glyphs go to the output with pens
 * relative to their line while the lines wait in a list. Only when all lines are known is the
 * widest one known, so a second pass aligns them and converts the same glyphs to pixels in place.
 */
#include "engine/text/LineBreaker.hpp"

#include <algorithm>

namespace eng {

namespace {

// In em. Absorbs float rounding, so text laid out at exactly its measured width does not wrap.
constexpr float kFitSlack = 1e-3f;

bool blank_at(std::string_view para, std::uint32_t byte) {
  return byte < para.size() && (para[byte] == ' ' || para[byte] == '\t');
}

}  // namespace

// "ab  cd" gives "ab  " and "cd". Leading blanks form a segment whose word width is zero. Each
// round takes at least one glyph, so the loop ends.
void LineBreaker::find_segments(std::string_view para, const std::vector<ShapedGlyph>& glyphs) {
  segments_.clear();
  std::size_t i = 0;
  while (i < glyphs.size()) {
    Segment s{i, i, 0, 0};
    while (i < glyphs.size() && !blank_at(para, glyphs[i].cluster)) s.word_width += glyphs[i++].advance;
    s.full_width = s.word_width;
    while (i < glyphs.size() && blank_at(para, glyphs[i].cluster)) s.full_width += glyphs[i++].advance;
    s.end = i;
    segments_.push_back(s);
  }
}

void LineBreaker::break_paragraph(const ShapedParagraph& p, std::string_view para, bool wrap, float limit,
                                  TextLayout& out) {
  static const std::vector<ShapedGlyph> kNoGlyphs;
  const auto& glyphs = p.shaped ? p.shaped->glyphs : kNoGlyphs;
  if (p.shaped) out.missing_glyphs += p.shaped->missing;

  std::size_t line_first = out.glyphs.size();
  float pen = 0, visible = 0;
  std::uint32_t line_byte = p.offset;
  auto emit = [&](const ShapedGlyph& g) {
    // Shaped offsets point up but layout positions point down, hence the minus; the cluster
    // becomes a byte offset in the whole text.
    out.glyphs.push_back({g.font, g.id, {pen + g.x_offset, -g.y_offset}, g.advance, p.offset + g.cluster});
    pen += g.advance;
  };
  auto end_line = [&](std::uint32_t next_byte) {
    lines_.push_back({line_first, out.glyphs.size() - line_first, visible, line_byte, next_byte});
    line_first = out.glyphs.size();
    line_byte = next_byte;
    pen = visible = 0;
  };
  auto byte_of = [&](std::size_t glyph) {
    return glyph < glyphs.size() ? p.offset + glyphs[glyph].cluster : p.offset + p.length;
  };

  find_segments(para, glyphs);
  for (const Segment& s : segments_) {
    const bool line_empty = out.glyphs.size() == line_first;
    // Only the word has to fit; its trailing blanks may hang past the limit. With a limit of 10
    // and the pen at 7, a word of 3 stays and one of 3.5 moves down.
    if (wrap && !line_empty && pen + s.word_width > limit + kFitSlack) end_line(byte_of(s.begin));
    if (wrap && s.word_width > limit + kFitSlack && pen == 0) {
      // A word longer than a line: cut it between clusters, at least one per line.
      std::size_t i = s.begin;
      while (i < s.end && !blank_at(para, glyphs[i].cluster)) {
        std::size_t j = i;
        float w = 0;
        while (j < s.end && glyphs[j].cluster == glyphs[i].cluster) w += glyphs[j++].advance;
        // Glyphs of one cluster stay together. Requiring pen > 0 lets a cluster wider than the
        // line through instead of ending empty lines forever. Five clusters of 1 em at a limit of
        // 2.5 give lines of 2, 2 and 1.
        if (pen > 0 && pen + w > limit + kFitSlack) end_line(byte_of(i));
        for (std::size_t k = i; k < j; ++k) emit(glyphs[k]);
        visible = pen;
        i = j;
      }
      for (; i < s.end; ++i) emit(glyphs[i]);
      continue;
    }
    std::size_t i = s.begin;
    for (; i < s.end && !blank_at(para, glyphs[i].cluster); ++i) emit(glyphs[i]);
    visible = pen;
    for (; i < s.end; ++i) emit(glyphs[i]);
  }
  // Pushed even without glyphs, so an empty paragraph still takes up a line.
  lines_.push_back({line_first, out.glyphs.size() - line_first, visible, line_byte, p.offset + p.length});
}

void LineBreaker::break_lines(const std::vector<ShapedParagraph>& paragraphs, const LayoutView& req,
                              const FontMetrics& metrics, TextLayout& out) {
  const float size = std::max(0.f, req.font_size);
  out.font_size = size;
  out.line_height = metrics.line_height() * size;
  out.ascent = metrics.ascent * size;
  out.glyphs.clear();
  out.lines.clear();
  out.missing_glyphs = 0;
  const bool wrap = req.wrap && req.width > 0;
  const float limit = size > 0 ? req.width / size : 0;  // in em

  lines_.clear();
  for (const auto& p : paragraphs) break_paragraph(p, req.text.substr(p.offset, p.length), wrap, limit, out);

  float widest = 0;
  for (const auto& l : lines_) widest = std::max(widest, l.width * size);
  // Without a given width the widest line is the box: centred lines of 100 and 60 pixels start at
  // 0 and 20.
  const float box = req.width > 0 ? req.width : widest;
  float top = 0;
  for (const auto& l : lines_) {
    TextLine line;
    line.first_glyph = l.first;
    line.glyph_count = l.count;
    line.width = l.width * size;
    switch (req.align) {
      case TextAlign::Left: line.x = 0; break;
      case TextAlign::Center: line.x = (box - line.width) * 0.5f; break;
      case TextAlign::Right: line.x = box - line.width; break;
    }
    line.top = top;
    line.baseline = top + out.ascent;
    line.byte_begin = l.byte_begin;
    line.byte_end = l.byte_end;
    for (std::size_t i = l.first; i < l.first + l.count; ++i) {
      auto& g = out.glyphs[i];
      g.pos = {line.x + g.pos.x * size, line.baseline + g.pos.y * size};
      g.advance *= size;
    }
    out.lines.push_back(line);
    top += out.line_height;
  }
  out.size = {widest, top};
  // A line can be wider than the requested box, when wrapping is off or one cluster exceeds it.
  out.align_width = std::max(box, widest);
}

}  // namespace eng
