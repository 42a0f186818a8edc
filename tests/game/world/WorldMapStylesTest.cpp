/*
 * Checks the world map's coordinate grid and its shared builders on plain objects, without
 * rendering anything. The first half runs tables of inputs through the extent conversion, the
 * relation colours and the countdown texts, and nearly every failing row prints its own input. The
 * second half builds materials, shapes, labels and hitboxes and reads their fields back, so a
 * changed default shows up here. No state passes between tests: each makes the extents, style
 * context and parent node it needs.
 */
#include "engine/scene/MeshInstance.hpp"
#include "game/world/MapExtent.hpp"
#include "game/world/WorldMapStyles.hpp"

#include <gtest/gtest.h>

#include <cmath>

using game::MapExtent;
using game::WorldMapStyles;

namespace {

// Compares each axis within 1e-4, because the expected values are rounded decimals while the
// results come out of scaling in floating point.
void expect_near(const eng::Vec3& a, const eng::Vec3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

}  // namespace

// Two grids exist, 40 and 100 wide, and the largest coordinate decides between them. The limit of
// 45 is inclusive: 45 keeps the small grid, 45.01 takes the large one. Negative and huge values
// still end on one of the two.
TEST(WorldMapStyles, LogicalExtentPicksTheGrid) {
  const struct {
    double largest;
    double max;
  } cases[] = {{0, 40}, {40, 40}, {45, 40}, {45.01, 100}, {100, 100}, {-3, 40}, {1e300, 100}};
  for (const auto& c : cases) {
    MapExtent e;
    e.set_logical_extent(c.largest);
    EXPECT_EQ(e.logical_max, c.max) << c.largest;
    EXPECT_EQ(e.logical_center, c.max / 2) << c.largest;
  }
}

TEST(WorldMapStyles, LogicalToWorldOnBothGrids) {
  MapExtent small;
  MapExtent large;
  large.set_logical_extent(100);
  const struct {
    const MapExtent* grid;
    double x, y;
    eng::Vec3 world;
  } cases[] = {
      {&small, 20, 20, {0, 0, 0}},          {&small, 11.4, 28.4, {-23.65f, 0, 23.1f}},
      {&small, 12, 16, {-22, 0, -11}},      {&small, 0, 0, {-55, 0, -55}},
      {&small, 40, 40, {55, 0, 55}},        {&small, 44, -4, {66, 0, -66}},  // off the grid: not clamped
      {&large, 100, 0, {55, 0, -55}},       {&large, 50, 50, {0, 0, 0}},
      {&large, 25, 75, {-27.5f, 0, 27.5f}},
  };
  for (const auto& c : cases) {
    expect_near(c.grid->logical_to_world(c.x, c.y), c.world, "logical_to_world");
    // Back again, wherever the point lies on the grid.
    if (c.x >= 0 && c.y >= 0 && c.x <= c.grid->logical_max && c.y <= c.grid->logical_max) {
      // The row at 44, -4 has to stay out of the round trip: the way back clamps, so it would
      // return as 40, 0.
      const eng::Vec2 back = c.grid->world_to_logical(c.world);
      EXPECT_NEAR(back.x, c.x, 1e-4) << c.x;
      EXPECT_NEAR(back.y, c.y, 1e-4) << c.y;
    }
  }
}

// The way back limits each axis on its own and ignores the height. On the small grid x = 60 works
// out at 60 / 2.75 + 20 = 41.8 and stops at 40, while z = -70 falls below zero and stops at 0.
TEST(WorldMapStyles, WorldToLogicalClampsToTheGrid) {
  MapExtent small;
  MapExtent large;
  // 80 lies above the limit of 45, so this is the grid of 100.
  large.set_logical_extent(80);
  const eng::Vec2 a = small.world_to_logical({60, 9, -70});
  EXPECT_EQ(a, eng::Vec2(40, 0));
  const eng::Vec2 b = large.world_to_logical({-1e6f, 0, 1e6f});
  EXPECT_EQ(b, eng::Vec2(0, 100));
  // Absurd coordinates stay finite in the world.
  const eng::Vec3 far = small.logical_to_world(1e300, -1e300);
  // 1e300 does not fit a float, so the conversion has to limit it before narrowing. The result
  // must keep its sign and still lie far outside the map.
  EXPECT_TRUE(std::isfinite(far.x) && std::isfinite(far.z));
  EXPECT_GT(far.x, 1e5f);
  EXPECT_LT(far.z, -1e5f);
}

// Letter case does not matter, but the whole word must match: "sel" and "selfish" both fall back
// to neutral, as does any relation in the table that is not a known one.
TEST(WorldMapStyles, RelationColours) {
  const struct {
    const char* relation;
    eng::Color color;
  } cases[] = {
      {"self", WorldMapStyles::COL_SELF},         {"OWN", WorldMapStyles::COL_SELF},
      {"Player", WorldMapStyles::COL_SELF},       {"ally_self", WorldMapStyles::COL_SELF},
      {"alliance", WorldMapStyles::COL_ALLIANCE}, {"ally", WorldMapStyles::COL_ALLIANCE},
      {"FRIENDLY", WorldMapStyles::COL_ALLIANCE}, {"rival", WorldMapStyles::COL_RIVAL},
      {"enemy", WorldMapStyles::COL_RIVAL},       {"Hostile", WorldMapStyles::COL_RIVAL},
      {"red_zone", WorldMapStyles::COL_RED_ZONE}, {"crimson", WorldMapStyles::COL_RED_ZONE},
      {"neutral", WorldMapStyles::COL_NEUTRAL},   {"", WorldMapStyles::COL_NEUTRAL},
      {"selfish", WorldMapStyles::COL_NEUTRAL},   {"sel", WorldMapStyles::COL_NEUTRAL},
  };
  for (const auto& c : cases) EXPECT_EQ(WorldMapStyles::faction_color(c.relation), c.color) << c.relation;
}

// Fractions round up, so a running countdown does not read 00:00 early: 0.01 shows 00:01. Rounding
// comes before the choice of format, which is why 3599.5 becomes 3600 and gains an hours field.
// Negative values and NaN read as zero, and the text stops at 999:59:59.
TEST(WorldMapStyles, CountdownTexts) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0, "00:00"},       {-5, "00:00"},          {41.2, "00:42"},    {0.01, "00:01"},
      {59.01, "01:00"},   {3599.5, "01:00:00"},   {3661, "01:01:01"}, {36000, "10:00:00"},
      {1e300, "999:59:59"}, {-1e300, "00:00"},    {NAN, "00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(WorldMapStyles::format_countdown(c.seconds), c.text) << c.seconds;
}

TEST(WorldMapStyles, AssetMaterialsAreCachedByKeyAndPackagedOnesCopied) {
  game::WorldStyleContext ctx;
  auto packaged = WorldMapStyles::make_mat({.color = {0.1f, 0.2f, 0.3f}, .roughness = 0.3f});
  auto unshaded = WorldMapStyles::make_unshaded_mat({1, 0, 0});
  int loads = 0;
  // Stands in for the packaged materials and counts how often it is asked. It returns null for a
  // key it does not know, which leaves the caller's fallback.
  ctx.packaged_material = [&](std::string_view key) -> eng::MaterialPtr {
    ++loads;
    if (key == "mat_asphalt") return packaged;
    if (key == "mat_gold_accent") return unshaded;  // not lit: unusable
    return nullptr;
  };
  const auto a = WorldMapStyles::get_asset_mat(ctx, "mat_asphalt", {.color = {1, 1, 1}});
  ASSERT_TRUE(a);
  EXPECT_NE(a, packaged);  // a private copy
  EXPECT_EQ(a->albedo, packaged->albedo);
  EXPECT_EQ(a->roughness, 0.3f);

  // An unshaded packaged material is turned down, so the result is a lit one built from the
  // fallback colour.
  const auto gold = WorldMapStyles::get_asset_mat(ctx, "mat_gold_accent", {.color = {1, 0.76f, 0.2f}});
  EXPECT_FALSE(gold->unshaded);
  EXPECT_EQ(gold->albedo, eng::Color(1, 0.76f, 0.2f));

  // The first request fixes the key's material, whatever later fallbacks say.
  const auto first = WorldMapStyles::get_asset_mat(ctx, "mat_hazard_yellow", {.color = {1, 1, 0}});
  const auto second = WorldMapStyles::get_asset_mat(ctx, "mat_hazard_yellow", {.color = {0, 0, 1}});
  // Compares pointers: both requests must share one material, not two equal ones.
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->albedo, eng::Color(1, 1, 0));
  // Four requests but three loads, because the repeated key is answered from the cache. That holds
  // even though its first lookup returned null.
  EXPECT_EQ(loads, 3);
}

TEST(WorldMapStyles, MaterialBuilders) {
  const auto opaque = WorldMapStyles::make_mat({.color = {0.5f, 0.5f, 0.5f}});
  EXPECT_FALSE(opaque->blended());
  EXPECT_EQ(opaque->roughness, 0.65f);
  EXPECT_EQ(opaque->emission_energy, 0.f);
  // Even an alpha just under 1 makes the material blended, and blended materials leave the depth
  // buffer alone so that they do not hide what is drawn behind them later.
  const auto faint = WorldMapStyles::make_mat({.color = {1, 1, 1}, .alpha = 0.995f});
  EXPECT_TRUE(faint->blended());
  EXPECT_FALSE(faint->depth_write);
  const auto glowing = WorldMapStyles::make_mat(
      {.color = {1, 1, 1}, .emission = {1, 0, 0}, .emission_energy = 2.f});
  EXPECT_EQ(glowing->emission_energy, 2.f);
  EXPECT_EQ(glowing->emission, eng::Color(1, 0, 0));

  const auto add = WorldMapStyles::make_unshaded_mat({0, 1, 0}, 0.4f, true);
  EXPECT_TRUE(add->unshaded);
  EXPECT_EQ(add->blend, eng::BlendMode::Additive);
  EXPECT_FALSE(add->depth_write);
  EXPECT_TRUE(add->double_sided);
  EXPECT_FLOAT_EQ(add->albedo.a, 0.4f);
  // The last two arguments turn off additive blending and double-sided drawing; the call above
  // shows that double-sided is the default.
  const auto solid = WorldMapStyles::make_unshaded_mat({0, 1, 0}, 1.f, false, false);
  EXPECT_FALSE(solid->blended());
  EXPECT_FALSE(solid->double_sided);
}

TEST(WorldMapStyles, ShapesShareMeshesAndLabelsAndHitboxesFollowTheKit) {
  game::WorldStyleContext ctx;
  eng::Node3D parent;
  const auto mat = WorldMapStyles::make_mat({});
  auto* a = WorldMapStyles::make_box(ctx, parent, {1, 2, 3}, {0, 1, 0}, mat);
  auto* b = WorldMapStyles::make_box(ctx, parent, {1, 2, 3}, {5, 1, 0}, mat, false);
  // The same size gives the same mesh object, although position and shadow differ, since those
  // belong to the node.
  EXPECT_EQ(a->mesh(), b->mesh());
  EXPECT_TRUE(a->cast_shadow());
  EXPECT_FALSE(b->cast_shadow());
  EXPECT_EQ(b->position(), eng::Vec3(5, 1, 0));
  auto* ring = WorldMapStyles::make_torus(ctx, parent, 2.0f, 2.2f, {0, 0.1f, 0}, mat);
  EXPECT_FALSE(ring->cast_shadow());
  EXPECT_NEAR(ring->mesh()->bounds().max.x, 2.2f, 1e-4f);
  auto* cone = WorldMapStyles::make_cyl(ctx, parent, 0.f, 1.f, 2.f, {}, mat, 6);
  // The mesh is centred on its node, so a height of 2 reaches up to y = 1.
  EXPECT_NEAR(cone->mesh()->bounds().max.y, 1.f, 1e-4f);
  // Two boxes, the ring and the cone: each builder has already attached its node to the parent.
  EXPECT_EQ(parent.child_count(), 4u);

  auto* label = WorldMapStyles::make_label3d(parent, "LV 3", {0, 2, 0}, {1, 0, 0});
  EXPECT_EQ(label->text, "LV 3");
  EXPECT_EQ(label->font_size, 34);
  EXPECT_EQ(label->pixel_size, 0.015f);
  EXPECT_TRUE(label->billboard);
  EXPECT_FALSE(label->depth_test);
  EXPECT_EQ(label->outline_size, 10.f);
  EXPECT_EQ(label->outline_color, eng::Color(0.03f, 0.06f, 0.12f, 0.92f));

  auto* hit = WorldMapStyles::make_hitbox(parent, 2.4f, 2.2f);
  EXPECT_EQ(hit->name(), "HitArea");
  EXPECT_EQ(hit->layers, WorldMapStyles::PICK_LAYER);
  EXPECT_EQ(hit->shape, eng::PickShape::Cylinder);
  EXPECT_EQ(hit->radius, 2.4f);
  // The cylinder stands on the parent's origin: a ray along the ground just above it hits.
  const eng::Ray ray{{-10, 0.05f, 0}, {1, 0, 0}};
  EXPECT_TRUE(hit->intersect(ray));
  // The cylinder is 2.2 high, so a ray at 2.25 passes just over it.
  const eng::Ray above{{-10, 2.25f, 0}, {1, 0, 0}};
  EXPECT_FALSE(hit->intersect(above));
}
