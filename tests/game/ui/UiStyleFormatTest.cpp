/*
 * Checks the text, number, colour and lookup helpers of UiStyle, largely as tables: a local array
 * pairs an input with the expected result, and one loop runs the helper over it and prints the
 * input or its index on failure. The helpers are called as static functions, so a test builds just
 * what its helper reads: a fixed clock, a translation table, a parsed JSON record or a display
 * description. The last test differs, as it wires a game state and an audio manager into the
 * services step by step and watches what a toast and a sound reach.
 */
#include "engine/core/Clock.hpp"
#include "engine/i18n/Translations.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameState.hpp"
#include "game/ui/UiStyle.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <vector>

using game::UiStyle;

TEST(UiStyleFormat, CompactNumbers) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},          {999, "999"},          {999.5, "1000"},        {1000, "1.00K"},
      {4850, "4.85K"},   {9999, "10.00K"},      {10000, "10.0K"},       {148500, "148.5K"},
      {999999, "1000.0K"}, {1000000, "1.00M"},  {2500000000.0, "2.50B"}, {-1500, "-1.50K"},
      {-0.4, "-0"},      {0.5, "1"},            {-2.5, "-3"},           {12.4, "12"},
      // far beyond a real game: still a few characters
      {999.99e9, "999.99B"}, {1.5e12, "1.50T"},  {1e308, "1.0e308"},     {-1.7976931348623157e308, "-1.8e308"},
      {std::numeric_limits<double>::infinity(), "0"}, {std::nan(""), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(UiStyle::fmt_compact(c.value), c.text) << c.value;
}

// Unlike fmt_compact, small values are cut toward zero, so -3.7 gives "-3" and not "-4". Full
// digits last up to 99999; from 100000 the compact form takes over, and infinity again gives "0".
TEST(UiStyleFormat, WholeNumbersStayShort) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {5, "5"}, {-3.7, "-3"}, {99999, "99999"}, {100000, "100.0K"}, {9.2233720368547758e18, "9.2e18"},
      {1e308, "1.0e308"}, {std::numeric_limits<double>::infinity(), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(UiStyle::fmt_whole(c.value), c.text) << c.value;
}

// Negative time counts as zero. The hours part appears at 3600 s and may grow to four digits:
// 35999999 s is 9999:59:59. One second more is 10000 hours, which is 416 days (9984 hours) and 16
// hours, so the text switches to days. The largest integer ends at a fixed cap instead of a very
// long number.
TEST(UiStyleFormat, ClockTexts) {
  const struct {
    std::int64_t seconds;
    const char* text;
  } cases[] = {
      {-5, "00:00"}, {0, "00:00"}, {59, "00:59"}, {75, "01:15"}, {3599, "59:59"},
      {3600, "01:00:00"}, {3661, "01:01:01"}, {360000, "100:00:00"},
      {35'999'999, "9999:59:59"}, {36'000'000, "416d 16h"}, {INT64_MAX, "99999d+"},
  };
  for (const auto& c : cases) EXPECT_EQ(UiStyle::fmt_time(c.seconds), c.text) << c.seconds;
}

TEST(UiStyleFormat, RemainingSecondsByTheDeviceClock) {
  // The .6 shows that the clock is cut to whole seconds before the subtraction: the stamp
  // 1700000090 leaves 90, where 89.4 cut down would leave 89.
  const eng::ManualClock clock(1'700'000'000.6);
  const struct {
    double stamp;
    std::int64_t left;
  } cases[] = {
      {0, 0},
      {-50, 0},
      {1'699'999'000, 0},            // in the past
      {1'700'000'090, 90},           // seconds
      {1'700'000'090'000.0, 90},     // the same time in milliseconds
      {1'700'000'090'999.0, 90},     // milliseconds cut to whole seconds
      {1e300, 9'223'372'036'854'775'807 - 1'700'000'000},  // clamps instead of overflowing
  };
  for (const auto& c : cases) EXPECT_EQ(UiStyle::remaining_sec(c.stamp, &clock), c.left) << c.stamp;
  // The overload for JSON values also reads a number written as text, here 30 s ahead of the
  // clock. A null stamp means no time is left.
  EXPECT_EQ(UiStyle::remaining_sec(eng::Json("1700000030"), &clock), 30);
  EXPECT_EQ(UiStyle::remaining_sec(eng::Json(nullptr), &clock), 0);
}

// The lookup order is the table's text for the current language, then the fallback that fits the
// language. A locale counts as English by its start and in either letter case, so "en_US" and
// "EN-gb" both choose the English fallback. When that fallback is empty the Turkish one is used,
// so the label does not end up blank.
TEST(UiStyleFormat, TranslatedTextWithFallbacks) {
  eng::Translations table;
  table.set_entry("HUD_LEVEL", "tr", "Sv.");
  table.set_entry("HUD_LEVEL", "en", "Lv.");
  table.set_entry("ONLY_TR", "tr", "Yalnız");
  const struct {
    const char* locale;
    const char* key;
    const char* tr;
    const char* en;
    const char* expected;
  } cases[] = {
      {"tr", "HUD_LEVEL", "x", "y", "Sv."},        // the table wins over the fallbacks
      {"en", "HUD_LEVEL", "x", "y", "Lv."},
      {"en_US", "MISSING", "Türkçe", "English", "English"},
      {"EN-gb", "MISSING", "Türkçe", "English", "English"},
      {"en", "MISSING", "Türkçe", "", "Türkçe"},
      {"tr", "MISSING", "Türkçe", "English", "Türkçe"},
      {"en", "ONLY_TR", "Türkçe", "English", "English"},  // no English text: the key itself comes back
  };
  for (const auto& c : cases) {
    // The table is shared by the cases, so the language has to be set again before each lookup.
    table.set_language(c.locale);
    EXPECT_EQ(UiStyle::tr_text(&table, c.key, c.tr, c.en), c.expected) << c.locale << " " << c.key;
  }
  // Without a table there is no language to ask, and the Turkish fallback is returned.
  EXPECT_EQ(UiStyle::tr_text(nullptr, "HUD_LEVEL", "Sv.", "Lv."), "Sv.");
}

// Each amount above zero becomes a symbol and a compact number, joined by two spaces. Amounts of
// zero or less are left out, a number held as text such as "25" is still read, and an unknown
// resource such as gold gets the plain dot. A dash stands for a record with nothing to pay and for
// a value that is not an object.
TEST(UiStyleFormat, CostLines) {
  const struct {
    const char* json;
    const char* text;
  } cases[] = {
      {R"({"budget":12000,"medicine":4000})", "₺ 12.0K  ✚ 4.00K"},
      {R"({"energy":600,"budget":8500})", "⚡ 600  ₺ 8.50K"},  // the record's own order
      {R"({"research":0,"zodazev":"25","gold":3})", "★ 25  ● 3"},
      {R"({"budget":-5,"medicine":0})", "—"},
      {R"({})", "—"},
      {R"([1,2])", "—"},
  };
  // The parse result is dereferenced without a check, so a new case must hold valid JSON.
  for (const auto& c : cases) EXPECT_EQ(UiStyle::format_cost_line(*eng::parse_json(c.json)), c.text) << c.json;
}

// The keys are tried in the order given and the first one with a non-null value wins. Falsy values
// count as present: "d" yields false although "c" holds a text.
TEST(UiStyleFormat, PickSkipsMissingAndNullValues) {
  const eng::Json rec = *eng::parse_json(R"({"a":null,"b":0,"c":"x","d":false})");
  const struct {
    // The arrays behind these lists live as long as the cases, because the lists are initialised
    // in place by the braces. A list copied out of here would not extend that lifetime.
    std::initializer_list<std::string_view> keys;
    eng::Json expected;
  } cases[] = {
      {{"a", "b"}, eng::Json(0)},       // null counts as absent, 0 does not
      {{"z", "c"}, eng::Json("x")},
      {{"d", "c"}, eng::Json(false)},
      {{"a", "z"}, eng::Json("default")},
      {{}, eng::Json("default")},
  };
  for (const auto& c : cases) EXPECT_EQ(UiStyle::pick(rec, c.keys, eng::Json("default")), c.expected);
  // Without a default the result is a null value. The typed variants return their own default in
  // the same situation, and also when the record is not an object at all.
  EXPECT_EQ(UiStyle::pick(rec, {"a"}), nullptr);
  EXPECT_EQ(UiStyle::pick_int(rec, {"a", "z"}, 4), 4);
  EXPECT_EQ(UiStyle::pick_text(rec, {"a", "c"}, "none"), "x");
  EXPECT_EQ(UiStyle::pick_int(eng::Json("not an object"), {"a"}, 7), 7);
  // Only texts and numbers read as texts.
  const eng::Json shapes = *eng::parse_json(R"({"t":"Ayşe","n":12,"o":{"x":1},"l":[1],"f":true})");
  // pick_string is stricter than pick: a key that is present with an object, a list or a boolean
  // gives the default, so such a value cannot end up in a label.
  for (const char* key : {"o", "l", "f", "missing"}) EXPECT_EQ(UiStyle::pick_string(shapes, {key}, "def"), "def") << key;
  EXPECT_EQ(UiStyle::pick_string(shapes, {"t"}, "def"), "Ayşe");
  EXPECT_EQ(UiStyle::pick_string(shapes, {"n"}, "def"), "12");
}

TEST(UiStyleFormat, ColourLookupsAndOperations) {
  const struct {
    eng::Color got, expected;
  } cases[] = {
      {UiStyle::risk_color(0), UiStyle::ACCENT_GREEN},
      {UiStyle::risk_color(1), UiStyle::ACCENT_GREEN},
      {UiStyle::risk_color(2), UiStyle::ACCENT_GOLD},
      {UiStyle::risk_color(3), UiStyle::ACCENT_ORANGE},
      {UiStyle::risk_color(4), UiStyle::ACCENT_RED},
      {UiStyle::risk_color(9), UiStyle::ACCENT_RED},
      {UiStyle::rarity_color("ssr"), UiStyle::ACCENT_GOLD},
      {UiStyle::rarity_color("Sr"), UiStyle::ACCENT_PURPLE},
      {UiStyle::rarity_color("R"), UiStyle::ACCENT_TEAL},
      {UiStyle::rarity_color("UR"), UiStyle::ACCENT_TEAL},
      {UiStyle::res_color("Energy"), UiStyle::ACCENT_CYAN},
      {UiStyle::res_color("zodazev"), UiStyle::ACCENT_ORANGE},
      {UiStyle::lighten({0.2f, 0.4f, 1.0f, 0.5f}, 0.5f), {0.6f, 0.7f, 1.0f, 0.5f}},
      {UiStyle::darken({0.2f, 0.4f, 1.0f, 0.5f}, 0.5f), {0.1f, 0.2f, 0.5f, 0.5f}},
      {UiStyle::blend({0, 0, 0, 0}, {1, 0.5f, 0.25f, 1}, 0.5f), {0.5f, 0.25f, 0.125f, 0.5f}},
      {UiStyle::with_alpha(UiStyle::ACCENT_RED, 0.32f), {0.937f, 0.227f, 0.267f, 0.32f}},
  };
  // The channels are compared with a small tolerance because float arithmetic need not land
  // exactly on literals such as 0.6.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [got, want] = cases[i];
    EXPECT_NEAR(got.r, want.r, 1e-6) << i;
    EXPECT_NEAR(got.g, want.g, 1e-6) << i;
    EXPECT_NEAR(got.b, want.b, 1e-6) << i;
    EXPECT_NEAR(got.a, want.a, 1e-6) << i;
  }
}

// The table holds no entries, so the labels come from the texts built into the helper for the
// chosen language. An unknown name falls back to its capitalised form, and an unknown symbol to
// the dot.
TEST(UiStyleFormat, ResourceNamesSymbolsAndCapitalising) {
  eng::Translations table;
  table.set_language("en");
  EXPECT_EQ(UiStyle::res_label_short(&table, "Research"), "R&D");
  EXPECT_EQ(UiStyle::res_label_short(&table, "zodazev"), "ZodAzev");
  EXPECT_EQ(UiStyle::res_label_short(&table, "budget_extra"), "Budget Extra");
  table.set_language("tr");
  EXPECT_EQ(UiStyle::res_label_short(&table, "medicine"), "İlaç");
  EXPECT_EQ(UiStyle::res_emoji("BUDGET"), "₺");
  EXPECT_EQ(UiStyle::res_emoji("oxygen"), "●");

  // A new word starts at an underscore or space, where a small letter meets a capital ("orIcu")
  // and where letters and digits meet, so "t1_paramedic" becomes three words. Empty pieces from
  // repeated underscores vanish, and the rest of a word is put in small letters.
  const struct {
    const char* in;
    const char* out;
  } caps[] = {{"budget_extra", "Budget Extra"}, {"hq", "Hq"},        {"orIcu", "Or Icu"},
              {"t1_paramedic", "T 1 Paramedic"}, {"__a__b", "A B"},  {"", ""},
              {"ALL CAPS", "All Caps"}};
  for (const auto& c : caps) EXPECT_EQ(UiStyle::capitalize(c.in), c.out) << c.in;
}

TEST(UiStyleFormat, HeroKeysFromTheCatalog) {
  const auto& map = UiStyle::PORTRAIT_MAP();
  ASSERT_EQ(map.size(), 12u);
  EXPECT_EQ(map.front(), (std::pair<std::string, std::string>{"hero_chief", "assets/portraits/hero_chief.png"}));
  // The map is a sequence of pairs whose order matters for front(), so a key is found by walking
  // it. An absent key gives an empty path, which fails the comparisons below with a readable
  // message.
  auto path_of = [&](std::string_view key) -> std::string {
    for (const auto& [k, p] : map) {
      if (k == key) return p;
    }
    return {};
  };
  EXPECT_EQ(path_of("dr_selin_aydin"), "assets/portraits/hero_chief.png");
  EXPECT_EQ(path_of("kpt_burak_sahin"), "assets/portraits/hero_air_rescue.png");
  EXPECT_EQ(path_of("dr_deniz_koc"), "assets/portraits/hero_cbrn.png");
  // A known id is brought to the catalog's small letters. An unknown one comes back untouched,
  // capitals included, and not half converted.
  EXPECT_EQ(UiStyle::normalize_hero_id("HERO_Surgeon"), "hero_surgeon");
  EXPECT_EQ(UiStyle::normalize_hero_id("Hero_Unknown"), "Hero_Unknown");
}

// Desktop displays, and phones that report no inset, get the fixed 16 and 14. Reported insets on a
// phone are held between 18 and 92 at the top and between 12 and 64 at the bottom, so 5 is raised
// to 18 and 400 is cut to 92. A display of size zero must still give usable numbers.
TEST(UiStyleFormat, SafeAreaPaddings) {
  const struct {
    eng::DisplayInfo display;
    int top, bottom;
  } cases[] = {
      {{.width = 540, .height = 960}, 16, 14},                                       // desktop
      {{.width = 540, .height = 960, .safe_top = 40, .safe_bottom = 20}, 16, 14},    // not mobile
      {{.width = 1080, .height = 1920, .safe_top = 60, .safe_bottom = 40, .mobile = true}, 60, 40},
      {{.width = 1080, .height = 2400, .safe_top = 5, .safe_bottom = 2, .mobile = true}, 18, 12},
      {{.width = 1080, .height = 1920, .safe_top = 400, .safe_bottom = 300, .mobile = true}, 92, 64},
      {{.width = 1080, .height = 1920, .mobile = true}, 16, 14},
      {{.width = 0, .height = 0, .safe_top = 1, .safe_bottom = 1, .mobile = true}, 92, 14},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UiStyle::get_safe_top_padding(c.display), c.top);
    EXPECT_EQ(UiStyle::get_safe_bottom_padding(c.display), c.bottom);
  }
}

TEST(UiStyleFormat, SoundAndToastThroughTheServices) {
  eng::ManualClock clock;
  game::GameState state(clock);
  game::AudioManager audio(nullptr);
  game::Services services;
  // Declared before the connection, whose handler writes to it by reference, so it is destroyed
  // after the connection object.
  std::vector<std::pair<std::string, std::string>> toasts;
  auto c = state.toast_requested.connect(
      [&](const std::string& text, const std::string& kind) { toasts.emplace_back(text, kind); });

  // Nothing to reach: both are skipped quietly.
  UiStyle::toast(nullptr, "lost");
  UiStyle::toast(&services, "lost");
  UiStyle::play_sfx(&services, "click");
  EXPECT_TRUE(toasts.empty());

  // The same services object now gets its pointers, which shows that the helpers look the services
  // up at the time of the call.
  services.state = &state;
  services.audio = &audio;
  UiStyle::toast(&services, "Saved", "success");
  // The kind is left out here and arrives as "info".
  UiStyle::toast(&services, "Note");
  UiStyle::play_sfx(&services, "click");
  EXPECT_EQ(toasts, (std::vector<std::pair<std::string, std::string>>{{"Saved", "success"}, {"Note", "info"}}));
  EXPECT_EQ(audio.player_cue(0), "click");
  EXPECT_EQ(UiStyle::safe_service<game::GameState>(&services), &state);
  // The client was not set, so asking for it gives null instead of failing.
  EXPECT_EQ(UiStyle::safe_service<game::ApiClient>(&services), nullptr);
}
