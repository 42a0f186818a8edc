// The world map's terrain and scenery: the keep-clear rule, where blocks, houses and trees
// may stand, that the same sites always give the same city, the three batches, the red
// zone's layers and animation, and the lights.

#include "engine/scene/InstancedBatch.hpp"
#include "engine/scene/Label3D.hpp"
#include "game/world/WorldMap3D.hpp"
#include "game/world/WorldMapStyles.hpp"
#include "game/world/WorldScenery.hpp"
#include "game/world/WorldTerrain.hpp"
#include "tests/support/WorldSceneHarness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using game::WorldScenery;
using testing_support::WorldSceneHarness;

// Tests a ground point against every road, with Vec2.y holding world z. It keeps 2.9 from the two
// axes, 1.9 from the square of streets at 22, and outside the ring from radius 26.2 to 30.4. The
// diagonals compare |x - z| and |x + z| with 2.2, which is 2.2 / √2, about 1.56, measured straight
// across. The numbers are written out here instead of being taken from WorldScenery, so the layout
// is held to a second statement of the rule.
bool off_the_roads(eng::Vec2 p) {
  const float x = p.x, z = p.y, r = glm::length(p);
  return std::abs(x) >= 2.9f && std::abs(z) >= 2.9f && std::abs(x - z) >= 2.2f && std::abs(x + z) >= 2.2f &&
         std::abs(std::abs(x) - 22.f) >= 1.9f && std::abs(std::abs(z) - 22.f) >= 1.9f && (r <= 26.2f || r >= 30.4f);
}

// Distance from p to the closest point. An empty list gives 1e9, which passes any minimum-distance
// check, so callers must make sure the list holds something.
float nearest(eng::Vec2 p, const std::vector<eng::Vec2>& points) {
  float d = 1e9f;
  for (const auto& k : points) d = std::min(d, glm::distance(p, k));
  return d;
}

}  // namespace

// Checks the rule point by point, mostly with pairs just inside and just outside one limit.
TEST(WorldScenery, TheKeepClearRule) {
  struct Case {
    eng::Vec2 p;
    bool clear;
  };
  // A single site, placed away from the roads so that the last two cases depend on the site
  // distance alone.
  const std::vector<eng::Vec2> sites{{35.f, -30.f}};
  // Most refused points break just one limit. (23.8, 35) is 1.8 from the street at 22, and (24.25,
  // 14) has radius 28.0, inside the ring road, while (25, 6) has radius 25.7 and is clear. (10,
  // 12.3) passes the diagonal with a difference of 2.3. From the site at (35, -30), z = -26 is 4.0
  // away and refused, z = -25.6 is 4.4 away and clear.
  const Case cases[] = {
      {{35.f, 12.f}, true},    {{2.8f, 35.f}, false},  {{35.f, -2.8f}, false},  {{3.f, 35.f}, true},
      {{10.f, 11.f}, false},   {{10.f, -11.f}, false}, {{10.f, 12.3f}, true},   {{23.8f, 35.f}, false},
      {{35.f, -20.2f}, false}, {{35.f, 24.f}, true},   {{24.25f, 14.f}, false}, {{25.f, 6.f}, true},
      {{35.f, -26.f}, false},  {{35.f, -25.6f}, true},
  };
  for (const auto& c : cases) {
    // The 4.3 is the distance to keep from each site; the road limits do not depend on it.
    EXPECT_EQ(WorldScenery::is_clear_for_prop(c.p, 4.3f, sites), c.clear) << c.p.x << ", " << c.p.y;
  }
}

// Lays the city out around the map's own keep-clear points, then measures every block, window row
// and tree in the result.
TEST(WorldScenery, PropsStayOffTheRoadsAndAwayFromTheSites) {
  WorldSceneHarness h;  // the store's demonstration sites
  h.open();
  const auto& keep_clear = h.map->keep_clear_points();
  // Without points, nearest() would return 1e9 and the distance checks below would pass without
  // testing anything.
  ASSERT_FALSE(keep_clear.empty());
  const game::SceneryLayout layout = WorldScenery::layout(keep_clear);
  // The loops below prove nothing on a sparse layout, so a minimum number of props is required
  // first.
  ASSERT_GT(layout.blocks.size(), 100u);
  ASSERT_GT(layout.trunks.size(), 50u);
  // Trunk i and crown i are one tree. The sizes must match before the tree loop indexes crowns by
  // trunk.
  ASSERT_EQ(layout.trunks.size(), layout.crowns.size());
  // The numbers of attempts are upper limits on the props placed.
  EXPECT_LE(layout.blocks.size(), static_cast<std::size_t>(WorldScenery::BLOCK_ATTEMPTS + WorldScenery::HOUSE_ATTEMPTS));
  EXPECT_LE(layout.trunks.size(), static_cast<std::size_t>(WorldScenery::TREE_ATTEMPTS));
  for (const auto& b : layout.blocks) {
    const float r = glm::length(b.ground);
    // Blocks and houses share one list, so the distance from the centre tells which limits apply.
    const bool city = r < game::WorldMapStyles::MID_ZONE_RADIUS;
    EXPECT_TRUE(off_the_roads(b.ground)) << b.ground.x << ", " << b.ground.y;
    EXPECT_GE(nearest(b.ground, keep_clear), city ? WorldScenery::BLOCK_SITE_DISTANCE : WorldScenery::HOUSE_SITE_DISTANCE);
    // The two ranges do not touch: a block between 40.5 and 44.6 fails whichever side of the zone
    // radius it falls on.
    EXPECT_TRUE(city ? (r >= 24.2f && r <= 40.5f) : (r >= 44.6f && r <= 54.5f)) << r;
    // Standing on the ground, as tall as its range allows (heights up to 4.8 in the city, 1.55 for houses).
    const float top = b.transform[3].y + glm::length(glm::vec3(b.transform[1])) * 0.5f;
    // The top is the centre height plus half the length of the transform's Y column, which is the
    // height scale of a unit box. A 4.8 tall block standing on the ground has its centre at 2.4
    // and its top at 4.8. The 1e-3 absorbs float rounding.
    EXPECT_LE(top, city ? 4.8f + 1e-3f : 1.55f + 1e-3f);
    EXPECT_GE(top, city ? 0.9f - 1e-3f : 0.75f - 1e-3f);
  }
  // Lit window rows belong to a block and stay below its roof.
  ASSERT_FALSE(layout.windows.empty());
  for (const auto& w : layout.windows) {
    // A window row carries exactly the ground point of its block, so plain equality finds the
    // owner. A row with a slightly different point would count as having no block.
    const auto block = std::find_if(layout.blocks.begin(), layout.blocks.end(),
                                    [&](const game::PropInstance& b) { return b.ground == w.ground; });
    ASSERT_NE(block, layout.blocks.end());
    const float roof = block->transform[3].y + glm::length(glm::vec3(block->transform[1])) * 0.5f;
    // Compares the centre of the row, not its upper edge, with the roof.
    EXPECT_LT(w.transform[3].y, roof);
    EXPECT_GT(w.glow, 0.f);
  }
  for (std::size_t i = 0; i < layout.trunks.size(); ++i) {
    const auto& t = layout.trunks[i];
    EXPECT_TRUE(off_the_roads(t.ground));
    EXPECT_GE(nearest(t.ground, keep_clear), WorldScenery::TREE_SITE_DISTANCE);
    // Exact equality again: the crown must stand over its own trunk, not merely near it.
    EXPECT_EQ(layout.crowns[i].ground, t.ground);
    const float r = glm::length(t.ground);
    // Trees have a wider band than the houses, reaching both further in and further out.
    EXPECT_TRUE(r >= 43.2f && r <= 57.5f) << r;
  }
}

// Works out the points to keep clear from the marker positions, so it also checks that the map's
// own list covers the sides of the large sites.
TEST(WorldScenery, HubsAndBossesKeepPropsOffTheirSides) {
  // Sites in the urban ring, where blocks crowd.
  WorldSceneHarness h;
  // The nodes are replaced before the map opens, so it builds its sites from these three and not
  // from the demonstration ones.
  h.state->world_nodes = *eng::parse_json(R"([{"id": "b", "type": "boss", "x": 32, "y": 8},
                                               {"id": "h", "type": "red_zone_hub", "x": 8, "y": 32},
                                               {"id": "s", "type": "supply", "x": 8, "y": 8}])");
  h.open();
  const game::SceneryLayout layout = WorldScenery::layout(h.map->keep_clear_points());
  for (const auto& s : h.map->sites()) {
    const eng::Vec3 c = s.marker->position();
    std::vector<eng::Vec2> points{{c.x, c.z}};
    // Every type but supply also guards a point 2.4 to each side along x. A hub at x = 10 keeps
    // props away from 7.6, 10 and 12.4, all at the same z.
    if (s.type != "supply") points.insert(points.end(), {{c.x + 2.4f, c.z}, {c.x - 2.4f, c.z}});
    for (const auto& b : layout.blocks) EXPECT_GE(nearest(b.ground, points), WorldScenery::BLOCK_SITE_DISTANCE);
    for (const auto& t : layout.trunks) EXPECT_GE(nearest(t.ground, points), WorldScenery::TREE_SITE_DISTANCE);
  }
}

// Layout must depend on nothing but the sites, so two separately built maps have to agree matrix
// for matrix.
TEST(WorldScenery, TheSameSitesGiveTheSameCityInThreeBatches) {
  // Each call builds and destroys its own harness, so no state of the first map can leak into the
  // second. The transforms are returned as copies because the batches die with the harness.
  auto city = [] {
    WorldSceneHarness h;
    h.open();
    std::vector<std::vector<eng::Mat4>> batches;
    for (const char* name : {"Blocks", "TreeTrunks", "TreeCrowns"}) {
      auto* batch = dynamic_cast<eng::InstancedBatch*>(h.map->find_child("TerrainRoot")->find_child(name));
      // ASSERT_NE cannot be used in a lambda that returns a value, so a missing batch is reported
      // here and replaced by an empty list below.
      EXPECT_NE(batch, nullptr) << name;
      batches.push_back(batch ? batch->instance_transforms() : std::vector<eng::Mat4>{});
    }
    EXPECT_TRUE(dynamic_cast<eng::InstancedBatch*>(h.map->find_child("TerrainRoot")->find_child("Blocks"))->cast_shadow());
    return batches;
  };
  const auto first = city();
  // Compares floats exactly and in order; a different order of placement would fail as well.
  EXPECT_EQ(city(), first);
  // A site where a block stood takes its place.
  const auto open_city = WorldScenery::layout({});
  // With no sites the first block stands where nothing pushed it away, which makes its ground a
  // spot known to be wanted by a block.
  const eng::Vec2 taken = open_city.blocks[0].ground;
  const auto with_site = WorldScenery::layout({taken});
  for (const auto& b : with_site.blocks) EXPECT_GE(glm::distance(b.ground, taken), WorldScenery::BLOCK_SITE_DISTANCE);
}

// Checks the animation formulas on their own first, then that the nodes of a running map follow
// them.
TEST(WorldTerrain, TheRedZoneAnimatesWithinItsRanges) {
  // Samples twelve seconds in steps of 0.037 s, fine enough to pass close to the highs and lows of
  // the waves.
  for (double t = 0.0; t < 12.0; t += 0.037) {
    const float wall = game::WorldTerrain::wall_alpha(t);
    EXPECT_GE(wall, 0.07f - 1e-5f);
    EXPECT_LE(wall, 0.21f + 1e-5f);
    for (int i = 0; i < game::WorldTerrain::PYLON_COUNT; ++i) {
      const float b = game::WorldTerrain::beacon_alpha(t, i);
      EXPECT_GE(b, 0.45f - 1e-5f);
      EXPECT_LE(b, 1.f + 1e-5f);
    }
  }
  // A wave: neighbouring beacons peak 0.55 / 3.8 s apart.
  const double peak0 = (3.14159265 / 2) / 3.8;
  // The beacon wave turns at 3.8 radians per second, so beacon 0 first peaks where the sine's
  // angle is π / 2, at about 0.413 s.
  EXPECT_NEAR(game::WorldTerrain::beacon_alpha(peak0, 0), 1.f, 1e-5);
  // Beacon 1 is 0.55 radians ahead and peaks about 0.145 s earlier, at 0.269 s.
  EXPECT_NEAR(game::WorldTerrain::beacon_alpha(peak0 - 0.55 / 3.8, 1), 1.f, 1e-5);

  WorldSceneHarness h;
  h.open();
  // Runs some frames so the clock has left zero, where a node that never moved could still match.
  for (int i = 0; i < 40; ++i) h.frame();
  // The expected values use the map's own clock, the same time the terrain was last animated with.
  const double t = h.map->clock();
  const game::WorldTerrain& terrain = h.map->terrain();
  EXPECT_FLOAT_EQ(terrain.wall()->opacity(), game::WorldTerrain::wall_alpha(t));
  EXPECT_NEAR(terrain.holo_ring()->position().y, 2.15 + 0.14 * std::sin(1.4 * t), 1e-4);
  // The ring turns 0.25 radians per second, about 14.3 degrees, while the node reports degrees.
  EXPECT_NEAR(terrain.holo_ring()->rotation_degrees().y, 0.25 * t * 180 / 3.14159265, 1e-3);
  for (int i = 0; i < game::WorldTerrain::PYLON_COUNT; ++i) {
    const auto* beacon = terrain.beacons()[static_cast<std::size_t>(i)];
    EXPECT_FLOAT_EQ(beacon->opacity(), game::WorldTerrain::beacon_alpha(t, i));
    // Alpha is set to 1 before comparing so that only the colour counts: even pylons are red, odd
    // ones gold.
    EXPECT_EQ(beacon->material()->albedo.with_alpha(1.f),
              i % 2 == 0 ? game::WorldMapStyles::COL_RED_ZONE : game::WorldMapStyles::COL_RED_GOLD);
    // Measured in the ground plane, leaving out the beacon's height.
    EXPECT_NEAR(glm::length(eng::Vec2(beacon->position().x, beacon->position().z)), game::WorldTerrain::PYLON_RADIUS,
                1e-3);
  }
  // It goes on while the map is hidden.
  h.map->hide();
  // One frame of 0.3 s with the map hidden; the wall must match the clock as it stands after that
  // frame.
  h.frame(0.3);
  EXPECT_FLOAT_EQ(terrain.wall()->opacity(), game::WorldTerrain::wall_alpha(h.map->clock()));
}

// Pins the node names and fixed settings of the terrain, lights and environment, so renaming a
// layer or retuning a light fails here.
TEST(WorldTerrain, LayersLightsAndLabel) {
  WorldSceneHarness h;
  h.open();
  const eng::Node* terrain = h.map->find_child("TerrainRoot");
  for (const char* name : {"Ground", "MapBoundary", "UrbanZone", "UrbanEdge", "RingRoad", "InnerUrban", "RingRoadLine",
                           "Avenues", "CrossStreets", "RedZoneFloor", "CentreRing", "HubLinksRoot", "RedZoneGlow",
                           "RedZoneGoldRing", "RedZoneWall", "HoloRing", "Pylons", "RedZoneLabel"}) {
    EXPECT_NE(terrain->find_child(name), nullptr) << name;
  }
  const auto* label = dynamic_cast<const eng::Label3D*>(terrain->find_child("RedZoneLabel"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "KIRMIZI BÖLGE");
  // The label floats 3.6 above the ground on the positive z side of the centre.
  EXPECT_EQ(label->position(), eng::Vec3(0, 3.6f, 22.6f));
  // Only the pylons and the blocks cast shadows among the flat layers.
  EXPECT_FALSE(static_cast<const eng::MeshInstance*>(terrain->find_child("Ground"))->cast_shadow());
  EXPECT_EQ(terrain->find_child("Pylons")->child_count(), 32u);

  const auto* sun = dynamic_cast<const eng::DirectionalLight*>(h.map->find_child("SunLight"));
  const auto* fill = dynamic_cast<const eng::DirectionalLight*>(h.map->find_child("FillLight"));
  ASSERT_NE(sun, nullptr);
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(sun->rotation_degrees(), eng::Vec3(-46, -36, 0));
  EXPECT_TRUE(sun->shadow.enabled);
  EXPECT_FLOAT_EQ(sun->shadow.opacity, 0.62f);
  EXPECT_FLOAT_EQ(sun->shadow.max_distance, 125.f);
  // The sun is the one of these two lights that casts shadows; the fill only brightens.
  EXPECT_FALSE(fill->shadow.enabled);
  EXPECT_FLOAT_EQ(fill->energy, 0.22f);
  const auto* env = dynamic_cast<const eng::EnvironmentNode*>(h.map->find_child("Environment"));
  ASSERT_NE(env, nullptr);
  EXPECT_TRUE(env->environment.fog_enabled);
  EXPECT_FLOAT_EQ(env->environment.fog_density, 0.0028f);
  EXPECT_FLOAT_EQ(env->environment.exposure, 0.84f);
}

// A site that arrives after the city was laid out clears the props under it and moves no
// other; when it goes, they come back.
TEST(WorldScenery, LaterSitesClearTheGroundUnderThemAndNothingElseMoves) {
  WorldSceneHarness h;
  h.open();
  auto* terrain = h.map->find_child("TerrainRoot");
  // Looks the batch up by name on each use, so no pointer is kept across a refresh.
  const auto batch = [&](const char* name) { return dynamic_cast<eng::InstancedBatch*>(terrain->find_child(name)); };
  // These are copies, since the refresh below changes what the batches hold.
  const std::vector<eng::Mat4> blocks = batch("Blocks")->instance_transforms();
  const std::vector<eng::Mat4> crowns = batch("TreeCrowns")->instance_transforms();
  // The fourth column of the matrix is the translation; its x and z are the ground point.
  const auto ground = [](const eng::Mat4& m) { return eng::Vec2(m[3].x, m[3].z); };

  const eng::Json start_sites = h.state->world_nodes;
  // A site on the first block and one on the first tree, on the 40-grid of the start.
  const eng::Vec2 on_block = h.world.style.extent.world_to_logical(eng::Vec3(blocks[0][3]));
  const eng::Vec2 on_tree = h.world.style.extent.world_to_logical(eng::Vec3(crowns[0][3]));
  // The third node keeps the largest coordinate at 40, matching the grid the two positions were
  // converted with.
  h.state->world_nodes = eng::JsonArray{eng::JsonObject{{"id", "a"}, {"x", on_block.x}, {"y", on_block.y}},
                                        eng::JsonObject{{"id", "b"}, {"x", on_tree.x}, {"y", on_tree.y}},
                                        eng::JsonObject{{"id", "grid"}, {"x", 40}, {"y", 40}}};
  h.map->refresh_from_state();
  // The first two keep-clear points are taken to be nodes a and b, in that order. They are copied
  // out as the ground to measure from.
  const eng::Vec2 a{h.map->keep_clear_points()[0]}, b{h.map->keep_clear_points()[1]};
  const auto& now_blocks = batch("Blocks")->instance_transforms();
  const auto& now_crowns = batch("TreeCrowns")->instance_transforms();
  EXPECT_LT(now_blocks.size(), blocks.size());
  EXPECT_LT(now_crowns.size(), crowns.size());
  // A felled tree must lose its trunk and its crown together.
  EXPECT_EQ(batch("TreeTrunks")->instance_count(), now_crowns.size());
  for (const auto& m : now_blocks) {
    EXPECT_GE(glm::distance(ground(m), a), WorldScenery::BLOCK_SITE_DISTANCE);
    // Exact matching shows that the remaining blocks were not laid out afresh, which would have
    // shifted them.
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), m), blocks.end());  // every one where it stood
  }
  for (const auto& m : now_crowns) {
    EXPECT_GE(glm::distance(ground(m), b), WorldScenery::TREE_SITE_DISTANCE);
    EXPECT_NE(std::find(crowns.begin(), crowns.end(), m), crowns.end());
  }

  h.state->world_nodes = start_sites;
  h.map->refresh_from_state();
  // Restoring the nodes must bring back the same props in the same order, not just the same number
  // of them.
  EXPECT_EQ(batch("Blocks")->instance_transforms(), blocks);
  EXPECT_EQ(batch("TreeCrowns")->instance_transforms(), crowns);
}
