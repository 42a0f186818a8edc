// The research panel driven as a tree: locked and unlocked nodes, a completed level
// unlocking the next node, the running mark, the server's running research with its
// countdown, speed-up and refusals, prices from the store or the tree.

#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PanelContainer.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "game/ui/panels/ResearchPanel.hpp"
#include "tests/game/ui/panels/PanelRig.hpp"

#include <gtest/gtest.h>

namespace {

using game::ResearchPanel;
using game::UiStyle;
using testing_support::PanelRig;
using V = std::vector<std::string>;
namespace js = eng::js;

// The control must exist and be a label; the static cast checks neither.
eng::Color colour_of(const PanelRig& rig, std::string_view name) {
  return static_cast<const eng::ui::Label*>(rig.find(name))->color();
}

// Sets the level of one research item of the store and announces it, as an answer would.
void set_level(PanelRig& rig, std::string_view id, std::int64_t level) {
  // Works on a copy and hands it to apply_snapshot, so the change goes the store's own way instead
  // of being written in place. An id that matches no item leaves the levels as they were.
  eng::Json research = rig.state.research;
  for (auto& item : js::ensure_object(research)["items"].as_array()) {
    if (js::get_text(item, "id") == id) item.as_object()["level"] = level;
  }
  rig.state.apply_snapshot(eng::JsonObject{{"research", std::move(research)}});
}

}  // namespace

// A link carries the id of the node it leads to and tells whether the node before it is met. One
// level is enough: triage at 1 opens icu, while icu at 0 keeps bio locked until set_level raises
// it to 1 of 5.
TEST(ResearchPanel, ALockedNodeOpensWhenThePreviousOneCompletes) {
  PanelRig rig({.with_api = false});
  ASSERT_TRUE(rig.open("research"));
  // The demonstration levels: the first node of each chain at 1, the rest at 0.
  EXPECT_EQ(rig.text_of("link_clin_icu_1"), "▼  Önkoşul Açık");
  EXPECT_EQ(colour_of(rig, "link_clin_icu_1"), UiStyle::ACCENT_GREEN);
  EXPECT_EQ(rig.text_of("link_clin_bio_1"), "▼  Önkoşul Gerekli");
  EXPECT_EQ(colour_of(rig, "link_clin_bio_1"), UiStyle::TEXT_MUTED);
  EXPECT_EQ(colour_of(rig, "name_clin_bio_1"), UiStyle::TEXT_MUTED);
  EXPECT_EQ(rig.border("node_clin_bio_1"), UiStyle::BORDER_SUBTLE);
  EXPECT_TRUE(rig.button("research_clin_bio_1")->disabled());
  EXPECT_FALSE(rig.button("research_clin_icu_1")->disabled());

  set_level(rig, "clin_icu_1", 1);
  rig.frame();
  EXPECT_EQ(rig.text_of("link_clin_bio_1"), "▼  Önkoşul Açık");
  EXPECT_FALSE(rig.button("research_clin_bio_1")->disabled());
  EXPECT_EQ(rig.border("node_clin_bio_1"), UiStyle::ACCENT_GREEN);
  EXPECT_EQ(rig.text_of("level_clin_icu_1"), "1 / 5");
}

// This rig keeps its api, yet offline mode raises the level within the press: no request is
// awaited and no frame is run before the tree is read.
TEST(ResearchPanel, OfflineAStartRaisesTheLevelAtOnceAndUnlocksTheNext) {
  PanelRig rig;
  rig.config.offline_mode = true;
  ASSERT_TRUE(rig.open("research"));
  ASSERT_TRUE(rig.press("research_clin_icu_1"));
  EXPECT_EQ(rig.text_of("level_clin_icu_1"), "1 / 5");
  EXPECT_FALSE(rig.button("research_clin_bio_1")->disabled());
  EXPECT_EQ(rig.toasts().back(), "Araştırma başladı: Yoğun Bakım Protokolü:success");
}

// With no research record in the store, the level, price and time come from the tree. The bio
// node, locked in the demonstration store where icu stands at 0, is open here.
TEST(ResearchPanel, WithoutStoreLevelsTheTreesOwnLevelsShow) {
  PanelRig rig({.with_api = false});
  rig.state.research = eng::JsonObject{};
  ASSERT_TRUE(rig.open("research"));
  EXPECT_EQ(rig.text_of("level_clin_triage_1"), "2 / 5");
  // The worked line: 2 of 5 is 40 %, the tree's price and time.
  EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("buff_clin_triage_1")->find_named("value"))->text(), "40%");
  EXPECT_EQ(rig.text_of("cost_clin_triage_1"), "◈ 1.20K  ₺ 4.50K   •   ⏱ 02:00");
  // A prerequisite the store does not know counts as met.
  EXPECT_FALSE(rig.button("research_clin_icu_1")->disabled());
  EXPECT_FALSE(rig.button("research_clin_bio_1")->disabled());
  EXPECT_EQ(rig.text_of("link_clin_bio_1"), "▼  Önkoşul Açık");
}

TEST(ResearchPanel, TheServersPriceAndTheMaximumLevel) {
  PanelRig rig({.with_api = false});
  for (auto& item : rig.state.research.as_object()["items"].as_array()) {
    if (js::get_text(item, "id") == "clin_triage_1") {
      // The store's next price wins over the tree's. The time of 120 s equals the tree's 02:00, so
      // it is the price, 2000 and 800 against 4500 and 1200, that tells the two sources apart.
      item.as_object()["nextCost"] = eng::JsonObject{{"budget", 2000}, {"research", 800}};
      item.as_object()["nextTimeSec"] = 120;
    }
    if (js::get_text(item, "id") == "ops_fleet_1") item.as_object()["level"] = 5;
  }
  // The items were changed in place and not through apply_snapshot, so the levels derived from
  // them are rebuilt by hand before the panel opens.
  rig.state.rebuild_research_levels();
  ASSERT_TRUE(rig.open("research"));
  EXPECT_EQ(rig.text_of("cost_clin_triage_1"), "₺ 2.00K  ◈ 800   •   ⏱ 02:00");
  ASSERT_TRUE(rig.press("tab_operations"));
  EXPECT_EQ(rig.text_of("research_ops_fleet_1"), "✓ MAX");
  EXPECT_TRUE(rig.button("research_ops_fleet_1")->disabled());
  EXPECT_DOUBLE_EQ(static_cast<const eng::ui::ProgressBar*>(rig.find("buff_ops_fleet_1")->find_named("bar"))->value(),
                   100.0);
  // A tab that is no branch draws nothing.
  rig.panel()->select_tab("elsewhere");
  rig.frame();
  EXPECT_EQ(rig.panel()->body()->child_count(), 0u);
}

// Without a server the mark is the panel's own, and a second start moves it from triage to icu
// instead of being refused. Speeding up clears the mark and grants no level: icu stays at 0 of 5.
TEST(ResearchPanel, TheRunningMarkMovesAndASpeedUpClearsItWithoutALevel) {
  PanelRig rig({.with_api = false});
  ASSERT_TRUE(rig.open("research"));
  ASSERT_TRUE(rig.press("research_clin_triage_1"));
  EXPECT_EQ(rig.border("node_clin_triage_1"), UiStyle::ACCENT_GOLD);
  EXPECT_TRUE(rig.find("speedup_clin_triage_1"));
  ASSERT_TRUE(rig.press("research_clin_icu_1"));
  EXPECT_EQ(rig.border("node_clin_icu_1"), UiStyle::ACCENT_GOLD);
  EXPECT_EQ(rig.border("node_clin_triage_1"), UiStyle::ACCENT_GREEN);
  EXPECT_FALSE(rig.find("speedup_clin_triage_1"));
  ASSERT_TRUE(rig.press("speedup_clin_icu_1"));
  EXPECT_TRUE(static_cast<ResearchPanel*>(rig.panel())->running_id().empty());
  EXPECT_EQ(rig.text_of("level_clin_icu_1"), "0 / 5");
  EXPECT_EQ(rig.toasts().back(), "Araştırma tamamlandı!:success");
}

TEST(ResearchPanel, TheServersRunningResearchCountsDownAndRefusesASecondStart) {
  PanelRig rig;
  // endsAt is in milliseconds while the rig's clock counts seconds, hence the factor 1000. An end
  // 120 s ahead reads 02:00, and after 30 s the 90 left read 01:30.
  rig.state.research.as_object()["active"] =
      eng::JsonObject{{"id", "clin_icu_1"}, {"targetLevel", 1}, {"endsAt", (rig.clock.now() + 120) * 1000}};
  ASSERT_TRUE(rig.open("research"));
  EXPECT_EQ(rig.text_of("remaining_clin_icu_1"), "⏳ Araştırılıyor: 02:00");
  rig.advance(30);
  EXPECT_EQ(rig.text_of("remaining_clin_icu_1"), "⏳ Araştırılıyor: 01:30");
  ASSERT_TRUE(rig.press("tab_operations"));
  ASSERT_TRUE(rig.press("research_ops_air_1"));
  rig.await_requests(0);
  EXPECT_TRUE(rig.calls().empty());
  EXPECT_EQ(rig.toasts(), V{"Başka bir araştırma sürüyor:error"});

  // The speed-up button is drawn with its node, so the clinical tab has to be opened again first.
  ASSERT_TRUE(rig.press("tab_clinical"));
  ASSERT_TRUE(rig.press("speedup_clin_icu_1"));
  ASSERT_TRUE(rig.await_requests(2));
  EXPECT_EQ(rig.calls(), (V{R"(POST /research/speedup {"researchId":"clin_icu_1","itemId":"speedup_5m"})",
                            "GET /state"}));
}

// A price of 1200 research against a balance of 1000 leaves 200 missing; the budget is ample and
// so is not named. The refusal leaves running_id empty, so no node is marked as running.
TEST(ResearchPanel, AStartTheStoreCannotPayForSendsNothing) {
  PanelRig rig;
  rig.state.resources = eng::JsonObject{{"research", 1000}, {"budget", 100000}};
  ASSERT_TRUE(rig.open("research"));
  ASSERT_TRUE(rig.press("research_clin_triage_1"));
  rig.await_requests(0);
  EXPECT_TRUE(rig.calls().empty());
  EXPECT_EQ(rig.toasts(), V{"Yetersiz kaynak: ◈ 200:error"});
  EXPECT_TRUE(static_cast<ResearchPanel*>(rig.panel())->running_id().empty());
}

// After the refusal no mark is left, the toast carries the server's message unchanged and the
// research record is as it was. The border is the green of an open node, not the gold of a running
// one.
TEST(ResearchPanel, ARefusedStartLeavesNoMarkAndNoLevel) {
  PanelRig rig;
  rig.server.answer(409, R"({"error":{"message":"Another research is already running"}})");
  ASSERT_TRUE(rig.open("research"));
  const std::string before = eng::dump_json(rig.state.research);
  ASSERT_TRUE(rig.press("research_clin_icu_1"));
  ASSERT_TRUE(rig.await_requests(1));
  EXPECT_TRUE(static_cast<ResearchPanel*>(rig.panel())->running_id().empty());
  EXPECT_EQ(eng::dump_json(rig.state.research), before);
  EXPECT_EQ(rig.toasts().back(), "Another research is already running:error");
  EXPECT_EQ(rig.border("node_clin_icu_1"), UiStyle::ACCENT_GREEN);
}
