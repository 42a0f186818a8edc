// The training panel driven as a tree: slider bounds and the live price at their edges,
// refusals (unaffordable, queue full, the server's no) changing nothing, the store's
// queues counting down, the hospital card and the heal buttons.

#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PanelContainer.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/Slider.hpp"
#include "game/ui/panels/TrainingFleetPanel.hpp"
#include "tests/game/ui/panels/PanelRig.hpp"

#include <gtest/gtest.h>

namespace {

using game::TrainingFleetPanel;
using game::UiStyle;
using testing_support::PanelRig;
using V = std::vector<std::string>;
namespace js = eng::js;

using testing_support::json;

// Gives null when the slider is missing or the control is of another type. The first test asserts
// on it; the others use it directly and rely on the unit's card being drawn.
eng::ui::Slider* fleet_slider(const PanelRig& rig, std::string_view unit) {
  return dynamic_cast<eng::ui::Slider*>(rig.find("slider_" + std::string(unit)));
}

}  // namespace

TEST(TrainingFleetPanel, TheSliderOffersWhatTheResourcesPayForAndPricesItsEdges) {
  struct Case {
    const char* unit;
    double budget, medicine, energy;
    // The lowest of 100 and what each priced resource pays for. In the third case budget 2000 / 40
    // gives 50 and medicine 300 / 15 gives 20, so the bound is 20; in the fourth, energy 700 / 70
    // gives 10.
    double max;
    const char* at_one;
    const char* at_max;
  };
  // Catalog prices per unit: paramedic ₺40 ✚15 (3 s), CBRN ₺600 ✚260 ⚡70 (28 s).
  const Case cases[] = {
      {"t1_paramedic", 148500, 76200, 4850, 100, "₺ 40   •   ✚ 15   •   ⏱ 00:03", "₺ 4.00K   •   ✚ 1.50K   •   ⏱ 05:00"},
      {"t1_paramedic", 2000, 76200, 4850, 50, "₺ 40   •   ✚ 15   •   ⏱ 00:03", "₺ 2.00K   •   ✚ 750   •   ⏱ 02:30"},
      {"t1_paramedic", 2000, 300, 0, 20, "₺ 40   •   ✚ 15   •   ⏱ 00:03", "₺ 800   •   ✚ 300   •   ⏱ 01:00"},
      {"t4_cbrn", 148500, 76200, 700, 10, "₺ 600   •   ✚ 260   •   ⚡ 70   •   ⏱ 00:28",
       "₺ 6.00K   •   ✚ 2.60K   •   ⚡ 700   •   ⏱ 04:40"},
      {"t4_cbrn", 1e9, 1e9, 1e9, 100, "₺ 600   •   ✚ 260   •   ⚡ 70   •   ⏱ 00:28",
       "₺ 60.0K   •   ✚ 26.0K   •   ⚡ 7.00K   •   ⏱ 46:40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " max " + std::to_string(c.max));
    PanelRig rig({.with_api = false});
    rig.state.resources = eng::JsonObject{{"budget", c.budget}, {"medicine", c.medicine}, {"energy", c.energy}};
    ASSERT_TRUE(rig.open("training"));
    eng::ui::Slider* s = fleet_slider(rig, c.unit);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->min(), 1);
    EXPECT_DOUBLE_EQ(s->max(), c.max);
    s->set_value(1);
    EXPECT_EQ(rig.text_of(std::string("amount_") + c.unit), "x1");
    EXPECT_EQ(rig.text_of(std::string("cost_") + c.unit), c.at_one);
    s->set_value(c.max + 50);  // never past the edge
    // The cast to int matters: to_string of a double would print 100.000000.
    EXPECT_EQ(rig.text_of(std::string("amount_") + c.unit), std::string("x") + std::to_string(static_cast<int>(c.max)));
    // Price and time grow with the amount: 100 paramedics take 100 x 3 s = 300 s, shown as 05:00,
    // and 100 CBRN units 2800 s, shown as 46:40.
    EXPECT_EQ(rig.text_of(std::string("cost_") + c.unit), c.at_max);
    // The amount outlives tab changes until the panel closes.
    ASSERT_TRUE(rig.press("tab_heal"));
    ASSERT_TRUE(rig.press("tab_train"));
    // Looked up again instead of through s, because the tab change may have built a new slider.
    EXPECT_DOUBLE_EQ(fleet_slider(rig, c.unit)->value(), c.max);
  }
}

// The registry is taken away before the panel opens. For the starting amount of 20 the panel's own
// figures are 800 / 20 = ₺40 and 80 s / 20 = 4 s, against 3 s in the catalog. For 100 CBRN units
// 36 s apiece make 3600 s, shown with hours as 01:00:00.
TEST(TrainingFleetPanel, WithoutTheUnitCatalogThePanelsOwnPricesAndTimesShow) {
  PanelRig rig({.with_api = false});
  rig.services.registry = nullptr;
  ASSERT_TRUE(rig.open("training"));
  EXPECT_EQ(rig.text_of("cost_t1_paramedic"), "₺ 800   •   ✚ 300   •   ⏱ 01:20");
  fleet_slider(rig, "t4_cbrn")->set_value(100);
  EXPECT_EQ(rig.text_of("cost_t4_cbrn"), "₺ 72.0K   •   ✚ 26.0K   •   ⏱ 01:00:00");
}

TEST(TrainingFleetPanel, RefusalsChangeNothing) {
  // Unaffordable: nothing is sent, the toast names what is missing.
  {
    PanelRig rig;
    rig.state.resources = eng::JsonObject{{"budget", 10}, {"medicine", 100}};
    ASSERT_TRUE(rig.open("training"));
    // A budget of 10 does not pay for one unit at 40, so the slider is off and the price red. The
    // order button still takes the press and answers with a toast: 40 - 10 = 30 missing.
    EXPECT_TRUE(fleet_slider(rig, "t1_paramedic")->disabled());
    EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("cost_t1_paramedic"))->color(), UiStyle::ACCENT_RED);
    // Counted before the press, since the panel can hold a timer of its own; what matters is that
    // the number does not grow.
    const auto timers = static_cast<TrainingFleetPanel*>(rig.panel())->local_timers().size();
    ASSERT_TRUE(rig.press("train_t1_paramedic"));
    rig.await_requests(0);
    EXPECT_TRUE(rig.calls().empty());
    EXPECT_EQ(rig.toasts(), V{"Yetersiz kaynak: ₺ 30:error"});
    EXPECT_EQ(static_cast<TrainingFleetPanel*>(rig.panel())->local_timers().size(), timers);
  }
  // A full queue: the server keeps five orders.
  {
    PanelRig rig;
    eng::JsonArray queue;
    for (int i = 0; i < 5; ++i) {
      // The ends lie 600 s and more ahead, so that no order runs out during the test and the queue
      // stays full.
      queue.emplace_back(eng::JsonObject{{"id", std::string("q") + std::to_string(i)}, {"unitType", "paramedic"}, {"quantity", 5},
                                         {"endsAt", (rig.clock.now() + 600 + i) * 1000}});
    }
    rig.state.training_queue = std::move(queue);
    ASSERT_TRUE(rig.open("training"));
    ASSERT_TRUE(rig.press("train_t2_ambulance"));
    rig.await_requests(0);
    EXPECT_TRUE(rig.calls().empty());
    EXPECT_EQ(rig.toasts(), V{"Eğitim kuyruğu dolu (en fazla 5 emir):error"});
  }
  // The server says no: its message, and the order's timer goes again.
  {
    PanelRig rig;
    rig.server.answer(409, R"({"error":{"message":"Training ambulance needs ambulance_bay at level 1"}})");
    ASSERT_TRUE(rig.open("training"));
    // Units, balance and queue are what an accepted order would change; as text they can be
    // compared whole after the refusal.
    const std::string before = eng::dump_json(rig.state.units) + eng::dump_json(rig.state.resources) +
                               eng::dump_json(rig.state.training_queue);
    ASSERT_TRUE(rig.press("train_t2_ambulance"));
    EXPECT_EQ(static_cast<TrainingFleetPanel*>(rig.panel())->local_timers().size(), 1u);
    ASSERT_TRUE(rig.await_requests(1));
    EXPECT_TRUE(static_cast<TrainingFleetPanel*>(rig.panel())->local_timers().empty());
    EXPECT_EQ(rig.toasts().back(), "Training ambulance needs ambulance_bay at level 1:error");
    EXPECT_EQ(eng::dump_json(rig.state.units) + eng::dump_json(rig.state.resources) +
                  eng::dump_json(rig.state.training_queue),
              before);
  }
}

// The order passes from one timer to another: at the press the panel shows its own timer_text, and
// once the answer fills the store's queue, that timer is dropped and queue_time carries on.
// Without the handover the order would show twice.
TEST(TrainingFleetPanel, AConfirmedOrderCountsDownInTheStoresQueue) {
  PanelRig rig;
  // 20 paramedics at 3 s take 60 s, so the server's end time agrees with the local timer and the
  // text stays at 01:00.
  const double end_ms = (rig.clock.now() + 60) * 1000;
  rig.server.answer(200, eng::dump_json(eng::JsonObject{
                             {"units", eng::JsonObject{{"counts", eng::JsonObject{{"paramedic", 180}}},
                                                       {"trainingQueue", eng::JsonArray{eng::JsonObject{
                                                                             {"id", "tq_9"},
                                                                             {"unitType", "paramedic"},
                                                                             {"quantity", 20},
                                                                             {"endsAt", end_ms}}}}}},
                             {"resources", eng::JsonObject{{"budget", 147700}, {"medicine", 75900}}}}));
  ASSERT_TRUE(rig.open("training"));
  ASSERT_TRUE(rig.press("train_t1_paramedic"));
  EXPECT_EQ(rig.text_of("timer_text"), "⏱ Paramedik Ekibi x20  —  01:00") << "the order's own timer at once";
  ASSERT_TRUE(rig.await_requests(1));
  EXPECT_TRUE(static_cast<TrainingFleetPanel*>(rig.panel())->local_timers().empty());
  EXPECT_EQ(rig.text_of("queue_time"), "⏱ Paramedik Ekibi x20  —  01:00");
  EXPECT_EQ(rig.toasts().back(), "Eğitim başladı x20:success");
  // The HUD's strip and the store hold the server's balance.
  EXPECT_EQ(js::get_int(rig.state.resources, "budget"), 147700);
  rig.advance(15);
  EXPECT_EQ(rig.text_of("queue_time"), "⏱ Paramedik Ekibi x20  —  00:45");
}

// An empty queue makes the panel show a timer of its own, so the new order is the second. One
// speed-up button clears both, and the timer text goes from the tree.
TEST(TrainingFleetPanel, SpeedingUpTheLocalTimersClearsThemAll) {
  PanelRig rig({.with_api = false});
  rig.state.training_queue = eng::JsonArray{};
  ASSERT_TRUE(rig.open("training"));
  EXPECT_EQ(rig.text_of("timer_text"), "⏱ Paramedik Timi x20  —  01:15");
  ASSERT_TRUE(rig.press("train_t2_ambulance"));
  ASSERT_EQ(static_cast<TrainingFleetPanel*>(rig.panel())->local_timers().size(), 2u);
  ASSERT_TRUE(rig.press("timer_speedup_1"));
  EXPECT_TRUE(static_cast<TrainingFleetPanel*>(rig.panel())->local_timers().empty());
  EXPECT_FALSE(rig.find("timer_text"));
  EXPECT_EQ(rig.toasts().back(), "Eğitim hızlandırıldı!:success");
}

TEST(TrainingFleetPanel, TheHospitalCardAndTheHealButtons) {
  struct Case {
    const char* wounded;
    // Border and bar are judged apart: 89 of 100 keeps the border green while the bar is already
    // red; with a capacity of 0 both are red.
    bool border_green, bar_green;
    // The wounded of all tiers over the capacity: 16 + 5 + 1 + 0 = 22 in the first case, and 7 + 4
    // = 11 in the last, where the 70 is left aside.
    const char* value;
  };
  const Case cases[] = {
      {R"({"paramedic":16,"ambulance":5,"air_ambulance":1,"cbrn_unit":0,"hospital_capacity":650})", true, true,
       "22 / 650"},
      // Tiers the record leaves out count the table's 4 wounded ambulances.
      {R"({"paramedic":85,"hospital_capacity":100})", true, false, "89 / 100"},
      {R"({"paramedic":3,"hospital_capacity":0})", false, false, "7 / 0"},
      // A record keyed by the row id wins over the catalog id.
      {R"({"t1_paramedic":7,"paramedic":70,"hospitalCapacity":50})", true, true, "11 / 50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wounded);
    PanelRig rig({.with_api = false});
    rig.state.wounded = json(c.wounded);
    ASSERT_TRUE(rig.open("training"));
    ASSERT_TRUE(rig.press("tab_heal"));
    EXPECT_EQ(rig.border("capacity"), c.border_green ? UiStyle::ACCENT_GREEN : UiStyle::ACCENT_RED);
    EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("capacity_bar")->find_named("value"))->text(), c.value);
    const auto* bar = static_cast<const eng::ui::ProgressBar*>(rig.find("capacity_bar")->find_named("bar"));
    EXPECT_EQ(bar->theme_box("fill").background, c.bar_green ? UiStyle::ACCENT_GREEN : UiStyle::ACCENT_RED);
    // The heal buttons of tiers without wounded are off, their cards quiet.
    EXPECT_FALSE(rig.button("heal_t1_paramedic")->disabled());
    EXPECT_TRUE(rig.button("heal_t4_cbrn")->disabled());
    EXPECT_EQ(rig.border("heal_card_t4_cbrn"), UiStyle::BORDER_SUBTLE);
  }
}

// Healing takes a whole tier, with no amount to choose: ₺240 is 16 wounded at 15, and ✚128 is 16
// at 8. With a budget of 100 the toast names 240 - 100 = 140 and nothing is sent.
TEST(TrainingFleetPanel, HealingPaysForEveryWoundedUnitOfTheTier) {
  PanelRig rig;
  ASSERT_TRUE(rig.open("training"));
  ASSERT_TRUE(rig.press("tab_heal"));
  // Catalog: ₺15 ✚8 per paramedic, half the training time.
  EXPECT_EQ(rig.text_of("heal_cost_t1_paramedic"), "₺ 240   •   ✚ 128   •   ⏱ 00:22");
  rig.state.resources = eng::JsonObject{{"budget", 100}, {"medicine", 5000}};
  // The balance was replaced without a signal, so leaving the tab and returning draws the cards
  // from the new one.
  ASSERT_TRUE(rig.press("tab_train"));
  ASSERT_TRUE(rig.press("tab_heal"));
  ASSERT_TRUE(rig.press("heal_t1_paramedic"));
  rig.await_requests(0);
  EXPECT_TRUE(rig.calls().empty());
  EXPECT_EQ(rig.toasts(), V{"Yetersiz kaynak: ₺ 140:error"});
}
