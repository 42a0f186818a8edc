/*
 * Covers text layout from wrapping and alignment to carets, and the caches that save shaping and
 * layout work. A layout refers to its source by byte offsets, so line_texts needs the same string
 * that was laid out, and carets and hits are bytes too. Expected widths are measured with the same
 * engine rather than written down, which keeps the tests independent of the installed fonts'
 * metrics. Tests that read the statistics build an engine of their own, so that other work does
 * not disturb the counts.
 */
#include "engine/text/TextEngine.hpp"

#include "engine/text/LruCache.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

using namespace eng;

namespace {
constexpr float kLayoutFontSize = 24;

class TextLayoutTest : public ::testing::Test {
 protected:
  TextEngine& te() { return engine_; }
  // Unwrapped width at the common font size; the tests derive their line limits and caret
  // positions from it.
  float width_of(std::string_view s) { return te().measure(s, kLayoutFontSize).x; }
  TextEngine engine_;
};
}  // namespace

struct WrapCase {
  const char* name;
  std::string text;
  // The line limit is the width of this text plus half a unit; empty = no wrapping.
  std::string fits;
  std::vector<std::string> lines;
};

TEST_F(TextLayoutTest, WrapsBetweenWordsAndHonoursLineBreaks) {
  const WrapCase cases[] = {
      {"one line", "Ödülü Al", "", {"Ödülü Al"}},
      {"short words", "bir iki üç dört beş", "bir iki üç", {"bir iki üç", "dört beş"}},
      {"exact fit", "Güç Kalkanı", "Güç Kalkanı", {"Güç Kalkanı"}},
      {"every word alone", "kısa kısa kısa", "kısa", {"kısa", "kısa", "kısa"}},
      {"explicit breaks", "Satır bir\nSatır iki", "", {"Satır bir", "Satır iki"}},
      {"empty line kept", "a\n\nb", "", {"a", "", "b"}},
      {"trailing line break", "Son\n", "", {"Son", ""}},
      {"break inside wrapping", "İlk satır\nikinci satır uzun", "ikinci satır", {"İlk satır", "ikinci satır", "uzun"}},
      {"trailing blanks do not wrap", "Al   ", "Al", {"Al"}},
      {"blanks between words hang", "bir    iki", "bir", {"bir", "iki"}},
  };
  for (const auto& c : cases) {
    // An empty fits turns wrapping off and leaves the limit at 0, so the width check below is
    // skipped as well.
    const bool wrap = !c.fits.empty();
    // The half unit absorbs rounding, so that a line exactly as wide as the text in fits is not
    // broken.
    const float limit = wrap ? width_of(c.fits) + 0.5f : 0;
    auto laid = te().layout(c.text, kLayoutFontSize, limit, wrap);
    EXPECT_EQ(laid->line_texts(c.text), c.lines) << c.name;
    for (const auto& line : laid->lines)
      if (wrap) {
        // Blanks at a break hang past the limit and are not part of the width: "bir    iki" fits a
        // limit made for "bir" alone.
        EXPECT_LE(line.width, limit) << c.name;
      }
  }
}

TEST_F(TextLayoutTest, WordLongerThanTheLineIsCutInsideOnlyThere) {
  // The word starts a line of its own; its last piece shares a line with what follows.
  const std::string text = "a Hastanelerimizdekilerden";
  // Seven letters fit on a line, so the long word needs several pieces.
  const float limit = width_of("Hastane") + 0.5f;
  auto laid = te().layout(text + " b", kLayoutFontSize, limit, true);
  const auto lines = laid->line_texts(text + " b");
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "a");
  EXPECT_EQ(lines.back().substr(lines.back().size() - 2), " b");
  std::string joined;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_FALSE(lines[i].empty());
    joined += lines[i];
  }
  EXPECT_EQ(joined, "Hastanelerimizdekilerden b");
  for (const auto& line : laid->lines) EXPECT_LE(line.width, limit);

  // Narrower than one letter: still one letter per line, nothing lost.
  auto thin = te().layout("Çok", kLayoutFontSize, 1.f, true);
  EXPECT_EQ(thin->line_texts("Çok"), (std::vector<std::string>{"Ç", "o", "k"}));
}

TEST_F(TextLayoutTest, WidthGrowsWithFontSizeAndHeightFollowsLines) {
  float previous = 0;
  // The sizes must rise, since each width is compared with the one before.
  for (float size : {11.f, 14.f, 18.f, 22.f, 24.f, 32.f, 44.f, 52.f}) {
    const Vec2 m = te().measure("İstihdam Bileti", size);
    EXPECT_GT(m.x, previous) << size;
    // Width is proportional to size: divided by the size, it matches the figure at the common font
    // size.
    EXPECT_NEAR(m.x / size, width_of("İstihdam Bileti") / kLayoutFontSize, 1e-3f) << size;
    EXPECT_FLOAT_EQ(m.y, te().line_height(size));
    previous = m.x;
  }
  EXPECT_FLOAT_EQ(te().measure("a\nb\nc", 20).y, 3 * te().line_height(20));
  EXPECT_EQ(te().measure("", 20), Vec2(0, 0));
  EXPECT_GT(te().ascent(20), te().descent(20));
  EXPECT_GT(te().line_height(20), te().ascent(20) + te().descent(20) - 1e-4f);
}

TEST_F(TextLayoutTest, AlignsEachLineInTheWidth) {
  const float box = 400;
  const std::string text = "Sol\nOrtadaki satır";
  for (auto align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    // Wrapping is off, so the width serves only as the box to align in.
    auto laid = te().layout(text, kLayoutFontSize, box, false, align);
    ASSERT_EQ(laid->lines.size(), 2u);
    for (const auto& line : laid->lines) {
      const float expected = align == TextAlign::Left ? 0 : align == TextAlign::Center ? (box - line.width) / 2 : box - line.width;
      EXPECT_NEAR(line.x, expected, 1e-3f);
      // Glyph positions already include the line's offset; a drawer must not add line.x again. The
      // tolerance leaves room for the first letter's own placement.
      EXPECT_NEAR(laid->glyphs[line.first_glyph].pos.x, line.x, 0.5f);
    }
  }
  // Without a width, lines centre on the widest one.
  auto laid = te().layout(text, kLayoutFontSize, 0, false, TextAlign::Center);
  // The second line is the widest and sets the width, so it starts at 0 and the first line is
  // centred within it.
  EXPECT_NEAR(laid->lines[1].x, 0, 1e-3f);
  EXPECT_NEAR(laid->lines[0].x, (laid->lines[1].width - laid->lines[0].width) / 2, 1e-3f);
}

TEST_F(TextLayoutTest, UnchangedTextIsShapedOnceAndSizesReuseTheShape) {
  TextEngine engine;
  const auto before = engine.stats();
  auto a = engine.layout("Ödülü Al", 22);
  auto b = engine.layout("Ödülü Al", 22);
  // The same pointer means the second call got the cached layout, not an equal copy.
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(engine.stats().paragraphs_shaped, before.paragraphs_shaped + 1);
  EXPECT_EQ(engine.stats().layouts_built, before.layouts_built + 1);
  EXPECT_EQ(engine.stats().layout_cache_hits, before.layout_cache_hits + 1);

  // A new size and alignment need a new layout but not new shaping: the count of shaped paragraphs
  // stays, and the width doubles from 22 to 44.
  auto c = engine.layout("Ödülü Al", 44, 0, false, TextAlign::Center);
  EXPECT_NE(c.get(), a.get());
  EXPECT_EQ(engine.stats().paragraphs_shaped, before.paragraphs_shaped + 1);
  EXPECT_NEAR(c->lines[0].width, a->lines[0].width * 2, 1e-3f);

  // Shaping depends on the language, so the same text at the same size has to be shaped once more.
  engine.set_language("en");
  engine.layout("Ödülü Al", 22);
  EXPECT_EQ(engine.stats().paragraphs_shaped, before.paragraphs_shaped + 2);
}

TEST_F(TextLayoutTest, CaretsAndHitsFollowTheGlyphs) {
  // Offsets are bytes: "ğ" takes two, so the line break is at byte 5, the second line starts at 6
  // and the text ends at 10.
  const std::string text = "Al ğ\nİki";
  auto laid = te().layout(text, kLayoutFontSize);
  EXPECT_EQ(laid->caret(0), Vec2(0, 0));
  EXPECT_NEAR(laid->caret(2).x, width_of("Al"), 0.01f);
  EXPECT_NEAR(laid->caret(static_cast<std::uint32_t>(text.find('\n'))).x, width_of("Al ğ"), 0.01f);
  const auto second = static_cast<std::uint32_t>(text.find('\n') + 1);
  // Bytes 5 and 6 are next to each other but on different lines: the first is the end of line one,
  // the second the start of line two.
  EXPECT_EQ(laid->caret(second), Vec2(0, laid->line_height));
  EXPECT_EQ(laid->hit_test({-5, 1}), 0u);
  EXPECT_EQ(laid->hit_test({width_of("Al") + 1, 1}), 2u);
  // A point right of a line gives the end of that line, before its break, so the caret does not
  // jump to the next line.
  EXPECT_EQ(laid->hit_test({1000, 1}), static_cast<std::uint32_t>(text.find('\n')));
  EXPECT_EQ(laid->hit_test({1000, laid->line_height * 1.5f}), static_cast<std::uint32_t>(text.size()));
}

namespace {
void expect_same_layout(const TextLayout& got, const TextLayout& want) {
  // Positions and sizes are compared exactly, without a tolerance: both layouts must come from the
  // same arithmetic.
  EXPECT_EQ(got.size, want.size);
  EXPECT_EQ(got.align_width, want.align_width);
  EXPECT_EQ(got.missing_glyphs, want.missing_glyphs);
  // Equal counts are required before indexing both lists. A failed ASSERT leaves only this helper,
  // not the test that called it.
  ASSERT_EQ(got.glyphs.size(), want.glyphs.size());
  for (std::size_t i = 0; i < got.glyphs.size(); ++i) {
    EXPECT_EQ(got.glyphs[i].id, want.glyphs[i].id) << i;
    EXPECT_EQ(got.glyphs[i].font, want.glyphs[i].font) << i;
    EXPECT_EQ(got.glyphs[i].pos, want.glyphs[i].pos) << i;
    EXPECT_EQ(got.glyphs[i].byte, want.glyphs[i].byte) << i;
  }
  ASSERT_EQ(got.lines.size(), want.lines.size());
  for (std::size_t i = 0; i < got.lines.size(); ++i) {
    EXPECT_EQ(got.lines[i].first_glyph, want.lines[i].first_glyph) << i;
    EXPECT_EQ(got.lines[i].glyph_count, want.lines[i].glyph_count) << i;
    EXPECT_EQ(got.lines[i].x, want.lines[i].x) << i;
    EXPECT_EQ(got.lines[i].byte_begin, want.lines[i].byte_begin) << i;
    EXPECT_EQ(got.lines[i].byte_end, want.lines[i].byte_end) << i;
  }
}
}  // namespace

// One layout laid out again and again, as a countdown does, through texts longer and
// shorter, wrapped and not, and back: each time it holds what a fresh layout of that
// text holds, nothing of the one before, and none of these texts enters the cache.
TEST_F(TextLayoutTest, TextLaidOutAgainInPlaceMatchesAFreshLayout) {
  struct Case {
    const char* text;
    float width;
    bool wrap;
    TextAlign align;
  };
  const Case cases[] = {
      {"05:00", 0, false, TextAlign::Left},
      {"Kalan süre 1:02:03\nikinci satır burada", 0, false, TextAlign::Center},
      {"9", 0, false, TextAlign::Right},
      {"bir iki üç dört beş altı yedi sekiz", 90, true, TextAlign::Center},
      {"", 0, false, TextAlign::Left},
      {"yok \xEF\xBF\xBE harf", 0, false, TextAlign::Left},
      {"05:00", 0, false, TextAlign::Left},
  };
  TextEngine engine;
  // Never reset between cases, so glyphs, lines or a missing count left over from a longer text
  // would show up in the comparison.
  TextLayout reused;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const LayoutView request{c.text, kLayoutFontSize, c.width, c.wrap, c.align};
    engine.layout_into(request, reused);
    // The reference comes from the fixture's engine, so the engine under test is never asked for a
    // cached layout in this loop.
    expect_same_layout(reused, *te().layout(request));
  }
  // The last case repeats the first.
  for (std::size_t i = 0; i + 1 < std::size(cases); ++i) {
    engine.layout(LayoutView{cases[i].text, kLayoutFontSize, cases[i].width, cases[i].wrap, cases[i].align});
  }
  EXPECT_EQ(engine.stats().layout_cache_hits, 0u) << "laid out in place, yet cached";
}

// A full cache hands the oldest entry's place to a new one: later look-ups find the new
// entry with its own value, the evicted one is gone, and use keeps an entry alive.
TEST(LruCache, FullCacheReusesTheOldestEntryForTheNewOne) {
  // The hash and std::equal_to<> accept other string types, so look-ups take a string_view without
  // building a std::string.
  LruCache<std::string, std::vector<int>, TextHash, std::equal_to<>> cache(3);
  cache.put("a", {1});
  cache.put("b", {2, 2});
  cache.put("c", {3, 3, 3});
  ASSERT_NE(cache.get(std::string_view("a")), nullptr);  // "b" is now the oldest
  // From oldest to newest the entries are b, c, a, so this put evicts "b". The place is reused, so
  // both its key and its value must be replaced.
  cache.put("a much longer key than the short string buffer holds", {4});
  cache.put("e", {5, 5});  // evicts "c"
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.get(std::string_view("b")), nullptr);
  EXPECT_EQ(cache.get(std::string_view("c")), nullptr);
  struct Want {
    std::string_view key;
    std::vector<int> value;
  };
  const Want wants[] = {{"a", {1}}, {"a much longer key than the short string buffer holds", {4}}, {"e", {5, 5}}};
  for (const Want& w : wants) {
    const auto* v = cache.get(w.key);
    ASSERT_NE(v, nullptr) << w.key;
    EXPECT_EQ(*v, w.value) << w.key;
  }
  // Replacing does not take a further place, so nothing is evicted and the size stays at 3.
  cache.put("e", {6});  // a put of a present key replaces its value
  EXPECT_EQ(*cache.get(std::string_view("e")), std::vector<int>{6});
  EXPECT_EQ(cache.size(), 3u);
}
