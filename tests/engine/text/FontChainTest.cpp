/*
 * Checks which font of the TextEngine's chain supplies each glyph, and what happens when fonts are
 * broken or absent or the text is malformed. Text is shaped, then the font index stored in a glyph
 * is looked up in fonts() for its role and colour. Most tests rely on the fonts installed on the
 * machine, so they fail where no font covers the characters used.
 */
#include "engine/text/TextEngine.hpp"
#include "tests/support/TempDir.hpp"

#include <gtest/gtest.h>

#include <fstream>

using namespace eng;

namespace {
int font_of_first_glyph(TextEngine& te, std::string_view text) {
  auto shaped = te.shape(text);
  // The value -1 stands for no glyph at all and is not a valid font index, so callers check for it
  // before asking for a role.
  return shaped->glyphs.empty() ? -1 : shaped->glyphs.front().font;
}
}  // namespace

TEST(FontChain, ShapesInterfaceTextsWithoutMissingGlyphs) {
  TextEngine te;
  ASSERT_GT(te.fonts().size(), 0);
  const char* texts[] = {
      "İstihdam Bileti", "Ödülü Al", "₺ 15.0K  ✚ 5.00K  ★ 150",
      "çğıİöşü ÇĞIÖŞÜ", "⚡ ◈ ⚔ ✕ ▸ ●",
      "🎁 🏆 🛒 🎒 🏗 🚑 🚨 🏥 🌐 🤝 ✉ 🔊 🔇 📦 ⏩ ⏱ 🎟 🛡 👑 ☣ 🩺 ⊞ ⚑",
  };
  for (const char* t : texts) {
    auto shaped = te.shape(t);
    EXPECT_EQ(shaped->missing, 0) << t;
    // Glyph id 0 is a font's own "missing glyph" shape; cluster is the byte offset in the text,
    // which locates the character at fault.
    for (const auto& g : shaped->glyphs) EXPECT_NE(g.id, 0u) << t << " at byte " << g.cluster;
  }
}

TEST(FontChain, TurkishFromTheLatinFontAndGiftFromTheColourEmojiFont) {
  TextEngine te;
  const int latin = font_of_first_glyph(te, "ğ");
  ASSERT_GE(latin, 0);
  EXPECT_EQ(te.fonts().role(latin), FontRole::Latin);
  // One font has to serve all these letters, or a single word would mix typefaces.
  for (const char* letter : {"ç", "ğ", "ı", "İ", "ö", "ş", "ü", "Ç", "Ğ", "Ö", "Ş", "Ü"})
    EXPECT_EQ(font_of_first_glyph(te, letter), latin) << letter;

  const int gift = font_of_first_glyph(te, "🎁");
  ASSERT_GE(gift, 0);
  EXPECT_EQ(te.fonts().role(gift), FontRole::Emoji);
  EXPECT_TRUE(te.fonts().is_color(gift));
  // A text-style symbol stays monochrome; asking for emoji style turns it to colour.
  EXPECT_FALSE(te.fonts().is_color(font_of_first_glyph(te, "✉")));
  EXPECT_TRUE(te.fonts().is_color(font_of_first_glyph(te, "✉\xEF\xB8\x8F")));
}

TEST(FontChain, PackagedFontComesFirstAndBrokenOnesAreSkipped) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir / "fonts");
  { std::ofstream(dir / "fonts/0_broken.ttf") << "not a font"; }
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir / "fonts/1_house.ttf");
  { std::ofstream(dir / "fonts/readme.txt") << "ignored"; }

  const auto files = packaged_font_files(dir / "fonts");
  // Files are picked by name, not content: the broken .ttf is still listed and the .txt is left
  // out. The broken one is dropped only when the engine loads the list.
  ASSERT_EQ(files.size(), 2u);
  TextEngine te(FontSettings{.preferred_files = files});
  ASSERT_GT(te.fonts().size(), 1);
  EXPECT_EQ(te.fonts().role(0), FontRole::Packaged);
  // A font that fails to load takes up no index, so the second file becomes font 0.
  EXPECT_EQ(te.fonts().file(0).filename(), "1_house.ttf");
  EXPECT_EQ(font_of_first_glyph(te, "Ş"), 0);
  EXPECT_EQ(te.shape("İstihdam 🎁")->missing, 0);
}

TEST(FontChain, WithoutAnyFontTextIsEmptyNotACrash) {
  TextEngine te(FontSettings{.preferred_files = {"/nonexistent/font.ttf"}, .use_system_fonts = false});
  EXPECT_EQ(te.fonts().size(), 0);
  // Line breaking and line height work without a font: both lines exist, with zero width and their
  // characters counted as missing.
  auto laid = te.layout("Ödülü Al\nİki", 24);
  EXPECT_EQ(laid->lines.size(), 2u);
  EXPECT_EQ(laid->size.x, 0);
  EXPECT_GT(laid->missing_glyphs, 0);
  EXPECT_GT(te.line_height(24), 0);
  EXPECT_EQ(te.glyph({0, 1, 96, 0, 0}), nullptr);
  EXPECT_TRUE(te.build_label_mesh({.text = "Yazı"}).quads.empty());
}

// The literal is split before B, C and D because a hex escape would swallow those letters as
// further digits. Finding D shows that decoding picks up again after the bad bytes before it.
TEST(FontChain, MalformedUtf8ReadsAsReplacementCharacters) {
  TextEngine te;
  // Truncated, overlong, surrogate and stray continuation bytes.
  const std::string bad = std::string("A\xC3") + "B\xC0\xAF" + "C\xED\xA0\x80" + "D\x80";
  auto shaped = te.shape(bad);
  std::string letters;
  for (const auto& g : shaped->glyphs) letters += bad[g.cluster];
  EXPECT_NE(letters.find('A'), std::string::npos);
  EXPECT_NE(letters.find('D'), std::string::npos);
  EXPECT_GE(shaped->glyphs.size(), 4u);
}
