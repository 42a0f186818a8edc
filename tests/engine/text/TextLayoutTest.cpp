#include "engine/text/TextEngine.hpp"

#include <gtest/gtest.h>

using namespace eng;

namespace {
constexpr float kLayoutFontSize = 24;

class TextLayoutTest : public ::testing::Test {
 protected:
  TextEngine& te() { return engine_; }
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
    const bool wrap = !c.fits.empty();
    const float limit = wrap ? width_of(c.fits) + 0.5f : 0;
    auto laid = te().layout(c.text, kLayoutFontSize, limit, wrap);
    EXPECT_EQ(laid->line_texts(c.text), c.lines) << c.name;
    for (const auto& line : laid->lines)
      if (wrap) {
        EXPECT_LE(line.width, limit) << c.name;
      }
  }
}

TEST_F(TextLayoutTest, WordLongerThanTheLineIsCutInsideOnlyThere) {
  // The word starts a line of its own; its last piece shares a line with what follows.
  const std::string text = "a Hastanelerimizdekilerden";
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
  for (float size : {11.f, 14.f, 18.f, 22.f, 24.f, 32.f, 44.f, 52.f}) {
    const Vec2 m = te().measure("İstihdam Bileti", size);
    EXPECT_GT(m.x, previous) << size;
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
    auto laid = te().layout(text, kLayoutFontSize, box, false, align);
    ASSERT_EQ(laid->lines.size(), 2u);
    for (const auto& line : laid->lines) {
      const float expected = align == TextAlign::Left ? 0 : align == TextAlign::Center ? (box - line.width) / 2 : box - line.width;
      EXPECT_NEAR(line.x, expected, 1e-3f);
      EXPECT_NEAR(laid->glyphs[line.first_glyph].pos.x, line.x, 0.5f);
    }
  }
  // Without a width, lines centre on the widest one.
  auto laid = te().layout(text, kLayoutFontSize, 0, false, TextAlign::Center);
  EXPECT_NEAR(laid->lines[1].x, 0, 1e-3f);
  EXPECT_NEAR(laid->lines[0].x, (laid->lines[1].width - laid->lines[0].width) / 2, 1e-3f);
}

TEST_F(TextLayoutTest, UnchangedTextIsShapedOnceAndSizesReuseTheShape) {
  TextEngine engine;
  const auto before = engine.stats();
  auto a = engine.layout("Ödülü Al", 22);
  auto b = engine.layout("Ödülü Al", 22);
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(engine.stats().paragraphs_shaped, before.paragraphs_shaped + 1);
  EXPECT_EQ(engine.stats().layouts_built, before.layouts_built + 1);
  EXPECT_EQ(engine.stats().layout_cache_hits, before.layout_cache_hits + 1);

  auto c = engine.layout("Ödülü Al", 44, 0, false, TextAlign::Center);
  EXPECT_NE(c.get(), a.get());
  EXPECT_EQ(engine.stats().paragraphs_shaped, before.paragraphs_shaped + 1);
  EXPECT_NEAR(c->lines[0].width, a->lines[0].width * 2, 1e-3f);

  engine.set_language("en");
  engine.layout("Ödülü Al", 22);
  EXPECT_EQ(engine.stats().paragraphs_shaped, before.paragraphs_shaped + 2);
}

TEST_F(TextLayoutTest, CaretsAndHitsFollowTheGlyphs) {
  const std::string text = "Al ğ\nİki";
  auto laid = te().layout(text, kLayoutFontSize);
  EXPECT_EQ(laid->caret(0), Vec2(0, 0));
  EXPECT_NEAR(laid->caret(2).x, width_of("Al"), 0.01f);
  EXPECT_NEAR(laid->caret(static_cast<std::uint32_t>(text.find('\n'))).x, width_of("Al ğ"), 0.01f);
  const auto second = static_cast<std::uint32_t>(text.find('\n') + 1);
  EXPECT_EQ(laid->caret(second), Vec2(0, laid->line_height));
  EXPECT_EQ(laid->hit_test({-5, 1}), 0u);
  EXPECT_EQ(laid->hit_test({width_of("Al") + 1, 1}), 2u);
  EXPECT_EQ(laid->hit_test({1000, 1}), static_cast<std::uint32_t>(text.find('\n')));
  EXPECT_EQ(laid->hit_test({1000, laid->line_height * 1.5f}), static_cast<std::uint32_t>(text.size()));
}
