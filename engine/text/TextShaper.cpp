/*
 * Turns a paragraph into glyphs in two passes: find_runs groups neighbouring code points that
 * share a font, then shape sends each run to HarfBuzz and appends the resulting glyphs in run
 * order. Advances and offsets are stored as fractions of the font size, so one result serves every
 * size. The buffer and the run list are overwritten by each call, so calls on one shaper must not
 * overlap.
 */
#include "engine/text/TextShaper.hpp"

#include "engine/text/EmojiPresentation.hpp"
#include "engine/text/FontFace.hpp"
#include "engine/text/Utf8.hpp"

#include <hb.h>

namespace eng {

TextShaper::TextShaper() : buffer_(hb_buffer_create()) {}
TextShaper::~TextShaper() { hb_buffer_destroy(buffer_); }

// Font per code point; joiners and selectors follow the code point before them.
void TextShaper::find_runs(FontSet& fonts, std::string_view text, ShapedText& out) {
  runs_.clear();
  int prev_font = -1;
  bool prev_joiner = false;
  for (std::size_t at = 0; at < text.size();) {
    const auto d = utf8::decode(text, at);
    const auto after = utf8::decode(text, at + d.length);
    int font = -1;
    // Keeps a joined sequence in one run, since HarfBuzz can only combine glyphs within a single
    // call. With nothing before it, a joiner or selector is looked up like any other code point.
    if ((joins_previous(d.cp) || prev_joiner) && prev_font >= 0) {
      font = prev_font;
    } else {
      bool want_color = prefers_emoji_presentation(d.cp);
      if (after.cp == 0xFE0F) want_color = true;
      if (after.cp == 0xFE0E) want_color = false;
      font = fonts.font_for(d.cp, want_color);
      if (font < 0) {
        ++out.missing;
        font = fonts.size() > 0 ? 0 : -1;
      }
    }
    prev_joiner = d.cp == 0x200D;
    if (!runs_.empty() && runs_.back().font == font) {
      runs_.back().end = at + d.length;
    } else {
      runs_.push_back({font, at, at + d.length});
    }
    prev_font = font;
    at += d.length;
  }
}

void TextShaper::shape(FontSet& fonts, std::string_view text, ShapedText& out) {
  out.glyphs.clear();
  out.missing = 0;
  if (text.empty()) return;
  find_runs(fonts, text, out);

  const hb_language_t lang = hb_language_from_string(language_.c_str(), -1);
  for (const Run& run : runs_) {
    if (run.font < 0) continue;  // no font at all: nothing to draw, counted as missing
    const FontFace& face = fonts.face(run.font);
    hb_buffer_clear_contents(buffer_);
    // The whole paragraph is passed with the run as a range, so cluster values are byte offsets in
    // the paragraph, not in the run.
    hb_buffer_add_utf8(buffer_, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(run.begin),
                       static_cast<int>(run.end - run.begin));
    hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer_, lang);
    // Clearing the buffer also reset its properties. The guess fills in only what is still unset,
    // here the script, so direction and language must be set first.
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(face.hb(), buffer_, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &n);
    const float em = 1.f / static_cast<float>(face.units_per_em());
    for (unsigned i = 0; i < n; ++i) {
      ShapedGlyph g;
      g.font = run.font;
      g.id = info[i].codepoint;
      g.cluster = info[i].cluster;
      g.advance = static_cast<float>(pos[i].x_advance) * em;
      g.x_offset = static_cast<float>(pos[i].x_offset) * em;
      g.y_offset = static_cast<float>(pos[i].y_offset) * em;
      out.glyphs.push_back(g);
    }
  }
  // A glyph 0 the font itself produced is missing too, unless already counted above.
  int zero = 0;
  for (const auto& g : out.glyphs) zero += g.id == 0 ? 1 : 0;
  // The larger count is taken, not the sum, because a code point without a font was shaped with
  // font 0 and may show up again as glyph 0. With 2 counted earlier and 3 zero glyphs, the result
  // is 3.
  if (zero > out.missing) out.missing = zero;
}

}  // namespace eng
