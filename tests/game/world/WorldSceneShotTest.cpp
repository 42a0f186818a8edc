// The whole world map view rendered headless at phone size through its own camera: the
// demonstration map at the starting zoom and zoomed out, a selection, the zone filters and
// close-ups of the road crossings. With QV_SHOT_DIR set the pictures are saved there for a
// person to look at; the checks read the colours a player finds the map by.

#include "engine/platform/ImageCodec.hpp"
#include "engine/render/FrameCapture.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/text/TextEngine.hpp"
#include "game/world/MapMarker.hpp"
#include "game/world/WorldMap3D.hpp"
#include "game/world/WorldMapStyles.hpp"
#include "tests/support/HeadlessGl.hpp"
#include "tests/support/InputEvents.hpp"
#include "tests/support/WorldSceneHarness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kSceneShotWidth = 540;
constexpr int kSceneShotHeight = 960;

class WorldSceneShots : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = testing_support::make_headless_window(kSceneShotWidth, kSceneShotHeight);
    ASSERT_TRUE(window_);
    std::string error;
    ASSERT_TRUE(renderer_.init({}, &error)) << error;
    renderer_.set_text_engine(&text_);
    h_.state->world_nodes = eng::JsonArray{};  // the map's own demonstration map
    h_.open();
  }

  game::WorldMap3D& map() { return *h_.map; }

  const game::MapMarker& site(const std::string& id) {
    for (const auto& s : map().sites()) {
      if (eng::js::get_text(s.marker->get_node_data(), "id") == id) return *s.marker;
    }
    throw std::runtime_error("no site " + id);
  }

  // A frame for the animations, then the picture.
  eng::Image shoot(const std::string& name) {
    for (int i = 0; i < 2; ++i) {
      h_.frame();
      renderer_.render(h_.world.tree.root(), *map().view_camera(), {kSceneShotWidth, kSceneShotHeight, 0});
    }
    eng::Image img = eng::read_frame({kSceneShotWidth, kSceneShotHeight, 0});
    if (const char* dir = std::getenv("QV_SHOT_DIR")) eng::write_png(std::filesystem::path(dir) / name, img);
    return img;
  }

  eng::Vec2 screen_of(const eng::Vec3& world) { return map().view_camera()->project(world, {kSceneShotWidth, kSceneShotHeight}); }
  eng::Color pixel_at(const eng::Image& img, const eng::Vec3& world) {
    const eng::Vec2 p = screen_of(world);
    EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x < kSceneShotWidth && p.y < kSceneShotHeight) << p.x << ", " << p.y;
    const std::uint8_t* px = img.pixel(std::clamp(static_cast<int>(p.x), 0, kSceneShotWidth - 1),
                                       std::clamp(static_cast<int>(p.y), 0, kSceneShotHeight - 1));
    return {px[0] / 255.f, px[1] / 255.f, px[2] / 255.f};
  }
  static float distance(eng::Color a, eng::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }

  std::unique_ptr<eng::Window> window_;
  eng::Renderer renderer_;
  eng::TextEngine text_;
  testing_support::WorldSceneHarness h_;
};

}  // namespace

TEST_F(WorldSceneShots, TheCityReadsAsGroundRoadsAndRedZone) {
  const eng::Image start = shoot("world_demo_start.png");
  // The red zone floor between its hubs is dark plum; it is drawn, not the sky.
  const eng::Color floor = pixel_at(start, {0.f, 0.2f, 14.f});
  EXPECT_LT(floor.r + floor.g + floor.b, 0.9f);
  EXPECT_GT(floor.b, floor.g);

  map().set_zoom_immediate(game::WorldMapCamera::ZOOM_MAX, game::WorldMapCamera::START_FOCUS);
  const eng::Image far = shoot("world_demo_far.png");
  // The grass of the suburbs, near the top left of the picture, the grey of the urban ring.
  const auto grass_ground = eng::intersect_ground(map().view_camera()->ray_through({40, 180}, {kSceneShotWidth, kSceneShotHeight}));
  ASSERT_TRUE(grass_ground);
  EXPECT_GT(glm::length(eng::Vec2(grass_ground->x, grass_ground->z)), game::WorldMapStyles::MID_ZONE_RADIUS + 2.f);
  const eng::Color grass = pixel_at(far, *grass_ground);
  EXPECT_GT(grass.g, grass.r);
  EXPECT_GT(grass.g, grass.b);
  const eng::Color urban = pixel_at(far, {14.f, 0.1f, 33.f});
  EXPECT_GT(urban.b, urban.r);
}

TEST_F(WorldSceneShots, ASelectedSiteShowsItsRing) {
  const game::MapMarker& self = site("p_self");
  map().set_zoom_immediate(34.f, self.position());
  h_.frame(0.0);
  const eng::Vec2 p = screen_of(self.position() + eng::Vec3(0, 1, 0));
  map().handle_input(testing_support::touch(eng::InputType::TouchDown, 0, p.x, p.y));
  map().handle_input(testing_support::touch(eng::InputType::TouchUp, 0, p.x, p.y));
  ASSERT_EQ(map().selected(), &self);
  const eng::Image img = shoot("world_selected_hq.png");
  // The near side of the inner ring, cyan for the player's own headquarters.
  const float r = 2.49f * 1.08f;
  const eng::Color ring = pixel_at(img, self.position() + eng::Vec3(0, 0.34f * 1.08f, r));
  EXPECT_GT(ring.b, ring.r + 0.25f);
  EXPECT_GT(ring.g, ring.r + 0.25f);
}

TEST_F(WorldSceneShots, FiltersHideTheOtherSites) {
  const game::MapMarker& boss = site("boss_pandemic");
  map().set_zoom_immediate(40.f, boss.position());
  const eng::Vec3 body = boss.position() + eng::Vec3(0, 1.2f, 0);
  const eng::Color shown = pixel_at(shoot("world_filter_all.png"), body);
  for (const char* filter : {"red_zone", "bosses"}) {
    map().set_filter(filter);
    EXPECT_LT(distance(pixel_at(shoot(std::string("world_filter_") + filter + ".png"), body), shown), 0.05f) << filter;
  }
  map().set_filter("supplies");
  EXPECT_GT(distance(pixel_at(shoot("world_filter_supplies.png"), body), shown), 0.15f);
}

TEST_F(WorldSceneShots, CloseUpsOfTheRoadCrossings) {
  // Where the avenues, the ring road and the cross streets meet, at the closest zoom.
  struct Spot {
    const char* name;
    eng::Vec3 at;
  };
  const Spot spots[] = {{"world_close_ring_road.png", {0.f, 0.f, 28.3f}},
                        {"world_close_cross_street.png", {22.f, 0.f, 28.f}},
                        {"world_close_red_zone_edge.png", {-15.6f, 0.f, 15.6f}}};
  for (const auto& s : spots) {
    map().set_zoom_immediate(game::WorldMapCamera::ZOOM_MIN, s.at);
    const eng::Image img = shoot(s.name);
    // The ground at the focus is drawn: neither the background nor the sky.
    const eng::Color c = pixel_at(img, s.at);
    EXPECT_LT(c.r + c.g + c.b, 2.4f) << s.name;
  }
}
