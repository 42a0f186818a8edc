// The heroes panel driven as a tree: the store's records over the hero table, the local
// draw's guarantee counters, the client's draw replacing the local one in the reveal, a
// refused draw changing nothing, and the tab the opening context chooses.

#include "engine/ui/Button.hpp"
#include "engine/ui/GridContainer.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "game/ui/panels/HeroesGachaPanel.hpp"
#include "tests/game/ui/panels/PanelRig.hpp"

#include <gtest/gtest.h>

namespace {

using game::HeroesGachaPanel;
using testing_support::PanelRig;
using V = std::vector<std::string>;
namespace js = eng::js;

using testing_support::json;

HeroesGachaPanel* heroes(const PanelRig& rig) { return dynamic_cast<HeroesGachaPanel*>(rig.panel()); }

// The names the reveal shows, in order.
V revealed(const PanelRig& rig) {
  V names;
  const eng::ui::Control* reveal = heroes(rig)->reveal();
  if (!reveal) return names;
  const auto* grid = reveal->find_named("reveal_grid");
  for (const auto& cell : grid->children()) {
    names.push_back(static_cast<const eng::ui::Label*>(cell->find_named("result_name"))->text());
  }
  return names;
}

bool is_ssr(const eng::Json& result) { return js::get_text(result, "rarity") == "SSR"; }

// Draws since the last SSR of a list of results, counted onwards from `start`.
std::int64_t counter_after(std::int64_t start, const eng::JsonArray& results) {
  for (const auto& r : results) start = is_ssr(r) ? 0 : start + 1;
  return start;
}

eng::Json server_draw(int n) {
  eng::JsonArray results;
  for (int i = 0; i < n; ++i) {
    results.emplace_back(eng::JsonObject{{"heroId", "hero_cbrn"},
                                         {"name", "Sunucu " + std::to_string(i + 1)},
                                         {"rarity", i == 4 ? "SSR" : "R"},
                                         {"isNew", false},
                                         {"shardsGained", 10}});
  }
  return eng::JsonObject{{"results", std::move(results)},
                         {"gacha", eng::JsonObject{{"pityCounter", 5}, {"pityMax", 50}}},
                         {"resources", eng::JsonObject{{"zodazev", 1650}}}};
}

}  // namespace

TEST(HeroesGachaPanel, TheStoresRecordsOverTheHeroTable) {
  PanelRig rig({.with_api = false});
  rig.state.heroes = json(R"([
      {"id":"hero_chief","level":20,"stars":7,"gearLevel":3,"power":12345,"shards":40},
      {"id":"hero_surgeon","level":11,"stars":0,"gear_level":5,"gearLevel":9},
      {"id":"hero_cbrn","unlocked":false},
      {"id":"hero_unknown","level":99}])");
  ASSERT_TRUE(rig.open("heroes"));
  EXPECT_EQ(heroes(rig)->selected_hero(), "hero_chief");
  // Stars are shown 1..5; gearLevel stands in for gear_level; the power is compact.
  EXPECT_EQ(rig.text_of("detail_stats"), "★★★★★   •   Sv. 20   •   ⚙ +3");
  EXPECT_EQ(rig.text_of("detail_power"), "Güç: 12.3K   •   Shards: 40");
  EXPECT_EQ(rig.text_of("detail_name"), "Dr. Selin Aydın");
  EXPECT_EQ(rig.text_of("detail_title"), "Başhekim");

  ASSERT_TRUE(rig.press("select_hero_surgeon"));
  EXPECT_EQ(rig.text_of("detail_stats"), "★   •   Sv. 11   •   ⚙ +5");
  // A record with only some fields keeps the table's others.
  EXPECT_EQ(rig.text_of("detail_power"), "Güç: 5.85K   •   Shards: 10");
  EXPECT_EQ(rig.text_of("select_hero_surgeon"), "✓ Seçili");
  EXPECT_EQ(rig.text_of("select_hero_chief"), "İncele / Geliştir");

  // A hero not yet recruited cannot be upgraded; the others can.
  EXPECT_FALSE(rig.button("hero_level")->disabled());
  ASSERT_TRUE(rig.press("select_hero_cbrn"));
  EXPECT_TRUE(rig.find("detail_locked"));
  for (const char* b : {"hero_level", "hero_star", "hero_gear"}) EXPECT_TRUE(rig.button(b)->disabled()) << b;
  // Six cards, in table order; a store hero outside the table is not shown.
  EXPECT_EQ(rig.find("hero_grid")->child_count(), 6u);
}

TEST(HeroesGachaPanel, TheLocalDrawKeepsBothGuarantees) {
  eng::Random random(3);
  // At 49 the next draw reaches the limit: an SSR of the first three, the counter back to 0.
  for (int i = 0; i < 20; ++i) {
    std::int64_t pity = 49;
    const eng::JsonArray one = HeroesGachaPanel::local_draw(1, pity, random);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(is_ssr(one[0]));
    EXPECT_EQ(pity, 0);
  }
  // A ten-draw from 40 reaches 50 on its tenth draw unless an SSR came earlier.
  for (int i = 0; i < 50; ++i) {
    std::int64_t pity = 40;
    const eng::JsonArray ten = HeroesGachaPanel::local_draw(10, pity, random);
    EXPECT_EQ(pity, counter_after(40, ten));
    EXPECT_TRUE(is_ssr(ten[9]) || counter_after(40, eng::JsonArray(ten.begin(), ten.begin() + 9)) < 9);
  }
  // Rates: 8 % on the first nine draws, 0.45 + 0.55 x 0.08 on the tenth.
  int ssr_first = 0, ssr_tenth = 0, sr = 0;
  constexpr int kTenDraws = 4000;
  for (int i = 0; i < kTenDraws; ++i) {
    std::int64_t pity = 0;
    const eng::JsonArray ten = HeroesGachaPanel::local_draw(10, pity, random);
    EXPECT_EQ(pity, counter_after(0, ten));
    for (int d = 0; d < 9; ++d) {
      ssr_first += is_ssr(ten[static_cast<std::size_t>(d)]);
      sr += js::get_text(ten[static_cast<std::size_t>(d)], "rarity") == "SR";
    }
    ssr_tenth += is_ssr(ten[9]);
  }
  EXPECT_NEAR(ssr_first / (9.0 * kTenDraws), 0.08, 0.01);
  EXPECT_NEAR(sr / (9.0 * kTenDraws), 0.27, 0.015);
  EXPECT_NEAR(ssr_tenth / static_cast<double>(kTenDraws), 0.494, 0.03);
}

TEST(HeroesGachaPanel, TheServersDrawReplacesTheLocalRollAndItsCounterIsShown) {
  PanelRig rig;
  rig.server.answer(200, eng::dump_json(server_draw(10)));
  ASSERT_TRUE(rig.open("heroes", eng::JsonObject{{"tab", "gacha"}}));
  EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("pity")->find_named("value"))->text(), "22 / 50");
  ASSERT_TRUE(rig.press("pull_10"));
  // The local roll at once: ten heroes of the table.
  const V local = revealed(rig);
  ASSERT_EQ(local.size(), 10u);
  EXPECT_EQ(static_cast<const eng::ui::GridContainer*>(heroes(rig)->reveal()->find_named("reveal_grid"))->columns(), 5);
  ASSERT_TRUE(rig.await_requests(1));
  EXPECT_EQ(revealed(rig), (V{"Sunucu 1", "Sunucu 2", "Sunucu 3", "Sunucu 4", "Sunucu 5", "Sunucu 6", "Sunucu 7",
                              "Sunucu 8", "Sunucu 9", "Sunucu 10"}));
  // The server's counter and balance reach the store and the banner.
  EXPECT_EQ(rig.state.gacha_pity, 5);
  EXPECT_EQ(js::get_int(rig.state.resources, "zodazev"), 1650);
  EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("pity")->find_named("value"))->text(), "5 / 50");
  EXPECT_DOUBLE_EQ(static_cast<const eng::ui::ProgressBar*>(rig.find("pity")->find_named("bar"))->value(), 10.0);
  // OK closes the reveal.
  ASSERT_TRUE(rig.press("reveal_ok"));
  rig.frame();
  EXPECT_FALSE(heroes(rig)->reveal());
}

TEST(HeroesGachaPanel, OfflineTheStandInsDrawIsShownAndMovesTheStoresCounter) {
  PanelRig rig;
  rig.config.offline_mode = true;
  rig.random.seed(11);
  ASSERT_TRUE(rig.open("heroes", eng::JsonObject{{"tab", "gacha"}}));
  ASSERT_TRUE(rig.press("pull_10"));
  const V shown = revealed(rig);
  ASSERT_EQ(shown.size(), 10u);
  // The counter shown is the store's, moved by exactly the draws the reveal shows.
  eng::JsonArray results;
  const auto* grid = heroes(rig)->reveal()->find_named("reveal_grid");
  for (const auto& cell : grid->children()) {
    const auto* badge = static_cast<const eng::ui::Label*>(cell->find_named("rarity")->find("text"));
    results.emplace_back(eng::JsonObject{{"rarity", badge->text()}});
  }
  EXPECT_EQ(rig.state.gacha_pity, counter_after(22, results));
  EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("pity")->find_named("value"))->text(),
            std::to_string(rig.state.gacha_pity) + " / 50");
}

TEST(HeroesGachaPanel, ARefusedDrawTakesTheRevealAwayAndChangesNothing) {
  PanelRig rig;
  rig.server.answer(409, R"({"error":{"message":"Not enough zodazev: 1200 needed"}})");
  ASSERT_TRUE(rig.open("heroes", eng::JsonObject{{"tab", "gacha"}}));
  const std::string before = eng::dump_json(rig.state.heroes) + eng::dump_json(rig.state.resources);
  const std::int64_t local = heroes(rig)->local_pity();
  ASSERT_TRUE(rig.press("pull_10"));
  EXPECT_TRUE(heroes(rig)->reveal());
  ASSERT_TRUE(rig.await_requests(1));
  rig.frame();
  EXPECT_FALSE(heroes(rig)->reveal());
  EXPECT_EQ(heroes(rig)->local_pity(), local);
  EXPECT_EQ(rig.state.gacha_pity, 22);
  EXPECT_EQ(eng::dump_json(rig.state.heroes) + eng::dump_json(rig.state.resources), before);
  EXPECT_EQ(rig.toasts().back(), "Not enough zodazev: 1200 needed:error");
}

TEST(HeroesGachaPanel, TheRevealsShapeFollowsItsResults) {
  struct Case {
    int results;
    int columns;
    float portrait_width;
  };
  for (const Case c : {Case{1, 1, 220}, Case{2, 3, 118}, Case{6, 3, 118}, Case{7, 5, 118}}) {
    SCOPED_TRACE(c.results);
    PanelRig rig;
    eng::Json answer = server_draw(c.results);
    // The first result names nothing: shown as an R with the chief's portrait.
    answer.as_object()["results"].as_array()[0] = eng::JsonObject{};
    rig.server.answer(200, eng::dump_json(answer));
    ASSERT_TRUE(rig.open("heroes", eng::JsonObject{{"tab", "gacha"}}));
    ASSERT_TRUE(rig.press(c.results == 1 ? "pull_1" : "pull_10"));
    ASSERT_TRUE(rig.await_requests(1));
    const auto* grid = static_cast<const eng::ui::GridContainer*>(heroes(rig)->reveal()->find_named("reveal_grid"));
    EXPECT_EQ(grid->columns(), c.columns);
    ASSERT_EQ(grid->child_count(), static_cast<std::size_t>(c.results));
    const auto* first = grid->child(0);
    EXPECT_EQ(static_cast<const eng::ui::Label*>(first->find_named("result_name"))->text(), "hero_chief");
    EXPECT_EQ(static_cast<const eng::ui::Label*>(first->find_named("rarity")->find("text"))->text(), "R");
    EXPECT_EQ(static_cast<const eng::ui::PanelContainer*>(first)->style().border, game::UiStyle::ACCENT_TEAL);
    const auto* portrait = first->find_named("portrait_placeholder");
    ASSERT_TRUE(portrait);
    EXPECT_FLOAT_EQ(portrait->own_min_size().x, c.portrait_width);
  }
}

TEST(HeroesGachaPanel, TheOpeningContextChoosesTheTab) {
  for (const auto& [context, tab] : std::vector<std::pair<eng::Json, std::string>>{
           {eng::JsonObject{}, "roster"},
           {eng::JsonObject{{"tab", "gacha"}}, "gacha"},
           {eng::JsonObject{{"tab", "shop"}}, "roster"},
           {eng::JsonObject{{"tab", 3}}, "roster"}}) {
    SCOPED_TRACE(eng::dump_json(context));
    PanelRig rig({.with_api = false});
    ASSERT_TRUE(rig.open("heroes", context));
    EXPECT_EQ(rig.panel()->active_tab_id(), tab);
    EXPECT_EQ(rig.find("banner") != nullptr, tab == "gacha");
    EXPECT_EQ(rig.find("hero_detail") != nullptr, tab == "roster");
  }
}

TEST(HeroesGachaPanel, AnUpgradeTellsSuccessOnlyWhenTheServerDidNotRefuse) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused);
    PanelRig rig;
    if (refused) rig.server.answer(409, R"({"error":{"message":"Not enough budget"}})");
    ASSERT_TRUE(rig.open("heroes"));
    const std::string before = eng::dump_json(rig.state.heroes);
    ASSERT_TRUE(rig.press("hero_star"));
    ASSERT_TRUE(rig.await_requests(refused ? 1 : 2));  // a success refreshes the state
    const V toasts = rig.toasts();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), refused ? "Not enough budget:error" : "Geliştirildi! (STAR):success");
    if (refused) {
      EXPECT_EQ(eng::dump_json(rig.state.heroes), before);
    }
  }
}
