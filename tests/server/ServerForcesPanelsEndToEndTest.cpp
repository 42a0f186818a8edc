// The heroes, training and research panels against the real server on loopback: a guest
// signs in through the client's services, presses the panels' buttons, and the server's
// state is read back.

#include "engine/ui/Label.hpp"
#include "game/ui/panels/HeroesGachaPanel.hpp"
#include "tests/server/support/ServerPanelRig.hpp"

namespace testing_support {
namespace {

using ServerForcesPanels = ServerPanelRig;

std::vector<std::string> revealed_names(const testing_support::PanelRig& rig) {
  std::vector<std::string> names;
  const auto* panel = dynamic_cast<const game::HeroesGachaPanel*>(rig.panel());
  const eng::ui::Control* reveal = panel ? panel->reveal() : nullptr;
  if (!reveal) return names;
  for (const auto& cell : reveal->find_named("reveal_grid")->children()) {
    names.push_back(static_cast<const eng::ui::Label*>(cell->find_named("result_name"))->text());
  }
  return names;
}

}  // namespace

TEST_F(ServerForcesPanels, ATenDrawSpendsItsPriceAndTheGuaranteeHoldsOnTheServer) {
  sign_in();
  // Five draws short of the guarantee, and enough ZodAzev for ten draws without tickets.
  ASSERT_TRUE(sql(db(), "UPDATE players SET gacha_pity = 45, gacha_sr_counter = 0"));
  ASSERT_TRUE(sql(db(), "UPDATE resources SET amount = 5000 WHERE key = 'zodazev'"));
  ASSERT_TRUE(sql(db(), "UPDATE bag SET quantity = 0 WHERE item_id = 'gacha_ticket'"));
  refresh();
  ASSERT_TRUE(rig.open("heroes", eng::JsonObject{{"tab", "gacha"}}));
  EXPECT_EQ(rig.text_of("value"), "45 / 50");
  ASSERT_TRUE(rig.press("pull_10"));
  ASSERT_TRUE(until([&] { return eng::js::get_int(rig.state.resources, "zodazev") == 5000 - 1200; }));

  const eng::Json s = server_state();
  const eng::Json counters = at(s, "gacha");
  EXPECT_EQ(num(at(s, "resources"), "zodazev"), 5000 - 1200);
  EXPECT_EQ(num(counters, "totalPulls"), 10);
  // The client shows the server's counter and the server's ten heroes.
  EXPECT_EQ(rig.state.gacha_pity, num(counters, "pityCounter"));
  EXPECT_EQ(rig.text_of("value"), std::to_string(num(counters, "pityCounter")) + " / 50");
  EXPECT_LT(num(counters, "pityCounter"), 10) << "the fiftieth draw was an SSR at the latest";
  const std::vector<std::string> shown = revealed_names(rig);
  ASSERT_EQ(shown.size(), 10u);
  const eng::Json heroes = at(s, "heroes");
  for (const auto& name : shown) {
    bool known = false;
    for (const auto& h : heroes.get_array()) known |= eng::js::get_text(h, "name") == name;
    EXPECT_TRUE(known) << name << " is one of the server's heroes";
  }
}

TEST_F(ServerForcesPanels, ATrainingOrderIsPaidAndQueuedOnTheServer) {
  sign_in();
  ASSERT_TRUE(rig.open("training"));
  // 20 paramedics at the catalog's ₺40 ✚15 and 3 s each.
  EXPECT_EQ(rig.text_of("cost_t1_paramedic"), "₺ 800   •   ✚ 300   •   ⏱ 01:00");
  ASSERT_TRUE(rig.press("train_t1_paramedic"));
  ASSERT_TRUE(until([&] { return !rig.state.training_queue.get_array().empty(); }));

  const eng::Json s = server_state();
  EXPECT_EQ(num(at(s, "resources"), "budget"), 20000 - 800);
  EXPECT_EQ(num(at(s, "resources"), "medicine"), 10000 - 300);
  const eng::Json queue = at(at(s, "units"), "trainingQueue");
  ASSERT_EQ(queue.get_array().size(), 1u);
  EXPECT_EQ(eng::js::get_text(queue.get_array()[0], "unitType"), "paramedic");
  EXPECT_EQ(num(queue.get_array()[0], "quantity"), 20);
  EXPECT_EQ(num(queue.get_array()[0], "endsAt"), clock.now_ms() + 60'000);
  // The client holds the server's balance, and the panel counts the server's order down.
  EXPECT_EQ(num(rig.state.resources, "budget"), 19200);
  EXPECT_EQ(rig.text_of("queue_time"), "⏱ Paramedik Ekibi x20  —  01:00");
  clock.advance(20);
  rig.advance(20);
  EXPECT_EQ(rig.text_of("queue_time"), "⏱ Paramedik Ekibi x20  —  00:40");
}

TEST_F(ServerForcesPanels, ResearchThatCompletesUnlocksTheNextNode) {
  sign_in();
  ASSERT_TRUE(rig.open("research"));
  EXPECT_TRUE(rig.find("research_clin_icu_1"));
  ASSERT_TRUE(rig.press("research_clin_triage_1"));
  ASSERT_TRUE(until([&] { return rig.find("remaining_clin_triage_1") != nullptr; }));
  EXPECT_EQ(num(at(server_state(), "resources"), "research"), 2000 - 400);
  // Past its end the panel asks for the state once, and the completed level opens the next node.
  clock.advance(61);
  rig.advance(61);
  ASSERT_TRUE(until([&] { return rig.text_of("level_clin_triage_1") == "1 / 5"; }));
  EXPECT_EQ(rig.text_of("link_clin_icu_1"), "▼  Önkoşul Açık");
  EXPECT_FALSE(static_cast<const eng::ui::Button*>(rig.find("research_clin_icu_1"))->disabled());
}

}  // namespace testing_support
