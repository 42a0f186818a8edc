// The world map view rebuilt from the store: demonstration map and ambient marches, the
// marker of each kind of record, relations against the player, red zone hub links, zone
// filters, the logical grid, and what a pushed update keeps.

#include "game/world/MapMarchConvoy.hpp"
#include "game/world/MapMarker.hpp"
#include "game/world/WorldDemoMap.hpp"
#include "game/world/WorldMap3D.hpp"
#include "game/world/WorldSiteRules.hpp"
#include "tests/support/WorldSceneHarness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using game::WorldMap3D;
using testing_support::WorldSceneHarness;

// The parse result is dereferenced unchecked, so the text has to be valid JSON; a typo in a test
// record breaks here and not at an expectation.
eng::Json json(const char* text) { return *eng::parse_json(text); }

// A record without the key reads as an empty string, which is how a site without an id appears in
// the id lists below.
std::string text_of(const eng::Json& record, const char* key) { return eng::js::get_text(record, key); }

// The ids are read back through the markers, in the order of the map's site list. Comparing the
// whole vector therefore checks that a marker was made, that it carries its record, and that the
// order is right.
std::vector<std::string> site_ids(const WorldMap3D& map) {
  std::vector<std::string> ids;
  for (const auto& s : map.sites()) ids.push_back(text_of(s.marker->get_node_data(), "id"));
  return ids;
}

// Same approach as site_ids, but through the record each convoy holds, so it shows which marches
// really became convoys.
std::vector<std::string> march_ids(const WorldMap3D& map) {
  std::vector<std::string> ids;
  for (const auto* c : map.convoys()) ids.push_back(text_of(c->get_march_data(), "id"));
  return ids;
}

std::vector<std::string> ids_of(const eng::JsonArray& list) {
  std::vector<std::string> ids;
  for (const auto& r : list) ids.push_back(text_of(r, "id"));
  return ids;
}

// A store whose sites and marches are set before the map starts.
struct MapWith : WorldSceneHarness {
  // The store fields are filled before open(), so the first build already sees them. By default
  // there are no marches, and the player has an id but no alliance tag, which matters for the
  // relation rules.
  MapWith(const char* sites, const char* marches = "[]", const char* player = R"({"id": "p1"})") {
    state->world_nodes = json(sites);
    state->marches = json(marches);
    state->player = json(player);
    open();
  }
  // Returns the first site with this id, or null when there is none. The pointer leads into the
  // map's own list, so look the site up again after a refresh instead of keeping it.
  const game::WorldMap3D::Site* site(const std::string& id) const {
    for (const auto& s : map->sites()) {
      if (text_of(s.marker->get_node_data(), "id") == id) return &s;
    }
    return nullptr;
  }
  // Reads the relation from the marker's copy of the record, where the derived value ends up. An
  // unknown id gives a text that no expectation uses, so the comparison fails with a readable
  // message instead of a null access.
  std::string relation(const std::string& id) const {
    const auto* s = site(id);
    return s ? text_of(s->marker->get_node_data(), "relation") : "<missing>";
  }
};

}  // namespace

TEST(WorldMap3D, BuildsItsNamedStructureAtStartUp) {
  MapWith h("[]");
  for (const char* name : {"CameraRig", "TerrainRoot", "EntitiesRoot", "MarchesRoot", "SelectionRing", "SunLight",
                           "FillLight", "Environment"}) {
    EXPECT_NE(h.map->find_child(name), nullptr) << name;
  }
  ASSERT_NE(h.map->view_camera(), nullptr);
  EXPECT_EQ(h.map->view_camera()->parent()->name(), "CameraPitch");
  EXPECT_NE(h.map->find_child("HubLinksRoot", true), nullptr);
  // The ring is part of the structure from the start but stays hidden while nothing is selected.
  EXPECT_FALSE(h.map->selection_ring().shown());
  EXPECT_EQ(h.map->active_filter(), "all");
}

TEST(WorldMap3D, EmptyOrMissingStoreShowsTheDemoMapWithItsMarches) {
  const auto demo_sites = ids_of(game::WorldDemoMap::sites());
  const auto demo_marches = ids_of(game::WorldDemoMap::marches());
  // Pinning the counts keeps the comparisons below from passing on two empty lists.
  ASSERT_EQ(demo_sites.size(), 21u);
  ASSERT_EQ(demo_marches.size(), 5u);
  {
    // The false argument opens the map without a store, a different case from a store whose lists
    // are empty; both have to end in demo mode.
    WorldSceneHarness no_store(false);
    no_store.open();
    EXPECT_TRUE(no_store.map->demo_mode());
    EXPECT_EQ(site_ids(*no_store.map), demo_sites);
    EXPECT_EQ(march_ids(*no_store.map), demo_marches);
  }
  // No sites but marches of its own: the demo marches, not the store's.
  MapWith h("[]", R"([{"id": "real_march", "from_x": 1, "from_y": 1, "to_x": 5, "to_y": 5}])");
  EXPECT_TRUE(h.map->demo_mode());
  EXPECT_EQ(site_ids(*h.map), demo_sites);
  EXPECT_EQ(march_ids(*h.map), demo_marches);
  // The demo sites without a relation are neutral; the headquarters is the player's.
  EXPECT_EQ(h.relation("boss_pandemic"), "neutral");
  EXPECT_EQ(h.relation("sup_4"), "neutral");
  EXPECT_EQ(h.relation("p_self"), "self");
  EXPECT_EQ(h.relation("hub_airport_cargo"), "red_zone");
}

TEST(WorldMap3D, RealSitesWithoutMarchesGetAmbientMarchesUntilAnEmptyUpdate) {
  MapWith h(R"([{"id": "s1", "type": "supply", "x": 10, "y": 10}])");
  EXPECT_FALSE(h.map->demo_mode());
  EXPECT_EQ(site_ids(*h.map), std::vector<std::string>{"s1"});
  // One real site is enough to leave demo mode, yet the empty march list at start-up is still
  // filled with the demo marches as background traffic.
  EXPECT_EQ(march_ids(*h.map), ids_of(game::WorldDemoMap::marches()));
  // An empty list that arrives as an update is taken at its word, unlike the empty list found at
  // start-up: outside demo mode it clears the convoys.
  h.state->marches_updated.emit(json("[]"));
  EXPECT_TRUE(h.map->convoys().empty());
  // No store field is changed here, so the new convoys come from the emitted payload. The bare
  // number between the two records is skipped without disturbing their order.
  h.state->marches_updated.emit(json(R"([{"id": "m1"}, 7, {"id": "m2"}])"));
  EXPECT_EQ(march_ids(*h.map), (std::vector<std::string>{"m1", "m2"}));
  // In demo mode an empty update brings the demo marches back.
  MapWith demo("[]");
  demo.state->marches_updated.emit(json("[]"));
  EXPECT_EQ(march_ids(*demo.map), ids_of(game::WorldDemoMap::marches()));
}

TEST(WorldMap3D, FollowsTheStoresWorldMapUpdates) {
  MapWith h(R"([{"id": "a", "type": "supply", "x": 10, "y": 10}])");
  h.state->apply_world_map(json(R"({"entities": [
      {"id": "hq", "kind": "campus", "x": 60, "y": 70, "ownerId": "p1"},
      {"id": "b", "kind": "boss", "subType": "pandemic", "x": 50, "y": 50}],
    "marches": [{"id": "m9", "originX": 60, "originY": 70, "targetX": 50, "targetY": 50, "playerId": "p1"}]})"));
  // Site "a" is gone: the update replaces the site list and does not merge into it.
  EXPECT_EQ(site_ids(*h.map), (std::vector<std::string>{"hq", "b"}));
  EXPECT_EQ(march_ids(*h.map), std::vector<std::string>{"m9"});
  EXPECT_EQ(h.relation("hq"), "self");
  // Left to the map, a march with the player's id would get "self", as the faction test below
  // shows. Seeing "own" proves that a faction already in the record is kept and not derived again.
  EXPECT_EQ(text_of(h.map->convoys()[0]->get_march_data(), "faction"), "own");  // the store's own derivation
}

TEST(WorldMap3D, EachRecordGetsTheMarkerOfItsCanonicalType) {
  struct Case {
    const char* record;
    const char* type;
    const char* marker;
  };
  // A non-empty type wins over kind, and case is ignored. The word "hub" depends on its key: as a
  // type it stays "hub" and gets a depot, as a kind it becomes "red_zone_hub". The kind "incident"
  // is split by its sub type and falls back to an outbreak, while an unknown kind or an empty
  // record becomes a supply depot.
  const Case cases[] = {
      {R"({"type": "player_hospital"})", "player_hospital", "MapPlayerHospital"},
      {R"({"type": "OUTBREAK"})", "outbreak", "MapOutbreakZone"},
      {R"({"type": "accident"})", "accident", "MapAccidentSite"},
      {R"({"type": "boss", "kind": "hub"})", "boss", "MapDisasterBoss"},
      {R"({"type": "red_zone_hub"})", "red_zone_hub", "MapRedZoneHub"},
      {R"({"type": "hub"})", "hub", "MapSupplyDepot"},
      {R"({"type": "", "kind": "Hub"})", "red_zone_hub", "MapRedZoneHub"},
      {R"({"kind": "incident", "subType": "accident"})", "accident", "MapAccidentSite"},
      {R"({"kind": "incident", "sub_type": "Accident"})", "accident", "MapAccidentSite"},
      {R"({"kind": "incident", "subType": "outbreak"})", "outbreak", "MapOutbreakZone"},
      {R"({"kind": "incident"})", "outbreak", "MapOutbreakZone"},
      {R"({"kind": "campus"})", "player_hospital", "MapPlayerHospital"},
      {R"({"kind": "depot"})", "supply", "MapSupplyDepot"},
      {R"({"kind": "volcano"})", "supply", "MapSupplyDepot"},
      {R"({})", "supply", "MapSupplyDepot"},
  };
  std::string list = "[";
  // The list starts as "[", so its size is above 1 once a record has been added; this puts commas
  // between records but none before the first.
  for (const auto& c : cases) list += std::string(list.size() > 1 ? "," : "") + c.record;
  list += ", 42, \"text\", null]";
  MapWith h(list.c_str());
  // This must hold before the loop, which pairs site i with case i. The three stray entries stand
  // at the end of the list, so they would show up as a wrong count.
  ASSERT_EQ(h.map->sites().size(), std::size(cases));  // entries that are not objects are skipped
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& s = h.map->sites()[i];
    EXPECT_EQ(s.type, cases[i].type) << cases[i].record;
    EXPECT_EQ(s.marker->name(), cases[i].marker) << cases[i].record;
    // Missing coordinates stand at 20: the centre of the 40-grid.
    EXPECT_EQ(s.marker->position(), eng::Vec3(0.f)) << cases[i].record;
  }
}

// A relation already in the record is kept word for word, even an unknown one. Otherwise an owner
// id equal to the player's gives "self" before any tag is looked at, and a site that matches
// nothing is neutral.
TEST(WorldMap3D, RelationsAgainstThePlayersIdAndTag) {
  struct Case {
    const char* site;
    const char* relation;
  };
  // The snake_case key is used whenever it is present, even when empty: "snake_wins" has owner_id
  // "" and ownerId "p1", so the empty value is compared and the site is neutral. The sub type
  // "player" means "self" only while no other owner is named: with owner "p2" the site is neutral,
  // or allied if its tag matches.
  const Case with_tag[] = {
      {R"({"id": "own_rival_tag", "ownerId": "p1", "ownerAllianceTag": "MDF"})", "self"},
      {R"({"id": "own_snake", "owner_id": "p1"})", "self"},
      {R"({"id": "snake_wins", "owner_id": "", "ownerId": "p1"})", "neutral"},
      {R"({"id": "is_self", "isSelf": true})", "self"},
      {R"({"id": "sub_player", "subType": "PLAYER"})", "self"},
      {R"({"id": "sub_player_own", "subType": "player", "ownerId": "p1"})", "self"},
      {R"({"id": "sub_player_other", "subType": "player", "ownerId": "p2"})", "neutral"},
      {R"({"id": "sub_player_other_ally", "subType": "player", "ownerId": "p2", "ownerAllianceTag": "ABC"})", "alliance"},
      {R"({"id": "ally", "ownerAllianceTag": "ABC"})", "alliance"},
      {R"({"id": "ally_snake", "alliance_tag": "ABC", "ownerAllianceTag": "MDF"})", "alliance"},
      {R"({"id": "rival", "ownerAllianceTag": "MDF"})", "rival"},
      {R"({"id": "ai", "subType": "ai_rival"})", "rival"},
      {R"({"id": "none"})", "neutral"},
      {R"({"id": "kept", "relation": "neutral", "ownerId": "p1", "isSelf": true})", "neutral"},
      {R"({"id": "kept_odd", "relation": "Crimson"})", "Crimson"},
  };
  std::string list = "[";
  for (const auto& c : with_tag) list += std::string(list.size() > 1 ? "," : "") + c.site;
  list += "]";
  MapWith h(list.c_str(), "[]", R"({"id": "p1", "alliance_tag": "ABC"})");
  for (const auto& c : with_tag) {
    // The id is parsed back out of the case's own record. Ids must stay unique in this table,
    // because the lookup returns the first match.
    const std::string id = text_of(json(c.site), "id");
    EXPECT_EQ(h.relation(id), c.relation) << c.site;
  }
  // The store's record is never changed.
  EXPECT_FALSE(eng::js::has(h.state->world_nodes.as_array()[0], "relation"));

  // Without a tag of its own the player is in "TR112", for sites; an empty player id owns nothing.
  for (const char* player : {R"({"id": ""})", R"({"id": "", "alliance_tag": ""})"}) {
    MapWith d(R"([{"id": "t", "ownerAllianceTag": "TR112"}, {"id": "o", "ownerId": ""}])", "[]", player);
    EXPECT_EQ(d.relation("t"), "alliance") << player;
    EXPECT_EQ(d.relation("o"), "neutral") << player;
  }
}

TEST(WorldMap3D, MarchFactionsAgainstThePlayer) {
  struct Case {
    const char* player;
    const char* march;
    const char* faction;
  };
  // Marches follow rules close to those for sites, with two differences: the literal owner "self"
  // also counts as the player, and a march that matches nothing is a rival, not neutral. Two empty
  // ids do not match each other, so the case with an empty playerId ends as "rival".
  const Case cases[] = {
      {R"({"id": "p1", "alliance_tag": "ABC"})", R"({"playerId": "p1", "allianceTag": "MDF"})", "self"},
      {R"({"id": "p1", "alliance_tag": "ABC"})", R"({"owner_id": "self"})", "self"},
      {R"({"id": "p1", "alliance_tag": "ABC"})", R"({"allianceTag": "ABC"})", "alliance"},
      {R"({"id": "p1", "alliance_tag": "ABC"})", R"({"alliance_tag": "XYZ", "allianceTag": "ABC"})", "rival"},
      {R"({"id": "p1", "alliance_tag": "ABC"})", R"({"faction": "neutral", "playerId": "p1"})", "neutral"},
      {R"({"id": ""})", R"({"playerId": ""})", "rival"},
      // "TR112" stands in for a missing tag only: an empty one matches nothing.
      {R"({"id": "p1"})", R"({"allianceTag": "TR112"})", "alliance"},
      {R"({"id": "p1", "alliance_tag": ""})", R"({"allianceTag": "TR112"})", "rival"},
  };
  for (const auto& c : cases) {
    // The single site keeps the map out of demo mode; with an empty site list the demo marches
    // would replace the one under test.
    MapWith h(R"([{"id": "s"}])", (std::string("[") + c.march + "]").c_str(), c.player);
    ASSERT_EQ(h.map->convoys().size(), 1u);
    EXPECT_EQ(text_of(h.map->convoys()[0]->get_march_data(), "faction"), c.faction) << c.player << " " << c.march;
  }
}

TEST(WorldMap3D, SitesAndMarchesStandOnTheWorldSquareOfEitherGrid) {
  // Both grids cover the same world square from -55 to 55. On the 40-grid a coordinate maps to (v
  // - 20) * 2.75, so 11.4 gives -8.6 * 2.75 = -23.65. On the 100-grid it is (v - 50) * 1.1, so 25
  // gives -27.5.
  struct Case {
    double largest;
    double x, y;
    eng::Vec3 world;
  };
  // Marches run between logical points of the same grid.
  const Case cases[] = {
      {45, 20, 20, {0, 0, 0}},           {45, 0, 0, {-55, 0, -55}},     {45, 40, 40, {55, 0, 55}},
      {45, 11.4, 28.4, {-23.65f, 0, 23.1f}}, {46, 50, 50, {0, 0, 0}},     {100, 0, 0, {-55, 0, -55}},
      {100, 100, 100, {55, 0, 55}},      {100, 100, 0, {55, 0, -55}},   {100, 25, 75, {-27.5f, 0, 27.5f}},
  };
  for (const auto& c : cases) {
    // The "edge" site is there to choose the grid, since the largest coordinate in the data
    // decides. At 45 the 40-grid still applies, although that site lies outside it; 46 switches to
    // the 100-grid. The probe's own coordinates must therefore not exceed c.largest.
    const std::string sites = R"([{"id": "edge", "x": )" + std::to_string(c.largest) + R"(, "y": 1},
                                  {"id": "probe", "x": )" + std::to_string(c.x) + R"(, "y": )" +
                              std::to_string(c.y) + "}]";
    const std::string marches = R"([{"id": "m", "from_x": )" + std::to_string(c.x) + R"(, "from_y": )" +
                                std::to_string(c.y) + R"(, "to_x": 0, "to_y": 0}])";
    MapWith h(sites.c_str(), marches.c_str());
    const eng::Vec3 at = h.site("probe")->marker->position();
    EXPECT_NEAR(at.x, c.world.x, 1e-3) << c.largest << " " << c.x;
    EXPECT_NEAR(at.z, c.world.z, 1e-3) << c.largest << " " << c.y;
    // The start of the curve is compared, not the convoy's position, because the convoy stands
    // somewhere along its way and is raised above the ground.
    EXPECT_NEAR(h.map->convoys()[0]->curve_point(0).x, c.world.x, 1e-3);
    EXPECT_NEAR(h.map->convoys()[0]->curve_point(0).z, c.world.z, 1e-3);
    // The grid follows the data: the 100-grid above 45.
    EXPECT_EQ(h.world.style.extent.logical_max, c.largest > 45 ? 100.0 : 40.0) << c.largest;
  }
}

TEST(WorldMap3D, HubsAreLinkedInAClosedLoop) {
  // The cast is unchecked, so it relies on the links root holding nothing but mesh instances. The
  // returned pointers are good only until the next rebuild of the links.
  auto links = [](const WorldMap3D& map) {
    std::vector<const eng::MeshInstance*> out;
    const eng::Node* root = map.terrain().hub_links();
    for (std::size_t i = 0; i < root->child_count(); ++i) {
      out.push_back(static_cast<const eng::MeshInstance*>(root->child(i)));
    }
    return out;
  };
  // A lone hub has nothing to link to, and the boss beside it does not count as a hub.
  MapWith one(R"([{"id": "h1", "type": "red_zone_hub", "x": 20, "y": 16}, {"id": "b", "type": "boss", "x": 10, "y": 10}])");
  EXPECT_TRUE(links(*one.map).empty());

  // The second hub is given by kind instead of type, so linking has to go by the canonical type.
  // The closed loop runs h1 to h2 and back to h1, which makes two bars with the same midpoint.
  MapWith two(R"([{"id": "h1", "type": "red_zone_hub", "x": 20, "y": 16}, {"id": "h2", "kind": "hub", "x": 24, "y": 20}])");
  const auto pair = links(*two.map);
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0]->global_position(), pair[1]->global_position());  // two bars on top of each other
  EXPECT_NEAR(pair[0]->global_position().y, game::WorldTerrain::HUB_LINK_HEIGHT, 1e-4);

  MapWith three(R"([{"id": "h1", "type": "red_zone_hub", "x": 20, "y": 16},
                    {"id": "h2", "type": "red_zone_hub", "x": 24, "y": 20},
                    {"id": "h3", "type": "red_zone_hub", "x": 16, "y": 20},
                    {"id": "h4", "type": "red_zone_hub", "x": 16.1, "y": 20}])");
  // Four hubs, one of them too close to its neighbour: that link is left out.
  const auto loop = links(*three.map);
  // h3 and h4 are 0.1 grid units apart, 0.275 in the world, so their bar is dropped. What remains,
  // in order, is h1-h2, h2-h3 and the closing h4-h1, matching the midpoints below.
  ASSERT_EQ(loop.size(), 3u);
  const auto& p = three.map->sites();
  const eng::Vec3 expected[] = {(p[0].marker->position() + p[1].marker->position()) * 0.5f,
                                (p[1].marker->position() + p[2].marker->position()) * 0.5f,
                                (p[3].marker->position() + p[0].marker->position()) * 0.5f};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(loop[i]->global_position().x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(loop[i]->global_position().z, expected[i].z, 1e-3) << i;
  }
  // A rebuild without hubs removes the links.
  three.state->world_nodes = json(R"([{"id": "s"}])");
  three.map->refresh_from_state();
  // A frame passes before the count, so that the retired bars have had the chance to leave the
  // tree.
  three.frame();
  EXPECT_TRUE(links(*three.map).empty());
}

TEST(WorldMap3D, KeepClearPointsFollowTheSites) {
  MapWith h(R"([{"id": "s", "x": 20, "y": 20}, {"id": "b", "type": "boss", "x": 40, "y": 20},
                {"id": "h", "type": "red_zone_hub", "x": 0, "y": 20}])");
  // The points come in site order. The plain site adds its own place only, (0, 0). The boss and
  // the hub add two more, 2.4 to either side along x: 55 gives 57.4 and 52.6, and -55 gives -52.6
  // and -57.4.
  const std::vector<eng::Vec2> expected{{0, 0}, {55, 0}, {57.4f, 0}, {52.6f, 0}, {-55, 0}, {-52.6f, 0}, {-57.4f, 0}};
  ASSERT_EQ(h.map->keep_clear_points().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(h.map->keep_clear_points()[i].x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(h.map->keep_clear_points()[i].y, expected[i].y, 1e-3) << i;
  }
}

TEST(WorldMap3D, ZoneFiltersShowTheirSites) {
  MapWith h("[]");
  // Collected into a set, so the comparisons check which sites are visible and not their order.
  auto shown = [&] {
    std::set<std::string> ids;
    for (const auto& s : h.map->sites()) {
      if (s.marker->visible()) ids.insert(text_of(s.marker->get_node_data(), "id"));
    }
    return ids;
  };
  const std::vector<std::string> ids = site_ids(*h.map);
  const std::set<std::string> all(ids.begin(), ids.end());
  EXPECT_EQ(shown(), all);
  // The "bosses" filter covers more than its name says: outbreaks and accidents belong to it too.
  const std::set<std::string> disasters{"boss_earthquake", "boss_pandemic", "boss_chem", "out_1", "out_2",
                                        "out_3",           "acc_1",         "acc_2",     "acc_3"};
  // The "supplies" filter takes in the hospitals of every relation, rivals included, along with
  // the depots.
  const std::set<std::string> supplies{"p_self", "p_ally_1", "p_ally_2", "p_rival_1", "p_rival_2",
                                       "sup_1",  "sup_2",    "sup_3",    "sup_4"};
  // Hubs and bosses wherever they stand, and whatever stands within 25.8 of the centre.
  // (out_2 stands 25.83 from the centre: just beyond.)
  const std::set<std::string> red_zone{"hub_central_hospital", "hub_ministry_grant", "hub_airport_cargo",
                                       "boss_earthquake",      "boss_pandemic",      "boss_chem",
                                       "acc_1",                "sup_3"};
  struct Case {
    const char* filter;
    const std::set<std::string>* ids;
  };
  // The cases run one after another on the same map, so a filter must also bring back what the
  // previous one hid, as "supplies" does after "bosses". Case is ignored, and an unknown or empty
  // filter shows everything.
  const Case cases[] = {{"bosses", &disasters}, {"BOSSES", &disasters}, {"supplies", &supplies},
                        {"Red_Zone", &red_zone}, {"all", &all},         {"volcanoes", &all},
                        {"", &all}};
  const eng::Node* links = h.map->terrain().hub_links();
  for (const auto& c : cases) {
    h.map->set_filter(c.filter);
    EXPECT_EQ(shown(), *c.ids) << c.filter;
    // The hub links show with the hubs.
    EXPECT_EQ(links->visible(), c.ids->contains("hub_central_hospital")) << c.filter;
  }
  // The filter holds through a refresh; convoys are never filtered.
  std::vector<bool> convoys_shown;
  // Recorded while the last filter still shows every site, so a convoy hidden by the "supplies"
  // filter below would be noticed.
  for (const auto* c : h.map->convoys()) convoys_shown.push_back(c->visible());
  h.map->set_filter("supplies");
  h.map->refresh_from_state();
  EXPECT_EQ(h.map->active_filter(), "supplies");
  EXPECT_EQ(shown(), supplies);
  for (std::size_t i = 0; i < convoys_shown.size(); ++i) EXPECT_EQ(h.map->convoys()[i]->visible(), convoys_shown[i]);
}

TEST(WorldMap3D, HubTypedRecordsAreDepotsThatOnlyTheRedZoneFilterShowsNearTheCentre) {
  // 23.4 and 27.5 world units south of the centre.
  MapWith h(R"([{"id": "near", "type": "hub", "x": 20, "y": 28.5}, {"id": "far", "type": "hub", "x": 20, "y": 30}])");
  EXPECT_EQ(h.site("near")->marker->name(), "MapSupplyDepot");
  h.map->set_filter("red_zone");
  EXPECT_TRUE(h.site("near")->marker->visible());
  EXPECT_FALSE(h.site("far")->marker->visible());
  // The supplies filter goes by the record's type and not by the marker: these two look like
  // depots, but their type is "hub", so both stay hidden.
  h.map->set_filter("supplies");
  EXPECT_FALSE(h.site("near")->marker->visible());
  EXPECT_FALSE(h.site("far")->marker->visible());
}

TEST(WorldMap3D, UnchangedRecordsKeepTheirMarkersAndChangedOnesAreRemade) {
  MapWith h(R"([{"id": "a", "type": "supply", "x": 10, "y": 10}, {"id": "b", "type": "boss", "x": 30, "y": 30},
                {"type": "accident", "x": 12, "y": 12}])",
            R"([{"id": "m1", "from_x": 1, "from_y": 1, "to_x": 9, "to_y": 9}])");
  // These pointers are kept for comparing identity. After the refresh some of the markers are
  // retired, so nothing may be read through the old pointers.
  const game::MapMarker* a = h.site("a")->marker;
  const game::MapMarker* b = h.site("b")->marker;
  const game::MapMarker* unnamed = h.map->sites()[2].marker;
  const game::MapMarchConvoy* m1 = h.map->convoys()[0];
  h.state->world_nodes = json(R"([{"id": "b", "type": "boss", "x": 30, "y": 30, "hp": 5},
                                  {"id": "a", "type": "supply", "x": 10, "y": 10},
                                  {"type": "accident", "x": 12, "y": 12}])");
  h.map->refresh_from_state();
  EXPECT_EQ(site_ids(*h.map), (std::vector<std::string>{"b", "a", ""}));
  // The record of "a" is the same but has moved from first to second place, so markers are matched
  // by id and not by position in the list.
  EXPECT_EQ(h.site("a")->marker, a);
  // One added field, hp, is enough for a new marker, even though the boss has neither moved nor
  // changed type.
  EXPECT_NE(h.site("b")->marker, b);
  EXPECT_NE(h.map->sites()[2].marker, unnamed);  // without an id nothing can be matched
  EXPECT_EQ(eng::js::get_int(h.site("b")->marker->get_node_data(), "hp"), 5);
  // An unchanged march keeps its convoy through the refresh, so its run along the way is not
  // started afresh.
  EXPECT_EQ(h.map->convoys()[0], m1);
  // A site that moves to another grid gets a marker in its new place.
  h.state->world_nodes = json(R"([{"id": "a", "type": "supply", "x": 10, "y": 10}, {"id": "far", "x": 90, "y": 90}])");
  h.map->refresh_from_state();
  // The record of "a" is unchanged, but the site at 90 switches the map to the 100-grid. Its x of
  // 10 moves from (10 - 20) * 2.75 = -27.5 to (10 - 50) * 1.1 = -44, so an equal record alone is
  // not reason enough to leave a marker where it was.
  EXPECT_NEAR(h.site("a")->marker->position().x, -44.f, 1e-3);
  h.frame();
  // What was retired has left the scene.
  std::size_t markers = 0;
  // Markers hang below area nodes, so the total over all areas is what reveals a leftover. Two are
  // expected, "a" and "far"; the boss, the accident and replaced markers must be gone.
  for (const eng::Node3D* area : h.map->areas().areas()) markers += area->child_count();
  EXPECT_EQ(markers, 2u);
  // One march in the store has to mean one convoy in the scene, with no earlier copy left beside
  // it after the change of grid.
  EXPECT_EQ(h.map->find_child("MarchesRoot")->child_count(), 1u);
}
