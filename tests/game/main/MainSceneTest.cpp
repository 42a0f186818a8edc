/*
 * Runs the main scene with stub campus and world views, a local HTTP test server and a game
 * harness, and checks how it links the HUD, the views, the game state and the server. Tests drive
 * it by switching modes, emitting signals or passing input, then read the calls the stubs
 * recorded, the visible mounts and the requests the server received. Requests are counted after
 * frames have been run for a while, because they do not arrive within the call that causes them.
 * Most tests build a fresh MainFixture, so recorded calls and requests do not carry over between
 * them.
 */
#include "game/main/Main.hpp"

#include "engine/scene/Camera.hpp"
#include "engine/scene/Node3D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Control.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/ui/HudOverlay.hpp"
#include "game/ui/UiBasePanel.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/hud/HudBottomNav.hpp"
#include "game/ui/hud/HudWorldFilterBar.hpp"
#include "tests/support/GameHarness.hpp"
#include "tests/support/HttpTestServer.hpp"
#include "tests/support/StubViews.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using testing_support::GameHarness;
using testing_support::HttpTestServer;
using testing_support::StubCampus;
using testing_support::StubWorld;

namespace {

// A panel that keeps the context it was opened with.
struct ContextPanel : game::UiBasePanel {
  explicit ContextPanel(const game::Services* s) : UiBasePanel(s) {}
  eng::Json context;
  void _on_context_set(const eng::Json& c) override { context = c; }
};

// Holds an opened main scene along with everything it points to. With with_world false no map
// scene is registered and main->world() is null; a non-empty session stands for a stored login,
// which makes opening the scene send requests.
struct MainFixture {
  explicit MainFixture(bool with_world = true, const std::string& session = {})
      : harness(server.base_url(), server.base_url() + "/ota/manifest.json", "tr", session) {
    // The scene paths have to be registered before open() at the end of the constructor, since
    // that is where the views are built.
    models.add_type<StubCampus>(std::string(game::CAMPUS_SCENE_PATH));
    if (with_world) models.add_type<StubWorld>(std::string(game::WORLD_SCENE_PATH));
    main = std::make_unique<game::Main>(game::MainSceneParts{.panels = &panels});
    // The views get to see these arguments, but the main scene still starts in the exterior
    // despite --mode=interior, as the first test asserts.
    harness.set_args({"--mode=interior", "--shot=/tmp/never.png"});
    game::ScreenContext ctx = harness.context(nullptr, &held);
    ctx.models = &models;
    // Records the path instead of taking a picture. This callback and the quit one capture the
    // fixture's address, so the fixture must not be copied or moved.
    ctx.capture_frame = [this](const std::string& path) { captures.push_back(path); };
    ctx.quit = [this] { ++quits; };
    main->open(ctx);
  }
  // The unchecked cast holds because StubCampus is the type the constructor registers under the
  // campus path.
  StubCampus& campus() { return *static_cast<StubCampus*>(main->campus()); }
  // Null when the fixture was built without a world, so world_calls(), which dereferences it, is
  // for fixtures that have one.
  StubWorld* world() { return static_cast<StubWorld*>(main->world()); }
  int world_calls(const std::string& call) {
    return static_cast<int>(std::count(world()->calls.begin(), world()->calls.end(), call));
  }
  // Counts request targets that begin with the prefix, so "/api/v1/rooms" also counts
  // "/api/v1/rooms/build". Each comparison adds 0 or 1.
  std::size_t count(const std::string& prefix) {
    std::size_t n = 0;
    for (const auto& r : server.requests()) n += r.target.rfind(prefix, 0) == 0;
    return n;
  }
  // The condition is never true, so frames run until the 0.25 limit is used up. That gives
  // expected requests time to arrive and lets surplus ones show up in the counts.
  void settle() { harness.run_until([] { return false; }, 0.25); }

  // Member order matters. The harness is initialised from server.base_url(), so the server comes
  // first; main comes last and is destroyed first, while the registries, held toasts and harness
  // it was given still exist.
  HttpTestServer server;
  GameHarness harness;
  game::ModelRegistry models;
  game::PanelRegistry panels;
  game::HeldToasts held;
  std::vector<std::string> captures;
  int quits = 0;
  std::unique_ptr<game::Main> main;
};

}  // namespace

TEST(MainScene, ViewModesSwitchVisibilityAndAskTheViews) {
  struct Case {
    const char* mode;
    const char* active;
  };
  // An unknown name such as "map" and an empty one both fall back to the exterior. The world
  // appears twice, so worlds ends at 2 and a repeat visit is covered.
  const Case cases[] = {{"interior", "interior"}, {"world", "world"}, {"map", "exterior"},
                        {"", "exterior"},         {"world", "world"}, {"exterior", "exterior"}};
  MainFixture f;
  ASSERT_EQ(f.main->active_mode(), "exterior");
  EXPECT_EQ(f.campus().calls, (std::vector<std::string>{"mode exterior"}));
  int worlds = 0;
  for (const auto& c : cases) {
    // Cleared for each case so that the comparison below sees only the calls of this switch.
    f.campus().calls.clear();
    f.main->set_view_mode(c.mode);
    EXPECT_EQ(f.main->active_mode(), c.active) << c.mode;
    const bool world = std::string(c.active) == "world";
    worlds += world;
    EXPECT_EQ(f.main->campus_mount()->is_visible_in_tree(), !world) << c.mode;
    EXPECT_EQ(f.main->world_mount()->is_visible_in_tree(), world) << c.mode;
    // A switch to the world sends the campus nothing; the other switches send it exactly one mode
    // call.
    EXPECT_EQ(f.campus().calls, world ? std::vector<std::string>{} : std::vector<std::string>{"mode " + std::string(c.active)});
  }
  // The world's calls are not cleared in the loop, so this total also shows that opening the scene
  // without a session caused no refresh.
  EXPECT_EQ(f.world_calls("refresh"), worlds);
  f.settle();
  EXPECT_EQ(f.count("/api/v1/world/map"), static_cast<std::size_t>(worlds));  // every switch to the map asks
}

TEST(MainScene, OfflineTheMapRefreshesWithoutAsking) {
  MainFixture f;
  // Set after the scene has opened, so the setting has to be consulted at the time of the switch.
  f.harness.host().config().offline_mode = true;
  f.main->set_view_mode("world");
  // Choosing the mode that is already active is not skipped: it refreshes again, which makes two
  // refreshes.
  f.main->set_view_mode("world");
  f.settle();
  EXPECT_EQ(f.world_calls("refresh"), 2);
  EXPECT_EQ(f.count("/api/v1/world/map"), 0u);
}

TEST(MainScene, StoredSessionFetchesStateAndMapOnOpenAndNothingWithout) {
  {
    MainFixture f(true, "tok-stored");
    f.settle();
    EXPECT_EQ(f.count("/api/v1/state"), 1u);
    // The map is fetched on opening, without a switch to the world view.
    EXPECT_EQ(f.count("/api/v1/world/map"), 1u);
    for (const auto& r : f.server.requests()) EXPECT_EQ(r.header("Authorization"), "Bearer tok-stored");
  }
  {
    MainFixture f(true);
    f.settle();
    // Counts requests of any kind, so without a session opening must be entirely silent.
    EXPECT_EQ(f.server.request_count(), 0u);
  }
}

TEST(MainScene, HudRequestsReachTheViewsAndTheServer) {
  MainFixture f;
  auto& hud = *f.main->hud();
  f.main->set_view_mode("interior");
  // Sent from the interior: the scene has to change to the world by itself before it passes the
  // focus on.
  hud.focus_red_zone_requested.emit();
  EXPECT_EQ(f.main->active_mode(), "world");
  EXPECT_EQ(f.world_calls("focus red zone"), 1);

  f.campus().calls.clear();
  hud.building_focus_requested.emit("b_hq_1");  // from the map: back outside first
  EXPECT_EQ(f.main->active_mode(), "exterior");
  EXPECT_EQ(f.campus().calls, (std::vector<std::string>{"mode exterior", "focus b_hq_1"}));

  f.main->set_view_mode("interior");
  f.campus().calls.clear();
  hud.building_focus_requested.emit("b_er_1");  // inside: the mode stays
  EXPECT_EQ(f.main->active_mode(), "interior");
  EXPECT_EQ(f.campus().calls, (std::vector<std::string>{"focus b_er_1"}));

  f.campus().calls.clear();
  // The view is already inside, yet the mode call is sent again before the placement starts.
  hud.room_build_mode_requested.emit("triage");
  EXPECT_EQ(f.campus().calls, (std::vector<std::string>{"mode interior", "place triage"}));

  // From here the direction turns round: signals from the campus view have to become requests to
  // the server.
  f.campus().resource_collected.emit("b_hq_1", "budget", 120.0);
  f.campus().room_placement_confirmed.emit("icu", 3, 4, 90);
  f.settle();
  EXPECT_EQ(f.count("/api/v1/buildings/b_hq_1/collect"), 1u);
  // The prefix count takes in the build request, whose body is compared below.
  ASSERT_EQ(f.count("/api/v1/rooms"), 1u);
  for (const auto& r : f.server.requests()) {
    if (r.target != "/api/v1/rooms/build") continue;
    // Both sides are parsed, so spacing in the body does not matter. The emitted 3, 4 and 90
    // become gridX, gridZ and rotation, while floor 1 is not part of the signal and is added on
    // the way.
    EXPECT_EQ(*eng::parse_json(r.body), *eng::parse_json(
                                            R"({"type":"icu","floor":1,"gridX":3,"gridZ":4,"rotation":90})"));
  }

  // A change in the game state has to reach the campus too; only the last call is compared because
  // earlier steps left theirs in the list.
  f.harness.host().state().set_code_blue(true, "test");
  EXPECT_EQ(f.campus().calls.back(), "code_blue on");
}

TEST(MainScene, SelectionsInTheViewsClickAndOpenTheirPanels) {
  MainFixture f;
  // Registering after the scene has opened is early enough, because no panel is opened before the
  // cases run.
  for (const char* path : {"scenes/ui/panels/BuildRoomPanel", "scenes/ui/panels/MarchDispatchPanel"}) {
    f.panels.add_type<ContextPanel>(path);
  }
  auto& hud = *f.main->hud();
  auto& audio = *f.harness.host().services().audio;
  const eng::Json building = *eng::parse_json(R"({"id":"b_er_1","type":"er"})");
  const eng::Json room = *eng::parse_json(R"({"id":"r_1","type":"icu"})");
  const eng::Json site = *eng::parse_json(R"({"id":"n_7","type":"outbreak"})");
  // Each case pairs a signal from a view with the panel it must open and the exact context that
  // panel must receive.
  const struct {
    std::function<void()> select;
    const char* panel;
    eng::Json context;
  } cases[] = {
      {[&] { f.campus().building_selected.emit("b_er_1", building); }, "build_room",
       eng::JsonObject{{"tab", "exterior"}, {"building", building}, {"building_id", "b_er_1"}}},
      {[&] { f.campus().room_selected.emit(room); }, "build_room", eng::JsonObject{{"tab", "interior"}, {"room", room}}},
      {[&] { f.world()->node_selected.emit(site); }, "march", eng::JsonObject{{"node", site}}},
  };
  for (const auto& c : cases) {
    // The player number read before the selection is the one the click will use. Finding it one
    // higher afterwards shows that a single sound was started.
    const int before = audio.next_player();
    c.select();
    EXPECT_EQ(audio.next_player(), before + 1);
    EXPECT_EQ(audio.player_cue(before), "click");
    EXPECT_EQ(hud.active_panel_name(), c.panel);
    // Gives null if no panel or one of another type is open, and the assertion then stops the test
    // before the context is read.
    auto* panel = dynamic_cast<ContextPanel*>(hud.active_panel());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->context, c.context);
    f.harness.frame();
  }
}

TEST(MainScene, WithoutAWorldViewEveryModeStillWorks) {
  MainFixture f(false);
  EXPECT_EQ(f.main->world(), nullptr);
  // The mode changes and the campus is hidden even though there is no map to show or focus.
  f.main->hud()->focus_red_zone_requested.emit();
  EXPECT_EQ(f.main->active_mode(), "world");
  EXPECT_FALSE(f.main->campus_mount()->is_visible_in_tree());
  // Besides direct calls, the mode can be changed by the HUD's signal and by the game state's
  // external signal; both have to arrive.
  f.main->hud()->view_mode_changed.emit("exterior");
  EXPECT_EQ(f.main->active_mode(), "exterior");
  f.harness.host().state().view_mode_changed_external.emit("interior");
  EXPECT_EQ(f.main->active_mode(), "interior");
}

TEST(MainScene, EachViewGetsItsOverlayTheViewportTheArgumentsAndTheFrameRequests) {
  MainFixture f;
  const game::ViewContext& campus = f.campus().context;
  const game::ViewContext& world = f.world()->context;
  ASSERT_TRUE(f.main->campus_overlay() && f.main->world_overlay());
  EXPECT_EQ(campus.overlay, f.main->campus_overlay());
  EXPECT_EQ(world.overlay, f.main->world_overlay());
  // Both overlays lie above the 3D picture and below the HUD.
  const eng::ui::Control& layer = *f.main->hud_mount()->parent();
  // Gives the position of a control among the layer's children, or -1 if it is not one of them. A
  // lower position lies further below.
  auto index_of = [&](const eng::ui::Control* c) {
    for (std::size_t i = 0; i < layer.child_count(); ++i) {
      if (layer.child(i) == c) return static_cast<int>(i);
    }
    return -1;
  };
  EXPECT_LT(index_of(f.main->campus_overlay()), index_of(f.main->hud_mount()));
  EXPECT_LT(index_of(f.main->world_overlay()), index_of(f.main->hud_mount()));
  for (const char* mode : {"exterior", "world", "interior", "world", "exterior"}) {
    f.main->set_view_mode(mode);
    const bool on_map = std::string(mode) == "world";
    EXPECT_EQ(f.main->campus_overlay()->visible_in_tree(), !on_map) << mode;
    EXPECT_EQ(f.main->world_overlay()->visible_in_tree(), on_map) << mode;
  }

  // Compares addresses: the view must hold the harness's own viewport, which is why the resizes
  // below reach it.
  ASSERT_EQ(campus.viewport, &f.harness.viewport());
  EXPECT_EQ(campus.viewport->size(), eng::Vec2(540, 960));
  std::vector<eng::Vec2> seen;
  auto watch = world.viewport->resized.connect([&](eng::Vec2 size) { seen.push_back(size); });
  f.harness.viewport().set_size({720, 1280});
  f.harness.viewport().set_size({720, 1280});  // no change, no notice
  EXPECT_EQ(seen, std::vector<eng::Vec2>{eng::Vec2(720, 1280)});

  ASSERT_TRUE(campus.args);
  // The fixture's "--mode=interior" is looked up without the dashes and read as "interior".
  EXPECT_EQ(campus.args->value("mode"), "interior");
  EXPECT_EQ(world.args->value("shot"), "/tmp/never.png");
  EXPECT_EQ(campus.models, &f.models);
  EXPECT_EQ(campus.text, &f.harness.text());
  EXPECT_EQ(campus.ui, &f.harness.ui());
  EXPECT_EQ(campus.services.state, f.harness.host().services().state);

  // One callback is called through the campus context and the other through the world's; both must
  // end in the fixture's recorders.
  campus.capture_frame("/tmp/shot.png");
  world.quit();
  EXPECT_EQ(f.captures, std::vector<std::string>{"/tmp/shot.png"});
  EXPECT_EQ(f.quits, 1);
}

TEST(MainScene, TheShownViewsCameraIsDrawnThroughWhicheverViewTookTheCameraLast) {
  MainFixture f;
  eng::Camera* campus = f.campus().camera;
  eng::Camera* world = f.world()->camera;
  // Opening shows the exterior although the map was built after the campus.
  EXPECT_EQ(f.main->camera(), campus);
  EXPECT_TRUE(campus->is_current());
  // The rows build on each other, since each starts in the mode the previous one left. In the
  // fifth the world is already shown and the campus has taken the camera, so choosing the world
  // again must win it back.
  const struct {
    const char* mode;
    eng::Camera* grabbing;  // the view that made its own camera current before the switch
    eng::Camera* drawn;
  } cases[] = {{"world", campus, world},  {"interior", world, campus}, {"exterior", world, campus},
               {"world", world, world},   {"world", campus, world},    {"exterior", campus, campus}};
  for (const auto& c : cases) {
    // Plays the part of a view that makes its own camera current, which the following switch has
    // to override.
    c.grabbing->make_current();
    f.main->set_view_mode(c.mode);
    EXPECT_EQ(f.main->camera(), c.drawn) << c.mode;
    EXPECT_TRUE(c.drawn->is_current()) << c.mode;
  }
  // Input the interface did not take reaches the shown view only.
  eng::InputEvent wheel;
  wheel.type = eng::InputType::MouseWheel;
  // The last case left the exterior shown, so this event goes to the campus; the two after the
  // switch go to the world, giving counts of 1 and 2.
  f.main->view_input(wheel);
  f.main->set_view_mode("world");
  f.main->view_input(wheel);
  f.main->view_input(wheel);
  EXPECT_EQ(f.campus().input.size(), 1u);
  EXPECT_EQ(f.world()->input.size(), 2u);
}

TEST(MainScene, AMissingOrUnusableViewSceneIsLeftOutAndTheRestRuns) {
  {
    MainFixture f(false);  // no map registered
    f.main->set_view_mode("world");
    // The campus camera must not remain in use while the campus is hidden.
    EXPECT_EQ(f.main->camera(), nullptr);  // nothing to draw through
    f.main->set_view_mode("exterior");
    EXPECT_EQ(f.main->camera(), f.campus().camera);
  }
  {
    // A scene registered under the map's path that is not a map is unusable.
    game::ModelRegistry models;
    models.add(std::string(game::WORLD_SCENE_PATH),
               [](const game::ViewContext&) { return std::make_unique<eng::Node3D>("NotAMap"); });
    game::ViewContext context{.models = &models};
    // The entry exists but its node is not a WorldView, so the result is null. Asking for a plain
    // Node3D under the same path succeeds, which shows that the type is the reason. An
    // unregistered path and a context without a registry also give null.
    EXPECT_EQ(game::instantiate_model<game::WorldView>(context, game::WORLD_SCENE_PATH), nullptr);
    EXPECT_NE(game::instantiate_model<eng::Node3D>(context, game::WORLD_SCENE_PATH), nullptr);
    EXPECT_EQ(game::instantiate_model<eng::Node3D>(context, "scenes/world/prefabs/MapNowhere"), nullptr);
    EXPECT_EQ(game::instantiate_model<eng::Node3D>(game::ViewContext{}, game::WORLD_SCENE_PATH), nullptr);
  }
}

TEST(MainScene, TheHudsFilterButtonsFilterTheMapAndASecondPressShowsAllAgain) {
  MainFixture f;
  f.main->set_view_mode("world");
  f.harness.frame();
  // The presses run in sequence on one bar: a second "bosses" returns to "all", whereas "red_zone"
  // after "supplies" replaces the filter directly without passing through "all".
  const struct {
    const char* button;
    const char* filter;
  } presses[] = {{"bosses", "bosses"}, {"bosses", "all"}, {"supplies", "supplies"},
                 {"red_zone", "red_zone"}, {"red_zone", "all"}};
  for (const auto& p : presses) {
    // Cleared so that the counts below belong to this press alone.
    f.world()->calls.clear();
    auto* button = f.main->hud()->world_filter_bar()->button(p.button);
    ASSERT_TRUE(button) << p.button;
    button->pressed.emit();
    EXPECT_EQ(f.main->world_filter(), p.filter) << p.button;
    EXPECT_EQ(f.world_calls(std::string("filter ") + p.filter), 1) << p.button;
    // The red zone button also moves the view there, and it does so on both presses, including the
    // one that turns the filter off.
    EXPECT_EQ(f.world_calls("focus red zone"), std::string(p.button) == "red_zone" ? 1 : 0) << p.button;
    // The filter in force stands out on the bar: its button in its full colour.
    auto* bar = f.main->hud()->world_filter_bar();
    EXPECT_EQ(bar->active(), p.filter);
    for (const char* id : {"red_zone", "bosses", "supplies"}) {
      const bool lit = bar->button(id)->current_style().border == game::UiStyle::WHITE;
      // While "all" is in force none of the three ids matches, so all three buttons must be unlit.
      EXPECT_EQ(lit, std::string(id) == p.filter) << p.button << " " << id;
    }
  }
}

// Only the active view's navigation button is lit: after the start, after a trip to the
// map and back, and after the scene itself changes the view.
TEST(MainScene, OnlyTheActiveViewsNavigationButtonIsLit) {
  MainFixture f;
  f.panels.add_type<ContextPanel>("scenes/ui/panels/HeroesGachaPanel");
  auto& hud = *f.main->hud();
  // Collects the ids of all buttons whose normal border is not clear, so comparing with a
  // one-element list also proves that no second button is lit.
  auto lit = [&] {
    std::vector<std::string> out;
    for (auto id : game::HudBottomNav::IDS) {
      if (hud.bottom_nav()->button(id)->theme_box("normal").border != game::UiStyle::CLEAR) out.emplace_back(id);
    }
    return out;
  };
  auto press = [&](std::string_view id) { hud.bottom_nav()->button(id)->pressed.emit(); };
  using Lit = std::vector<std::string>;

  EXPECT_EQ(lit(), Lit{"campus"}) << "after the start";
  // The same button works both ways: the first press goes to the map, the second back to the
  // exterior.
  press("world");
  ASSERT_EQ(f.main->active_mode(), "world");
  EXPECT_EQ(lit(), Lit{"world"}) << "on the map, the middle button leads back";
  press("world");
  ASSERT_EQ(f.main->active_mode(), "exterior");
  EXPECT_EQ(lit(), Lit{"campus"}) << "back from the map";
  f.main->set_view_mode("interior");
  // Interior and exterior share the campus button, so moving between them leaves it lit.
  EXPECT_EQ(lit(), Lit{"campus"}) << "inside";
  // These switches bypass the buttons, so the bar has to follow the scene's mode and not just its
  // own presses.
  f.main->set_view_mode("world");
  f.main->set_view_mode("exterior");
  EXPECT_EQ(lit(), Lit{"campus"}) << "the scene's own trip to the map and back";
  press("heroes");
  EXPECT_EQ(lit(), Lit{"heroes"}) << "a panel's button instead of the view's";
}

TEST(MainScene, EscapeAndTheBackKeyCloseTheOpenPanelAndOtherwiseLeaveTheGameAlone) {
  for (const eng::Key key : {eng::Key::Escape, eng::Key::Back}) {
    // A fresh scene for each key, so that the second key does not depend on what the first one
    // left behind.
    MainFixture f;
    f.panels.add_type<ContextPanel>("scenes/ui/panels/HeroesGachaPanel");
    auto& hud = *f.main->hud();
    eng::InputEvent down;
    down.type = eng::InputType::KeyDown;
    down.key = key;

    hud.open_panel("heroes");
    ASSERT_TRUE(hud.active_panel());
    // The count is taken before the key is sent, so input the campus received earlier does not
    // affect the comparison.
    const std::size_t view_input = f.campus().input.size();
    f.main->view_input(down);
    EXPECT_FALSE(hud.active_panel());
    EXPECT_EQ(f.campus().input.size(), view_input);  // used up by the panel
    f.harness.frame();

    // Nothing open: the game stays where it is and does not quit.
    f.main->view_input(down);
    // Pressed twice in a row, so that a repeated back key is shown not to quit either.
    f.main->view_input(down);
    EXPECT_EQ(f.quits, 0);
    EXPECT_EQ(f.main->active_mode(), "exterior");
    EXPECT_FALSE(hud.active_panel());
  }
}

// A main scene opened without the frame loop's end-of-frame frees still runs.
TEST(MainScene, WithoutTheFrameLoopsFreesTheSceneFreesWhatItRetiresItself) {
  // Built by hand instead of through MainFixture, because the services have to be altered before
  // open() is called.
  HttpTestServer server;
  GameHarness harness(server.base_url(), server.base_url() + "/ota/manifest.json");
  game::ModelRegistry models;
  models.add_type<StubCampus>(std::string(game::CAMPUS_SCENE_PATH));
  game::PanelRegistry panels;
  game::Main main(game::MainSceneParts{.panels = &panels});
  game::ScreenContext ctx = harness.context(nullptr);
  // Takes away the queue for end-of-frame frees, leaving the scene to do them itself.
  ctx.services.deferred = nullptr;
  ctx.models = &models;
  main.open(ctx);
  ASSERT_NE(main.campus(), nullptr);
  main.campus_mount()->emplace_child<eng::Node3D>("Retired")->queue_free();
  // The harness runs no frame here, so this single update has to remove the node that was queued
  // for freeing.
  main.update(1.0 / 60.0);
  EXPECT_EQ(main.campus_mount()->find_child("Retired"), nullptr);
}
