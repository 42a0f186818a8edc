// The world map's camera, input and selection: taps on sites and convoys through their
// pick areas, the selection ring, the tap thresholds of mouse and touch, wheel and pinch
// zoom, panning and its limits, the camera moves other parts ask for, what the screen
// shows, and a hidden map that ignores everything.

#include "engine/core/Json.hpp"
#include "game/world/MapMarchConvoy.hpp"
#include "game/world/MapMarker.hpp"
#include "game/world/WorldMap3D.hpp"
#include "game/world/WorldMapStyles.hpp"
#include "game/world/WorldSiteRules.hpp"
#include "tests/support/InputEvents.hpp"
#include "tests/support/WorldSceneHarness.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using eng::InputType;
using game::WorldMapCamera;
using testing_support::mouse_button;
using testing_support::mouse_move;
using testing_support::touch;

constexpr eng::Vec2 kMapViewport{540.f, 960.f};

struct WorldMapInput : ::testing::Test {
  WorldMapInput() {
    h.state->world_nodes = eng::JsonArray{};  // the map's own demonstration map
    h.open();
    connections += map().node_selected.connect([this](const eng::Json& r) { sites.push_back(r); });
    connections += map().march_selected.connect([this](const eng::Json& r) { marches.push_back(r); });
  }
  game::WorldMap3D& map() { return *h.map; }
  WorldMapCamera& cam() { return map().camera_rig(); }

  const game::WorldMap3D::Site& site(const std::string& id) {
    for (const auto& s : map().sites()) {
      if (eng::js::get_text(s.marker->get_node_data(), "id") == id) return s;
    }
    throw std::runtime_error("no site " + id);
  }
  eng::Vec2 screen_of(const eng::Vec3& world) { return map().view_camera()->project(world, kMapViewport); }
  // Looks straight at a point from close by.
  void look_at(const eng::Vec3& p, float zoom = 30.f) {
    map().set_zoom_immediate(zoom, p);
    h.frame(0.0);
  }
  void mouse_tap(eng::Vec2 p, float travel = 0.f) {
    map().handle_input(mouse_button(p.x, p.y, true));
    if (travel > 0.f) map().handle_input(mouse_move(p.x + travel, p.y, true));
    map().handle_input(mouse_button(p.x + travel, p.y, false));
  }
  void finger_tap(eng::Vec2 p, float travel = 0.f) {
    map().handle_input(touch(InputType::TouchDown, 0, p.x, p.y));
    if (travel > 0.f) map().handle_input(touch(InputType::TouchDrag, 0, p.x + travel, p.y));
    map().handle_input(touch(InputType::TouchUp, 0, p.x + travel, p.y));
  }

  testing_support::WorldSceneHarness h;
  eng::Connections connections;
  std::vector<eng::Json> sites, marches;
};

std::string id_of(const eng::Json& r) { return eng::js::get_text(r, "id"); }

}  // namespace

TEST_F(WorldMapInput, ATapSelectsTheSiteUnderItWithARingOfItsSizeAndColour) {
  struct Case {
    const char* id;
    float scale;
    eng::Color colour;
  };
  const Case cases[] = {
      {"hub_central_hospital", 1.95f, game::WorldMapStyles::COL_RIVAL},
      {"hub_airport_cargo", 1.95f, game::WorldMapStyles::COL_RED_ZONE},
      {"boss_pandemic", 1.75f, game::WorldMapStyles::COL_NEUTRAL},
      {"p_self", 1.08f, game::WorldMapStyles::COL_SELF},
      {"p_ally_1", 1.08f, game::WorldMapStyles::COL_ALLIANCE},
      {"out_1", 1.f, game::WorldMapStyles::COL_NEUTRAL},
      {"sup_2", 1.f, game::WorldMapStyles::COL_NEUTRAL},
  };
  for (const auto& c : cases) {
    const eng::Vec3 at = site(c.id).marker->position();
    look_at(at);
    sites.clear();
    finger_tap(screen_of(at + eng::Vec3(0, 1, 0)));
    ASSERT_EQ(sites.size(), 1u) << c.id;
    EXPECT_EQ(id_of(sites[0]), c.id);
    EXPECT_EQ(map().selected(), site(c.id).marker);
    const auto& ring = map().selection_ring();
    ASSERT_TRUE(ring.shown());
    EXPECT_EQ(ring.position(), eng::Vec3(at.x, 0, at.z)) << c.id;
    EXPECT_FLOAT_EQ(ring.scale().x, c.scale) << c.id;
    EXPECT_EQ(ring.inner_color(), c.colour.with_alpha(0.95f)) << c.id;
  }
  EXPECT_TRUE(marches.empty());
}

TEST_F(WorldMapInput, TapsReachAsFarAsTheSitesPickAreaAndEmptyGroundClearsTheSelection) {
  // A depot's pick area is 1.8 across the ground from its centre; nothing else stands near it.
  const eng::Vec3 at = site("sup_4").marker->position();
  look_at(at);
  mouse_tap(screen_of(at + eng::Vec3(1.5f, 0, 0)));
  ASSERT_EQ(sites.size(), 1u);
  EXPECT_EQ(id_of(sites[0]), "sup_4");
  h.frame(0.5);
  EXPECT_TRUE(map().selection_ring().shown());
  mouse_tap(screen_of(at + eng::Vec3(2.4f, 0, 0)));
  EXPECT_EQ(sites.size(), 1u);
  EXPECT_FALSE(map().selection_ring().shown());
  EXPECT_EQ(map().selected(), nullptr);
  EXPECT_TRUE(marches.empty());
}

TEST_F(WorldMapInput, ATappedConvoyIsSelectedAndTheRingFollowsIt) {
  game::MapMarchConvoy* convoy = map().convoys()[1];  // a ground march, looping
  look_at(convoy->position(), 24.f);
  finger_tap(screen_of(convoy->position()));
  ASSERT_EQ(marches.size(), 1u);
  EXPECT_EQ(id_of(marches[0]), id_of(convoy->get_march_data()));
  EXPECT_TRUE(sites.empty());
  const auto& ring = map().selection_ring();
  EXPECT_FLOAT_EQ(ring.scale().x, game::WorldSiteRules::MARCH_RING_SCALE);
  EXPECT_EQ(ring.inner_color(), game::WorldMapStyles::COL_SELF.with_alpha(0.95f));
  const eng::Vec3 before = ring.position();
  for (int i = 0; i < 30; ++i) h.frame();
  const eng::Vec3 now = convoy->position();
  EXPECT_NE(ring.position(), before);
  EXPECT_NEAR(ring.position().x, now.x, 1e-3);
  EXPECT_NEAR(ring.position().z, now.z, 1e-3);
  // The ring turns at 1.6 radians a second.
  EXPECT_NEAR(ring.rotation_degrees().y, std::fmod(1.6 * map().clock(), 2 * 3.14159265) * 180 / 3.14159265,
              1e-2);
}

TEST_F(WorldMapInput, MouseAndFingerTapThresholds) {
  struct Case {
    bool finger;
    float travel;
    bool tap;
  };
  const Case cases[] = {{false, 9.f, true}, {false, 10.f, false}, {true, 11.f, true}, {true, 12.f, false}};
  const eng::Vec3 at = site("hub_ministry_grant").marker->position();
  for (const auto& c : cases) {
    look_at(at, 22.f);
    sites.clear();
    const eng::Vec2 p = screen_of(at + eng::Vec3(0, 1, 0));
    c.finger ? finger_tap(p, c.travel) : mouse_tap(p, c.travel);
    EXPECT_EQ(sites.size(), c.tap ? 1u : 0u) << (c.finger ? "finger " : "mouse ") << c.travel;
  }
}

TEST_F(WorldMapInput, WheelAndPinchZoomWithinTheLimits) {
  auto wheel = [&](float dy) { map().handle_input(testing_support::wheel(270, 480, dy)); };
  wheel(1);
  EXPECT_FLOAT_EQ(cam().target_zoom(), 58.f - 4.5f);
  wheel(-1);
  wheel(-1);
  EXPECT_FLOAT_EQ(cam().target_zoom(), 58.f + 4.5f);
  for (int i = 0; i < 40; ++i) wheel(-1);
  EXPECT_FLOAT_EQ(cam().target_zoom(), WorldMapCamera::ZOOM_MAX);
  for (int i = 0; i < 40; ++i) wheel(1);
  EXPECT_FLOAT_EQ(cam().target_zoom(), WorldMapCamera::ZOOM_MIN);

  auto pinch = [&](float from, float to) {
    map().handle_input(touch(InputType::TouchDown, 0, 270 - from / 2, 480));
    map().handle_input(touch(InputType::TouchDown, 1, 270 + from / 2, 480));
    map().handle_input(touch(InputType::TouchDrag, 1, 270 - from / 2 + to, 480));
    map().handle_input(touch(InputType::TouchUp, 1, 270 - from / 2 + to, 480));
    map().handle_input(touch(InputType::TouchUp, 0, 270 - from / 2, 480));
  };
  map().set_zoom_immediate(58.f);
  pinch(300, 400);  // fingers apart: closer
  EXPECT_FLOAT_EQ(cam().target_zoom(), 58.f - 9.f);
  pinch(400, 300);
  EXPECT_FLOAT_EQ(cam().target_zoom(), 58.f);
  pinch(10, 5000);
  EXPECT_FLOAT_EQ(cam().target_zoom(), WorldMapCamera::ZOOM_MIN);
  pinch(5000, 10);
  EXPECT_FLOAT_EQ(cam().target_zoom(), WorldMapCamera::ZOOM_MAX);
  EXPECT_TRUE(sites.empty());  // a pinch never ends in a tap
}

TEST_F(WorldMapInput, DraggingPansSoThatTheGroundFollowsThePointer) {
  map().set_zoom_immediate(40.f, {0, 0, 0});
  map().handle_input(mouse_button(100, 100, true));
  map().handle_input(mouse_move(200, 100, true));  // 100 px right
  const float scale = 40.f * WorldMapCamera::PAN_PER_PIXEL;
  const float yaw = WorldMapCamera::CAM_YAW_DEG * 3.14159265f / 180.f;
  EXPECT_NEAR(cam().target_focus().x, -std::cos(yaw) * 100 * scale, 1e-4);
  EXPECT_NEAR(cam().target_focus().z, std::sin(yaw) * 100 * scale, 1e-4);
  map().handle_input(mouse_move(200, 150, true));  // 50 px down: away from the camera
  EXPECT_NEAR(cam().target_focus().z, std::sin(yaw) * 100 * scale - std::cos(yaw) * 50 * scale, 1e-4);
  map().handle_input(mouse_button(200, 150, false));
  EXPECT_TRUE(sites.empty());
  // A finger pans the same way; no drag leaves the pan limits.
  map().handle_input(touch(InputType::TouchDown, 3, 100, 100));
  for (float step = 1; step <= 200; ++step) {
    map().handle_input(touch(InputType::TouchDrag, 3, 100.f - 50.f * step, 100.f + 50.f * step));
  }
  map().handle_input(touch(InputType::TouchUp, 3, 0, 0));
  EXPECT_FLOAT_EQ(cam().target_focus().x, WorldMapCamera::PAN_LIMIT);
  EXPECT_FLOAT_EQ(cam().target_focus().z, -WorldMapCamera::PAN_LIMIT);
}

TEST_F(WorldMapInput, CameraMovesForOtherParts) {
  // A point beyond the grid's edge: the focus stops at the limit, the zoom comes in to 42.
  map().focus_coords(-10, 60);
  EXPECT_EQ(cam().target_focus(), eng::Vec3(-52, 0, 52));
  EXPECT_FLOAT_EQ(cam().target_zoom(), WorldMapCamera::FOCUS_ZOOM);
  map().set_zoom_immediate(30.f, {5, 7, 9});
  map().focus_coords(20, 20);
  EXPECT_EQ(cam().target_focus(), eng::Vec3(0.f));
  EXPECT_FLOAT_EQ(cam().target_zoom(), 30.f);  // never zooms out

  map().focus_red_zone();
  EXPECT_FLOAT_EQ(cam().target_zoom(), WorldMapCamera::RED_ZONE_ZOOM);
  for (int i = 0; i < 30; ++i) h.frame(1.0 / 60);
  EXPECT_LT(std::abs(cam().current_zoom() - 38.f), 0.01f * std::abs(30.f - 38.f));
  EXPECT_LT(glm::length(cam().current_focus()), 0.01f * glm::length(eng::Vec3(5, 0, 9)));
  EXPECT_EQ(map().view_camera()->position(), eng::Vec3(0, 0, cam().current_zoom()));

  // The glide covers about 63 % of the way in 0.1 s, at any frame rate.
  map().set_zoom_immediate(100.f);
  map().focus_red_zone();
  h.frame(0.1);
  EXPECT_NEAR(cam().current_zoom(), 100.f - (100.f - 38.f) * (1.f - std::exp(-1.f)), 1e-3);

  map().set_zoom_immediate(500.f, {80, 3, -90});
  EXPECT_FLOAT_EQ(cam().current_zoom(), WorldMapCamera::ZOOM_MAX);
  EXPECT_FLOAT_EQ(cam().target_zoom(), WorldMapCamera::ZOOM_MAX);
  EXPECT_EQ(cam().current_focus(), eng::Vec3(52, 0, -52));
  EXPECT_EQ(cam().rig()->position(), eng::Vec3(52, 0, -52));
  map().set_zoom_immediate(1.f);
  EXPECT_FLOAT_EQ(cam().current_zoom(), WorldMapCamera::ZOOM_MIN);
  EXPECT_EQ(cam().current_focus(), eng::Vec3(0.f));
}

TEST_F(WorldMapInput, TheVisibleRectangleIsThePartOfTheGridOnScreen) {
  map().set_zoom_immediate(30.f, {0, 0, 0});
  const eng::Rect close = map().get_visible_viewport_rect();
  EXPECT_TRUE(close.contains(20.f, 20.f));  // the focus, the grid's centre
  EXPECT_GT(close.w, 0.f);
  EXPECT_GT(close.h, close.w);  // a portrait picture tilted away shows more in depth
  map().set_zoom_immediate(112.f, {0, 0, 0});
  const eng::Rect far = map().get_visible_viewport_rect();
  EXPECT_GT(far.w, close.w);
  EXPECT_GT(far.h, close.h);
  EXPECT_GE(far.x, 0.f);
  EXPECT_LE(far.right(), 40.f);  // clamped to the grid
  // Before the map has a camera it shows the whole grid.
  testing_support::WorldSceneHarness unstarted;
  auto view = unstarted.models.instantiate(game::WORLD_SCENE_PATH, unstarted.context());
  EXPECT_EQ(static_cast<game::WorldView*>(view.get())->get_visible_viewport_rect(), (eng::Rect{0, 0, 40, 40}));
}

TEST_F(WorldMapInput, AHiddenMapIgnoresEverything) {
  const eng::Vec3 at = site("p_self").marker->position();
  look_at(at);
  const eng::Vec3 focus = cam().target_focus();
  const float zoom = cam().target_zoom();
  eng::Node* mount = map().parent();
  mount->hide();  // as the main scene hides the map's container
  finger_tap(screen_of(at + eng::Vec3(0, 1, 0)));
  map().handle_input(testing_support::wheel(270, 480, 3));
  map().handle_input(mouse_button(10, 10, true));
  map().handle_input(mouse_move(300, 300, true));
  map().handle_input(mouse_button(300, 300, false));
  EXPECT_TRUE(sites.empty());
  EXPECT_EQ(cam().target_focus(), focus);
  EXPECT_FLOAT_EQ(cam().target_zoom(), zoom);
  // Shown again, a press begun while hidden does not end in a tap.
  mount->show();
  map().handle_input(mouse_button(10, 10, false));
  EXPECT_TRUE(sites.empty());
  finger_tap(screen_of(at + eng::Vec3(0, 1, 0)));
  EXPECT_EQ(sites.size(), 1u);
}

TEST_F(WorldMapInput, ARebuildOrAFilterThatHidesTheSiteClearsTheSelection) {
  const eng::Vec3 at = site("boss_chem").marker->position();
  look_at(at);
  finger_tap(screen_of(at + eng::Vec3(0, 1, 0)));
  ASSERT_TRUE(map().selection_ring().shown());
  map().refresh_from_state();
  EXPECT_FALSE(map().selection_ring().shown());
  EXPECT_EQ(map().selected(), nullptr);

  finger_tap(screen_of(at + eng::Vec3(0, 1, 0)));
  map().set_filter("bosses");  // still shown
  EXPECT_EQ(map().selected(), site("boss_chem").marker);
  map().set_filter("supplies");
  EXPECT_FALSE(map().selection_ring().shown());
  EXPECT_EQ(map().selected(), nullptr);
}

TEST_F(WorldMapInput, SitesOutOfSightAreHiddenAndComeBackInView) {
  h.state->world_nodes = eng::JsonArray{eng::JsonObject{{"id", "nw"}, {"x", 2}, {"y", 2}},
                                        eng::JsonObject{{"id", "se"}, {"x", 98}, {"y", 98}}};
  map().refresh_from_state();
  look_at(site("nw").marker->position());
  EXPECT_TRUE(site("nw").marker->is_visible_in_tree());
  EXPECT_FALSE(site("se").marker->is_visible_in_tree());
  EXPECT_TRUE(site("se").marker->visible());  // hidden with its square, not by a filter
  look_at(site("se").marker->position());
  EXPECT_TRUE(site("se").marker->is_visible_in_tree());
  EXPECT_FALSE(site("nw").marker->is_visible_in_tree());
}

// Just below the picture's bottom edge a hub's dome and titles still show, a depot a little
// farther out does not: each square reaches as far as its largest site.
TEST_F(WorldMapInput, LargeSitesJustOutOfSightStayShown) {
  const eng::Vec3 focus{0.f, 0.f, -10.f};
  map().set_zoom_immediate(30.f, focus);
  const auto corners = cam().ground_corners(kMapViewport);
  ASSERT_TRUE(corners[0] && corners[1] && corners[2] && corners[3]);
  const eng::Vec3 near_mid = (*corners[2] + *corners[3]) * 0.5f;
  const eng::Vec3 out = glm::normalize(near_mid - (*corners[0] + *corners[1]) * 0.5f);
  const eng::Vec3 along = glm::normalize(*corners[2] - *corners[3]);
  h.world.style.extent.set_logical_extent(100.0);  // the grid of the sites below
  const auto logical = [&](const eng::Vec3& w) { return h.world.style.extent.world_to_logical(w); };
  const eng::Vec2 hub = logical(near_mid + out * 7.5f - along * 6.f);
  const eng::Vec2 depot = logical(near_mid + out * 9.5f + along * 6.f);
  h.state->world_nodes = eng::JsonArray{
      eng::JsonObject{{"id", "hub"}, {"type", "red_zone_hub"}, {"x", hub.x}, {"y", hub.y}},
      eng::JsonObject{{"id", "depot"}, {"type", "supply"}, {"x", depot.x}, {"y", depot.y}},
      eng::JsonObject{{"id", "edge"}, {"x", 100}, {"y", 100}}};
  map().refresh_from_state();
  look_at({50.f, 0.f, 50.f});  // both out of sight first, so neither square is held by the slack
  EXPECT_FALSE(site("hub").marker->is_visible_in_tree());
  look_at(focus);
  EXPECT_TRUE(site("hub").marker->is_visible_in_tree());
  EXPECT_FALSE(site("depot").marker->is_visible_in_tree());
}

// A zone filter that leaves nothing to see where the camera is heading sends it to the
// nearest site still shown; one that leaves a site in sight, or showing everything, does not.
TEST_F(WorldMapInput, AZoneFilterWithNothingInSightHeadsForTheNearestShownSite) {
  const eng::Vec3 depot = site("sup_4").marker->position();
  look_at(depot);
  const struct {
    const char* filter;
    const char* heading_for;  // the site the camera then heads for
  } steps[] = {
      {"supplies", "sup_4"},  // the depot itself is shown
      {"bosses", "out_2"},    // 16.3 away; out_1 is 17.2
      {"all", "out_2"},
      {"supplies", "p_rival_1"},  // 15.4 from out_2
      {"red_zone", "boss_pandemic"},  // 13.0 away: the hubs are farther
  };
  for (const auto& s : steps) {
    map().set_filter(s.filter);
    const eng::Vec3 want = site(s.heading_for).marker->position();
    EXPECT_NEAR(cam().target_focus().x, want.x, 1e-4) << s.filter;
    EXPECT_NEAR(cam().target_focus().z, want.z, 1e-4) << s.filter;
    EXPECT_FLOAT_EQ(cam().target_zoom(), 30.f) << s.filter;  // never zooms out
  }
}
