/*
 * Connects shaping, line breaking and the glyph atlas, and caches each stage. Text is split at
 * newlines, each paragraph is shaped or found in a cache, and the line breaker turns them into a
 * layout that can be cached too. Labels walk a layout, fetch each glyph from the atlas,
 * rasterising it on first use, and emit quads. When the atlas is full everything in it is evicted,
 * so meshes must compare their stored generation with the current one before being drawn again.
 */
#include "engine/text/TextEngine.hpp"

#include "engine/text/FontFace.hpp"
#include "engine/text/GlyphRasterizer.hpp"
#include "engine/text/LineBreaker.hpp"
#include "engine/text/TextShaper.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng {

// Never returns 0: an outline of 0.1 pixels becomes 1, since an outline_q of 0 in a key means the
// glyph itself. 12.3 pixels become 49.
int quantize_size(float pixels) { return std::max(1, static_cast<int>(std::lround(pixels * 4.f))); }

PenSnap snap_pen(float x) {
  const long q = std::lround(x * 4.f);
  // Rounds down for negative positions too, where plain division would round towards zero and give
  // a negative quarter. For x = -0.25, q is -1, the pixel -1 and the quarter 3; for 2.6 they are
  // 10, 2 and 2.
  const long whole = q >= 0 ? q / 4 : -((-q + 3) / 4);
  return {static_cast<int>(whole), static_cast<int>(q - whole * 4)};
}

// The layout cache is searched by a view but stores owned requests, so equal contents must hash
// alike in both forms.
std::size_t LayoutRequestHash::operator()(const LayoutView& r) const noexcept {
  std::size_t h = std::hash<std::string_view>{}(r.text);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
  mix(std::hash<float>{}(r.font_size));
  mix(std::hash<float>{}(r.width));
  mix(static_cast<std::size_t>(r.wrap) * 7 + static_cast<std::size_t>(r.align));
  return h;
}

// The rasterizer needs the font set's library, so fonts_ must be declared before rasterizer_:
// members are initialised in declaration order.
TextEngine::TextEngine(const FontSettings& settings, int atlas_size, int atlas_max_size)
    : fonts_(FontSet::create(settings)),
      shaper_(std::make_unique<TextShaper>()),
      rasterizer_(std::make_unique<GlyphRasterizer>(fonts_->ft_library())),
      atlas_(atlas_size, atlas_max_size) {}

TextEngine::~TextEngine() = default;

void TextEngine::set_language(std::string_view tag) {
  if (tag == shaper_->language()) return;
  shaper_->set_language(tag);
  // Neither cache has the language in its key, so old entries would be returned for the new
  // language. Atlas glyphs are keyed by glyph index and stay valid.
  shapes_.clear();
  layouts_.clear();
}

std::shared_ptr<const ShapedText> TextEngine::shape(std::string_view paragraph) {
  if (auto* hit = shapes_.get(paragraph)) return *hit;
  ++stats_.paragraphs_shaped;
  auto shaped = std::make_shared<ShapedText>();
  shaper_->shape(*fonts_, paragraph, *shaped);
  shapes_.put(std::string(paragraph), shaped);
  return shaped;
}

// With cache_new false, for text that keeps changing, cached shapes are still used but new ones go
// to reusable scratch entries, so passing values do not push lasting ones out.
void TextEngine::shape_paragraphs(std::string_view text, bool cache_new) {
  paragraphs_.clear();
  held_shapes_.clear();
  if (text.empty()) return;
  if (!cache_new) {
    // Sized before any is shaped: the paragraphs point into this list.
    const auto count = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (scratch_shapes_.size() < count) scratch_shapes_.resize(count);
  }
  std::size_t start = 0, scratch = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    std::string_view para = text.substr(start, end - start);
    // Drops the "\r" of a Windows line end from the length only. "a\r\nb" gives offsets 0 and 3,
    // both of length 1, so byte offsets still match the whole text.
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    const ShapedText* shaped = nullptr;
    if (cache_new) {
      // Holding a reference matters: shaping a later paragraph can evict this one from the cache
      // while paragraphs_ still points at it.
      held_shapes_.push_back(shape(para));
      shaped = held_shapes_.back().get();
    } else if (auto* hit = shapes_.get(para)) {
      held_shapes_.push_back(*hit);
      shaped = hit->get();
    } else {
      ++stats_.paragraphs_shaped;
      ShapedText& fresh = scratch_shapes_[scratch++];
      shaper_->shape(*fonts_, para, fresh);
      shaped = &fresh;
    }
    paragraphs_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(para.size()), shaped});
    // Tested after the push, so text ending in a newline gets a final empty paragraph.
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
}

std::shared_ptr<const TextLayout> TextEngine::layout(const LayoutView& request) {
  if (auto* hit = layouts_.get(request)) {
    ++stats_.layout_cache_hits;
    return *hit;
  }
  ++stats_.layouts_built;
  shape_paragraphs(request.text, true);
  auto laid = std::make_shared<TextLayout>();
  breaker_.break_lines(paragraphs_, request, fonts_->metrics(), *laid);
  held_shapes_.clear();
  // The view's text is borrowed, so the stored key needs its own copy.
  layouts_.put(LayoutRequest{std::string(request.text), request.font_size, request.width, request.wrap, request.align},
               laid);
  return laid;
}

void TextEngine::layout_into(const LayoutView& request, TextLayout& out) {
  ++stats_.layouts_built;
  shape_paragraphs(request.text, false);
  breaker_.break_lines(paragraphs_, request, fonts_->metrics(), out);
  // From here paragraphs_ may hold dangling pointers and must not be read until shape_paragraphs
  // fills it again.
  held_shapes_.clear();
}

std::shared_ptr<const TextLayout> TextEngine::layout(std::string_view text, float font_size, float width, bool wrap,
                                                     TextAlign align) {
  return layout(LayoutView{text, font_size, width, wrap, align});
}

Vec2 TextEngine::measure(std::string_view text, float font_size, float width, bool wrap) {
  return layout(text, font_size, width, wrap)->size;
}

// Null means either a font index out of range or a full atlas. Blanks are stored like other
// glyphs, so they are not rasterised again.
const AtlasGlyph* TextEngine::glyph(const GlyphKey& key) {
  if (const AtlasGlyph* g = atlas_.find(key)) return g;
  if (key.font < 0 || key.font >= fonts_->size()) return nullptr;
  // Beyond the atlas' largest size the bitmap could not be kept: not worth rendering.
  if (key.size_q / 4 > atlas_.max_size()) return atlas_.insert(key, RasterGlyph{});
  ++stats_.glyphs_rasterized;
  const RasterGlyph raster = rasterizer_->rasterize(fonts_->face(key.font), key);
  return atlas_.insert(key, raster);
}

void TextEngine::evict_glyphs() {
  atlas_.clear();
  ++stats_.atlas_evictions;
}

bool TextEngine::append_label_quads(const TextLayout& layout, const LabelRequest& req, LabelMesh& mesh) {
  const int size_q = quantize_size(req.font_size);
  const Vec2 half = layout.size * 0.5f;
  const bool outlined = req.outline_width > 0 && req.outline_color.a > 0;
  // All outlines go in before any letter, so an outline cannot cover its neighbour. A false return
  // leaves the quads made so far in the mesh, for the caller to discard.
  for (int pass = outlined ? 0 : 1; pass < 2; ++pass) {
    const int outline_q = pass == 0 ? quantize_size(req.outline_width) : 0;
    for (const LayoutGlyph& lg : layout.glyphs) {
      const PenSnap pen = snap_pen(lg.pos.x);
      const AtlasGlyph* g = glyph({lg.font, lg.id, size_q, pen.quarter, outline_q});
      if (!g) return false;
      if (g->w <= 0 || g->h <= 0) continue;
      const float x0 = static_cast<float>(pen.pixel) + g->left;
      // Only x has quarter-pixel variants; the baseline snaps to whole pixels.
      const float top = std::round(lg.pos.y) - g->top;  // y down from the block's top
      LabelQuad q;
      // Turns y down from the top into y up from the centre. With half.y 50, top 3 and height 30,
      // the quad spans y from 17 to 47.
      q.min = {x0 - half.x, half.y - (top + static_cast<float>(g->h))};
      q.max = {x0 + static_cast<float>(g->w) - half.x, half.y - top};
      q.uv_min = {static_cast<float>(g->x), static_cast<float>(g->y)};
      q.uv_max = {static_cast<float>(g->x + g->w), static_cast<float>(g->y + g->h)};
      q.ink = pass == 0 ? LabelInk::Outline : g->color ? LabelInk::OwnColors : LabelInk::Text;
      q.color = label_ink_color(q.ink, req.color, req.outline_color);
      mesh.quads.push_back(q);
    }
  }
  return true;
}

LabelMesh TextEngine::build_label_mesh(const LabelRequest& req) {
  LabelMesh mesh;
  build_label_mesh(req, mesh, false);
  return mesh;
}

void TextEngine::build_label_mesh(const LabelRequest& req, LabelMesh& mesh, bool changing_text) {
  const LayoutView view{req.text, req.font_size, req.wrap_width, req.wrap_width > 0, req.align};
  std::shared_ptr<const TextLayout> cached;
  if (changing_text) {
    layout_into(view, label_layout_);
  } else {
    cached = layout(view);
  }
  // Both sources stay alive to the end of the call: cached holds a reference even if the cache
  // drops the entry.
  const TextLayout& laid = changing_text ? label_layout_ : *cached;
  mesh.quads.clear();
  mesh.size = laid.size;
  // Quads already made point at texels that eviction gives away, so the label is rebuilt from the
  // start. The second result is not checked: a label too large even for an empty atlas keeps the
  // quads that were placed.
  if (!append_label_quads(laid, req, mesh)) {
    mesh.quads.clear();
    evict_glyphs();
    append_label_quads(laid, req, mesh);
  }
  // Read last, because the eviction above changes it.
  mesh.atlas_generation = atlas_.generation();
}

}  // namespace eng
