/*
 * Runs tables of UTF-8 strings through upper-casing by language, cutting to a number of characters
 * and trimming blanks at both ends.
 */
#include "engine/text/TextCase.hpp"

#include <gtest/gtest.h>

using namespace eng;

// Only the primary part of the tag counts, in either letter case and with "-" or "_" after it, and
// it must match whole: "trk" gets the plain I. The result can be longer than the input, as with
// "straße" and "STRASSE".
TEST(TextCase, UpperCasingFollowsTheLanguagesDottedAndDotlessI) {
  const struct {
    const char* text;
    const char* language;
    const char* upper;
  } cases[] = {
      {"istanbul ılıca", "tr", "İSTANBUL ILICA"},
      {"istanbul ılıca", "en", "ISTANBUL ILICA"},
      {"kritik şoför öğün çağrı", "tr-TR", "KRİTİK ŞOFÖR ÖĞÜN ÇAĞRI"},
      {"kritik", "TR_tr", "KRİTİK"},
      {"bakı", "az", "BAKI"},
      {"tri", "trk", "TRI"},  // not a Turkish tag
      {"İzmir", "tr", "İZMİR"},
      {"straße", "de", "STRASSE"},
      {"éàÿ ĳ œ ž", "fr", "ÉÀŸ Ĳ Œ Ž"},
      {"ωσς привет", "en", "ΩΣΣ ПРИВЕТ"},
      {"x2 🚑 ⏱ 12:00 ✚", "tr", "X2 🚑 ⏱ 12:00 ✚"},
      {"a\xFF" "b", "en", "A\xFF" "B"},  // a malformed byte stays as it is
      {"", "tr", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(upper_case(c.text, c.language), c.upper) << c.text << " / " << c.language;
}

TEST(TextCase, CuttingNeverSplitsACharacterAndTrimmingTakesUnicodeBlanks) {
  const struct {
    const char* text;
    // Counts what a reader sees as one character, not bytes or code points: "i" plus its combining
    // dot is 1. A count past the end returns the whole text.
    std::size_t count;
    const char* first;
  } cuts[] = {
      {"İŞ Güvenliği", 2, "İŞ"},
      {"i\xCC\x87stanbul", 1, "i\xCC\x87"},        // i with a combining dot above
      {"Dr. Ayşe", 2, "Dr"},
      {"👩‍⚕️ Nöbetçi", 1, "👩‍⚕️"},             // a joined emoji with its variation selector
      {"ab", 5, "ab"},
      {"ab", 0, ""},
  };
  for (const auto& c : cuts) EXPECT_EQ(first_characters(c.text, c.count), c.first) << c.text;

  // Blanks are taken from the ends only; a double space inside the text stays.
  const struct {
    const char* text;
    const char* trimmed;
  } trims[] = {
      {"  Kod Mavi \t\n", "Kod Mavi"},
      {"\xC2\xA0\xE2\x80\x83" "Ayşe" "\xE3\x80\x80", "Ayşe"},  // no-break, em and ideographic spaces
      {"\xEF\xBB\xBF" "başlık", "başlık"},  // byte order mark
      {" \t ", ""},
      {"iç  boşluk", "iç  boşluk"},
  };
  for (const auto& t : trims) EXPECT_EQ(trim_blanks(t.text), t.trimmed) << t.text;
}
