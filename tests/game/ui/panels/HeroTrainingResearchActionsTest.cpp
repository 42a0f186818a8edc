// Every action of the heroes, training and research panels sends its one request with
// its arguments: pressed as a finger would on the demonstration store.

#include "tests/game/ui/panels/PanelRig.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::PanelRig;

struct HeroTrainingAction {
  const char* panel;
  const char* tab;  // pressed first; empty: the panel's first tab
  const char* press;
  const char* call;
};

const HeroTrainingAction kHeroTrainingActions[] = {
    {"heroes", "", "hero_level", R"(POST /heroes/hero_chief/upgrade {"mode":"level"})"},
    {"heroes", "", "hero_star", R"(POST /heroes/hero_chief/upgrade {"mode":"star"})"},
    {"heroes", "", "hero_gear", R"(POST /heroes/hero_chief/upgrade {"mode":"gear"})"},
    {"heroes", "gacha", "pull_1", R"(POST /gacha/pull {"count":1,"useTickets":true})"},
    {"heroes", "gacha", "pull_10", R"(POST /gacha/pull {"count":10,"useTickets":true})"},
    {"training", "", "train_t1_paramedic", R"(POST /units/train {"unitType":"paramedic","quantity":20})"},
    {"training", "", "train_t4_cbrn", R"(POST /units/train {"unitType":"cbrn_unit","quantity":2})"},
    {"training", "", "speedup_tr_1",
     R"(POST /units/speedup {"queueId":"tr_1","queueType":"training","itemId":"speedup_5m"})"},
    {"training", "heal", "heal_t1_paramedic", R"(POST /units/heal {"units":{"paramedic":16}})"},
    {"training", "heal", "heal_t3_air_ambulance", R"(POST /units/heal {"units":{"air_ambulance":1}})"},
    {"research", "", "research_clin_triage_1", R"(POST /research/start {"researchId":"clin_triage_1"})"},
    {"research", "operations", "research_ops_air_1", R"(POST /research/start {"researchId":"ops_air_1"})"},
    {"research", "rd", "research_rd_telemetry_1", R"(POST /research/start {"researchId":"rd_telemetry_1"})"},
};

}  // namespace

TEST(HeroTrainingResearchActions, EachActionSendsItsCallAndArguments) {
  for (const HeroTrainingAction& a : kHeroTrainingActions) {
    SCOPED_TRACE(a.press);
    PanelRig rig;
    ASSERT_TRUE(rig.open(a.panel));
    if (*a.tab) {
      ASSERT_TRUE(rig.press(std::string("tab_") + a.tab));
    }
    ASSERT_TRUE(rig.press(a.press));
    ASSERT_TRUE(rig.await_requests(1));
    // The first call is the action; a state refresh may follow its answer.
    EXPECT_EQ(rig.calls().front(), a.call);
  }
}
