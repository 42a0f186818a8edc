// The feature panels against the real server on loopback: a guest signs in through the
// client's services, presses the panels' buttons, and the server's state is read back.

#include "engine/core/InputEvent.hpp"
#include "engine/ui/Button.hpp"
#include "game/ui/hud/HudCodeBlueBanner.hpp"
#include "game/ui/panels/TriageDecisionPanel.hpp"
#include "tests/server/support/ServerPanelRig.hpp"

namespace testing_support {
namespace {

// Drives the client's panels by button id against a running server and checks that both sides end
// up with the same state. Each test signs in, opens a panel and presses its buttons, then polls
// with until() before it checks what depends on the server's reply. The client's copy is read from
// rig.state and the server's from server_state(), while text_of() gives what the player sees. What
// a test checks without polling must already hold when press() returns.
class ServerPanelsEndToEnd : public ServerPanelRig {
 protected:
  eng::Json client_building(std::string_view type) const { return find_by(rig.state.buildings, "type", type); }
};

}  // namespace

TEST_F(ServerPanelsEndToEnd, UpgradingABuildingFromThePanelPaysTheShownPriceAndStartsItsTimer) {
  sign_in();
  ASSERT_TRUE(rig.open("build_room"));
  // The server's price and time for the headquarters' next level.
  EXPECT_EQ(rig.text_of("cost_hq"), "₺ 3.00K  ✚ 750   •   ⏱ 01:18");
  ASSERT_TRUE(rig.press("upgrade_hq"));
  // Waits on the client's copy, because the press returns before the reply has been applied. A
  // positive end time means that the upgrade is running.
  ASSERT_TRUE(until([&] { return num(client_building("hq"), "upgradeEndsAt") > 0; }));

  const eng::Json s = server_state();
  // 78'000 ms is the 01:18 shown on the panel. The match is exact because the test does not
  // advance its clock between the press and this check.
  EXPECT_EQ(num(find_by(at(s, "buildings"), "type", "hq"), "upgradeEndsAt"), clock.now_ms() + 78'000);
  EXPECT_EQ(num(at(s, "resources"), "budget"), 20000 - 3000);
  EXPECT_EQ(num(at(s, "resources"), "medicine"), 10000 - 750);
  // The client holds what the server holds, and the panel shows the running upgrade.
  EXPECT_EQ(num(rig.state.resources, "budget"), 17000);
  // The full time is still left, as the clock has not been advanced yet.
  EXPECT_EQ(rig.text_of("timer_hq"), "⏱ 01:18");
  EXPECT_TRUE(rig.find("speedup_hq"));
  // The test clock and the client's rig are advanced separately, so both get the same 30 seconds:
  // 78 - 30 leaves 48 on the panel.
  clock.advance(30);
  rig.advance(30);
  EXPECT_EQ(rig.text_of("timer_hq"), "⏱ 00:48");
}

TEST_F(ServerPanelsEndToEnd, AnUpgradeTheServerRefusesShowsItsMessageAndChangesNothing) {
  sign_in();
  ASSERT_TRUE(rig.open("build_room"));
  // Both sides are recorded before the press: the client's buildings and resources as JSON text,
  // the server's as a fingerprint of its database.
  const std::string before = eng::dump_json(rig.state.buildings) + eng::dump_json(rig.state.resources);
  const std::string server_before = fingerprint(dir / "game.db");
  ASSERT_TRUE(rig.press("upgrade_er"));  // only the headquarters may lead
  // The refusal's toast is the signal that the reply has arrived. Comparing the states before it
  // would prove nothing, since the request could still be under way. The kind of toast follows the
  // text after a colon, here "error".
  ASSERT_TRUE(until([&] {
    for (const auto& t : rig.toasts()) {
      if (t == "Upgrade the headquarters to level 2 first:error") return true;
    }
    return false;
  }));
  rig.take_log();
  EXPECT_EQ(eng::dump_json(rig.state.buildings) + eng::dump_json(rig.state.resources), before);
  // A refused upgrade must leave no trace in the database either, not even a partly paid price.
  EXPECT_EQ(fingerprint(dir / "game.db"), server_before);
  EXPECT_EQ(rig.text_of("name_er"), "Acil Servis  •  Sv. 1");
}

TEST_F(ServerPanelsEndToEnd, TheWardsDrillAndSuppressionReachTheServer) {
  sign_in();
  ASSERT_TRUE(rig.open("quarantine"));
  ASSERT_TRUE(rig.press("trigger_code_blue"));
  // Checked without polling: the banner must be up as soon as the press returns, ahead of the wait
  // for the server below.
  EXPECT_TRUE(rig.hud->code_blue_banner()->visible());
  ASSERT_TRUE(until([&] { return eng::js::get_flag(at(server_state(), "quarantine"), "codeBlueActive"); }));
  ASSERT_TRUE(rig.press("suppress_code_blue"));
  EXPECT_FALSE(rig.hud->code_blue_banner()->visible());
  // The drill has to be seen as active on the server first, above, or this wait could pass before
  // the drill had even begun.
  ASSERT_TRUE(until([&] { return !eng::js::get_flag(at(server_state(), "quarantine"), "codeBlueActive"); }));
  // The trigger button has to come back to the panel, so that another drill can be started.
  ASSERT_TRUE(until([&] { return rig.find("trigger_code_blue") != nullptr; }));
  EXPECT_FALSE(rig.state.code_blue_active);
}

TEST_F(ServerPanelsEndToEnd, ATriageDecisionTakesTheServersOutcome) {
  sign_in();
  ASSERT_FALSE(rig.state.triage_cases.get_array().empty());
  // A copy, not a reference, because the client's list of cases changes once the decision is
  // answered.
  const eng::Json first = rig.state.triage_cases.get_array()[0];
  const std::string case_id = eng::js::get_text(first, "id");
  const std::string option = eng::js::get_text(eng::js::find_array(first, "options")->at(0), "id");
  ASSERT_TRUE(rig.open("triage"));
  // The button's id joins the case and the option, so the press picks the first option of exactly
  // this case.
  ASSERT_TRUE(rig.press("decide_" + case_id + "_" + option));
  ASSERT_TRUE(rig.find("outcome_stamp"));
  // Waits for both sides, which mark a decided case differently: the server by the status
  // "resolved", the client by a flag of that name.
  ASSERT_TRUE(until([&] {
    return eng::js::get_text(find_by(at(server_state(), "triageCases"), "id", case_id), "status") == "resolved" &&
           eng::js::get_flag(find_by(rig.state.triage_cases, "id", case_id), "resolved");
  }));
  const eng::Json decided = find_by(at(server_state(), "triageCases"), "id", case_id);
  // The outcome can go either way, so the test takes it from the server and expects the panel to
  // agree, instead of fixing one result.
  const bool success = eng::js::get_flag(decided, "success");
  EXPECT_EQ(eng::js::get_flag(rig.panel() ? static_cast<game::TriageDecisionPanel*>(rig.panel())->last_outcome()
                                          : eng::Json(),
                              "success"),
            success);
  EXPECT_EQ(rig.text_of("outcome_title"), success ? "✓ BAŞARILI MÜDAHALE!" : "✕ KOMPLİKASYON OLUŞTU");
  // The option stays on the panel but is disabled, so a decided case cannot be decided again from
  // here.
  EXPECT_TRUE(static_cast<const eng::ui::Button*>(rig.find("decide_" + case_id + "_" + option))->disabled());
}

TEST_F(ServerPanelsEndToEnd, AMarchDispatchedFromThePanelLeavesWithTheUnitsAtHome) {
  sign_in();
  rig.api->fetch_world_map();
  // The map arrives after the request, and the march needs an incident from it as its target.
  ASSERT_TRUE(until([&] { return !find_by(rig.state.world_nodes, "kind", "incident").is_null(); }));
  const eng::Json site = find_by(rig.state.world_nodes, "kind", "incident");
  const std::string target = eng::js::get_text(site, "id");
  // The panel takes its target from the "node" argument.
  ASSERT_TRUE(rig.open("march", eng::JsonObject{{"node", site}}));
  // A new player has 60 paramedics and 12 ambulances at home, and only the chief.
  EXPECT_EQ(rig.text_of("count_t1_paramedic"), "60/60");
  EXPECT_EQ(rig.text_of("count_t2_ambulance"), "12/12");
  EXPECT_EQ(rig.text_of("count_t3_air_ambulance"), "0/0");
  EXPECT_EQ(rig.text_of("hero_support_name"), "Dr. Selin Aydın");
  ASSERT_TRUE(rig.press("march_dispatch"));
  // The panel closes on the press itself, before the march is known to have been accepted.
  EXPECT_FALSE(rig.panel());
  ASSERT_TRUE(until([&] { return !find_by(rig.state.marches, "targetId", target).is_null(); }));

  const eng::Json s = server_state();
  const eng::Json sent = find_by(at(s, "marches"), "targetId", target);
  ASSERT_FALSE(sent.is_null()) << eng::dump_json(at(s, "marches"));
  EXPECT_EQ(eng::js::get_text(sent, "type"), "pve");
  // The units left home, on the server and in the client.
  EXPECT_EQ(num(at(at(s, "units"), "counts"), "paramedic"), 0);
  EXPECT_EQ(num(rig.state.units, "paramedic"), 0);
  EXPECT_EQ(num(rig.state.units, "ambulance"), 0);
  // The whole list is compared, so a second toast or an error beside the success would fail too.
  EXPECT_EQ(rig.toasts(), std::vector<std::string>{"112 Konvoyu yola çıktı!:success"});
}

TEST_F(ServerPanelsEndToEnd, ANetworkFoundedFromThePanelIsJoinedFromASecondAccount) {
  sign_in();
  ASSERT_TRUE(rig.open("alliance"));
  ASSERT_TRUE(rig.press("tab_find"));
  // Pressing a field gives it the keyboard; the whole text then comes as one input event. The tag
  // is typed in small letters on purpose, as it is expected back as "KZ1".
  for (auto [field, text] : {std::pair{"alliance_name_input", "Kuzey Ağı"}, {"alliance_tag_input", "kz1"}}) {
    ASSERT_TRUE(rig.press(field));
    eng::InputEvent e;
    e.type = eng::InputType::TextInput;
    e.text = text;
    rig.ui->handle_input(e);
  }
  ASSERT_TRUE(rig.press("create_alliance"));
  ASSERT_TRUE(until([&] { return eng::js::get_text(rig.state.alliance, "tag") == "KZ1"; }));
  EXPECT_EQ(eng::js::get_text(at(server_state(), "alliance"), "name"), "Kuzey Ağı");
  // Nothing is left after the cost of 500, so a new account starts with exactly 500.
  EXPECT_EQ(num(at(server_state(), "resources"), "zodazev"), 0) << "founding cost 500";
  ASSERT_TRUE(rig.press("tab_home"));
  EXPECT_EQ(rig.text_of("alliance_tag"), "[KZ1]");

  auto second = second_client();
  sign_in(*second, "Dr. İkinci");
  ASSERT_TRUE(second->open("alliance"));
  ASSERT_TRUE(second->press("tab_find"));
  // The id comes from the founder's state and names the join button that the second client must
  // show.
  const std::string id = eng::js::get_text(at(server_state(), "alliance"), "id");
  ASSERT_TRUE(until(*second, [&] { return second->find("join_" + id) != nullptr; }));
  ASSERT_TRUE(second->press("join_" + id));
  ASSERT_TRUE(until(*second, [&] { return eng::js::get_text(second->state.alliance, "tag") == "KZ1"; }));
  EXPECT_EQ(eng::js::get_text(at(server_state(*second), "alliance"), "id"), id);
  // Read through the founder's account, to show that the join reached the alliance itself and not
  // just the state of the player who joined.
  EXPECT_EQ(num(at(server_state(), "alliance"), "memberCount"), 2);
}

}  // namespace testing_support
