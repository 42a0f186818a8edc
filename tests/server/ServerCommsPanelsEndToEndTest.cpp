// The chat and mail panel and the quests and shop panel against the real server on
// loopback, with two clients: a message one sends shows in the other's open channel
// through the realtime channel, a new letter raises the other's comms badge, and claims
// and purchases reach the server.

#include "engine/ui/Label.hpp"
#include "engine/ui/TextInput.hpp"
#include "game/ui/hud/HudBottomNav.hpp"
#include "tests/server/support/ServerPanelRig.hpp"

namespace testing_support {
namespace {

using ServerCommsPanels = ServerPanelRig;

// The texts of the bubbles the open chat shows, in order.
std::vector<std::string> bubbles(const PanelRig& rig) {
  std::vector<std::string> out;
  if (!rig.panel()) return out;
  for (const auto& row : rig.panel()->body()->children()) {
    if (row->name().rfind("message_", 0) != 0) continue;
    out.push_back(static_cast<const eng::ui::Label*>(row->find_named("message_text"))->text());
  }
  return out;
}

}  // namespace

TEST_F(ServerCommsPanels, AMessageShowsInTheOtherClientsOpenChannelAndNewMailRaisesItsBadge) {
  auto other = second_client(true);
  PanelRig& bora = *other;
  sign_in();
  sign_in(bora, "Dr. Bora");
  const auto both = [&](const std::function<bool()>& done) { return until({&rig, &bora}, done); };
  ASSERT_TRUE(both([&] { return bora.ws->is_ws_connected(); }));
  ASSERT_TRUE(bora.open("chat_mail"));
  ASSERT_TRUE(rig.open("chat_mail"));

  const std::string text = "Merhaba Bora! 🚑 Şişli'de ığdır çöğü 👩‍⚕️";
  static_cast<eng::ui::TextInput*>(rig.find("chat_input"))->set_text("  " + text + "  ");
  ASSERT_TRUE(rig.press("chat_send"));
  ASSERT_TRUE(both([&] {
    const auto shown = bubbles(bora);
    return !shown.empty() && shown.back() == text;
  }));
  const auto* last = bora.panel()->body()->children().back().get();
  EXPECT_EQ(static_cast<const eng::ui::Label*>(last->find_named("sender"))->text(), "Dr. Panel");
  // The sender's own channel shows the server's copy, drawn as its own message.
  ASSERT_TRUE(both([&] { return !bubbles(rig).empty() && bubbles(rig).back() == text; }));
  EXPECT_EQ(rig.panel()->body()->children().back()->child(0)->name(), "gap");

  // A scout report is mailed to Bora when the scouts are home: the comms badge rises.
  game::HudBottomNav* nav = bora.hud->bottom_nav();
  bora.api->fetch_mail();
  ASSERT_TRUE(both([&] { return nav->badge_text("comms") == "1"; })) << "the welcome grant, unread";
  std::int64_t returns_at = 0;
  bora.api->scout_node("boss_earthquake", [&](bool ok, const eng::Json& answer, const std::string& error) {
    EXPECT_TRUE(ok) << error;
    returns_at = num(at(answer, "march"), "returnsAt");
  });
  ASSERT_TRUE(both([&] { return returns_at > 0; }));
  clock.advance(static_cast<double>(returns_at - clock.now_ms()) / 1000.0 + 1);
  ASSERT_TRUE(both([&] { return nav->badge_text("comms") == "2"; }));
  ASSERT_TRUE(bora.press("tab_mail"));
  EXPECT_EQ(nav->badge_text("comms"), "");
  bool report = false;
  for (const auto& m : bora.state.mail.get_array()) report |= eng::js::get_text(m, "category") == "scout";
  EXPECT_TRUE(report);
}

TEST_F(ServerCommsPanels, TheWelcomeGrantAndAQuestAreClaimedOnceOnTheServer) {
  sign_in();
  // The server's mail in place of the demonstration's.
  bool fetched = false;
  rig.api->fetch_mail([&](bool ok, const eng::Json&, const std::string&) { fetched = ok; });
  ASSERT_TRUE(until([&] { return fetched; }));
  ASSERT_EQ(rig.state.mail.get_array().size(), 1u);
  ASSERT_TRUE(rig.open("chat_mail", eng::JsonObject{{"tab", "mail"}}));
  const std::string id = eng::js::get_text(rig.state.mail.get_array()[0], "id");
  ASSERT_TRUE(rig.press("claim_" + id));
  rig.press("claim_" + id);
  ASSERT_TRUE(until([&] { return rig.text_of("claim_" + id) == "Alındı"; }));
  const eng::Json s = server_state();
  // The grant (budget 15000, medicine 5000, 150 ZodAzev) arrived once.
  EXPECT_EQ(num(at(s, "resources"), "budget"), 35000);
  EXPECT_EQ(num(at(s, "resources"), "zodazev"), 650);
  EXPECT_EQ(num(rig.state.resources, "budget"), 35000);

  // Recruiting once completes a chapter quest; claiming it pays once.
  bool pulled = false;
  rig.api->pull_gacha(1, true, [&](bool, const eng::Json&, const std::string&) { pulled = true; });
  ASSERT_TRUE(until([&] { return pulled; }));
  bool refreshed = false;
  rig.api->fetch_state([&](bool, const eng::Json&, const std::string&) { refreshed = true; });
  ASSERT_TRUE(until([&] { return refreshed; }));
  ASSERT_TRUE(rig.open("quests_shop"));
  ASSERT_FALSE(rig.button("claim_q_ch_recruit")->disabled());
  ASSERT_TRUE(rig.press("claim_q_ch_recruit"));
  rig.press("claim_q_ch_recruit");
  ASSERT_TRUE(until([&] { return rig.text_of("claim_q_ch_recruit") == "Alındı"; }));
  EXPECT_EQ(num(at(server_state(), "resources"), "zodazev"), 650 + 100);
}

}  // namespace testing_support
