/*
 * Checks the JSON parser and its limits, the writer, and the lenient js helpers that read values
 * out of a document. Most tests parse a small literal, assert that parsing worked before touching
 * the result, and then query it. The helpers answer a missing or unsuitable value with the
 * caller's default or a null pointer.
 */
#include "engine/core/Json.hpp"
#include "tests/support/CaseName.hpp"

#include <gtest/gtest.h>

#include <limits>

#include <string>

using eng::Json;
namespace js = eng::js;

TEST(Json, ReaderRefusesHostileInput) {
  EXPECT_TRUE(eng::parse_json(R"({"a":[1,2,{"b":null}]})"));
  EXPECT_FALSE(eng::parse_json("{\"a\":"));
  EXPECT_FALSE(eng::parse_json("not json"));
  EXPECT_FALSE(eng::parse_json(""));
  // Nesting is limited: 100 levels are refused although the brackets balance, and 60 are accepted.
  EXPECT_FALSE(eng::parse_json(std::string(100, '[') + std::string(100, ']')));
  EXPECT_TRUE(eng::parse_json(std::string(60, '[') + std::string(60, ']')));
  eng::JsonLimits small;
  small.max_bytes = 8;
  // The text is valid JSON but 15 bytes long, over the limit of 8.
  EXPECT_FALSE(eng::parse_json(R"({"long":"text"})", small));
}

TEST(Json, NumbersBeyondADoubleReadAsTheLargestFiniteOne) {
  const auto doc = eng::parse_json(R"({"a":1e999,"b":[-1e999,{"c":1e400}],"d":1e308,"e":2})");
  ASSERT_TRUE(doc);
  constexpr double max = std::numeric_limits<double>::max();
  EXPECT_EQ(doc->at("a").as_double(), max);
  EXPECT_EQ(doc->at("b").at(0).as_double(), -max);
  EXPECT_EQ(doc->at("b").at(1).at("c").as_double(), max);
  EXPECT_EQ(doc->at("d").as_double(), 1e308);
  // JSON has no notation for infinity, so the clamped numbers must also be written out as finite
  // ones.
  EXPECT_EQ(eng::dump_json(doc->at("b")).find("Infinity"), std::string::npos);
}

TEST(Json, ObjectsKeepInsertionOrder) {
  auto v = eng::parse_json(R"({"z":1,"a":2,"m":3})");
  ASSERT_TRUE(v);
  std::string keys;
  for (const auto& kv : v->get_object()) keys += std::string(kv.key());
  EXPECT_EQ(keys, "zam");
}

// One row of the conversion table: json is raw source text placed after the key, and the later
// fields are what the four readers should return for it.
struct Conversion {
  const char* name;
  const char* json;
  double real;
  long long integer;
  const char* text;
  bool flag;
};

class JsonConversions : public ::testing::TestWithParam<Conversion> {};

TEST_P(JsonConversions, ReadsEveryKind) {
  const auto& c = GetParam();
  auto doc = eng::parse_json(std::string("{\"v\":") + c.json + "}");
  ASSERT_TRUE(doc) << c.json;
  // The defaults reveal when a reader gives up: "abc" yields -1 from both number readers, and null
  // yields the default from all four, including true for the flag.
  EXPECT_DOUBLE_EQ(js::get_real(*doc, "v", -1), c.real) << c.json;
  EXPECT_EQ(js::get_int(*doc, "v", -1), c.integer) << c.json;
  EXPECT_EQ(js::get_text(*doc, "v", "def"), c.text) << c.json;
  EXPECT_EQ(js::get_flag(*doc, "v", true), c.flag) << c.json;
}

// Integers are cut towards zero, so -7.9 gives -7, and 1e300 saturates at the largest 64-bit
// value. Numeric text is converted like a number. As flags, empty text and an empty object are
// false, while non-empty text and a non-empty array are true.
INSTANTIATE_TEST_SUITE_P(
    Kinds, JsonConversions,
    ::testing::Values(Conversion{"integer", "12", 12, 12, "12", true},
                      Conversion{"whole_real", "12.0", 12, 12, "12", true},
                      Conversion{"negative_real", "-7.9", -7.9, -7, "-7.9", true},
                      Conversion{"real", "7.9", 7.9, 7, "7.9", true},
                      Conversion{"zero", "0", 0, 0, "0", false},
                      Conversion{"true", "true", 1, 1, "true", true},
                      Conversion{"false", "false", 0, 0, "false", false},
                      Conversion{"numeric_text", "\"42.5\"", 42.5, 42, "42.5", true},
                      Conversion{"text", "\"abc\"", -1, -1, "abc", true},
                      Conversion{"empty_text", "\"\"", -1, -1, "", false},
                      Conversion{"null", "null", -1, -1, "def", true},
                      Conversion{"array", "[1]", -1, -1, "[1]", true},
                      Conversion{"object", "{}", -1, -1, "{}", false},
                      Conversion{"huge_real", "1e300", 1e300, 9223372036854775807LL, "1e+300", true}),
    testing_support::CaseName());

TEST(Json, AbsentKeysAndNonObjectsGiveDefaults) {
  Json arr = eng::JsonArray{1, 2};
  EXPECT_EQ(js::get_int(arr, "x", 5), 5);
  EXPECT_EQ(js::get_text(Json(), "x", "d"), "d");
  EXPECT_EQ(js::find_object(arr, "x"), nullptr);
  auto doc = eng::parse_json(R"({"a":{"k":1},"b":[1],"c":null})");
  ASSERT_TRUE(doc);
  EXPECT_NE(js::find_object(*doc, "a"), nullptr);
  // The key exists but holds an array: the finders check the kind as well as the presence.
  EXPECT_EQ(js::find_object(*doc, "b"), nullptr);
  EXPECT_NE(js::find_array(*doc, "b"), nullptr);
  EXPECT_FALSE(js::has(*doc, "zz"));
}

TEST(Json, FirstPresentTakesTheFirstKeyThatExists) {
  auto doc = eng::parse_json(R"({"displayName":"B","username":"C","level":null})");
  ASSERT_TRUE(doc);
  // The order of the key list decides: display_name is absent, so displayName wins with "B" before
  // username is tried.
  const Json* v = js::first_present(*doc, {"display_name", "displayName", "username"});
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(js::to_text(*v), "B");
  // A key holding null still counts as present, so the search stops at level and returns a pointer
  // to a null value, which differs from the null pointer for no match.
  const Json* n = js::first_present(*doc, {"level", "hqLevel"});
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->is_null());
  EXPECT_EQ(js::first_present(*doc, {"x", "y"}), nullptr);
}

TEST(Json, CopiesAreDeep) {
  auto doc = eng::parse_json(R"({"list":[{"n":1}]})");
  ASSERT_TRUE(doc);
  Json copy = *doc;
  copy.as_object()["list"].as_array()[0].as_object()["n"] = 2;
  // The copy was changed three levels down, yet the original still reads 1, so no nested container
  // is shared.
  EXPECT_EQ(js::get_int(doc->at("list").at(0), "n"), 1);
}

TEST(Json, PrettyFormRoundTrips) {
  auto doc = eng::parse_json(R"({"a":[1,{"b":"x"}],"c":{},"d":[]})");
  ASSERT_TRUE(doc);
  auto again = eng::parse_json(eng::dump_json_pretty(*doc));
  ASSERT_TRUE(again);
  // Values are compared instead of text, which leaves the pretty layout free to change.
  EXPECT_EQ(*again, *doc);
}

TEST(Json, EnsuringAKindKeepsARightValueAndReplacesAWrongOne) {
  Json list = eng::JsonArray{1, 2};
  // The helper returns a reference into the value itself, so pushing 3 changes list.
  js::ensure_array(list).push_back(3);
  EXPECT_EQ(list, (eng::JsonArray{1, 2, 3}));
  Json wrong = "text";
  js::ensure_object(wrong)["k"] = 1;
  EXPECT_EQ(wrong, (eng::JsonObject{{"k", 1}}));
  Json object = eng::JsonObject{{"a", true}};
  // Replacing discards the old content: the "a" entry is lost and the array holds just the pushed
  // null.
  js::ensure_array(object).push_back(nullptr);
  EXPECT_EQ(object, (eng::JsonArray{nullptr}));
}
