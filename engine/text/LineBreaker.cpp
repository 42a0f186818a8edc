#include "engine/text/LineBreaker.hpp"

#include <algorithm>

namespace eng {

namespace {

constexpr float kFitSlack = 1e-3f;

bool blank_at(std::string_view para, std::uint32_t byte) {
  return byte < para.size() && (para[byte] == ' ' || para[byte] == '\t');
}

// Glyph ranges that end where a line may break: a word and the blanks after it.
struct Segment {
  std::size_t begin, end;  // glyphs
  float word_width;        // without the trailing blanks
  float full_width;
};

std::vector<Segment> segments(std::string_view para, const std::vector<ShapedGlyph>& glyphs) {
  std::vector<Segment> out;
  std::size_t i = 0;
  while (i < glyphs.size()) {
    Segment s{i, i, 0, 0};
    while (i < glyphs.size() && !blank_at(para, glyphs[i].cluster)) s.word_width += glyphs[i++].advance;
    s.full_width = s.word_width;
    while (i < glyphs.size() && blank_at(para, glyphs[i].cluster)) s.full_width += glyphs[i++].advance;
    s.end = i;
    out.push_back(s);
  }
  return out;
}

}  // namespace

TextLayout break_lines(std::string_view text, const std::vector<ShapedParagraph>& paragraphs,
                       const LayoutRequest& req, const FontMetrics& metrics) {
  TextLayout out;
  const float size = std::max(0.f, req.font_size);
  out.font_size = size;
  out.line_height = metrics.line_height() * size;
  out.ascent = metrics.ascent * size;
  const bool wrap = req.wrap && req.width > 0;
  const float limit = size > 0 ? req.width / size : 0;  // in em

  // Lines are collected with em widths and glyph pen positions relative to the line.
  struct Pending {
    std::size_t first, count;
    float width;
    std::uint32_t byte_begin, byte_end;
  };
  std::vector<Pending> lines;

  for (const auto& p : paragraphs) {
    const std::string_view para = text.substr(p.offset, p.length);
    const std::vector<ShapedGlyph> empty;
    const auto& glyphs = p.shaped ? p.shaped->glyphs : empty;
    if (p.shaped) out.missing_glyphs += p.shaped->missing;

    std::size_t line_first = out.glyphs.size();
    float pen = 0, visible = 0;
    std::uint32_t line_byte = p.offset;
    auto emit = [&](const ShapedGlyph& g) {
      out.glyphs.push_back({g.font, g.id, {pen + g.x_offset, -g.y_offset}, g.advance, p.offset + g.cluster});
      pen += g.advance;
    };
    auto end_line = [&](std::uint32_t next_byte) {
      lines.push_back({line_first, out.glyphs.size() - line_first, visible, line_byte, next_byte});
      line_first = out.glyphs.size();
      line_byte = next_byte;
      pen = visible = 0;
    };
    auto byte_of = [&](std::size_t glyph) {
      return glyph < glyphs.size() ? p.offset + glyphs[glyph].cluster : p.offset + p.length;
    };

    for (const Segment& s : segments(para, glyphs)) {
      const bool line_empty = out.glyphs.size() == line_first;
      if (wrap && !line_empty && pen + s.word_width > limit + kFitSlack) end_line(byte_of(s.begin));
      if (wrap && s.word_width > limit + kFitSlack && pen == 0) {
        // A word longer than a line: cut it between clusters, at least one per line.
        std::size_t i = s.begin;
        while (i < s.end && !blank_at(para, glyphs[i].cluster)) {
          std::size_t j = i;
          float w = 0;
          while (j < s.end && glyphs[j].cluster == glyphs[i].cluster) w += glyphs[j++].advance;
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
    lines.push_back({line_first, out.glyphs.size() - line_first, visible, line_byte, p.offset + p.length});
  }

  float widest = 0;
  for (const auto& l : lines) widest = std::max(widest, l.width * size);
  const float box = req.width > 0 ? req.width : widest;
  float top = 0;
  for (const auto& l : lines) {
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
  out.align_width = std::max(box, widest);
  return out;
}

}  // namespace eng
