#include "game/main/Main.hpp"

#include "engine/scene/Node3D.hpp"
#include "engine/ui/Control.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/ui/HudOverlay.hpp"
#include "game/ui/UiBasePanel.hpp"
#include "tests/support/GameHarness.hpp"
#include "tests/support/HttpTestServer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using testing_support::GameHarness;
using testing_support::HttpTestServer;

namespace {

// Stand-ins for the 3D views, which record what the main scene asks of them.
struct FakeCampus : game::CampusView {
  explicit FakeCampus(const game::Services&) {}
  std::vector<std::string> calls;
  void set_mode(std::string_view mode) override { calls.push_back("mode " + std::string(mode)); }
  void start_room_placement(std::string_view t) override { calls.push_back("place " + std::string(t)); }
  void focus_building(std::string_view id) override { calls.push_back("focus " + std::string(id)); }
  void set_code_blue(bool on) override { calls.push_back(on ? "code_blue on" : "code_blue off"); }
};

struct FakeWorld : game::WorldView {
  explicit FakeWorld(const game::Services&) {}
  int refreshes = 0;
  int red_zone_focus = 0;
  void refresh_from_state() override { ++refreshes; }
  void focus_red_zone() override { ++red_zone_focus; }
};

// A panel that keeps the context it was opened with.
struct ContextPanel : game::UiBasePanel {
  explicit ContextPanel(const game::Services* s) : UiBasePanel(s) {}
  eng::Json context;
  void _on_context_set(const eng::Json& c) override { context = c; }
};

struct MainFixture {
  explicit MainFixture(bool with_world = true, const std::string& session = {})
      : harness(server.base_url(), server.base_url() + "/ota/manifest.json", "tr", session) {
    campus_reg.add_type<FakeCampus>(std::string(game::CAMPUS_SCENE_PATH));
    if (with_world) world_reg.add_type<FakeWorld>(std::string(game::WORLD_SCENE_PATH));
    main = std::make_unique<game::Main>(game::MainSceneParts{&campus_reg, &world_reg, &panels, true});
    main->open(harness.context(nullptr, &held));
  }
  FakeCampus& campus() { return *static_cast<FakeCampus*>(main->campus()); }
  FakeWorld* world() { return static_cast<FakeWorld*>(main->world()); }
  std::size_t count(const std::string& prefix) {
    std::size_t n = 0;
    for (const auto& r : server.requests()) n += r.target.rfind(prefix, 0) == 0;
    return n;
  }
  void settle() { harness.run_until([] { return false; }, 0.25); }

  HttpTestServer server;
  GameHarness harness;
  game::CampusRegistry campus_reg;
  game::WorldRegistry world_reg;
  game::PanelRegistry panels;
  game::HeldToasts held;
  std::unique_ptr<game::Main> main;
};

}  // namespace

TEST(MainScene, ViewModesSwitchVisibilityAndAskTheViews) {
  struct Case {
    const char* mode;
    const char* active;
  };
  const Case cases[] = {{"interior", "interior"}, {"world", "world"}, {"map", "exterior"},
                        {"", "exterior"},         {"world", "world"}, {"exterior", "exterior"}};
  MainFixture f;
  ASSERT_EQ(f.main->active_mode(), "exterior");
  EXPECT_EQ(f.campus().calls, (std::vector<std::string>{"mode exterior"}));
  int worlds = 0;
  for (const auto& c : cases) {
    f.campus().calls.clear();
    f.main->set_view_mode(c.mode);
    EXPECT_EQ(f.main->active_mode(), c.active) << c.mode;
    const bool world = std::string(c.active) == "world";
    worlds += world;
    EXPECT_EQ(f.main->campus_mount()->is_visible_in_tree(), !world) << c.mode;
    EXPECT_EQ(f.main->world_mount()->is_visible_in_tree(), world) << c.mode;
    EXPECT_EQ(f.campus().calls, world ? std::vector<std::string>{} : std::vector<std::string>{"mode " + std::string(c.active)});
  }
  EXPECT_EQ(f.world()->refreshes, worlds);
  f.settle();
  EXPECT_EQ(f.count("/api/v1/world/map"), static_cast<std::size_t>(worlds));  // every switch to the map asks
}

TEST(MainScene, OfflineTheMapRefreshesWithoutAsking) {
  MainFixture f;
  f.harness.host().config().offline_mode = true;
  f.main->set_view_mode("world");
  f.main->set_view_mode("world");
  f.settle();
  EXPECT_EQ(f.world()->refreshes, 2);
  EXPECT_EQ(f.count("/api/v1/world/map"), 0u);
}

TEST(MainScene, StoredSessionFetchesStateAndMapOnOpenAndNothingWithout) {
  {
    MainFixture f(true, "tok-stored");
    f.settle();
    EXPECT_EQ(f.count("/api/v1/state"), 1u);
    EXPECT_EQ(f.count("/api/v1/world/map"), 1u);
    for (const auto& r : f.server.requests()) EXPECT_EQ(r.header("Authorization"), "Bearer tok-stored");
  }
  {
    MainFixture f(true);
    f.settle();
    EXPECT_EQ(f.server.request_count(), 0u);
  }
}

TEST(MainScene, HudRequestsReachTheViewsAndTheServer) {
  MainFixture f;
  auto& hud = *f.main->hud();
  f.main->set_view_mode("interior");
  hud.focus_red_zone_requested.emit();
  EXPECT_EQ(f.main->active_mode(), "world");
  EXPECT_EQ(f.world()->red_zone_focus, 1);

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
  hud.room_build_mode_requested.emit("triage");
  EXPECT_EQ(f.campus().calls, (std::vector<std::string>{"mode interior", "place triage"}));

  f.campus().resource_collected.emit("b_hq_1", "budget", 120.0);
  f.campus().room_placement_confirmed.emit("icu", 3, 4, 90);
  f.settle();
  EXPECT_EQ(f.count("/api/v1/buildings/b_hq_1/collect"), 1u);
  ASSERT_EQ(f.count("/api/v1/rooms"), 1u);
  for (const auto& r : f.server.requests()) {
    if (r.target != "/api/v1/rooms/build") continue;
    EXPECT_EQ(*eng::parse_json(r.body), *eng::parse_json(
                                            R"({"type":"icu","floor":1,"gridX":3,"gridZ":4,"rotation":90})"));
  }

  f.harness.host().state().set_code_blue(true, "test");
  EXPECT_EQ(f.campus().calls.back(), "code_blue on");
}

TEST(MainScene, SelectionsInTheViewsClickAndOpenTheirPanels) {
  MainFixture f;
  for (const char* path : {"scenes/ui/panels/BuildRoomPanel", "scenes/ui/panels/MarchDispatchPanel"}) {
    f.panels.add_type<ContextPanel>(path);
  }
  auto& hud = *f.main->hud();
  auto& audio = *f.harness.host().services().audio;
  const eng::Json building = *eng::parse_json(R"({"id":"b_er_1","type":"er"})");
  const eng::Json room = *eng::parse_json(R"({"id":"r_1","type":"icu"})");
  const eng::Json site = *eng::parse_json(R"({"id":"n_7","type":"outbreak"})");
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
    const int before = audio.next_player();
    c.select();
    EXPECT_EQ(audio.next_player(), before + 1);
    EXPECT_EQ(audio.player_cue(before), "click");
    EXPECT_EQ(hud.active_panel_name(), c.panel);
    auto* panel = dynamic_cast<ContextPanel*>(hud.active_panel());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->context, c.context);
    f.harness.frame();
  }
}

TEST(MainScene, WithoutAWorldViewEveryModeStillWorks) {
  MainFixture f(false);
  EXPECT_EQ(f.main->world(), nullptr);
  f.main->hud()->focus_red_zone_requested.emit();
  EXPECT_EQ(f.main->active_mode(), "world");
  EXPECT_FALSE(f.main->campus_mount()->is_visible_in_tree());
  f.main->hud()->view_mode_changed.emit("exterior");
  EXPECT_EQ(f.main->active_mode(), "exterior");
  f.harness.host().state().view_mode_changed_external.emit("interior");
  EXPECT_EQ(f.main->active_mode(), "interior");
}
