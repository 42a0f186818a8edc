/*
 * Drives the six world map marker kinds on a test stage and compares what they build and show with
 * tables of expected values. Most tests add a marker, which builds its model, labels and pick
 * area, then pass a JSON record to apply_data() and read the outcome back through accessors or
 * children found by name. Other tests cover records and models supplied before the marker enters
 * the scene, and animation driven by update(). The final test leaves the stage aside and creates
 * markers and the convoy by path from a ModelRegistry.
 */
#include "engine/scene/Label3D.hpp"
#include "engine/scene/PickArea.hpp"
#include "game/core/GameState.hpp"
#include "game/world/MapAccidentSite.hpp"
#include "game/world/MapDisasterBoss.hpp"
#include "game/world/MapMarchConvoy.hpp"
#include "game/world/MapOutbreakZone.hpp"
#include "game/world/MapPlayerHospital.hpp"
#include "game/world/MapRedZoneHub.hpp"
#include "game/world/MapSupplyDepot.hpp"
#include "game/world/WorldMapStyles.hpp"
#include "game/world/WorldModels.hpp"
#include "tests/game/world/WorldTestStage.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using game::MapMarker;
using game::WorldMapStyles;

namespace {

class WorldMarkers : public testing_support::WorldTestStage {
 protected:
  using Make = std::function<MapMarker*(WorldMarkers&)>;
  // Gives back a factory instead of a marker, so a table can name marker types before anything is
  // built. The lambda captures nothing and takes the running fixture as its argument, which lets
  // this stay static.
  template <class T>
  static Make make() {
    return [](WorldMarkers& t) -> MapMarker* { return t.add<T>(); };
  }

  // A missing child, or one that is not a Label3D, is recorded as a failure and comes back as
  // null, so the test carries on and callers have to check.
  static const eng::Label3D* label(const MapMarker& m, const char* name) {
    const auto* l = dynamic_cast<const eng::Label3D*>(m.find_child(name));
    EXPECT_TRUE(l) << name;
    return l;
  }
  // An absent label reads as an empty string, so the caller's comparison fails too instead of
  // dereferencing null.
  static std::string text(const MapMarker& m, const char* name) {
    const eng::Label3D* l = label(m, name);
    return l ? l->text : std::string();
  }
  // Unlike label(), this reports nothing when the part is absent: null is a usable answer for
  // existence checks. Callers that dereference the result must name a part which that marker kind
  // builds.
  static const eng::MeshInstance* part(const MapMarker& m, const char* name) {
    return dynamic_cast<const eng::MeshInstance*>(m.model_slot().find_child(name, true));
  }
};

TEST_F(WorldMarkers, EachKindBuildsItsNamedPartsLabelsAndPickArea) {
  const struct {
    Make make;
    std::vector<const char*> parts;
    std::vector<std::pair<const char*, const char*>> labels;  // before any record
    // Compared exactly, without a tolerance, so these literals must be the same floats the marker
    // gives its pick area.
    float radius, height;
  } kinds[] = {
      {make<game::MapAccidentSite>(),
       {"Pad", "Car", "Flare0", "Flare1", "Flare2", "Flare3", "Smoke0", "Smoke1", "Smoke2"},
       {{"Badge", "KAZA LV 2"}}, 2.4f, 2.2f},
      {make<game::MapOutbreakZone>(),
       {"Disc", "HazardRing", "Dome", "Core0", "Core1", "Spore0", "Spore5"},
       {{"Badge", "BIO LV 3"}}, 2.4f, 2.6f},
      {make<game::MapSupplyDepot>(),
       {"Pad", "SupplyRing", "Warehouse", "PlusSign"},
       {{"Badge", "TEDARİK LV 2"}}, 2.3f, 2.8f},
      {make<game::MapPlayerHospital>(),
       {"Base", "BeaconRing", "MainBlock", "Tower", "Helipad", "BeaconCube", "Beam"},
       {{"Badge", "LV 12"}, {"NameLabel", "112 HQ"}}, 2.6f, 3.6f},
      {make<game::MapDisasterBoss>(),
       {"Base", "OuterRing", "RallyRing", "AuraDome", "RallyBeacon", "RubbleTower", "Fissure0", "Fissure1"},
       {{"RallyLabel", "RALLY AKTİF"}, {"TitleLabel", "DEPREM MERKEZİ"}, {"HpLabel", "HP 100%"}}, 4.2f, 5.2f},
      {make<game::MapRedZoneHub>(),
       {"Plinth", "FlagRing", "Flag", "ShieldDome", "RingA", "RingB", "SkyBeam", "Tower", "Skybridge", "Podium", "Mast"},
       {{"TitleLabel", "MERKEZ HASTANE"}, {"OwnerLabel", "[MDF] RAKİP"}, {"BuffLabel", "+15% İYİLEŞME HIZI"}},
       4.8f, 6.5f},
  };
  for (const auto& k : kinds) {
    MapMarker* m = k.make(*this);
    SCOPED_TRACE(m->name());
    EXPECT_GT(m->model_slot().child_count(), 5u);
    for (const char* p : k.parts) EXPECT_TRUE(m->model_slot().find_child(p, true)) << p;
    for (const auto& [name, before] : k.labels) EXPECT_EQ(text(*m, name), before);
    const eng::PickArea* hit = m->hit_area();
    // Stops the test here on null, because the checks below dereference the area.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name(), "HitArea");
    EXPECT_EQ(hit->tag, WorldMapStyles::SITE_TAG);
    // The area points back at its marker, so whoever hits it can get from the pick to the site.
    EXPECT_EQ(hit->subject, m);
    EXPECT_EQ(hit->layers, WorldMapStyles::PICK_LAYER);
    EXPECT_EQ(hit->radius, k.radius);
    EXPECT_EQ(hit->height, k.height);
    EXPECT_TRUE(m->get_node_data().is_null());
  }
}

// Level rules by example: an explicit 0 stays 0, a missing level becomes 1, the string "7" reads
// as 7, and 3.9 is cut to 3, not rounded to 4.
TEST_F(WorldMarkers, LevelBadgesAndStoredRecords) {
  const struct {
    Make make;
    const char* record;
    const char* badge;
  } cases[] = {
      {make<game::MapAccidentSite>(), R"({"level":0})", "KAZA LV 0"},
      {make<game::MapAccidentSite>(), R"({})", "KAZA LV 1"},
      {make<game::MapOutbreakZone>(), R"({"level":4,"name":"x"})", "BIO LV 4"},
      {make<game::MapOutbreakZone>(), R"({"level":"7"})", "BIO LV 7"},
      {make<game::MapSupplyDepot>(), R"({"level":3.9})", "TEDARİK LV 3"},
      {make<game::MapSupplyDepot>(), R"({"name":"Depo"})", "TEDARİK LV 1"},
  };
  for (const auto& c : cases) {
    MapMarker* m = c.make(*this);
    const eng::Json record = json(c.record);
    m->apply_data(record);
    EXPECT_EQ(text(*m, "Badge"), c.badge) << c.record;
    // The record is kept as it arrived, not normalised: a depot badge says LV 3 while its stored
    // level is still 3.9.
    EXPECT_EQ(m->get_node_data(), record);
  }
}

TEST_F(WorldMarkers, RecordAppliedBeforeEnteringTheSceneShowsOnceBuilt) {
  auto depot = std::make_unique<game::MapSupplyDepot>(services_);
  depot->apply_data(json(R"({"level":9})"));
  // Applying a record outside the scene builds nothing; the marker has to hold on to the level
  // until it enters the tree.
  EXPECT_EQ(depot->model_slot().child_count(), 0u);
  // Ownership moves into the tree, leaving depot empty, so the checks go through the returned
  // pointer.
  auto* d = tree_.root().add_child(std::move(depot));
  EXPECT_EQ(text(*d, "Badge"), "TEDARİK LV 9");
}

// A child placed in the model slot before the marker enters the scene suppresses the built-in
// model, and the pick area along with it. Every later call then has to cope without those parts.
TEST_F(WorldMarkers, AnAuthoredModelKeepsTheSlot) {
  auto hospital = std::make_unique<game::MapPlayerHospital>(services_);
  hospital->model_slot().emplace_child<eng::Node3D>("Authored");
  auto* h = tree_.root().add_child(std::move(hospital));
  EXPECT_EQ(h->model_slot().child_count(), 1u);
  EXPECT_FALSE(h->hit_area());
  h->apply_data(json(R"({"relation":"self"})"));  // nothing built, nothing to show: no crash
  h->update(0.5);
}

TEST_F(WorldMarkers, HospitalShowsItsRelation) {
  // Either relation "self" or isSelf true makes the hospital the player's own, even against
  // relation "neutral", and adds "112 • " to the badge. A missing level shows as 1 and a missing
  // name as "Hospital". The beam is hidden for neutral hospitals, and a record without a relation
  // counts as neutral.
  const struct {
    const char* record;
    const char* badge;
    const char* name;
    eng::Color color;
    bool beam;
    float beam_alpha;
  } cases[] = {
      {R"({"relation":"self","level":12,"name":"Aylin 112 HQ","allianceTag":"TR112"})", "112 • LV 12",
       "[TR112] Aylin 112 HQ", WorldMapStyles::COL_SELF, true, 0.24f},
      {R"({"relation":"neutral","isSelf":true,"level":3})", "112 • LV 3", "Hospital", WorldMapStyles::COL_SELF, true, 0.24f},
      {R"({"relation":"neutral","level":2,"name":"Köy"})", "LV 2", "Köy", WorldMapStyles::COL_NEUTRAL, false, 0.16f},
      {R"({"level":5,"name":"Ocak"})", "LV 5", "Ocak", WorldMapStyles::COL_NEUTRAL, false, 0.16f},
      {R"({"relation":"alliance","name":"Şifa","alliance_tag":"TR112"})", "LV 1", "Şifa", WorldMapStyles::COL_ALLIANCE, true, 0.16f},
      {R"({"relation":"rival","name":"Kuzey","allianceTag":"MDF"})", "LV 1", "[MDF] Kuzey", WorldMapStyles::COL_RIVAL, true, 0.16f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    // A new hospital for each case, so nothing shown for one record can leak into the next.
    auto* h = add<game::MapPlayerHospital>();
    h->apply_data(json(c.record));
    EXPECT_EQ(h->badge()->text, c.badge);
    EXPECT_EQ(h->name_label()->text, c.name);
    EXPECT_EQ(h->name_label()->color, c.color);
    EXPECT_EQ(h->beam()->visible(), c.beam);
    // Checked for hidden beams as well: the alpha is 0.24 for the player's own hospital and 0.16
    // for the rest, whether or not the beam shows.
    EXPECT_FLOAT_EQ(h->beam()->material()->albedo.a, c.beam_alpha);
    // The ring has its own transparency, so alpha is set to 1 before the colours are compared.
    EXPECT_EQ(part(*h, "BeaconRing")->material()->albedo.with_alpha(1), c.color);
  }
}

TEST_F(WorldMarkers, BossSubtypeRebuildsTheModelInItsAccent) {
  auto* boss = add<game::MapDisasterBoss>();
  EXPECT_EQ(boss->subtype(), "earthquake");
  EXPECT_TRUE(boss->model_slot().find_child("RubbleTower", true));
  // The subtype is matched without regard to case: "Pandemic" becomes "pandemic". Health is the
  // share of the maximum, 68000 / 100000, shown as 68%.
  boss->apply_data(json(R"({"subType":"Pandemic","name":"Salgın","level":6,"hp":68000,"maxHp":100000})"));
  EXPECT_EQ(boss->subtype(), "pandemic");
  EXPECT_EQ(boss->accent(), WorldMapStyles::COL_BOSS_PANDEMIC);
  EXPECT_TRUE(part(*boss, "Core"));
  // The earthquake model must be gone as soon as apply_data() returns, with no update() in
  // between.
  EXPECT_FALSE(boss->model_slot().find_child("RubbleTower", true));
  EXPECT_EQ(boss->title_label()->text, "Salgın • LV 6");
  EXPECT_EQ(boss->title_label()->color, WorldMapStyles::COL_BOSS_PANDEMIC);
  EXPECT_EQ(boss->hp_label()->text, "HP 68%");
  EXPECT_FALSE(boss->rally_active());
  EXPECT_FALSE(boss->rally_label()->visible());
  // One set of labels and one pick area after the rebuild.
  int labels = 0, areas = 0;
  // Counts the boss's direct children by kind. A rebuild that added labels or a pick area without
  // dropping the old ones would give 6 and 2 here.
  boss->for_each_child([&](eng::Node& c) {
    labels += c.kind() == eng::NodeKind::Label3D;
    areas += c.kind() == eng::NodeKind::PickArea;
  });
  EXPECT_EQ(labels, 3);
  EXPECT_EQ(areas, 1);

  // One boss takes all these records in turn, so each must fully replace the last: the level falls
  // back to 5, not to the 6 applied above, and a rally ends when the next record lacks it. Without
  // a subtype the name decides, as "Virus Alanı" gives pandemic, while the unknown "volcano" gives
  // earthquake. With a maximum of 0, hp is taken as a fraction, so 0.4 shows 40%; 50000 of 200000
  // shows 25%.
  const struct {
    const char* record;
    const char* subtype;
    const char* title;
    const char* hp;
    bool rally;
  } cases[] = {
      {R"({"name":"Kimyasal Sızıntı"})", "chemical_spill", "Kimyasal Sızıntı • LV 5", "HP 100%", false},
      {R"({"subType":"volcano"})", "earthquake", "DEPREM MERKEZİ • LV 5", "HP 100%", false},
      {R"({"sub_type":"chemical_spill","status":"rally"})", "chemical_spill", "KİMYASAL SIZINTI • LV 5", "HP 100%", true},
      {R"({"name":"Virus Alanı","hp":0.4,"maxHp":0})", "pandemic", "Virus Alanı • LV 5", "HP 40%", false},
      {R"({"subtype":"pandemic","rally_active":true,"hp":50000,"max_hp":200000})", "pandemic", "PANDEMİ BOSS • LV 5", "HP 25%", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    boss->apply_data(json(c.record));
    EXPECT_EQ(boss->subtype(), c.subtype);
    EXPECT_EQ(boss->title_label()->text, c.title);
    EXPECT_EQ(boss->hp_label()->text, c.hp);
    EXPECT_EQ(boss->rally_active(), c.rally);
    EXPECT_EQ(part(*boss, "RallyRing")->visible(), c.rally);
    EXPECT_EQ(boss->rally_label()->visible(), c.rally);
  }
}

TEST_F(WorldMarkers, HubShowsHolderTitleAndBonus) {
  // The subtype can come from the id ("airport_7") or the name ("Cargo Bay"), and central_hospital
  // stands in for an unknown one. The owner line depends on the tag alone: an allied hub without a
  // tag still reads as unclaimed. The flag follows the relation if there is one, then the tag, and
  // is COL_RED_ZONE when both are missing. Titles are upper-cased the Turkish way, i to İ.
  const struct {
    const char* record;
    const char* subtype;
    const char* title;
    const char* owner;
    eng::Color flag;
    const char* buff;  // null: hidden
  } cases[] = {
      {R"({"id":"hub_central_hospital","name":"Merkez Şehir Hastanesi","relation":"rival","ownerAllianceTag":"MDF","buffDesc":"+15% İyileşme"})",
       "central_hospital", "MERKEZ ŞEHİR HASTANESİ", "[MDF] KONTROLÜNDE", WorldMapStyles::COL_RIVAL, "+15% İyileşme"},
      {R"({"id":"hub_x","name":"Bakanlık Hibe Merkezi","alliance_tag":"TR112"})", "ministry_grant",
       "BAKANLIK HİBE MERKEZİ", "[TR112] KONTROLÜNDE", WorldMapStyles::COL_ALLIANCE, nullptr},
      {R"({"id":"airport_7","reward_summary":"+25% Hız"})", "airport_cargo", "RED ZONE HUB",
       "TARAFSIZ — ELE GEÇİR", WorldMapStyles::COL_RED_ZONE, "+25% Hız"},
      {R"({"subType":"unknown","name":"Havalimanı","allianceTag":"ABC"})", "central_hospital", "HAVALİMANI",
       "[ABC] KONTROLÜNDE", WorldMapStyles::COL_RIVAL, nullptr},
      {R"({"name":"Cargo Bay","relation":"alliance"})", "airport_cargo", "CARGO BAY", "TARAFSIZ — ELE GEÇİR",
       WorldMapStyles::COL_ALLIANCE, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    auto* hub = add<game::MapRedZoneHub>();
    hub->apply_data(json(c.record));
    EXPECT_EQ(hub->subtype(), c.subtype);
    EXPECT_EQ(hub->title_label()->text, c.title);
    EXPECT_EQ(hub->owner_label()->text, c.owner);
    EXPECT_EQ(hub->owner_label()->color, c.flag);
    EXPECT_EQ(hub->flag_color(), c.flag);
    EXPECT_EQ(part(*hub, "FlagRing")->material()->albedo.with_alpha(1), c.flag);
    // A record with neither buffDesc nor reward_summary must hide the label; its text is compared
    // only when a bonus is expected.
    EXPECT_EQ(hub->buff_label()->visible(), c.buff != nullptr);
    if (c.buff) {
      EXPECT_EQ(hub->buff_label()->text, c.buff);
    }
  }
}

// Without a relation a hub is the alliance's when its tag is the player's own, "TR112"
// only when the store names none.
TEST_F(WorldMarkers, HubWithoutRelationComparesWithThePlayersOwnTag) {
  game::GameState store(clock_);
  world_.services.state = &store;
  // An empty alliance_tag counts as none, so "TR112" is the player's side there. Once the player
  // has the tag "ABC", a "TR112" hub is a rival.
  const struct {
    const char* player;
    const char* hub_tag;
    eng::Color flag;
  } cases[] = {
      {R"({"id":"p1","alliance_tag":"ABC"})", "ABC", WorldMapStyles::COL_ALLIANCE},
      {R"({"id":"p1","alliance_tag":"ABC"})", "TR112", WorldMapStyles::COL_RIVAL},
      {R"({"id":"p1","alliance_tag":""})", "TR112", WorldMapStyles::COL_ALLIANCE},
      {R"({"id":"p1"})", "TR112", WorldMapStyles::COL_ALLIANCE},
      {R"({"id":"p1"})", "ABC", WorldMapStyles::COL_RIVAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.player) + " / " + c.hub_tag);
    // Set before the hub gets its record, because the flag colour is read straight after
    // apply_data() with no update() between.
    store.player = json(c.player);
    auto* hub = add<game::MapRedZoneHub>();
    hub->apply_data(eng::JsonObject{{"id", "hub_a"}, {"ownerAllianceTag", c.hub_tag}});
    EXPECT_EQ(hub->flag_color(), c.flag);
  }
}

// Poses are functions of the clock: one long step and many short ones end alike, and a
// marker hidden for a while shows the right pose at once.
TEST_F(WorldMarkers, AnimationsAreFunctionsOfTheClock) {
  const std::vector<Make> kinds{make<game::MapAccidentSite>(), make<game::MapOutbreakZone>(),
                                make<game::MapSupplyDepot>(),  make<game::MapPlayerHospital>(),
                                make<game::MapDisasterBoss>(), make<game::MapRedZoneHub>()};
  for (const Make& make_kind : kinds) {
    // The same seed before each build gives both markers the same random phase; without it their
    // poses would differ from the start.
    random_.seed(5);
    MapMarker* a = make_kind(*this);
    random_.seed(5);
    MapMarker* b = make_kind(*this);
    a->apply_data(json(R"({"rallyActive":true})"));
    b->apply_data(json(R"({"rallyActive":true})"));
    SCOPED_TRACE(a->name());
    EXPECT_EQ(a->phase(), b->phase());
    // 300 steps of 1/60 s make 5 s, the same total as the two 2.5 s steps given to b. The first of
    // those runs while b is hidden, so hidden time has to count.
    for (int i = 0; i < 300; ++i) a->update(1.0 / 60.0);
    b->hide();
    b->update(2.5);
    b->show();
    b->update(2.5);
    std::vector<const eng::Node3D*> pa, pb;
    // Visits parents before children in a fixed order, so index i is the same part in both lists.
    // The walk lambda reaches itself through the std::function it is stored in, and is_spatial()
    // guards the static_cast.
    auto collect = [](const eng::Node& root, std::vector<const eng::Node3D*>& out) {
      std::function<void(const eng::Node&)> walk = [&](const eng::Node& n) {
        if (n.is_spatial()) out.push_back(static_cast<const eng::Node3D*>(&n));
        n.for_each_child([&](eng::Node& c) { walk(c); });
      };
      walk(root);
    };
    collect(a->model_slot(), pa);
    collect(b->model_slot(), pb);
    // Must stop on a mismatch, since the loop indexes pb by the size of pa.
    ASSERT_EQ(pa.size(), pb.size());
    for (std::size_t i = 0; i < pa.size(); ++i) {
      const eng::Mat4 ma = pa[i]->local_transform(), mb = pb[i]->local_transform();
      for (int c = 0; c < 4; ++c) {
        // The tolerance leaves room for the rounding that 300 small additions gather and two large
        // ones do not.
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(ma[c][r], mb[c][r], 2e-3f) << pa[i]->name();
      }
    }
  }
}

TEST_F(WorldMarkers, FlaresAndSmokeStayWithinTheirRanges) {
  auto* site = add<game::MapAccidentSite>();
  std::vector<float> brightness;
  // 400 steps of 0.037 s cover 14.8 s, enough samples to come close to both ends of the flare
  // brightness.
  for (int i = 0; i < 400; ++i) {
    site->update(0.037);
    // Each flare's light runs between a quarter and all of the brightest flare's.
    for (const char* f : {"Flare0", "Flare1", "Flare2", "Flare3"}) brightness.push_back(part(*site, f)->emission_energy());
    // The puff's height stays between 0.9 and 2.6 and its scale between 0 and 1.45; the extra 1e-4
    // only absorbs float rounding.
    const eng::MeshInstance* puff = part(*site, "Smoke2");
    EXPECT_GE(puff->position().y, 0.9f - 1e-4f);
    EXPECT_LE(puff->position().y, 2.6f + 1e-4f);
    EXPECT_LE(puff->scale().x, 1.45f + 1e-4f);
    EXPECT_GE(puff->scale().x, 0.f);
  }
  // The extremes are taken over all four flares together, so the ratio compares the dimmest moment
  // of any flare with the brightest moment of any.
  const auto [low, high] = std::minmax_element(brightness.begin(), brightness.end());
  EXPECT_GT(*high, 0.f);
  EXPECT_NEAR(*low / *high, 0.25f, 0.01f);
}

}  // namespace

namespace {

// Every marker kind and the convoy come out of the packaged-model registry by their path.
TEST(WorldModels, EveryMarkerAndTheConvoyAreRegisteredByPath) {
  game::ModelRegistry models;
  game::register_world_models(models);
  // Only the registry is set; creating a model by path must work with the other context fields
  // left at their defaults.
  game::ViewContext context{.models = &models};
  const struct {
    std::string_view path;
    const char* name;
  } cases[] = {
      {game::MAP_PLAYER_HOSPITAL_PATH, "MapPlayerHospital"}, {game::MAP_OUTBREAK_ZONE_PATH, "MapOutbreakZone"},
      {game::MAP_ACCIDENT_SITE_PATH, "MapAccidentSite"},     {game::MAP_SUPPLY_DEPOT_PATH, "MapSupplyDepot"},
      {game::MAP_DISASTER_BOSS_PATH, "MapDisasterBoss"},     {game::MAP_RED_ZONE_HUB_PATH, "MapRedZoneHub"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.path, std::string("scenes/world/prefabs/") + c.name);
    auto marker = game::instantiate_model<MapMarker>(context, c.path);
    ASSERT_TRUE(marker) << c.path;
    EXPECT_EQ(marker->name(), c.name);
  }
  EXPECT_TRUE(game::instantiate_model<game::MapMarchConvoy>(context, game::MAP_MARCH_CONVOY_PATH));
  // The convoy's path is registered, but a convoy is not a MapMarker, so asking for it as one
  // yields null instead of a wrongly typed object.
  EXPECT_FALSE(game::instantiate_model<MapMarker>(context, game::MAP_MARCH_CONVOY_PATH));
}

}  // namespace
