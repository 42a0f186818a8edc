// Contact sheets of the world map's markers and convoys, rendered headless from the map
// camera's angle. With QV_SHOT_DIR set the pictures are saved there for a person to look
// at; the checks below read the colours a player tells the sites apart by.

#include "engine/core/Clock.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/ImageCodec.hpp"
#include "engine/render/FrameCapture.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/SceneTree.hpp"
#include "engine/text/TextEngine.hpp"
#include "game/world/MapAccidentSite.hpp"
#include "game/world/MapDisasterBoss.hpp"
#include "game/world/MapExtent.hpp"
#include "game/world/MapMarchConvoy.hpp"
#include "game/world/MapOutbreakZone.hpp"
#include "game/world/MapPlayerHospital.hpp"
#include "game/world/MapRedZoneHub.hpp"
#include "game/world/MapSupplyDepot.hpp"
#include "game/world/WorldStyleContext.hpp"
#include "tests/support/HeadlessGl.hpp"
#include "tests/support/WorldMapStage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// One size serves the window, the render target, the read-back and the projection. They must
// agree, or the pixel looked up for a world point would be the wrong one.
constexpr int kSheetWidth = 720;
constexpr int kSheetHeight = 1280;

// Renders real markers off screen and reads colours back from the picture. A test places its
// markers and convoys, aims the camera, calls shoot() and then samples the returned image.
// Sampling projects through the stage's current camera, so the camera must not move between
// shoot() and the last sample.
class WorldMarkerSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window brings the GL context, so it has to exist before the renderer starts. A failed
    // assertion in SetUp ends the test before its body runs.
    window_ = testing_support::make_headless_window(kSheetWidth, kSheetHeight);
    ASSERT_TRUE(window_);
    std::string error;
    ASSERT_TRUE(renderer_.init({}, &error)) << error;
    renderer_.set_text_engine(&text_);
    // The stage is built under the world's tree root and shares the mesh store of its style
    // context.
    stage_ = testing_support::build_world_map_stage(world_.tree.root(), world_.style.meshes);
  }

  // Works for marker types that can be built from the world services and take a record through
  // apply_data. The node is in the tree and in place before it gets its record. The tree owns it;
  // the returned pointer is only borrowed, for checks after the picture.
  template <class Marker>
  Marker* site(const eng::Vec3& at, const eng::Json& record) {
    auto* m = stage_.entities->add_child(std::make_unique<Marker>(world_.services));
    m->set_position(at);
    m->apply_data(record);
    return m;
  }

  // Takes both ends of the route in world units. Unlike a site, a convoy gets no position of its
  // own here, since setup() receives the route.
  game::MapMarchConvoy* convoy(const eng::Json& march, const eng::Vec3& from, const eng::Vec3& to) {
    auto* c = stage_.entities->add_child(std::make_unique<game::MapMarchConvoy>(world_.services));
    c->setup(march, from, to);
    return c;
  }

  // Lets the animations run for a while, then renders and keeps the picture.
  eng::Image shoot(const std::string& name, double seconds = 1.3) {
    // Advances the scene in eight equal steps rather than one jump, 0.1625 s each for the default
    // 1.3 s. The time is simulated, so the loop does not wait.
    for (int i = 0; i < 8; ++i) world_.tree.update(seconds / 8);
    renderer_.render(world_.tree.root(), *stage_.camera, {kSheetWidth, kSheetHeight, 0});
    // Read straight after the render, with the same target description, so the image holds the
    // frame just drawn.
    eng::Image img = eng::read_frame({kSheetWidth, kSheetHeight, 0});
    // Without the variable getenv returns null and no file is written; the checks work on the
    // image in memory either way.
    if (const char* dir = std::getenv("QV_SHOT_DIR")) {
      eng::write_png(std::filesystem::path(dir) / name, img);
    }
    return img;
  }

  // The colour on screen where a world point shows.
  eng::Color pixel_at(const eng::Image& img, const eng::Vec3& world) const {
    // Projection gives pixel coordinates for this picture size, and the cast drops the fraction,
    // so 359.8 reads column 359. The world point must lie inside the picture, because the lookup
    // is made without a range check here.
    const eng::Vec2 p = stage_.camera->project(world, {kSheetWidth, kSheetHeight});
    const std::uint8_t* px = img.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    // Channels go from 0..255 to 0..1, the scale on which the margins in the tests are given.
    return {px[0] / 255.f, px[1] / 255.f, px[2] / 255.f};
  }

  // The brightest pixel on the front of a ring around `centre` whose radius may lie
  // anywhere between the two (rings pulse); the glowing ring outshines the ground.
  eng::Color ring_at(const eng::Image& img, const eng::Vec3& centre, float from, float to) const {
    // Walks outward along +z, towards the viewer, in steps of 0.02, so 2.2 to 2.75 takes about 28
    // samples. The height of `centre` must be that of the ring, or the samples project beside it.
    eng::Color best;
    // Starts below any real brightness, so the first sample is taken even if it is black.
    float spread = -1.f;
    for (float r = from; r <= to; r += 0.02f) {
      const eng::Color c = pixel_at(img, centre + eng::Vec3(0, 0, r));
      // Brightness is the strongest channel, not the average, so that a pure red or blue ring
      // counts as much as a white one.
      const float s = std::max({c.r, c.g, c.b});
      if (s > spread) {
        spread = s;
        best = c;
      }
    }
    return best;
  }

  // Declared first and therefore destroyed last, so the GL context outlives the renderer that uses
  // it.
  std::unique_ptr<eng::Window> window_;
  eng::Renderer renderer_;
  eng::TextEngine text_;
  testing_support::WorldMapServices world_{7};
  // Points to nodes inside the tree of `world_`, which must be declared before it to live longer.
  testing_support::WorldMapStage stage_;
};

// The text must be valid JSON, since the result is dereferenced directly. It is meant for the
// literals in these tests.
eng::Json site_record(const char* text) { return *eng::parse_json(text); }

// Six hospitals stand in two columns and three rows. The last one is marked neutral but carries
// isSelf, which must win over the relation.
TEST_F(WorldMarkerSheet, HospitalsInEveryRelation) {
  const struct {
    const char* record;
    eng::Vec3 at;
  } sites[] = {
      {R"({"relation":"self","level":12,"name":"Dr. Aylin 112 HQ","allianceTag":"TR112"})", {-4, 0, -8}},
      {R"({"relation":"alliance","level":10,"name":"Şifa Hastanesi","allianceTag":"TR112"})", {4, 0, -8}},
      {R"({"relation":"rival","level":11,"name":"Kuzey Tıp Merkezi","allianceTag":"MDF"})", {-4, 0, 1}},
      {R"({"relation":"neutral","level":4,"name":"Köy Sağlık Ocağı"})", {4, 0, 1}},
      {R"({"relation":"red_zone","level":7,"name":"Kriz Hastanesi"})", {-4, 0, 10}},
      {R"({"relation":"neutral","isSelf":true,"level":3,"name":"Yedek Kampüs"})", {4, 0, 10}},
  };
  // Filled in the order of the table, so an index means the same hospital in `markers` and in
  // `sites`.
  std::vector<game::MapPlayerHospital*> markers;
  for (const auto& s : sites) markers.push_back(site<game::MapPlayerHospital>(s.at, site_record(s.record)));
  stage_.look_at({0, 0, 1.5f}, 40);
  const eng::Image img = shoot("world_hospitals.png");

  // The beacon ring in front of each hospital shows its relation.
  auto ring = [&](std::size_t i) { return ring_at(img, sites[i].at + eng::Vec3(0, 0.3f, 0), 2.2f, 2.75f); };
  const eng::Color self = ring(0), ally = ring(1), rival = ring(2), neutral = ring(3);
  // These checks compare channels with a margin instead of matching a colour, because light and
  // blending shift the exact values. A margin of 0.3 is about 77 of 255 steps.
  EXPECT_GT(self.b, self.r + 0.3f);
  EXPECT_GT(ally.g, ally.r + 0.3f);
  EXPECT_GT(ally.g, ally.b + 0.1f);
  EXPECT_GT(rival.r, rival.g + 0.2f);
  EXPECT_GT(rival.r, rival.b + 0.3f);
  // Neutral has to be close to grey, with red and blue near each other. A black pixel would pass
  // that too, so the next check also asks for some brightness.
  EXPECT_LT(std::abs(neutral.r - neutral.b), 0.25f);
  EXPECT_GT(neutral.r, 0.4f);
  // A neutral hospital has no beam, while the sixth one shows it because of isSelf.
  EXPECT_FALSE(markers[3]->beam()->visible());
  EXPECT_TRUE(markers[5]->beam()->visible());
  // This record has no allianceTag, and the badge of an own hospital then shows 112 in its place.
  EXPECT_EQ(markers[5]->badge()->text, "112 • LV 3");
}

// The three hubs stand 12 apart in depth so that they do not cover each other. Only the ring of
// the allied one is measured; the other two are there for the picture.
TEST_F(WorldMarkerSheet, HubsOfEachKind) {
  site<game::MapRedZoneHub>({-1, 0, -12}, site_record(R"({"id":"hub_central_hospital","subType":"central_hospital",
      "name":"Merkez Şehir Hastanesi","level":5,"relation":"rival","ownerAllianceTag":"MDF",
      "buffDesc":"+15% İyileşme • +10% Güç"})"));
  site<game::MapRedZoneHub>({1, 0, 0}, site_record(R"({"id":"hub_ministry_grant","subType":"ministry_grant",
      "name":"Bakanlık Hibe Merkezi","level":5,"relation":"alliance","ownerAllianceTag":"TR112",
      "buffDesc":"+20% Bütçe Hibe Hızı"})"));
  site<game::MapRedZoneHub>({-1, 0, 12}, site_record(R"({"id":"hub_airport_cargo","subType":"airport_cargo",
      "name":"Havalimanı Med-Kargo","level":5,"relation":"red_zone","ownerAllianceTag":"",
      "buffDesc":"+25% Hava Ambulans Hızı"})"));
  stage_.look_at({0, 0, 1}, 52);
  const eng::Image img = shoot("world_hubs.png");
  // A point on the ring 4.66 in front of the hub's centre and 0.44 above the ground. It is a
  // single sample, so it depends on the ring's exact size and height.
  const eng::Color ally_ring = pixel_at(img, {1, 0.44f, 4.66f});
  EXPECT_GT(ally_ring.g, ally_ring.r + 0.2f);
}

// The three records differ on purpose in what they leave out: only the first has rallyActive, and
// the last has no subType.
TEST_F(WorldMarkerSheet, BossesOfEachKind) {
  auto* quake = site<game::MapDisasterBoss>({-1, 0, -11}, site_record(R"({"subType":"earthquake","name":"Deprem Bölgesi",
      "level":6,"hp":68000,"maxHp":100000,"rallyActive":true})"));
  auto* pandemic = site<game::MapDisasterBoss>({1, 0, 0}, site_record(R"({"subType":"pandemic","name":"Pandemi Odak Alanı",
      "level":6,"hp":92000,"maxHp":100000})"));
  auto* chem = site<game::MapDisasterBoss>({-1, 0, 11}, site_record(R"({"name":"Kimyasal Sızıntı","level":5,
      "hp":100000,"maxHp":100000})"));
  stage_.look_at({0, 0, 0.5f}, 50);
  const eng::Image img = shoot("world_bosses.png");
  // 68000 of 100000 hit points, shown as a whole percentage.
  EXPECT_EQ(quake->hp_label()->text, "HP 68%");
  // The record names no subType, so this is the default kind.
  EXPECT_EQ(chem->subtype(), "chemical_spill");
  // Each boss's outer ring carries its accent: orange, purple, lime.
  const eng::Color q = ring_at(img, {-1, 0.3f, -11}, 3.5f, 4.3f);
  const eng::Color p = ring_at(img, {1, 0.3f, 0}, 3.5f, 4.3f);
  const eng::Color c = ring_at(img, {-1, 0.3f, 11}, 3.5f, 4.3f);
  // Each check compares the two channels that matter for its accent: red over blue for orange,
  // blue over green for purple, green over blue for lime. The exact shade is left open.
  EXPECT_GT(q.r, q.b + 0.3f);
  EXPECT_GT(p.b, p.g + 0.3f);
  EXPECT_GT(c.g, c.b + 0.3f);
  EXPECT_TRUE(quake->rally_active());
  // A record without rallyActive counts as having no rally.
  EXPECT_FALSE(pandemic->rally_active());
}

// Puts the smaller sites and three convoys of different type and faction into one picture. Only
// the depot's ring is measured; for the rest the test shows that they can be built, updated and
// drawn.
TEST_F(WorldMarkerSheet, IncidentsDepotsAndConvoys) {
  site<game::MapAccidentSite>({-4, 0, -9}, site_record(R"({"level":2,"name":"D-300 Zincirleme Kaza"})"));
  site<game::MapOutbreakZone>({4, 0, -4}, site_record(R"({"level":4,"name":"Viral Salgın Odağı"})"));
  site<game::MapSupplyDepot>({-4, 0, 4}, site_record(R"({"level":3,"name":"Medikal Depo A"})"));
  convoy(site_record(R"({"type":"rally","faction":"self","units":{"air_ambulance":4},"demoLoop":true,"demoProgress":0.45})"),
         {-7, 0, 13}, {6, 0, 6});
  convoy(site_record(R"({"type":"gather","faction":"alliance","units":{"ambulance":10},"demoLoop":true,"demoProgress":0.5})"),
         {6, 0, 14}, {-1, 0, 16});
  convoy(site_record(R"({"type":"territory_attack","faction":"rival","units":{"ambulance":5},"demoLoop":true,"demoProgress":0.55})"),
         {7, 0, 3}, {7, 0, -12});
  stage_.look_at({0, 0, 2.5f}, 44);
  const eng::Image img = shoot("world_incidents_convoys.png");
  // The depot's ring glows teal in front of it.
  const eng::Color ring = ring_at(img, {-4, 0.12f, 4}, 1.9f, 2.3f);
  // Teal needs green and blue both well above red, so white or grey ground does not pass.
  EXPECT_GT(ring.g, ring.r + 0.3f);
  EXPECT_GT(ring.b, ring.r + 0.3f);
}

// The demonstration map, as the world view first shows it, at the camera's start.
TEST_F(WorldMarkerSheet, DemoMapAtTheStartingZoom) {
  // Left at its default grid of 40, which the coordinates below are written for: 20.0, 16.8 lands
  // at x = 0, z = (16.8 - 20) * 2.75 = -8.8.
  game::MapExtent grid;
  const struct {
    const char* kind;
    double x, y;
    const char* record;
  } sites[] = {
      {"hub", 20.0, 16.8, R"({"id":"hub_central_hospital","subType":"central_hospital","name":"Merkez Şehir Hastanesi","relation":"rival","ownerAllianceTag":"MDF","buffDesc":"+15% İyileşme • +10% Güç"})"},
      {"hub", 16.9, 22.3, R"({"id":"hub_ministry_grant","subType":"ministry_grant","name":"Bakanlık Hibe Merkezi","relation":"alliance","ownerAllianceTag":"TR112","buffDesc":"+20% Bütçe Hibe Hızı"})"},
      {"hub", 23.1, 22.3, R"({"id":"hub_airport_cargo","subType":"airport_cargo","name":"Havalimanı Med-Kargo","relation":"red_zone","ownerAllianceTag":"","buffDesc":"+25% Hava Ambulans Hızı"})"},
      {"boss", 11.4, 20.6, R"({"subType":"earthquake","name":"Deprem Bölgesi","level":6,"hp":68000,"maxHp":100000,"rallyActive":true,"relation":"neutral"})"},
      {"boss", 27.6, 15.2, R"({"subType":"pandemic","name":"Pandemi Odak Alanı","level":6,"hp":92000,"maxHp":100000,"relation":"neutral"})"},
      {"boss", 26.8, 27.2, R"({"subType":"chemical_spill","name":"Kimyasal Sızıntı","level":5,"relation":"neutral"})"},
      {"hospital", 11.4, 28.4, R"({"relation":"self","level":12,"name":"Dr. Aylin 112 HQ","allianceTag":"TR112","isSelf":true})"},
      {"hospital", 15.4, 31.0, R"({"relation":"alliance","level":10,"name":"Şifa Hastanesi","allianceTag":"TR112"})"},
      {"hospital", 9.8, 12.2, R"({"relation":"alliance","level":9,"name":"Umut Tıp Merkezi","allianceTag":"TR112"})"},
      {"hospital", 29.8, 11.0, R"({"relation":"rival","level":11,"name":"Kuzey Hastanesi","allianceTag":"MDF"})"},
      {"hospital", 32.0, 24.4, R"({"relation":"rival","level":9,"name":"Liman Hastanesi","allianceTag":"MDF"})"},
      {"outbreak", 13.8, 12.8, R"({"level":3,"name":"Karantina İhlali","relation":"neutral"})"},
      {"outbreak", 24.2, 11.6, R"({"level":4,"name":"Viral Salgın Odağı","relation":"neutral"})"},
      {"outbreak", 30.8, 29.8, R"({"level":3,"name":"Biyolojik Uyarı","relation":"neutral"})"},
      {"accident", 14.8, 26.2, R"({"level":2,"name":"D-300 Zincirleme Kaza","relation":"neutral"})"},
      {"accident", 24.8, 29.4, R"({"level":3,"name":"Çevreyolu Kazası","relation":"neutral"})"},
      {"accident", 10.6, 23.8, R"({"level":2,"name":"Tünel Çarpışması","relation":"neutral"})"},
      {"supply", 8.6, 26.0, R"({"level":2,"name":"Medikal Depo A","relation":"neutral"})"},
      {"supply", 20.6, 31.2, R"({"level":3,"name":"İlaç Lojistik Üssü","relation":"neutral"})"},
      {"supply", 28.4, 21.0, R"({"level":3,"name":"Enerji İkmal Noktası","relation":"neutral"})"},
      {"supply", 18.8, 8.8, R"({"level":2,"name":"Saha Deposu B","relation":"neutral"})"},
  };
  for (const auto& s : sites) {
    const eng::Vec3 at = grid.logical_to_world(s.x, s.y);
    const eng::Json r = site_record(s.record);
    // Copied into a string so that the comparisons below look at the text and not at the pointers.
    // A kind that matches none of them would add nothing, without failing the test.
    const std::string kind = s.kind;
    if (kind == "hub") site<game::MapRedZoneHub>(at, r);
    if (kind == "boss") site<game::MapDisasterBoss>(at, r);
    if (kind == "hospital") site<game::MapPlayerHospital>(at, r);
    if (kind == "outbreak") site<game::MapOutbreakZone>(at, r);
    if (kind == "accident") site<game::MapAccidentSite>(at, r);
    if (kind == "supply") site<game::MapSupplyDepot>(at, r);
  }
  // Each march starts and ends on the coordinates of a site in the table above; the first runs
  // from the own hospital to the earthquake. If a site moves, its marches have to be changed with
  // it.
  const struct {
    const char* record;
    double fx, fy, tx, ty;
  } marches[] = {
      {R"({"type":"rally","faction":"self","units":{"air_ambulance":4},"demoLoop":true,"demoProgress":0.48})", 11.4, 28.4, 11.4, 20.6},
      {R"({"type":"gather","faction":"self","units":{"ambulance":10},"demoLoop":true,"demoProgress":0.35})", 11.4, 28.4, 14.8, 26.2},
      {R"({"type":"reinforce","faction":"alliance","units":{"ambulance":14},"demoLoop":true,"demoProgress":0.62})", 15.4, 31.0, 16.9, 22.3},
      {R"({"type":"rally","faction":"alliance","units":{"air_ambulance":2},"demoLoop":true,"demoProgress":0.32})", 9.8, 12.2, 11.4, 20.6},
      {R"({"type":"territory_attack","faction":"rival","units":{"air_ambulance":5},"demoLoop":true,"demoProgress":0.56})", 29.8, 11.0, 20.0, 16.8},
  };
  for (const auto& m : marches) {
    convoy(site_record(m.record), grid.logical_to_world(m.fx, m.fy), grid.logical_to_world(m.tx, m.ty));
  }
  // There is no look_at() before this, so the picture uses the camera as the stage set it up.
  shoot("world_demo_map.png");
  // Holds the counts of the frame just drawn, so it is read after shoot().
  const auto& stats = renderer_.stats();
  EXPECT_GT(stats.draw_calls, 0);
  // Puts the number into the test report, where it can be compared between runs. The check above
  // only asks that something was drawn and sets no upper limit.
  RecordProperty("draw_calls", stats.draw_calls);
}

}  // namespace
