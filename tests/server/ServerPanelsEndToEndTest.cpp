// The feature panels against the real server on loopback: a guest signs in through the
// client's services, presses the panels' buttons, and the server's state is read back.

#include "engine/ui/Button.hpp"
#include "game/ui/hud/HudCodeBlueBanner.hpp"
#include "game/ui/panels/TriageDecisionPanel.hpp"
#include "tests/server/support/ServerPanelRig.hpp"

namespace testing_support {
namespace {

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
  ASSERT_TRUE(until([&] { return num(client_building("hq"), "upgradeEndsAt") > 0; }));

  const eng::Json s = server_state();
  EXPECT_EQ(num(find_by(at(s, "buildings"), "type", "hq"), "upgradeEndsAt"), clock.now_ms() + 78'000);
  EXPECT_EQ(num(at(s, "resources"), "budget"), 20000 - 3000);
  EXPECT_EQ(num(at(s, "resources"), "medicine"), 10000 - 750);
  // The client holds what the server holds, and the panel shows the running upgrade.
  EXPECT_EQ(num(rig.state.resources, "budget"), 17000);
  EXPECT_EQ(rig.text_of("timer_hq"), "⏱ 01:18");
  EXPECT_TRUE(rig.find("speedup_hq"));
  clock.advance(30);
  rig.advance(30);
  EXPECT_EQ(rig.text_of("timer_hq"), "⏱ 00:48");
}

TEST_F(ServerPanelsEndToEnd, AnUpgradeTheServerRefusesShowsItsMessageAndChangesNothing) {
  sign_in();
  ASSERT_TRUE(rig.open("build_room"));
  const std::string before = eng::dump_json(rig.state.buildings) + eng::dump_json(rig.state.resources);
  const std::string server_before = fingerprint(dir / "game.db");
  ASSERT_TRUE(rig.press("upgrade_er"));  // only the headquarters may lead
  ASSERT_TRUE(until([&] {
    for (const auto& t : rig.toasts()) {
      if (t == "Upgrade the headquarters to level 2 first:error") return true;
    }
    return false;
  }));
  rig.take_log();
  EXPECT_EQ(eng::dump_json(rig.state.buildings) + eng::dump_json(rig.state.resources), before);
  EXPECT_EQ(fingerprint(dir / "game.db"), server_before);
  EXPECT_EQ(rig.text_of("name_er"), "Acil Servis  •  Sv. 1");
}

}  // namespace testing_support

namespace testing_support {

TEST_F(ServerPanelsEndToEnd, TheWardsDrillAndSuppressionReachTheServer) {
  sign_in();
  ASSERT_TRUE(rig.open("quarantine"));
  ASSERT_TRUE(rig.press("trigger_code_blue"));
  EXPECT_TRUE(rig.hud->code_blue_banner()->visible());
  ASSERT_TRUE(until([&] { return eng::js::get_flag(at(server_state(), "quarantine"), "codeBlueActive"); }));
  ASSERT_TRUE(rig.press("suppress_code_blue"));
  EXPECT_FALSE(rig.hud->code_blue_banner()->visible());
  ASSERT_TRUE(until([&] { return !eng::js::get_flag(at(server_state(), "quarantine"), "codeBlueActive"); }));
  ASSERT_TRUE(until([&] { return rig.find("trigger_code_blue") != nullptr; }));
  EXPECT_FALSE(rig.state.code_blue_active);
}

TEST_F(ServerPanelsEndToEnd, ATriageDecisionTakesTheServersOutcome) {
  sign_in();
  ASSERT_FALSE(rig.state.triage_cases.get_array().empty());
  const eng::Json first = rig.state.triage_cases.get_array()[0];
  const std::string case_id = eng::js::get_text(first, "id");
  const std::string option = eng::js::get_text(eng::js::find_array(first, "options")->at(0), "id");
  ASSERT_TRUE(rig.open("triage"));
  ASSERT_TRUE(rig.press("decide_" + case_id + "_" + option));
  ASSERT_TRUE(rig.find("outcome_stamp"));
  ASSERT_TRUE(until([&] {
    return eng::js::get_text(find_by(at(server_state(), "triageCases"), "id", case_id), "status") == "resolved" &&
           eng::js::get_flag(find_by(rig.state.triage_cases, "id", case_id), "resolved");
  }));
  const eng::Json decided = find_by(at(server_state(), "triageCases"), "id", case_id);
  const bool success = eng::js::get_flag(decided, "success");
  EXPECT_EQ(eng::js::get_flag(rig.panel() ? static_cast<game::TriageDecisionPanel*>(rig.panel())->last_outcome()
                                          : eng::Json(),
                              "success"),
            success);
  EXPECT_EQ(rig.text_of("outcome_title"), success ? "✓ BAŞARILI MÜDAHALE!" : "✕ KOMPLİKASYON OLUŞTU");
  EXPECT_TRUE(static_cast<const eng::ui::Button*>(rig.find("decide_" + case_id + "_" + option))->disabled());
}

}  // namespace testing_support
