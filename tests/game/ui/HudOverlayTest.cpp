/*
 * Runs a complete HudOverlay on test services and checks what a player would see, hear or set off.
 * Presses, store signals and direct calls go in; labels, theme boxes, toast cards, sound cues,
 * relayed signals and the test panel's log come out. The HUD and the tests share one set of
 * services, so a test changes the store, the configuration or the translations and then looks at
 * what the HUD made of it. Layout, timers and the freeing of closed panels happen in frame(), so
 * positions, fading and destruction are checked after a frame has run.
 */
#include "engine/core/Clock.hpp"
#include "engine/i18n/Translations.hpp"
#include "engine/ui/ColorStrip.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/ui/HudOverlay.hpp"
#include "game/ui/UiStyleContext.hpp"
#include "game/ui/hud/HudBottomNav.hpp"
#include "game/ui/hud/HudCodeBlueBanner.hpp"
#include "game/ui/hud/HudRail.hpp"
#include "game/ui/hud/HudResourceStrip.hpp"
#include "engine/text/TextEngine.hpp"
#include "game/ui/hud/HudToastColumn.hpp"
#include "game/ui/hud/HudTopBar.hpp"
#include "game/ui/hud/HudWorldFilterBar.hpp"
#include "tests/game/ui/HudServices.hpp"
#include "tests/game/ui/TestPanel.hpp"
#include "tests/game/ui/UiTestTools.hpp"
#include "tests/support/HttpTestServer.hpp"
#include "tests/support/NetTestTools.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <tuple>

namespace ui = eng::ui;
using game::HudOverlay;
using game::UiStyle;
using testing_support::tap;
using testing_support::tap_at;
using testing_support::TestPanel;

namespace {

using Toasts = std::vector<std::pair<std::string, std::string>>;

// A HUD in a phone-sized interface, with every panel name packaged as the test panel.
struct HudFixture : ::testing::Test, testing_support::HudServices {
  ui::UiRoot ui{eng::DisplayInfo{.width = 540, .height = 960}};
  HudOverlay* hud = nullptr;
  std::vector<std::string> views;
  int red_zone_requests = 0;
  // Declared last, so it is destroyed first: the slots go while the HUD and the members their
  // lambdas write to still exist.
  eng::Connections connections;

  HudFixture() {
    translations.set_entry("HUD_LEVEL", "tr", "Sv.");
    translations.set_entry("HUD_LEVEL", "en", "Lv.");
    translations.set_entry("NAV_WORLD", "tr", "Harita");
    translations.set_entry("NAV_WORLD", "en", "Map");
    translations.set_entry("TOAST_HELP_SENT", "tr", "İttifak yardımı gönderildi!");
    for (const auto& scene : HudOverlay::PANEL_SCENES) panels.add_type<TestPanel>(std::string(scene.path));
  }

  void mount() {
    hud = ui.root().add(std::make_unique<HudOverlay>(&services, &panels));
    // Connected after the overlay is built, so views and red_zone_requests hold nothing from its
    // construction. The closing frame gives the controls their rectangles, which taps need.
    connections += hud->view_mode_changed.connect([this](const std::string& v) { views.push_back(v); });
    connections += hud->focus_red_zone_requested.connect([this] { ++red_zone_requests; });
    frame();
  }
  // One frame of the loop: timers and tweens, layout, end-of-frame frees.
  void frame(double dt = 0.0) {
    ui.update(dt);
    ui.update_layout();
    ui.end_frame();
  }
  TestPanel* panel() const { return dynamic_cast<TestPanel*>(hud->active_panel()); }
  ui::Button* nav(std::string_view id) const { return hud->bottom_nav()->button(id); }
  float caption_font(std::string_view id) const {
    auto* caption = dynamic_cast<ui::Label*>(nav(id)->find("face/caption"));
    // No font size is negative, so a missing caption fails the comparison instead of crashing the
    // test.
    return caption ? caption->font_size() : -1.0f;
  }
  // Cues played so far, while fewer than the pool's six players have been used.
  std::vector<std::string> cues() const {
    std::vector<std::string> out;
    // The player index doubles as the number of cues. After the sixth it wraps to 0 and the list
    // would come out empty, so longer tests use cues_since() and last_cue().
    for (int i = 0; i < audio.next_player(); ++i) out.emplace_back(audio.player_cue(i));
    return out;
  }
  // The pool rotates: cues since a player index, and the latest cue.
  int cues_since(int player) const { return (audio.next_player() - player + game::POOL_SIZE) % game::POOL_SIZE; }
  std::string last_cue() const {
    // One step back on the ring: with six players and next_player() at 0, (0 + 6 - 1) % 6 gives
    // player 5. Without adding the size the index would be -1.
    return std::string(audio.player_cue((audio.next_player() + game::POOL_SIZE - 1) % game::POOL_SIZE));
  }
  Toasts toasts() const {
    Toasts out;
    for (const auto& card : hud->toast_column()->children()) {
      auto* label = dynamic_cast<ui::Label*>(card->find("text"));
      const auto* box = dynamic_cast<const ui::PanelContainer*>(card.get());
      // The kind is worked out from the border colour, which is what the player sees. Red and cyan
      // are named by colour because kinds can share one: error and alarm both come out red. A
      // border outside the table leaves the question mark.
      std::string kind = "?";
      const std::pair<const char*, eng::Color> kinds[] = {{"success", UiStyle::ACCENT_GREEN},
                                                          {"warning", UiStyle::ACCENT_GOLD},
                                                          {"red", UiStyle::ACCENT_RED},
                                                          {"cyan", UiStyle::ACCENT_CYAN}};
      for (const auto& [name, colour] : kinds) {
        if (box && box->style().border == colour) kind = name;
      }
      out.emplace_back(label ? label->text() : "", kind);
    }
    return out;
  }
};

}  // namespace

TEST_F(HudFixture, NavigationFromEachView) {
  mount();
  // The world button goes back and forth: to the world from either campus view, and from the world
  // to the exterior. The campus button swaps exterior and interior, and from the world lands on
  // the exterior.
  const struct {
    const char* from;
    const char* button;
    const char* to;
  } cases[] = {
      {"world", "campus", "exterior"},    {"exterior", "campus", "interior"}, {"interior", "campus", "exterior"},
      {"exterior", "world", "world"},     {"interior", "world", "world"},     {"world", "world", "exterior"},
  };
  for (const auto& c : cases) {
    hud->set_active_view(c.from);
    hud->open_panel("heroes");
    ASSERT_TRUE(hud->active_panel());
    views.clear();
    nav(c.button)->click();
    EXPECT_EQ(hud->active_view(), c.to) << c.from << " " << c.button;
    EXPECT_EQ(views, std::vector<std::string>{c.to});
    EXPECT_FALSE(hud->active_panel()) << "the panel closes first";
    EXPECT_EQ(hud->world_filter_bar()->visible(), std::string(c.to) == "world");
    frame();
  }
  // set_active_view itself sends nothing.
  views.clear();
  hud->set_active_view("world");
  EXPECT_TRUE(views.empty());
  // The world button names where it leads: in the world view it offers the way back to the campus,
  // elsewhere the map.
  EXPECT_EQ(hud->bottom_nav()->button_text("world"), "🏥\nKampüs");
  EXPECT_EQ(nav("world")->theme_box("normal").border, UiStyle::ACCENT_GOLD);
  hud->set_active_view("exterior");
  EXPECT_EQ(hud->bottom_nav()->button_text("world"), "🌐\nHarita");
}

TEST_F(HudFixture, InteriorToggleKeepsTheOpenPanel) {
  mount();
  hud->set_active_view("world");
  hud->open_panel("research");
  TestPanel* open = panel();
  ASSERT_TRUE(open);
  const struct {
    const char* to;
  } steps[] = {{"interior"}, {"exterior"}, {"interior"}};
  for (const auto& s : steps) {
    hud->right_rail()->button("interior")->click();
    EXPECT_EQ(hud->active_view(), s.to);
    EXPECT_EQ(views.back(), s.to);
    // The same pointer, not just the same name: the rail's toggle must neither close nor reopen
    // the panel, unlike the campus button of the bottom bar, which closes it first.
    EXPECT_EQ(panel(), open);
  }
  EXPECT_EQ(cues(), (std::vector<std::string>{"click", "click", "click"}));
}

TEST_F(HudFixture, TopBarFollowsThePlayerInBothLanguages) {
  mount();
  // The rows cover which key wins and what stands in for a missing one. In the third, level 7
  // beats hqLevel 5, display_name beats displayName, and power is read for want of powerScore.
  // 12500 becomes 12.5K while 999 stays whole. The empty record shows the placeholders.
  const struct {
    const char* locale;
    const char* player;
    const char* name;
    const char* level;
    const char* power;
    const char* vip;
  } cases[] = {
      {"tr", R"({"hqLevel":5,"displayName":"Dr. Ada","powerScore":12500,"vipLevel":3})", "Dr. Ada", "Sv.5 HQ",
       "⚔ 12.5K", "VIP 3"},
      {"en", R"({"hqLevel":5,"username":"ada_112"})", "ada_112", "Lv.5 HQ", "⚔ 48.5K", "VIP 1"},
      {"tr", R"({"level":7,"hqLevel":5,"display_name":"A","displayName":"B","power":999})", "A", "Sv.7 HQ", "⚔ 999",
       "VIP 1"},
      {"en", R"({})", "Dr. Commander", "Lv.4 HQ", "⚔ 48.5K", "VIP 1"},
  };
  for (const auto& c : cases) {
    translations.set_language(c.locale);
    // Writing the field directly tells nobody; the emit after it is what makes the top bar read
    // the record again.
    state.player = *eng::parse_json(c.player);
    state.state_updated.emit();
    EXPECT_EQ(hud->top_bar()->name_label()->text(), c.name) << c.player;
    EXPECT_EQ(hud->top_bar()->level_label()->text(), c.level) << c.player;
    EXPECT_EQ(hud->top_bar()->power_label()->text(), c.power) << c.player;
    EXPECT_EQ(hud->top_bar()->vip_label()->text(), c.vip) << c.player;
  }
  // Without the key in the table the Turkish fallback shows, and the English one in English.
  eng::Translations empty;
  // The HUD holds a pointer to this record, so the swap reaches the mounted overlay at the next
  // state_updated.
  services.translations = &empty;
  for (const auto& [locale, level] : {std::pair{"tr", "Sv.4 HQ"}, std::pair{"en_GB", "Lv.4 HQ"}}) {
    empty.set_language(locale);
    state.state_updated.emit();
    EXPECT_EQ(hud->top_bar()->level_label()->text(), level);
  }
}

TEST_F(HudFixture, PlaceholdersStandUntilTheStoreHoldsAValue) {
  game::Services no_store = services;
  no_store.state = nullptr;
  auto* bare = ui.root().add(std::make_unique<HudOverlay>(&no_store, &panels));
  frame();
  EXPECT_EQ(bare->top_bar()->level_label()->text(), "Sv.4 HQ");
  EXPECT_EQ(bare->top_bar()->power_label()->text(), "⚔ 48.5K");
  EXPECT_EQ(bare->top_bar()->vip_label()->text(), "VIP 2");
  EXPECT_EQ(bare->resource_strip()->value_label("energy")->text(), "4.2K");

  // Set before mounting, so the first drawing uses it. Medicine comes as a string and is still
  // read as a number; energy is missing and keeps its placeholder; zodazev is a real 0 and must
  // show as 0, not as missing.
  state.resources = *eng::parse_json(R"({"budget":125000,"medicine":"64000","research":18500,"zodazev":0})");
  mount();
  const struct {
    const char* key;
    const char* shown;
  } pills[] = {{"budget", "125.0K"}, {"medicine", "64.0K"}, {"energy", "4.2K"}, {"research", "18.5K"}, {"zodazev", "0"}};
  for (const auto& p : pills) EXPECT_EQ(hud->resource_strip()->value_label(p.key)->text(), p.shown) << p.key;
  // A later change redraws the amounts the record holds and still leaves energy alone.
  state.resources = *eng::parse_json(R"({"budget":1500})");
  state.resources_changed.emit(state.resources);
  // 1500 gets two decimals where 18500 above got one. The new record has no medicine, so that pill
  // keeps the last amount it showed.
  EXPECT_EQ(hud->resource_strip()->value_label("budget")->text(), "1.50K");
  EXPECT_EQ(hud->resource_strip()->value_label("medicine")->text(), "64.0K");
  EXPECT_EQ(hud->resource_strip()->value_label("energy")->text(), "4.2K");
}

TEST_F(HudFixture, TheTopBarSaysWhenTheGameRunsWithoutTheServer) {
  mount();
  const ui::Label* offline = hud->top_bar()->offline_label();
  EXPECT_FALSE(offline->visible());
  config.offline_mode = true;
  state.state_updated.emit();
  EXPECT_TRUE(offline->visible());
  EXPECT_EQ(offline->text(), "● Çevrimdışı");
  config.offline_mode = false;
  state.state_updated.emit();
  EXPECT_FALSE(offline->visible());
}

// Whatever numbers a server sends, every text of the HUD stays short and on the screen.
TEST_F(HudFixture, HostileNumbersStillFitTheHud) {
  eng::TextEngine text;
  ui.set_text_engine(&text);
  mount();
  state.apply_snapshot(*eng::parse_json(
      R"({"player":{"hqLevel":1e999,"powerScore":-1e308,"vipLevel":1e308},)"
      R"("resources":{"budget":1e308,"medicine":1e999,"energy":-1e999,)"
      R"("research":123456789012345678901234567890,"zodazev":1e15}})"));
  frame();
  // 1e999 is beyond a double. The level is held at the top of a signed 64-bit integer, about
  // 9.2e18, and an amount at the largest finite double, about 1.8e308, so neither infinity nor an
  // overflowed cast reaches a label.
  EXPECT_EQ(hud->top_bar()->level_label()->text(), "Sv.9.2e18 HQ");
  EXPECT_EQ(hud->resource_strip()->value_label("budget")->text(), "1.0e308");
  EXPECT_EQ(hud->resource_strip()->value_label("medicine")->text(), "1.8e308");
  const float width = ui.design_size().x;
  // Walks the whole tree and calls itself by reference, so it has to be a std::function rather
  // than auto. A hidden control ends its branch, since nothing below it is on the screen.
  std::function<void(const ui::Control&)> check = [&](const ui::Control& c) {
    if (!c.visible()) return;
    if (const auto* label = dynamic_cast<const ui::Label*>(&c); label && !label->text().empty()) {
      const eng::Rect r = label->global_rect();
      // Half a unit of slack for rounding. The 40 below counts bytes, so an accented letter or an
      // emoji uses up more than one.
      EXPECT_GE(r.x, -0.5f) << label->text();
      EXPECT_LE(r.x + r.w, width + 0.5f) << label->text();
      EXPECT_LE(label->text().size(), 40u) << label->text();
    }
    for (const auto& child : c.children()) check(*child);
  };
  check(*hud);
}

TEST_F(HudFixture, CodeBlueBannerShowsAndPulses) {
  mount();
  auto* banner = hud->code_blue_banner();
  EXPECT_FALSE(banner->visible());
  frame(1.0);
  EXPECT_EQ(hud->pulse_time(), 0.0);  // no pulse while hidden

  state.set_code_blue(true, "test");
  EXPECT_TRUE(hud->code_blue_active());
  EXPECT_TRUE(banner->visible());
  // The background follows sin(PULSE_SPEED * t), which peaks a quarter period in. At 1.21 s for a
  // whole pulse that is about 0.30 s.
  const double quarter = (std::numbers::pi / 2) / game::HudCodeBlueBanner::PULSE_SPEED;
  const struct {
    double advance;
    eng::Color background;
  } phases[] = {
      {quarter, game::HudCodeBlueBanner::PULSE_DARK},  // sin = 1
      {2 * quarter, UiStyle::ACCENT_RED},              // sin = -1
      {4 * quarter, UiStyle::ACCENT_RED},              // a full pulse later, ≈ 1.21 s
  };
  // The steps add up: pulse time is 1, then 3, then 7 quarters. Sine is 1 at the first and -1 at
  // the other two, so dark, red and red.
  for (const auto& p : phases) {
    frame(p.advance);
    const eng::Color bg = banner->theme_box("normal").background;
    EXPECT_NEAR(bg.r, p.background.r, 1e-3);
    EXPECT_NEAR(bg.g, p.background.g, 1e-3);
    EXPECT_NEAR(bg.b, p.background.b, 1e-3);
    EXPECT_EQ(banner->theme_box("normal").border, game::HudCodeBlueBanner::PULSE_BORDER);
  }
  EXPECT_NEAR(4 * quarter, 1.21, 0.01);

  state.set_code_blue(false);
  EXPECT_FALSE(banner->visible());
  const double kept = hud->pulse_time();
  frame(0.5);
  EXPECT_EQ(hud->pulse_time(), kept);

  state.set_code_blue(true);
  ASSERT_TRUE(tap(ui, banner));
  EXPECT_EQ(hud->active_panel_name(), "quarantine");
  EXPECT_TRUE(panel()->last_context.is_null());  // opened without a context
  EXPECT_EQ(last_cue(), "code_blue_alarm");
}

TEST_F(HudFixture, FilterButtonsInTheWorldView) {
  mount();
  hud->set_active_view("world");
  frame();
  for (const char* id : {"bosses", "supplies"}) {
    const int before = audio.next_player();
    ASSERT_TRUE(tap(ui, hud->world_filter_bar()->button(id)));
    // Taken from the difference, since the pool's index wraps: from player 5 to 0 is (0 - 5 + 6) %
    // 6 = 1 cue. The count is right for up to five cues between the readings.
    EXPECT_EQ(cues_since(before), 1);
    EXPECT_EQ(last_cue(), "click");
    // These two filters answer with a click and nothing else; the checks rule out a signal, a view
    // change, a panel and a toast. It is red_zone that emits focus_red_zone_requested.
    EXPECT_EQ(red_zone_requests, 0);
    EXPECT_TRUE(views.empty());
    EXPECT_FALSE(hud->active_panel());
    EXPECT_TRUE(hud->toast_column()->children().empty());
  }
  ASSERT_TRUE(tap(ui, hud->world_filter_bar()->button("red_zone")));
  EXPECT_EQ(red_zone_requests, 1);
  hud->set_active_view("exterior");
  EXPECT_FALSE(hud->world_filter_bar()->visible_in_tree());
}

TEST_F(HudFixture, AllianceHelpToastsWithoutAnApiClient) {
  mount();
  ASSERT_EQ(services.api, nullptr);
  ASSERT_TRUE(tap(ui, hud->right_rail()->button("help")));
  EXPECT_EQ(toasts(), (Toasts{{"İttifak yardımı gönderildi!", "success"}}));
  EXPECT_EQ(cues(), std::vector<std::string>{"click"});
}

// With the client, its own announcement is the one card: thanks only for help the
// server took, otherwise why it was not sent.
TEST_F(HudFixture, AllianceHelpThroughTheClientGivesOneToastThatSaysWhatHappened) {
  testing_support::HttpTestServer refusing;
  refusing.answer(409, R"({"error":{"message":"Yardım zaten gönderildi"}})");
  testing_support::HttpTestServer taking;
  taking.answer(200, "{}");
  // The offline row uses the refusing server's address: had the client sent anything, the count of
  // one request at the end would be off.
  const struct {
    const char* setup;
    bool offline;
    std::string base_url;
    std::pair<std::string, std::string> toast;
  } cases[] = {
      {"offline", true, refusing.base_url(), {"You are playing offline.", "red"}},
      {"nothing listens", false, "http://127.0.0.1:" + std::to_string(testing_support::closed_port()),
       {"The server cannot be reached.", "red"}},
      {"refused", false, refusing.base_url(), {"Yardım zaten gönderildi", "red"}},
      {"taken", false, taking.base_url(), {"İttifak yardımı gönderildi!", "success"}},
  };
  mount();
  for (const auto& c : cases) {
    eng::HttpClient http;
    config.offline_mode = c.offline;
    config.set_api_base_url(c.base_url);
    game::ApiClient api(services, &http, {.timeout_sec = 2});
    services.api = &api;
    // The cards of earlier passes are still up, as no time passes for the HUD here; hence a
    // difference of one, not a total.
    const std::size_t before = toasts().size();
    ASSERT_TRUE(tap(ui, hud->right_rail()->button("help")));
    ASSERT_TRUE(testing_support::pump_until([&] { http.poll(); }, [&] { return toasts().size() > before; }))
        << c.setup;
    // Polls on for 50 ms after the first card, so a second one that arrives late would still be
    // counted.
    testing_support::pump_for([&] { http.poll(); }, 0.05);
    EXPECT_EQ(toasts().size(), before + 1) << c.setup;
    EXPECT_EQ(toasts().back(), c.toast) << c.setup;
    // The client dies with this pass while the HUD stays mounted, so the pointer must be cleared
    // before the next one.
    services.api = nullptr;
  }
  ASSERT_EQ(refusing.request_count(), 1u);
  EXPECT_EQ(refusing.requests()[0].target, "/api/v1/alliances/help");
  EXPECT_EQ(eng::js::get_text(*eng::parse_json(refusing.requests()[0].body), "mode"), "all");
}

TEST_F(HudFixture, ButtonsOpenTheirPanelsWithTheirContexts) {
  mount();
  const struct {
    std::function<ui::Control*()> find;
    const char* panel;
    const char* tab;  // nullptr: no context
    const char* cue;  // nullptr: none
  } cases[] = {
      {[&] { return hud->top_bar()->avatar(); }, "quests_shop", "ranks", "click"},
      {[&] { return hud->top_bar()->vip_button(); }, "quests_shop", "shop", "click"},
      {[&] { return hud->resource_strip()->plus_button("energy"); }, "quests_shop", "shop", "click"},
      {[&] { return hud->left_rail()->button("quests"); }, "quests_shop", "quests", "click"},
      {[&] { return hud->left_rail()->button("build"); }, "build_room", "exterior", "click"},
      {[&] { return hud->left_rail()->button("fleet"); }, "training", nullptr, "click"},
      {[&] { return hud->left_rail()->button("research"); }, "research", nullptr, "click"},
      {[&] { return hud->right_rail()->button("triage"); }, "triage", nullptr, "click"},
      {[&] { return hud->right_rail()->button("quarantine"); }, "quarantine", nullptr, "click"},
      {[&] { return hud->find_named("ticker_build_room"); }, "build_room", nullptr, nullptr},
      {[&] { return hud->find_named("ticker_training"); }, "training", nullptr, nullptr},
      {[&] { return hud->find_named("ticker_march"); }, "march", nullptr, nullptr},
      {[&] { return nav("heroes"); }, "heroes", nullptr, "click"},
      {[&] { return nav("alliance"); }, "alliance", nullptr, "click"},
      {[&] { return nav("comms"); }, "chat_mail", nullptr, "click"},
  };
  for (const auto& c : cases) {
    hud->close_active_panel();
    frame();
    const int before = audio.next_player();
    ASSERT_TRUE(tap(ui, c.find())) << c.panel;
    EXPECT_EQ(hud->active_panel_name(), c.panel);
    ASSERT_TRUE(panel());
    if (c.tab) {
      EXPECT_EQ(eng::js::get_text(panel()->last_context, "tab"), c.tab) << c.panel;
    } else {
      EXPECT_TRUE(panel()->last_context.is_null()) << c.panel;
    }
    // The pills open their panels without a sound, so their count must be 0; last_cue() alone
    // could not tell, as it would still name the click before.
    EXPECT_EQ(cues_since(before), c.cue ? 1 : 0) << c.panel;
    if (c.cue) {
      EXPECT_EQ(last_cue(), c.cue);
    }
    EXPECT_TRUE(hud->backdrop()->visible());
  }
}

TEST_F(HudFixture, UnknownAndMissingPanels) {
  for (const auto& [key, tr, en] : {std::tuple{"TOAST_PANEL_UNKNOWN", "Bilinmeyen panel", "Unknown panel"},
                                    std::tuple{"TOAST_PANEL_NOT_FOUND", "Panel bulunamadı", "Panel not found"},
                                    std::tuple{"PANEL_HEROES_TITLE", "Kahraman Doktorlar", "Heroes & Recruitment"}}) {
    translations.set_entry(key, "tr", tr);
    translations.set_entry(key, "en", en);
  }
  // Heroes stays a known name but loses its scene, whereas shop is no panel name at all. The two
  // take different toasts and kinds.
  panels.remove("scenes/ui/panels/HeroesGachaPanel");
  mount();
  hud->open_panel("alliance");
  TestPanel* open = panel();
  ASSERT_TRUE(open);

  // Player-facing texts in the display language: the panel's title, not its resource.
  hud->open_panel("shop");
  hud->open_panel("heroes");
  config.set_locale("en");
  hud->open_panel("shop");
  hud->open_panel("heroes");
  EXPECT_EQ(toasts(), (Toasts{{"Bilinmeyen panel: shop", "warning"},
                              {"Panel bulunamadı: Kahraman Doktorlar", "red"},
                              {"Unknown panel: shop", "warning"},
                              {"Panel not found: Heroes & Recruitment", "red"}}));
  // The failed openings left the panel open; the language switch opened it again, anew.
  EXPECT_NE(panel(), nullptr);
  EXPECT_NE(panel(), open);
  EXPECT_EQ(hud->active_panel_name(), "alliance");

  // Packaged but yielding no panel: nothing is open afterwards, and nothing is said.
  panels.add("scenes/ui/panels/ResearchPanel", [](const game::Services*) { return nullptr; });
  // The path is packaged, so this is not the missing case: the open alliance panel is closed all
  // the same and nothing takes its place.
  hud->open_panel("research");
  EXPECT_FALSE(hud->active_panel());
  EXPECT_EQ(hud->active_panel_name(), "");
  EXPECT_FALSE(hud->backdrop()->visible());
  EXPECT_EQ(toasts().size(), 4u);

  // Without any registry every panel is missing.
  auto* bare = ui.root().add(std::make_unique<HudOverlay>(&services, nullptr));
  frame();
  bare->open_panel("triage");
  ASSERT_EQ(bare->toast_column()->child_count(), 1u);
}

TEST_F(HudFixture, HostKeepsOnePanelAndClosesItAtTheEndOfTheFrame) {
  mount();
  hud->open_panel("heroes");
  TestPanel* first = panel();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->log, (std::vector<std::string>{"ready", "refresh:alpha"}));  // empty context: no set_context
  EXPECT_FLOAT_EQ(first->opacity(), 0);  // opening animation under way
  // While a panel is open its nav button takes the highlight over from the view's: gold border,
  // and 19 against 16 for the caption. Closing hands it back to campus, in teal.
  EXPECT_EQ(nav("heroes")->theme_box("normal").border, UiStyle::ACCENT_GOLD);
  EXPECT_EQ(nav("campus")->theme_box("normal").border, UiStyle::CLEAR);
  EXPECT_EQ(caption_font("heroes"), 19.0f);
  EXPECT_EQ(caption_font("campus"), 16.0f);  // not highlighted: the quiet caption

  // The same panel again: a new one, on its first tab.
  first->select_tab("beta");
  auto first_ref = first->ref();
  hud->open_panel("heroes");
  TestPanel* second = panel();
  ASSERT_TRUE(second);
  // The first panel is still in memory, so a new address cannot be the old one reused.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->active_tab_id(), "alpha");
  EXPECT_TRUE(first_ref);  // detached, destroyed at the end of the frame
  frame();
  EXPECT_FALSE(first_ref);

  // Closing by the panel's own request, twice in one frame.
  auto second_ref = second->ref();
  second->close_requested.emit();
  // The first request already detaches the panel, and the emit is still legal because it lives
  // until the frame ends. The second must find nothing to close.
  second->close_requested.emit();
  EXPECT_FALSE(hud->active_panel());
  EXPECT_FALSE(hud->backdrop()->visible());
  EXPECT_EQ(nav("heroes")->theme_box("normal").border, UiStyle::CLEAR);
  EXPECT_EQ(nav("campus")->theme_box("normal").border, UiStyle::ACCENT_TEAL);
  EXPECT_EQ(caption_font("heroes"), 16.0f);
  EXPECT_EQ(caption_font("campus"), 19.0f);
  frame();
  EXPECT_FALSE(second_ref);
}

TEST_F(HudFixture, APanelReplacedInTheSameFrameCannotCloseItsSuccessor) {
  mount();
  hud->open_panel("heroes");
  TestPanel* replaced = panel();
  ASSERT_TRUE(replaced);
  hud->open_panel("alliance");  // the heroes panel waits for the end of the frame
  TestPanel* successor = panel();
  ASSERT_NE(successor, replaced);
  replaced->close_requested.emit();  // a late answer in the old panel asks to close
  // A close request counts for the panel that sent it. Without that check the late answer would
  // take down the alliance panel the player just opened.
  EXPECT_EQ(hud->active_panel(), successor);
  EXPECT_EQ(hud->active_panel_name(), "alliance");
  EXPECT_TRUE(hud->backdrop()->visible());
  frame();
  successor->close_requested.emit();
  EXPECT_FALSE(hud->active_panel());
}

TEST_F(HudFixture, SelectionsOpenPanelsWithTheirRecordsAndRelayPanelRequests) {
  mount();
  std::vector<std::string> rooms, buildings;
  connections += hud->room_build_mode_requested.connect([&](const std::string& t) { rooms.push_back(t); });
  connections += hud->building_focus_requested.connect([&](const std::string& id) { buildings.push_back(id); });

  const eng::Json building = eng::JsonObject{{"id", "b_er_1"}, {"type", "er"}};
  hud->on_building_selected("b_er_1", building);
  ASSERT_TRUE(panel());
  EXPECT_EQ(hud->active_panel_name(), "build_room");
  // The HUD adds the tab and, beside the record, its id, so the panel gets all it needs in a
  // single object.
  EXPECT_EQ(panel()->last_context,
            (eng::Json(eng::JsonObject{{"tab", "exterior"}, {"building", building}, {"building_id", "b_er_1"}})));
  // With a context the order is: ready and a first refresh, then the context, then a second
  // refresh, so that the tab is drawn from the record.
  EXPECT_EQ(panel()->log, (std::vector<std::string>{"ready", "refresh:alpha", "context", "refresh:alpha"}));
  // The panel emits its own signals; the HUD passes them on as its own, with the argument
  // unchanged.
  panel()->room_build_mode_requested.emit("icu");
  panel()->building_focus_requested.emit("b_er_1");
  EXPECT_EQ(rooms, std::vector<std::string>{"icu"});
  EXPECT_EQ(buildings, std::vector<std::string>{"b_er_1"});

  const eng::Json room = eng::JsonObject{{"id", "r_1"}};
  hud->on_room_selected(room);
  EXPECT_EQ(panel()->last_context, (eng::Json(eng::JsonObject{{"tab", "interior"}, {"room", room}})));
  const eng::Json node = eng::JsonObject{{"id", "hub_1"}, {"type", "red_zone_hub"}};
  hud->on_world_node_selected(node);
  EXPECT_EQ(hud->active_panel_name(), "march");
  EXPECT_EQ(panel()->last_context, (eng::Json(eng::JsonObject{{"node", node}})));
}

TEST_F(HudFixture, OneToastPerStoreRequest) {
  mount();
  state.request_toast("Bağlantı yok", "alarm");
  state.request_toast("Bilgi", "mystery");
  // alarm is drawn in red, and an unknown kind falls back to cyan instead of being dropped.
  EXPECT_EQ(toasts(), (Toasts{{"Bağlantı yok", "red"}, {"Bilgi", "cyan"}}));
  auto* card = hud->toast_column()->child(0);
  EXPECT_EQ(card->press_mode(), ui::PressMode::Ignore);
}

// Toasts stand 80 in from the sides and at least 170 below the safe top inset, and never
// over the alarm banner, the tickers or the world filters above them.
TEST_F(HudFixture, ToastsStandBelowTheTopGroup) {
  mount();
  hud->show_toast("Kayıt tamam", "success");
  // The banner and the world filters both change the height of the top group. The rows go from
  // neither to one, both and back to one, so the column has to move down and up again.
  const struct {
    bool code_blue;
    const char* view;
  } cases[] = {{false, "exterior"}, {true, "exterior"}, {true, "world"}, {false, "world"}};
  for (const auto& c : cases) {
    state.set_code_blue(c.code_blue, "test");
    hud->set_active_view(c.view);
    frame();
    frame();
    const eng::Rect card = hud->toast_column()->child(0)->global_rect();
    const eng::Rect top = hud->find_named("top_group")->global_rect();
    const float width = ui.design_size().x;
    EXPECT_GE(card.y, static_cast<float>(UiStyle::get_safe_top_padding(ui.display())) + 170.0f) << c.view << c.code_blue;
    EXPECT_GE(card.y, top.y + top.h) << c.view << c.code_blue;
    EXPECT_FLOAT_EQ(hud->toast_column()->global_rect().x, 80.0f);
    EXPECT_FLOAT_EQ(hud->toast_column()->global_rect().w, width - 160.0f);
  }
  // On a landscape desktop the cards keep a tablet's width in the middle.
  ui.set_display(eng::DisplayInfo{.width = 1920, .height = 1080});
  frame();
  frame();
  const float wide = ui.design_size().x;
  EXPECT_NEAR(hud->toast_column()->global_rect().x, (wide - 1280.0f) / 2, 0.5f);
  EXPECT_NEAR(hud->toast_column()->global_rect().w, 1280.0f, 0.5f);
}

TEST_F(HudFixture, FiveToastsStackOldestFirstAndLeaveInOrder) {
  mount();
  for (int i = 0; i < 5; ++i) {
    hud->show_toast("toast " + std::to_string(i), "info");
    frame(0.1);
  }
  ASSERT_EQ(toasts().size(), 5u);
  float last_y = -1;
  for (std::size_t i = 0; i < 5; ++i) {
    auto* card = hud->toast_column()->child(i);
    EXPECT_EQ(dynamic_cast<ui::Label*>(card->find("text"))->text(), "toast " + std::to_string(i));
    EXPECT_GT(card->rect().y, last_y);  // the newest is the lowest
    last_y = card->rect().y;
  }
  // The first came at t = 0 and lives 2.95 s; the others follow 0.1 s apart.
  frame(2.6 - 0.5 + 0.05);  // t = 2.65: the first is fading
  // At 2.65 s the ages are 2.65 for the first and 2.55 for the second: one has begun to fade, the
  // other is still full.
  ASSERT_EQ(toasts().size(), 5u);
  EXPECT_LT(hud->toast_column()->child(0)->opacity(), 1.0f);
  EXPECT_FLOAT_EQ(hud->toast_column()->child(1)->opacity(), 1.0f);
  for (std::size_t gone = 1; gone <= 5; ++gone) {
    // The first step reaches t = 3.0, where toast 0 is 3.0 s old and gone and toast 1, at 2.9,
    // still stands. Each 0.1 s more then takes one, with 0.05 s to spare on either side of the
    // 2.95.
    frame(gone == 1 ? 0.35 : 0.1);
    ASSERT_EQ(toasts().size(), 5 - gone);
    if (gone < 5) {
      EXPECT_EQ(toasts().front().first, "toast " + std::to_string(gone));
    }
  }
}

TEST_F(HudFixture, AFloodOfToastsStandsOnAFewCardsAndWaitsItsTurn) {
  using Column = game::HudToastColumn;
  eng::TextEngine text;
  ui.set_text_engine(&text);
  mount();
  Column& column = *hud->toast_column();
  for (int i = 0; i < 100'000; ++i) state.request_toast("olay " + std::to_string(i), "info");
  frame();
  EXPECT_EQ(column.child_count(), Column::MAX_SHOWN);
  // A full queue drops the older waiting toasts and keeps the newest. The cards already shown are
  // not touched, so olay 0 is still in front.
  EXPECT_EQ(column.waiting_count(), Column::MAX_WAITING);
  EXPECT_EQ(toasts().front().first, "olay 0");

  // The newest waiting ones come next, in order, as the shown cards leave.
  frame(Column::HOLD_SECONDS + Column::FADE_SECONDS + 0.01);
  frame();
  ASSERT_EQ(column.child_count(), Column::MAX_SHOWN);
  // The last request was olay 99999, so the oldest one kept is 100000 minus the queue's size: for
  // a queue of 20 it would be olay 99980.
  EXPECT_EQ(toasts().front().first, "olay " + std::to_string(100'000 - Column::MAX_WAITING));
  // Each round clears one set of cards. Ten rounds are enough while MAX_WAITING is at most ten
  // times MAX_SHOWN; raising it beyond that needs more rounds here.
  for (int round = 0; round < 10; ++round) {
    frame(Column::HOLD_SECONDS + Column::FADE_SECONDS + 0.01);
    frame();
  }
  EXPECT_EQ(column.child_count(), 0u);
  EXPECT_EQ(column.waiting_count(), 0u);
}

TEST_F(HudFixture, IdenticalToastsShareACardWithACountAndLongTextsAreCut) {
  eng::TextEngine text;
  ui.set_text_engine(&text);
  mount();
  game::HudToastColumn& column = *hud->toast_column();
  for (int i = 0; i < 3; ++i) state.request_toast("Bağlantı koptu", "error");
  state.request_toast("Bağlantı koptu", "info");  // another kind is another card
  frame(1.0);
  state.request_toast("Bağlantı koptu", "error");  // and the shared card stays up again
  // The info card is now HOLD_SECONDS + 0.9 old and gone, its fade included. The error card's hold
  // began anew with the fourth request 1 s in, so it has 0.1 s left.
  frame(game::HudToastColumn::HOLD_SECONDS - 0.1);
  EXPECT_EQ(toasts(), (Toasts{{"Bağlantı koptu  ×4", "red"}}));

  state.request_toast(std::string(200'000, 'x') + "\n\n\nson", "warning");
  state.request_toast("satır\nbir\rsatır", "info");
  frame();
  ASSERT_EQ(column.child_count(), 3u);
  const auto* cut = dynamic_cast<ui::Label*>(column.child(1)->find("text"));
  ASSERT_NE(cut, nullptr);
  // The cut counts characters, and the ellipsis comes on top of the limit; the line breaks and the
  // last word fall away.
  EXPECT_EQ(cut->text(), std::string(game::HudToastColumn::MAX_TEXT_CHARS, 'x') + "…");
  EXPECT_LT(column.child(1)->rect().h, 5 * 24 * 1.4f) << "a few lines at most";
  // A newline and a carriage return each become a space, so a text cannot stretch its card with
  // empty lines.
  EXPECT_EQ(dynamic_cast<ui::Label*>(column.child(2)->find("text"))->text(), "satır bir satır");
  // Stray continuation bytes start no character, and are cut all the same.
  EXPECT_LE(game::HudToastColumn::card_text(std::string(100'000, '\x95')).size(),
            game::HudToastColumn::MAX_TEXT_CHARS * 4 + 3);
}

TEST_F(HudFixture, LanguageAndSoundButtons) {
  mount();
  ASSERT_TRUE(tap(ui, hud->top_bar()->locale_button()));
  EXPECT_EQ(config.locale, "en");
  EXPECT_EQ(translations.language(), "en");
  ASSERT_TRUE(tap(ui, hud->top_bar()->locale_button()));
  EXPECT_EQ(config.locale, "tr");
  EXPECT_EQ(toasts(), (Toasts{{"Dil / Language: EN", "cyan"}, {"Dil / Language: TR", "cyan"}}));
  EXPECT_EQ(cues(), (std::vector<std::string>{"click", "click"}));

  ASSERT_TRUE(tap(ui, hud->top_bar()->mute_button()));
  EXPECT_TRUE(audio.muted());
  EXPECT_EQ(hud->top_bar()->mute_button()->text(), "🔇");
  ASSERT_TRUE(tap(ui, hud->top_bar()->mute_button()));
  EXPECT_FALSE(audio.muted());
  EXPECT_EQ(hud->top_bar()->mute_button()->text(), "🔊");
  EXPECT_EQ(cues().size(), 2u);  // the mute button plays nothing

  // Without the configuration and the sound service.
  game::Services bare;
  // Only translations are set, so the buttons have to work with null for the configuration, the
  // sound and the store.
  bare.translations = &translations;
  auto* other = ui.root().add(std::make_unique<HudOverlay>(&bare, &panels));
  frame();
  // Upper case counts as Turkish too, so the first press goes to English.
  translations.set_language("TR");
  other->top_bar()->locale_button()->click();
  EXPECT_EQ(translations.language(), "en");
  other->top_bar()->locale_button()->click();
  EXPECT_EQ(translations.language(), "tr");
  other->top_bar()->mute_button()->click();
  EXPECT_EQ(other->top_bar()->mute_button()->text(), "🔇");
  other->top_bar()->mute_button()->click();
  EXPECT_EQ(other->top_bar()->mute_button()->text(), "🔊");
}

TEST_F(HudFixture, EmptySpaceLetsPressesThroughToTheView) {
  int view_presses = 0;
  // Presses that no control took arrive here. Counting TouchDown alone makes a whole tap count
  // once.
  ui.set_view_input([&](const eng::InputEvent& e) {
    if (e.type == eng::InputType::TouchDown) ++view_presses;
  });
  mount();
  EXPECT_FALSE(tap_at(ui, {540, 900}));  // the middle of the screen
  EXPECT_FALSE(tap_at(ui, {40, 1220}));  // below the left rail's last button
  EXPECT_EQ(view_presses, 2);
  EXPECT_TRUE(tap(ui, hud->left_rail()->button("fleet")));
  EXPECT_EQ(view_presses, 2);
  // While a panel is open nothing reaches the view, and a tap beside its frame closes it.
  ASSERT_TRUE(hud->active_panel());
  EXPECT_TRUE(tap_at(ui, {540, 900}));
  EXPECT_TRUE(hud->active_panel());
  // Near the top edge, beside the panel's frame: the tap closes the panel and is used up by that,
  // so the view still hears nothing.
  EXPECT_TRUE(tap_at(ui, {540, 60}));
  EXPECT_FALSE(hud->active_panel());
  EXPECT_EQ(view_presses, 2);
}
