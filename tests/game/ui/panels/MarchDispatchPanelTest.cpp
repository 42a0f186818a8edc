// The march panel driven as a tree: each send's request, the power meter and arrival
// estimate for a table of selections, count bounds, refusals before and after sending,
// opening with and without a site, and the hero slots.

#include "engine/ui/Button.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/Slider.hpp"
#include "game/ui/panels/MarchDispatchPanel.hpp"
#include "tests/game/ui/panels/PanelRig.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::PanelRig;
using V = std::vector<std::string>;
using testing_support::json;
namespace js = eng::js;

// Looks a site up in the store's own map list, so the id must be one that the demonstration store
// holds at that moment.
const eng::Json& world_site(const PanelRig& rig, std::string_view id) { return testing_support::by_id(rig.state.world_nodes, id); }

// The cast is unchecked and the pointer is dereferenced at once, so the march panel has to be
// open. After a successful press of a send button `rig.panel()` is null and this must not be
// called.
game::MarchDispatchPanel& march(PanelRig& rig) { return *static_cast<game::MarchDispatchPanel*>(rig.panel()); }

// `row` is an id from UNIT_ROWS such as "t3_air_ambulance", which finds "slider_t3_air_ambulance".
// The store's key for the same unit, "air_ambulance", would find nothing.
eng::ui::Slider& unit_slider(PanelRig& rig, std::string_view row) {
  return *static_cast<eng::ui::Slider*>(rig.find("slider_" + std::string(row)));
}

// The store as the Part's examples have it: no map, units at home as given.
void units_at_home(PanelRig& rig, int paramedic, int ambulance, int air, int cbrn) {
  // With no sites in the store, a panel opened without a context falls back to the default target,
  // whose 14.5K the expected labels are worked out against.
  rig.state.world_nodes = eng::JsonArray{};
  rig.state.units = eng::JsonObject{
      {"paramedic", paramedic}, {"ambulance", ambulance}, {"air_ambulance", air}, {"cbrn_unit", cbrn}};
}

}  // namespace

// Runs one press per case on a fresh rig and checks the whole exchange: the panel closes, the
// request carries the expected path and body, a map fetch follows where a convoy left, and exactly
// one toast appears.
TEST(MarchDispatchPanel, EachSendAsksTheServerForItsKindOfMarch) {
  struct Case {
    const char* site;
    const char* press;
    const char* path;
    const char* body;  // null: not compared
    // Null when the press leads to a single request, as scouting does. It also decides whether the
    // test waits for one request or two.
    const char* follow_up;
  };
  // The selection the panel opens with, shared by the three convoy bodies. The keys are the
  // store's unit types, not the row ids that the sliders use.
  const char* units = R"("units":{"paramedic":60,"ambulance":24,"air_ambulance":8,"cbrn_unit":4})";
  const std::string hub_body = std::string(R"({"type":"territory_attack","targetId":"hub_airport_cargo",)") +
                               R"("heroIds":["hero_chief","hero_surgeon"],)" + units + "}";
  const std::string depot_body =
      std::string(R"({"type":"pve","targetId":"depot_med_1","heroIds":["hero_chief","hero_surgeon"],)") + units + "}";
  const std::string rally_body =
      std::string(R"({"type":"rally","targetId":"boss_pandemic","heroIds":["hero_chief","hero_surgeon"],)") + units + "}";
  const Case cases[] = {
      {"hub_airport_cargo", "march_dispatch", "POST /world/march", hub_body.c_str(), "GET /world/map?cx=20&cy=20&radius=25"},
      {"depot_med_1", "march_dispatch", "POST /world/march", depot_body.c_str(), "GET /world/map?cx=20&cy=20&radius=25"},
      {"boss_pandemic", "march_rally", "POST /world/rally/create", rally_body.c_str(),
       "GET /world/map?cx=20&cy=20&radius=25"},
      {"boss_pandemic", "march_scout", "POST /world/scout", R"({"targetId":"boss_pandemic"})", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.site) + " " + c.press);
    PanelRig rig;
    ASSERT_TRUE(rig.open("march", eng::JsonObject{{"node", world_site(rig, c.site)}}));
    // Taken after opening and before the press, because the toasts are later compared as a
    // complete list and not just by their last entry.
    rig.take_log();
    ASSERT_TRUE(rig.press(c.press));
    EXPECT_FALSE(rig.panel()) << "sending closes the panel";
    ASSERT_TRUE(rig.await_requests(c.follow_up ? 2 : 1));
    const auto requests = rig.requests();
    // The target has a seven-character prefix before the path, which `substr(7)` drops. A prefix
    // of another length would break the comparison in every case.
    EXPECT_EQ(requests[0].method + " " + requests[0].target.substr(7), c.path);
    // Both sides are parsed first, so spacing in the sent text makes no difference.
    EXPECT_EQ(json(requests[0].body), json(c.body));
    if (c.follow_up) {
      EXPECT_EQ(rig.calls().at(1), c.follow_up);
    }
    const V toasts = rig.toasts();
    // One announcement each: the client's for a convoy, the panel's otherwise.
    if (std::string(c.press) == "march_scout") {
      EXPECT_EQ(toasts, V{"Keşif raporu talep edildi!:info"});
    } else {
      EXPECT_EQ(toasts, V{"112 Konvoyu yola çıktı!:success"});
    }
  }
}

// The meter is half full when both sides are equal: it shows 100 x ours / (2 x target). The
// default march has 12250 + 2848 = 15098, and 15098 / 29000 gives 52.06. It does not fall below 5,
// and a target of no power fills it. The arrival time depends on whether any air ambulance goes,
// not on how many: 8 and 18 both give 00:42, none gives 01:16.
TEST(MarchDispatchPanel, PowerMeterAndArrivalForATableOfSelections) {
  struct Case {
    const char* name;
    // In the order of UNIT_ROWS: paramedic, ambulance, air ambulance, CBRN. Zero is a real
    // position, which is why -1 marks an untouched row.
    std::array<int, 4> counts;  // slider positions; -1 leaves the row as it starts
    std::int64_t target_power;  // -1: the default target
    const char* label;
    double meter;
    bool winning;
    const char* eta;
  };
  const Case cases[] = {
      // 12250 from the two heroes, 60x10 + 24x32 + 8x95 + 4x180 = 2848 from the units.
      {"the default march", {-1, -1, -1, -1}, -1, "⚔ 15.1K  vs  14.5K", 52.06, true, "⏱ ETA 00:42"},
      {"no air ambulances", {-1, -1, 0, -1}, -1, "⚔ 14.3K  vs  14.5K", 49.44, false, "⏱ ETA 01:16"},
      {"everything at home", {180, 64, 18, 10}, -1, "⚔ 19.6K  vs  14.5K", 67.61, true, "⏱ ETA 00:42"},
      {"a target of no power", {-1, -1, -1, -1}, 0, "⚔ 15.1K  vs  0", 100, true, "⏱ ETA 00:42"},
      {"a target far above", {0, 0, 0, 1}, 1'000'000, "⚔ 12.4K  vs  1.00M", 5, false, "⏱ ETA 01:16"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PanelRig rig({.with_api = false});
    units_at_home(rig, 180, 64, 18, 10);
    eng::Json context = eng::JsonObject{};
    // Zero must pass this check, since a target of no power is one of the cases.
    if (c.target_power >= 0) {
      eng::Json target = game::MarchDispatchPanel::default_target();
      // Only the power of the default target is changed, so the arrival estimates stay comparable
      // with the cases that open without a context.
      target.as_object()["power"] = c.target_power;
      context = eng::JsonObject{{"node", target}};
    }
    ASSERT_TRUE(rig.open("march", context));
    // The sliders exist only once the panel is open, so the counts are set here and not through
    // the store.
    for (std::size_t i = 0; i < 4; ++i) {
      if (c.counts[i] >= 0) unit_slider(rig, game::MarchDispatchPanel::UNIT_ROWS[i].id).set_value(c.counts[i]);
    }
    EXPECT_EQ(rig.text_of("power_label"), c.label);
    const auto* meter = static_cast<const eng::ui::ProgressBar*>(rig.find("power_meter"));
    // The table holds the percentages rounded to two decimals, hence the tolerance: 15098 / 29000
    // is really 52.0621.
    EXPECT_NEAR(meter->value(), c.meter, 0.01);
    const eng::Color colour = c.winning ? game::UiStyle::ACCENT_GREEN : game::UiStyle::ACCENT_RED;
    EXPECT_EQ(meter->theme_box("fill").background, colour);
    EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("power_label"))->color(), colour);
    EXPECT_EQ(rig.text_of("arrival_label"), c.eta);
  }
}

// Auto fill aims at 120, 48, 14 and 8 and takes less where fewer are at home: 5 air ambulances
// give "5/5". A record that lacks a unit means none of it, while an entirely empty record means
// the numbers are unknown, and the fill amounts then serve as the limits too.
TEST(MarchDispatchPanel, CountsStayWithinWhatIsAtHome) {
  struct Case {
    const char* name;
    const char* units;  // the store's units record
    V counts;           // shown after auto fill
    // A row is disabled exactly when its limit is zero, as there is nothing to slide.
    std::array<bool, 4> disabled;
  };
  const Case cases[] = {
      {"plenty", R"({"paramedic":180,"ambulance":64,"air_ambulance":18,"cbrn_unit":10})",
       {"120/180", "48/64", "14/18", "8/10"}, {false, false, false, false}},
      {"few air ambulances", R"({"paramedic":180,"ambulance":64,"air_ambulance":5,"cbrn_unit":10})",
       {"120/180", "48/64", "5/5", "8/10"}, {false, false, false, false}},
      {"a new player", R"({"paramedic":60,"ambulance":12,"air_ambulance":0,"cbrn_unit":0})",
       {"60/60", "12/12", "0/0", "0/0"}, {false, false, true, true}},
      {"counted by tier names", R"({"t1_paramedic":7})", {"7/7", "0/0", "0/0", "0/0"}, {false, true, true, true}},
      {"no units record", R"({})", {"120/120", "48/48", "14/14", "8/8"}, {false, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PanelRig rig({.with_api = false});
    // Replaced before opening, so the rows get their limits from this record and not from the
    // demonstration store's.
    rig.state.units = json(c.units);
    ASSERT_TRUE(rig.open("march"));
    ASSERT_TRUE(rig.press("auto_fill"));
    for (std::size_t i = 0; i < 4; ++i) {
      const std::string id(game::MarchDispatchPanel::UNIT_ROWS[i].id);
      EXPECT_EQ(rig.text_of("count_" + id), c.counts[i]) << id;
      EXPECT_EQ(unit_slider(rig, id).disabled(), c.disabled[i]) << id;
    }
  }
  // A slider cannot take more than is at home, and the row label follows it.
  PanelRig rig({.with_api = false});
  units_at_home(rig, 180, 64, 18, 10);
  ASSERT_TRUE(rig.open("march"));
  // 100 is far beyond the 18 at home. The label and `selected()` are both checked, so the shown
  // count and the one the panel works with cannot drift apart.
  unit_slider(rig, "t3_air_ambulance").set_value(100);
  EXPECT_EQ(rig.text_of("count_t3_air_ambulance"), "18/18");
  EXPECT_EQ(march(rig).selected("t3_air_ambulance"), 18);
  unit_slider(rig, "t2_ambulance").set_value(3);
  EXPECT_EQ(rig.text_of("count_t2_ambulance"), "3/64");
}

// These refusals come from the panel itself, before any request. Unlike a refusal by the server,
// they leave it open with the store untouched.
TEST(MarchDispatchPanel, WhatCannotLeaveIsExplainedAndNothingIsSent) {
  struct Case {
    const char* name;
    // Runs after the panel has opened and emits no signal, so the press itself has to look at the
    // store again. In the second case 24 ambulances are still selected while only 3 remain at
    // home.
    std::function<void(PanelRig&)> arrange;
    const char* toast;
  };
  const Case cases[] = {
      {"no units", [](PanelRig& rig) {
         for (const auto& row : game::MarchDispatchPanel::UNIT_ROWS) unit_slider(rig, row.id).set_value(0);
       },
       "Konvoya en az bir birim ekleyin!:error"},
      {"units that left home since", [](PanelRig& rig) { rig.state.units.as_object()["ambulance"] = 3; },
       "Evde yeterli birim yok: Ambulans:error"},
      {"a target gone from the map",
       [](PanelRig& rig) {
         auto& sites = rig.state.world_nodes.as_array();
         // `remove_if` only moves the kept sites forward; without the `erase` the array would keep
         // its old length. The panel was opened with this site, so it still shows a target that
         // the store no longer has.
         sites.erase(std::remove_if(sites.begin(), sites.end(),
                                    [](const eng::Json& s) { return js::get_text(s, "id") == "depot_med_1"; }),
                     sites.end());
       },
       "Hedef artık haritada değil:error"},
  };
  for (const auto& c : cases) {
    // Dispatching and calling a rally must pass the same checks, so each case runs once with
    // either button.
    for (const char* press : {"march_dispatch", "march_rally"}) {
      SCOPED_TRACE(std::string(c.name) + " " + press);
      PanelRig rig;
      ASSERT_TRUE(rig.open("march", eng::JsonObject{{"node", world_site(rig, "depot_med_1")}}));
      c.arrange(rig);
      // Captured after `arrange`, otherwise the change made there would itself count as a
      // difference.
      const std::string before = eng::dump_json(rig.state.marches) + eng::dump_json(rig.state.units);
      rig.take_log();
      ASSERT_TRUE(rig.press(press));
      // The result is not asserted; the empty call list on the next line decides.
      rig.await_requests(0);
      EXPECT_TRUE(rig.calls().empty());
      EXPECT_TRUE(rig.panel()) << "the panel stays open to mend it";
      EXPECT_EQ(rig.toasts(), V{c.toast});
      EXPECT_EQ(eng::dump_json(rig.state.marches) + eng::dump_json(rig.state.units), before);
    }
  }
}

// Here the panel's own checks pass, so it closes on the press, before the answer is known. The
// refusal can then only be told by a toast, and nothing may have been added to the marches or
// taken from the units. The two cases cover both routes, the plain march and the rally.
TEST(MarchDispatchPanel, TheServersRefusalIsShownAfterThePanelClosedAndNoMarchLeaves) {
  const struct {
    const char* site;
    const char* press;
  } cases[] = {{"inc_outbreak_1", "march_dispatch"}, {"boss_pandemic", "march_rally"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.press);
    PanelRig rig;
    rig.server.answer(409, R"({"error":{"message":"Every march slot is in use"}})");
    ASSERT_TRUE(rig.open("march", eng::JsonObject{{"node", world_site(rig, c.site)}}));
    const std::string before = eng::dump_json(rig.state.marches) + eng::dump_json(rig.state.units);
    rig.take_log();
    ASSERT_TRUE(rig.press(c.press));
    EXPECT_FALSE(rig.panel());
    ASSERT_TRUE(rig.await_requests(1));
    // One more frame after the answer gives a map fetch or a second toast the chance to appear
    // before their absence is checked.
    rig.frame(0.1);
    EXPECT_EQ(rig.calls().size(), 1u) << "no map fetch after a refusal";
    EXPECT_EQ(rig.toasts(), V{"Every march slot is in use:error"}) << "no thanks for a refusal";
    EXPECT_EQ(eng::dump_json(rig.state.marches) + eng::dump_json(rig.state.units), before);
  }
}

// Shows what stands in for missing fields: 20 for a coordinate, "Hedef Nokta" for the name,
// "Serbest" for the owner, and 12000 for a power that is absent or not a number. Coordinates are
// cut, not rounded, so 8.7 reads as 8. A hub is recognised by "kind" as well as by "type".
TEST(MarchDispatchPanel, OpenedForASiteOrWithoutOne) {
  struct Case {
    const char* name;
    // The site is either under "node" or is the context object itself; the last case covers the
    // second form.
    eng::Json context;
    const char* title;
    const char* line;
    // Red does not imply a territory attack: the boss has a red border, yet its march is "pve".
    eng::Color accent;
    const char* main_button;
    const char* type;
  };
  using S = game::UiStyle;
  const Case cases[] = {
      {"no context: the default target", eng::JsonObject{}, "Merkez Şehir Hastanesi", "X:20  Y:20  •  [MDF]  •  ⚔ 14.5K",
       S::ACCENT_RED, "🚨 Bölgeyi Ele Geçir", "territory_attack"},
      {"a supply depot", eng::JsonObject{{"node", json(R"({"id":"d1","type":"supply","name":"Depo","x":8.7,"y":20})")}},
       "Depo", "X:8  Y:20  •  Serbest  •  ⚔ 12.0K", S::ACCENT_CYAN, "🚨 Sevk Et", "pve"},
      {"a hub with its owner's tag",
       eng::JsonObject{{"node", json(R"({"id":"h1","kind":"hub","ownerAllianceTag":"MDF","power":9000})")}},
       "Hedef Nokta", "X:20  Y:20  •  [MDF]  •  ⚔ 9.00K", S::ACCENT_RED, "🚨 Bölgeyi Ele Geçir", "territory_attack"},
      {"a boss", eng::JsonObject{{"node", json(R"({"id":"b1","type":"boss","name":"Deprem","power":"strong"})")}},
       "Deprem", "X:20  Y:20  •  Serbest  •  ⚔ 12.0K", S::ACCENT_RED, "🚨 Sevk Et", "pve"},
      {"a context that is the site itself", json(R"({"id":"i1","type":"incident","name":"Kaza #3"})"), "Kaza #3",
       "X:20  Y:20  •  Serbest  •  ⚔ 12.0K", S::ACCENT_CYAN, "🚨 Sevk Et", "pve"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PanelRig rig({.with_api = false});
    // None of the sites below are on the map, so what is shown comes from the context or the
    // default target alone.
    rig.state.world_nodes = eng::JsonArray{};
    ASSERT_TRUE(rig.open("march", c.context));
    EXPECT_EQ(rig.text_of("target_name"), c.title);
    EXPECT_EQ(rig.text_of("target_line"), c.line);
    EXPECT_EQ(rig.border("target_card"), c.accent);
    EXPECT_EQ(rig.text_of("march_dispatch"), c.main_button);
    // The type is chosen here from `red_zone_target()` and handed to `march_body`, so this line
    // really checks that flag.
    EXPECT_EQ(js::get_text(march(rig).march_body(march(rig).red_zone_target() ? "territory_attack" : "pve"), "type"),
              c.type);
  }
}

// A slot steps to the next recruited hero and wraps round after the last. It does not skip the
// hero in the other slot, so both can hold the same one.
TEST(MarchDispatchPanel, HeroSlotsCycleThroughTheRecruitedHeroes) {
  PanelRig rig({.with_api = false});
  ASSERT_TRUE(rig.open("march"));
  EXPECT_EQ(rig.text_of("hero_lead_name"), "Dr. Selin Aydın");
  EXPECT_EQ(rig.text_of("hero_support_name"), "Dr. Murat Kaya");
  V seen;
  // Five presses make one full round, ending on the chief where the lead began.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(rig.press("change_lead"));
    seen.push_back(march(rig).lead());
  }
  EXPECT_EQ(seen, (V{"hero_surgeon", "hero_epidemiologist", "hero_paramedic", "hero_air_rescue", "hero_chief"}));
  EXPECT_EQ(march(rig).support(), "hero_surgeon") << "the slots cycle on their own";
  // A sixth press moves the lead on to hero_surgeon, which the support slot already holds.
  ASSERT_TRUE(rig.press("change_lead"));
  // The same hero in both slots counts once.
  const std::int64_t units = 60 * 10 + 24 * 32 + 8 * 95 + 4 * 180;
  // The surgeon's 5850 plus 2848 from the units makes 8698; counting the hero twice would give
  // 14548.
  EXPECT_EQ(march(rig).march_power(), 5850 + units);

  // A player who has only the chief sends the chief alone.
  PanelRig fresh({.with_api = false});
  fresh.state.heroes = json(R"([{"id":"hero_chief","unlocked":true},{"id":"hero_surgeon","unlocked":false}])");
  ASSERT_TRUE(fresh.open("march"));
  EXPECT_EQ(march(fresh).lead(), "hero_chief");
  EXPECT_EQ(march(fresh).support(), "hero_chief");
  // With a single recruited hero the next one is the same hero, so the press changes nothing.
  ASSERT_TRUE(fresh.press("change_support"));
  EXPECT_EQ(march(fresh).support(), "hero_chief");
  // The body keeps an entry for each slot even when both name the same hero; only the power counts
  // that hero once.
  EXPECT_EQ(js::find_array(march(fresh).march_body("pve"), "heroIds")->size(), 2u);
}
