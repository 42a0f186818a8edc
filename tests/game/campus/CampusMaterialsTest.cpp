/*
 * Checks how a palette turns string keys into materials: one cached object per key, built-in looks
 * with a neutral one to fall back on, and JSON files that replace single fields of a look. The
 * tests with files write them into a temporary folder, open a ResourceFs on it and hand that to
 * the palette, which reads a key's file through it on lookup. A palette made without a ResourceFs
 * gives the built-in looks and serves as the reference. Messages are caught from stderr around the
 * lookups, so a key's first lookup has to fall inside the capture.
 */
#include "engine/platform/ResourceFs.hpp"
#include "game/campus/CampusMaterials.hpp"
#include "game/campus/CampusPalette.hpp"
#include "tests/support/TempDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using game::CampusMaterials;

// Compares channel by channel with gtest's float tolerance, so a failure shows which channel is
// off and, through the label, which material.
void expect_color(const eng::Color& c, float r, float g, float b, float a, const char* what) {
  EXPECT_FLOAT_EQ(c.r, r) << what;
  EXPECT_FLOAT_EQ(c.g, g) << what;
  EXPECT_FLOAT_EQ(c.b, b) << what;
  EXPECT_FLOAT_EQ(c.a, a) << what;
}

// An ofstream does not create folders, so the parents come first. The stream is a temporary that
// closes at the end of its statement, so the text is on disk before a ResourceFs looks for it.
void write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

TEST(CampusMaterials, OneSharedMaterialPerKeyUntilTheCacheIsCleared) {
  CampusMaterials palette;
  const auto first = palette.get_mat("glass_blue");
  EXPECT_EQ(palette.get_mat("glass_blue"), first);
  EXPECT_NE(palette.get_mat("asphalt"), first);
  // A key outside the table is cached like any other.
  EXPECT_EQ(palette.get_mat("no_such_key"), palette.get_mat("no_such_key"));
  // Six lookups so far but three keys: glass_blue, asphalt and no_such_key. Repeats add to neither
  // count.
  EXPECT_EQ(palette.size(), 3u);
  EXPECT_EQ(palette.created(), 3u);
  palette.clear_cache();
  EXPECT_EQ(palette.size(), 0u);
  const auto again = palette.get_mat("glass_blue");
  EXPECT_NE(again, first);
  // Clearing empties the cache but does not reset this count: three made before, one after, so 4.
  EXPECT_EQ(palette.created(), 4u);
}

TEST(CampusMaterials, BuiltInLooksAndTheNeutralFallback) {
  CampusMaterials palette;
  struct Case {
    const char* key;
    eng::Color color;  // alpha included
    float roughness, metallic, energy;
    bool blended;
  } cases[] = {
      {"clinical_white", {0.93f, 0.95f, 0.97f, 1}, 0.55f, 0.04f, 0.f, false},
      {"glass_blue", {0.26f, 0.62f, 0.85f, 0.68f}, 0.12f, 0.25f, 0.35f, true},
      {"rotor_blur", {0.75f, 0.82f, 0.88f, 0.22f}, 0.4f, 0.1f, 0.f, true},
      {"emissive_red", {1.0f, 0.16f, 0.18f, 1}, 0.18f, 0.f, 3.2f, false},
      {"risk_4", {1.0f, 0.12f, 0.18f, 1}, 0.15f, 0.f, 3.8f, false},
      {"ghost_invalid", {0.98f, 0.2f, 0.22f, 0.45f}, 0.3f, 0.f, 1.4f, true},
      {"command_tower", {0.85f, 0.88f, 0.9f, 1}, 0.7f, 0.f, 0.f, false},
      {"", {0.85f, 0.88f, 0.9f, 1}, 0.7f, 0.f, 0.f, false},
  };
  // Blending follows alpha: the rows with 0.68, 0.22 and 0.45 blend and are drawn from both sides,
  // while those with alpha 1 are opaque and single sided.
  for (const Case& c : cases) {
    const auto m = palette.get_mat(c.key);
    expect_color(m->albedo, c.color.r, c.color.g, c.color.b, c.color.a, c.key);
    EXPECT_FLOAT_EQ(m->roughness, c.roughness) << c.key;
    EXPECT_FLOAT_EQ(m->metallic, c.metallic) << c.key;
    EXPECT_FLOAT_EQ(m->emission_energy, c.energy) << c.key;
    EXPECT_EQ(m->blended(), c.blended) << c.key;
    EXPECT_EQ(m->double_sided, c.blended) << c.key;
    EXPECT_FALSE(m->unshaded) << c.key;
  }
  // The table: 64 distinct keys, the first thirteen overridable.
  std::set<std::string_view> keys;
  // The set drops repeats, so the size checked below counts distinct keys rather than rows of the
  // table.
  for (const auto& e : game::CampusPalette::entries()) keys.insert(e.key);
  EXPECT_EQ(keys.size(), 64u);
  EXPECT_TRUE(game::CampusPalette::overridable("wall_interior"));
  EXPECT_FALSE(game::CampusPalette::overridable("wall_warm_cream"));
}

TEST(CampusMaterials, MakeFlatFollowsItsParameters) {
  // Only a colour is given, which pins the defaults: roughness 0.72, no emission and an opaque
  // surface.
  const auto plain = CampusMaterials::make_flat({0.2f, 0.4f, 0.6f});
  expect_color(plain->albedo, 0.2f, 0.4f, 0.6f, 1.f, "plain");
  EXPECT_FLOAT_EQ(plain->roughness, 0.72f);
  EXPECT_FLOAT_EQ(plain->emission_energy, 0.f);
  EXPECT_FALSE(plain->blended());
  // Emission only with a positive energy; alpha 0.99 is still opaque, below it blends.
  const auto lit = CampusMaterials::make_flat({1, 1, 1}, 0.3f, 0.5f, {1, 0, 0}, 2.f, 0.99f);
  EXPECT_FLOAT_EQ(lit->emission_energy, 2.f);
  EXPECT_FLOAT_EQ(lit->emission.r, 1.f);
  EXPECT_FALSE(lit->blended());
  const auto off = CampusMaterials::make_flat({1, 1, 1}, 0.3f, 0.5f, {1, 0, 0}, 0.f, 0.98f);
  // The red passed in is dropped because the energy is 0.
  EXPECT_FLOAT_EQ(off->emission.r, 0.f);
  EXPECT_TRUE(off->blended());
  EXPECT_TRUE(off->double_sided);
  // Uncached: every call is a new material.
  EXPECT_NE(CampusMaterials::make_flat({1, 1, 1}), CampusMaterials::make_flat({1, 1, 1}));
}

TEST(CampusMaterials, PackagedFileOverridesAnOverridableKeyOnly) {
  testing_support::TempDir dir;
  const auto assets = dir / "assets";
  write(assets / "materials/mat_glass_blue.json",
        R"({"color": [0.1, 0.2, 0.3, 0.5], "roughness": 0.9, "emission_energy": 0})");
  write(assets / "materials/mat_asphalt.json", R"({"roughness": 0.25})");
  write(assets / "materials/mat_emissive_red.json", R"({"color": [0, 0, 0]})");
  eng::ResourceFs resources(assets);
  ASSERT_TRUE(resources.ok());
  // The palette gets the address of the resources, so they are declared first and destroyed after
  // it.
  CampusMaterials palette(&resources);
  testing::internal::CaptureStderr();
  const auto glass = palette.get_mat("glass_blue");
  const auto asphalt = palette.get_mat("asphalt");
  const auto lamp = palette.get_mat("emissive_red");
  // The file for emissive_red is passed over without a message, although its key cannot be
  // overridden.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  expect_color(glass->albedo, 0.1f, 0.2f, 0.3f, 0.5f, "glass");
  EXPECT_FLOAT_EQ(glass->roughness, 0.9f);
  EXPECT_FLOAT_EQ(glass->metallic, 0.25f);  // not in the file: the built-in value
  // A zero in the file counts as a given value and replaces the built-in 0.35.
  EXPECT_FLOAT_EQ(glass->emission_energy, 0.f);
  EXPECT_TRUE(glass->blended());
  // A partial file changes only what it names.
  EXPECT_FLOAT_EQ(asphalt->roughness, 0.25f);
  expect_color(asphalt->albedo, 0.2f, 0.23f, 0.27f, 1.f, "asphalt");
  // Keys past the thirteenth exist only built in.
  expect_color(lamp->albedo, 1.0f, 0.16f, 0.18f, 1.f, "lamp");
}

TEST(CampusMaterials, UnusableFilesKeepTheBuiltInLookAndSayWhyOnce) {
  testing_support::TempDir dir;
  const auto assets = dir / "assets";
  struct Case {
    const char* key;
    const char* text;  // null: a folder where the file should be
    const char* reason;
  } cases[] = {
      {"clinical_white", "{\"color\": [0.1, 0.2", "not JSON"},
      {"glass_blue", "[0.1, 0.2, 0.3]", "not a JSON object"},
      {"emergency_red", R"({"name": "red"})", "no material field"},
      {"emergency_blue", R"({"roughness": "rough"})", "\"roughness\" is not a number"},
      {"asphalt", R"({"metallic": 1.5})", "\"metallic\" is 1.5, outside 0..1"},
      {"grass", R"({"color": [0.1, 0.2]})", "\"color\" is not a list of 3 or 4 numbers"},
      {"hazard_yellow", R"({"color": [0.1, 0.2, 7]})", "\"color\" is not a list"},
      {"neon_teal", R"({"emission_energy": 40})", "\"emission_energy\" is 40, outside 0..16"},
      {"roof_concrete", R"({"emission_color": [1, 1, 1, 1]})", "\"emission_color\" is not a list of 3"},
      {"gold_accent", nullptr, "cannot be read"},
  };
  for (const Case& c : cases) {
    const auto path = assets / ("materials/mat_" + std::string(c.key) + ".json");
    if (c.text) {
      write(path, c.text);
    } else {
      // A folder under the file's name makes the path exist yet be unreadable, unlike a missing
      // file, which is silent.
      std::filesystem::create_directories(path);
    }
  }
  eng::ResourceFs resources(assets);
  ASSERT_TRUE(resources.ok());
  CampusMaterials palette(&resources);
  CampusMaterials builtin;
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    const auto m = palette.get_mat(c.key);
    // The second lookup stays inside the same capture, so a repeated message would show up as a
    // second line.
    palette.get_mat(c.key);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("assets/materials/mat_" + std::string(c.key) + ".json"), std::string::npos) << said;
    // Reasons are matched as substrings, so a row may hold just the start of one. The
    // hazard_yellow row has three numbers and is still refused, for its 7.
    EXPECT_NE(said.find(c.reason), std::string::npos) << c.key << ": " << said;
    // The first newline must be the last character. Empty output would pass here too, since both
    // sides wrap to the same value, so the checks above are what demand a message.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    const auto want = builtin.get_mat(c.key);
    EXPECT_EQ(m->albedo, want->albedo) << c.key;
    EXPECT_EQ(m->roughness, want->roughness) << c.key;
    EXPECT_EQ(m->metallic, want->metallic) << c.key;
    EXPECT_EQ(m->emission_energy, want->emission_energy) << c.key;
  }
  // A key without a file is the normal case and says nothing.
  testing::internal::CaptureStderr();
  // This key has no row above and was not looked up before, so a message would have to appear now.
  palette.get_mat("floor_tile");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
