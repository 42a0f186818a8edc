#pragma once
// Everything text: the font chain, shaping, line layout and the glyph atlas, with
// caches so that unchanged text is shaped and laid out once. Sizes are in whatever
// unit the caller uses (design units for the interface, pixels for 3D labels).

#include "engine/core/Geometry.hpp"
#include "engine/text/FontSet.hpp"
#include "engine/text/GlyphAtlas.hpp"
#include "engine/text/LabelMesh.hpp"
#include "engine/text/LineBreaker.hpp"
#include "engine/text/LruCache.hpp"
#include "engine/text/ShapedText.hpp"
#include "engine/text/TextLayout.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GlyphRasterizer;
class TextShaper;

struct TextStats {
  std::uint64_t paragraphs_shaped = 0;  // HarfBuzz runs actually done
  std::uint64_t layouts_built = 0;
  std::uint64_t layout_cache_hits = 0;
  std::uint64_t glyphs_rasterized = 0;
  std::uint64_t atlas_evictions = 0;
};

struct LayoutRequestHash {
  using is_transparent = void;
  std::size_t operator()(const LayoutView& r) const noexcept;
  std::size_t operator()(const LayoutRequest& r) const noexcept { return (*this)(r.view()); }
};

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

class TextEngine {
 public:
  // The atlas starts at `atlas_size` texels square and doubles up to `atlas_max_size`.
  explicit TextEngine(const FontSettings& settings = {}, int atlas_size = 512, int atlas_max_size = 2048);
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  FontSet& fonts() { return *fonts_; }
  // Language for language-specific glyph forms ("tr", "en"); clears the caches on change.
  void set_language(std::string_view tag);

  // Vertical metrics at a font size.
  float line_height(float font_size) const { return fonts_->metrics().line_height() * font_size; }
  float ascent(float font_size) const { return fonts_->metrics().ascent * font_size; }
  float descent(float font_size) const { return fonts_->metrics().descent * font_size; }

  // Laid out text, shared and cached by request.
  std::shared_ptr<const TextLayout> layout(const LayoutView& request);
  std::shared_ptr<const TextLayout> layout(const LayoutRequest& request) { return layout(request.view()); }
  std::shared_ptr<const TextLayout> layout(std::string_view text, float font_size, float width = 0,
                                           bool wrap = false, TextAlign align = TextAlign::Left);
  // Lays the text out into `out`, keeping its buffers, past the layout cache: for text that
  // keeps changing (a countdown), whose layouts would not be asked for again. Uses the
  // cached shapes it finds; what it shapes itself it does not cache.
  void layout_into(const LayoutView& request, TextLayout& out);
  // Size of the text block (widest line × lines × line height).
  Vec2 measure(std::string_view text, float font_size, float width = 0, bool wrap = false);
  // Advance width of the widest line, unwrapped.
  float advance(std::string_view text, float font_size) { return measure(text, font_size).x; }
  // One paragraph (no "\n") shaped, cached.
  std::shared_ptr<const ShapedText> shape(std::string_view paragraph);

  // The glyph in the atlas, rasterised on first use; nullptr when the atlas is full
  // (draw what is pending, call atlas().clear() and ask again).
  const AtlasGlyph* glyph(const GlyphKey& key);
  GlyphAtlas& atlas() { return atlas_; }
  const GlyphAtlas& atlas() const { return atlas_; }
  // Evicts every glyph (counted in the statistics).
  void evict_glyphs();

  // Quads for a 3D label; evicts and retries once if the atlas fills while building.
  LabelMesh build_label_mesh(const LabelRequest& request);
  // The same into a kept mesh, keeping its buffer; with `changing_text` laid out past
  // the layout cache (see layout_into).
  void build_label_mesh(const LabelRequest& request, LabelMesh& mesh, bool changing_text);

  const TextStats& stats() const { return stats_; }

 private:
  bool append_label_quads(const TextLayout& layout, const LabelRequest& req, LabelMesh& mesh);
  // Splits the text into paragraphs and finds their shapes: cached ones, and with
  // `cache_new` new ones shaped into the cache, else into the kept scratch shapes.
  void shape_paragraphs(std::string_view text, bool cache_new);

  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<TextShaper> shaper_;
  std::unique_ptr<GlyphRasterizer> rasterizer_;
  GlyphAtlas atlas_;
  LruCache<std::string, std::shared_ptr<const ShapedText>, TextHash, std::equal_to<>> shapes_{8192};
  LruCache<LayoutRequest, std::shared_ptr<const TextLayout>, LayoutRequestHash, std::equal_to<>> layouts_{4096};
  TextStats stats_;
  LineBreaker breaker_;
  // The paragraphs of the layout being built; the cached shapes they use are held meanwhile.
  std::vector<ShapedParagraph> paragraphs_;
  std::vector<std::shared_ptr<const ShapedText>> held_shapes_;
  std::vector<ShapedText> scratch_shapes_;
  TextLayout label_layout_;
};

// Glyph sizes are rasterised in quarter pixels.
int quantize_size(float pixels);
// A pen x in pixels snapped to a quarter pixel: the whole pixel and the quarter (0..3).
struct PenSnap {
  int pixel = 0;
  int quarter = 0;
};
PenSnap snap_pen(float x);

}  // namespace eng
