// The HUD following the store: ticker pills for what is running, counting down, and the
// right rail's badges for what waits.

#include "engine/text/TextEngine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/DataRegistry.hpp"
#include "game/core/GameState.hpp"
#include "game/ui/HudOverlay.hpp"
#include "game/ui/hud/HudRail.hpp"
#include "game/ui/hud/HudTickerRow.hpp"
#include "tests/game/ui/HudServices.hpp"
#include "tests/game/ui/TestPanel.hpp"
#include "tests/game/ui/UiTestTools.hpp"
#include "tests/support/HttpTestServer.hpp"
#include "tests/support/NetTestTools.hpp"

#include <gtest/gtest.h>

namespace ui = eng::ui;
using game::HudOverlay;
using TextList = std::vector<std::string>;

namespace {

// The services sit in a base class and ui is a member, so the HUD is destroyed before the store,
// clock and panel registry it was built on. The base also brings the demonstration state that the
// tests start from.
struct HudLive : ::testing::Test, testing_support::HudServices {
  ui::UiRoot ui{eng::DisplayInfo{.width = 540, .height = 960}};
  // Not owned: the tree under ui.root() holds the overlay. After queue_free() and a frame the
  // pointer is stale until the next mount().
  HudOverlay* hud = nullptr;

  HudLive() {
    for (const auto& scene : HudOverlay::PANEL_SCENES) panels.add_type<testing_support::TestPanel>(std::string(scene.path));
  }
  // A null argument means the fixture's own services; the test without a store passes a reduced
  // copy. The closing frame lays the HUD out without letting time pass, so the first texts are
  // those at time zero.
  void mount(const game::Services* with = nullptr) {
    hud = ui.root().add(std::make_unique<HudOverlay>(with ? with : &services, &panels));
    frame();
  }
  void frame(double dt = 0.0) {
    ui.update(dt);
    ui.update_layout();
    ui.end_frame();
  }
  // The store's clock moves on and the frames of that time pass.
  void wait(double seconds) {
    // The clock goes first, so that the update within frame() already reads the new time; the
    // other way round the pills would lag one wait behind.
    clock.advance(seconds);
    frame(seconds);
  }
  TextList tickers() const { return hud->ticker_row()->texts(); }
  // A moment on the store's clock in whole milliseconds: in(30) is now plus 30000, and in(-5) lies
  // 5000 ms in the past, which makes a timer that has already ended.
  std::int64_t in(double seconds) const { return state.now_ms() + static_cast<std::int64_t>(seconds * 1000); }
};

}  // namespace

TEST_F(HudLive, TickersShowWhatRunsSoonestFirstAndCountDown) {
  mount();
  // The demonstration state: a gathering march, a training and an upgrade.
  EXPECT_EQ(tickers(), (TextList{"🚑 Bütçe İkmal Deposu  00:45", "⚕ Paramedik x25  01:05", "🏗 Acil Servis Sv.5  03:05"}));

  clock.advance(1.5);  // the clock counts, not the frames' time
  frame(0.0);
  // Of 45 s, 43.5 are left: part seconds are dropped, not rounded up.
  EXPECT_EQ(tickers()[0], "🚑 Bütçe İkmal Deposu  00:43");
  wait(9);
  EXPECT_EQ(tickers(), (TextList{"🚑 Bütçe İkmal Deposu  00:34", "⚕ Paramedik x25  00:54", "🏗 Acil Servis Sv.5  02:54"}));
  wait(40);  // arrived: the convoy's way back counts, in its place by time
  // At 50.5 s the march is 5.5 s past its arrival, and its pill now counts to the return. With 54
  // s left it sorts behind the training's 14.
  EXPECT_EQ(tickers(), (TextList{"⚕ Paramedik x25  00:14", "🚑 Bütçe İkmal Deposu  00:54", "🏗 Acil Servis Sv.5  02:14"}));
  wait(20);  // the training is over and leaves the row
  frame();
  EXPECT_EQ(tickers(), (TextList{"🚑 Bütçe İkmal Deposu  00:34", "🏗 Acil Servis Sv.5  01:54"}));
  wait(200);
  frame();
  EXPECT_TRUE(tickers().empty());
  EXPECT_FALSE(hud->ticker_row()->visible()) << "nothing runs: no empty row";
}

TEST_F(HudLive, TickersFollowTheStoresTimersAndMarches) {
  mount();
  // The payload names only timers: that list is replaced as a whole, while the demonstration's
  // march stays, which is why it still turns up below at 45 s.
  state.apply_snapshot(eng::JsonObject{
      {"timers", eng::JsonArray{
                     eng::JsonObject{{"category", "research"}, {"label", "Triyaj Sv.2"}, {"endsAt", in(30)}},
                     eng::JsonObject{{"category", "room"}, {"label", "YBÜ Sv.3"}, {"endsAt", in(3700)}},
                     eng::JsonObject{{"category", "healing"}, {"label", "Tedavi: Ambulans x2"}, {"endsAt", in(20)}},
                     eng::JsonObject{{"category", "building"}, {"label", "Eczane Sv.2"}, {"endsAt", in(-5)}},
                     eng::JsonObject{{"category", "building"}, {"label", "Garaj Sv.3"}, {"endsAt", in(50)}},
                 }}});
  // By time left the list runs 20, 30, 45, 50 and 3700 s. The row stops at three, so the garage at
  // 50 s is cut although it is running.
  frame();
  // The march (45 s) is among the three soonest; the hour-long room and the ended
  // upgrade are not shown.
  EXPECT_EQ(tickers(), (TextList{"✚ Tedavi: Ambulans x2  00:20", "◈ Triyaj Sv.2  00:30", "🚑 Bütçe İkmal Deposu  00:45"}));

  // A pill's name comes from the panel it opens, not from the timer's category: the healing timer
  // stands as ticker_training.
  const struct {
    const char* pill;
    const char* panel;
  } presses[] = {{"ticker_training", "training"}, {"ticker_research", "research"}, {"ticker_march", "march"}};
  for (const auto& p : presses) {
    ASSERT_TRUE(testing_support::tap(ui, hud->ticker_row()->find(p.pill))) << p.pill;
    EXPECT_EQ(hud->active_panel_name(), p.panel) << p.pill;
    hud->close_active_panel();
    frame();
  }

  // Marches come with the world map: others' marches and finished ones show nothing.
  state.apply_world_map(eng::JsonObject{
      {"marches", eng::JsonArray{
                      eng::JsonObject{{"playerId", "someone"}, {"status", "marching"}, {"arrivesAt", in(5)}},
                      eng::JsonObject{{"faction", "own"}, {"targetName", "Deprem"}, {"status", "returning"},
                                      {"arrivesAt", in(-60)}, {"returnsAt", in(10)}},
                      eng::JsonObject{{"faction", "own"}, {"status", "done"}, {"returnsAt", in(8)}},
                  }}});
  // Had the other player's march or the finished one been let in, they would lead the row with 5
  // and 8 s. The own returning march counts to returnsAt, since its arrival is a minute past.
  frame();
  EXPECT_EQ(tickers(), (TextList{"🚑 Deprem  00:10", "✚ Tedavi: Ambulans x2  00:20", "◈ Triyaj Sv.2  00:30"}));
}

// With the catalog, timers are named in the player's language; what the catalog or the
// store cannot name keeps the server's label.
TEST_F(HudLive, TimersAreNamedInThePlayersLanguage) {
  game::DataRegistry registry;
  services.registry = &registry;
  ASSERT_TRUE(load_packaged_translations());
  // The healing timer's own label below is a bare Tedavi. Its refId hq_1 leads to this queue
  // entry, whose type and quantity turn it into Ambulance x3; tr_1 is resolved the same way.
  state.apply_units_payload(eng::JsonObject{
      {"trainingQueue", eng::JsonArray{eng::JsonObject{{"id", "tr_1"}, {"unitType", "paramedic"}, {"quantity", 25}}}},
      {"healingQueue", eng::JsonArray{eng::JsonObject{{"id", "hq_1"}, {"unitType", "t2_ambulance"}, {"quantity", 3}}}}});
  // The empty marches array clears the demonstration's march. That leaves four timers for three
  // pills: b_gone, last at 40 s, stays out of the row here and is tested alone at the end.
  state.apply_snapshot(eng::JsonObject{
      {"timers", eng::JsonArray{
                     eng::JsonObject{{"category", "building"}, {"refId", "b_er_1"}, {"label", "Acil Servis Sv.5"},
                                     {"endsAt", in(10)}},
                     eng::JsonObject{{"category", "training"}, {"refId", "tr_1"}, {"label", "Paramedik x25"},
                                     {"endsAt", in(20)}},
                     eng::JsonObject{{"category", "healing"}, {"refId", "hq_1"}, {"label", "Tedavi"}, {"endsAt", in(30)}},
                     eng::JsonObject{{"category", "building"}, {"refId", "b_gone"}, {"label", "Eski Bina Sv.2"},
                                     {"endsAt", in(40)}},
                 }},
      {"marches", eng::JsonArray{}}});
  const struct {
    const char* locale;
    TextList texts;
  } cases[] = {
      {"en", {"🏗 Emergency Room Lv.5  00:10", "⚕ Paramedic Team x25  00:20", "✚ Ambulance x3  00:30"}},
      {"tr", {"🏗 Acil Servis Sv.5  00:10", "⚕ Paramedik Ekibi x25  00:20", "✚ Ambulans x3  00:30"}},
  };
  for (const auto& c : cases) {
    // Set before mounting, so each HUD is built in the language under test. No time passes in the
    // loop, and both passes see 10, 20 and 30 s.
    translations.set_language(c.locale);
    mount();
    EXPECT_EQ(tickers(), c.texts) << c.locale;
    // queue_free() only marks the overlay; the frame after it destroys it, so the next pass mounts
    // without the old one beside it.
    hud->queue_free();
    frame();
  }
  translations.set_language("en");
  mount();
  state.apply_snapshot(eng::JsonObject{{"timers", eng::JsonArray{eng::JsonObject{
                                                      {"category", "building"}, {"refId", "b_gone"},
                                                      {"label", "Eski Bina Sv.2"}, {"endsAt", in(40)}}}}});
  EXPECT_EQ(tickers(), TextList{"🏗 Eski Bina Sv.2  00:40"}) << "a building the store does not hold";
}

TEST_F(HudLive, WithoutAStoreTheTickersArePlaceholders) {
  game::Services bare = services;
  bare.state = nullptr;
  mount(&bare);
  EXPECT_EQ(tickers(), (TextList{"🏗 ER Lv.4  02:14", "◈ Triage  01:40", "🚑 112 Convoy  00:38"}));
  wait(5);
  EXPECT_EQ(tickers()[2], "🚑 112 Convoy  00:38");
}

// On a tall, narrow phone the row is 864 units across: a long text ends in an ellipsis and
// every time still shows whole, inside its pill.
TEST_F(HudLive, OnANarrowPhoneTheTimesShowWhole) {
  // Declared before the root that borrows it, so it is destroyed after it. Shortening depends on
  // measured text widths, hence a text engine.
  eng::TextEngine text;
  ui::UiRoot narrow{eng::DisplayInfo{.width = 1080, .height = 2400}};
  narrow.set_text_engine(&text);
  state.apply_snapshot(eng::JsonObject{
      {"timers", eng::JsonArray{eng::JsonObject{{"category", "building"},
                                                {"label", "Acil Servis ve Travma Merkezi Sv.12"},
                                                {"endsAt", in(7200)}}}}});
  auto* wide = narrow.root().add(std::make_unique<HudOverlay>(&services, &panels));
  narrow.update(0);
  narrow.update_layout();
  const auto& pills = wide->ticker_row()->children();
  ASSERT_EQ(pills.size(), 2u);  // the march and the long upgrade
  bool shortened = false;
  for (const auto& pill : pills) {
    const auto* label = dynamic_cast<const ui::Label*>(pill->find("face/text"));
    const auto* time = dynamic_cast<const ui::Label*>(pill->find("face/time"));
    ASSERT_TRUE(label && time);
    EXPECT_EQ(time->shown_text(), time->text());
    const eng::Rect p = pill->global_rect(), t = time->global_rect();
    EXPECT_GE(t.x, p.x) << time->text();
    EXPECT_LE(t.x + t.w, p.x + p.w) << time->text();
    shortened = shortened || label->shown_text() != label->text();
  }
  EXPECT_TRUE(shortened) << "the long upgrade text is shortened";
  // The row is sorted by time, so the last pill is the upgrade: 7200 s, which also shows that
  // hours get a field of their own.
  EXPECT_EQ(dynamic_cast<const ui::Label*>(pills.back()->find("face/time"))->text(), "02:00:00");
}

TEST_F(HudLive, RightRailBadgesCountWhatWaits) {
  mount();
  game::HudRail* rail = hud->right_rail();
  auto badges = [&] { return TextList{rail->badge_text("triage"), rail->badge_text("quarantine"), rail->badge_text("help")}; };
  // The demonstration: two open cases, no alarm, one member's request and two own timers
  // that have not asked for help.
  EXPECT_EQ(badges(), (TextList{"2", "", "3"}));

  auto triage_case = [](std::string_view status) { return eng::JsonObject{{"id", "c"}, {"status", status}}; };
  auto help_request = [] { return eng::JsonObject{{"id", "h"}, {"memberName", "Dr. Ayşe"}, {"label", "YBÜ"}}; };
  auto timer = [](bool asked) { return eng::JsonObject{{"id", "t"}, {"endsAt", 0}, {"helpRequested", asked}}; };
  // The steps build on each other. A snapshot changes just the keys it names, so the help badge
  // keeps its 3 through the triage steps. No frame runs between a change and its check: the badges
  // follow the store at once.
  const struct {
    const char* change;
    std::function<void()> apply;
    TextList after;
  } steps[] = {
      {"one case resolved",
       [&] { state.apply_snapshot(eng::JsonObject{{"triageCases", eng::JsonArray{triage_case("active"), triage_case("resolved")}}}); },
       {"1", "", "3"}},
      {"code blue", [&] { state.set_code_blue(true); }, {"1", "!", "3"}},
      {"every case resolved",
       [&] { state.apply_snapshot(eng::JsonObject{{"triage_cases", eng::JsonArray{triage_case("resolved")}}}); },
       {"", "!", "3"}},
      {"the alarm ends", [&] { state.set_code_blue(false); }, {"", "", "3"}},
      {"help asked for both timers",
       [&] { state.apply_snapshot(eng::JsonObject{{"timers", eng::JsonArray{timer(true), timer(true)}}}); },
       {"", "", "1"}},
      {"an alliance with 120 requests",
       [&] {
         eng::JsonArray many;
         for (int i = 0; i < 120; ++i) many.push_back(help_request());
         state.apply_snapshot(eng::JsonObject{{"alliance", eng::JsonObject{{"help_requests", many}}}});
       },
       {"", "", "99+"}},
      {"the alliance's rallies from the map, no requests",
       [&] {
         // Writing the field alone announces nothing; the map payload after it is what makes the
         // rail read the alliance again.
         state.alliance = eng::JsonObject{};
         state.apply_world_map(eng::JsonObject{{"rallies", eng::JsonArray{}}});
       },
       {"", "", ""}},
  };
  for (const auto& step : steps) {
    step.apply();
    EXPECT_EQ(badges(), step.after) << step.change;
  }
}

// Help given closes requests that only the server's state shows: after the server took
// the help, the HUD asks for the state and the badge follows it.
TEST_F(HudLive, HelpGivenBringsTheServersStateAndTheBadgeFollows) {
  testing_support::HttpTestServer server;
  server.set_handler([](const httplib::Request& req, httplib::Response& res) {
    // The state answer empties both things the badge counts, the members' requests and the own
    // timers; the help call gets a bare object.
    const std::string body = req.path == "/api/v1/state"
                                 ? R"({"alliance":{"tag":"TR112","help_requests":[]},"timers":[]})"
                                 : "{}";
    res.set_content(body, "application/json");
  });
  eng::HttpClient http;
  config.offline_mode = false;
  config.set_api_base_url(server.base_url());
  game::ApiClient api(services, &http, {.timeout_sec = 2});
  services.api = &api;
  mount();
  ASSERT_EQ(hud->right_rail()->badge_text("help"), "3");
  ASSERT_TRUE(testing_support::tap(ui, hud->right_rail()->button("help")));
  EXPECT_TRUE(testing_support::pump_until([&] { http.poll(); },
                                          [&] { return hud->right_rail()->badge_text("help").empty(); }));
  std::vector<std::string> paths;
  for (const auto& r : server.requests()) paths.push_back(r.target);
  // Exactly two requests in this order: asking for the state before the help is taken would bring
  // back the old count.
  EXPECT_EQ(paths, (TextList{"/api/v1/alliances/help", "/api/v1/state"}));
  // api is a local and dies with this test body, while the fixture's HUD lives on until the
  // fixture is destroyed.
  services.api = nullptr;
}
