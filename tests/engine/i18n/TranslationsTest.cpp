/*
 * Checks a table of keys with one text per language: loading, lookup, and merging a second table
 * over the first. Failed loads and merges must leave the existing texts usable.
 */
#include "engine/i18n/Translations.hpp"

#include <gtest/gtest.h>

TEST(Translations, LooksUpTheCurrentLanguageAndFallsBackToTheKey) {
  eng::Translations t;
  ASSERT_TRUE(t.load_json(R"({"BTN_OK":{"tr":"Tamam","en":"OK"},"ONLY_TR":{"tr":"Yalnız"}})"));
  EXPECT_EQ(t.language(), "tr");
  EXPECT_EQ(t.translate("BTN_OK"), "Tamam");
  t.set_language("en");
  EXPECT_EQ(t.translate("BTN_OK"), "OK");
  // A key without text in the current language falls back to the key itself, not to its Turkish
  // text.
  EXPECT_EQ(t.translate("ONLY_TR"), "ONLY_TR");
  EXPECT_EQ(t.translate("MISSING"), "MISSING");
  EXPECT_EQ(t.translate("BTN_OK", "tr"), "Tamam");
}

TEST(Translations, UnreadableTableLeavesTheOldOne) {
  eng::Translations t;
  ASSERT_TRUE(t.load_json(R"({"A":{"tr":"a"}})"));
  // Well-formed JSON is refused too when its top level is not an object.
  EXPECT_FALSE(t.load_json("[1,2]"));
  EXPECT_FALSE(t.load_json("{broken"));
  EXPECT_EQ(t.translate("A"), "a");
}

TEST(Translations, MergingAddsOverTheTableAndKeepsWhatItLacks) {
  eng::Translations t;
  ASSERT_TRUE(t.load_json(R"({"A_ONE": {"tr": "bir", "en": "one"}, "A_TWO": {"tr": "iki"}})"));
  // Merging works per language inside a key: A_ONE takes the new English text and keeps "bir".
  ASSERT_TRUE(t.merge_json(R"({"A_ONE": {"en": "ONE"}, "A_NEW": {"tr": "yeni"}})"));
  EXPECT_EQ(t.translate("A_ONE", "tr"), "bir");
  EXPECT_EQ(t.translate("A_ONE", "en"), "ONE");
  EXPECT_EQ(t.translate("A_TWO", "tr"), "iki");
  EXPECT_EQ(t.translate("A_NEW", "tr"), "yeni");
  EXPECT_FALSE(t.merge_json("{ broken"));
  EXPECT_EQ(t.translate("A_TWO", "tr"), "iki");
}
