// The HUD's live badges: unread mail on the comms button until the mail tab shows it,
// claimable quests on the quests rail button.

#include "game/ui/hud/HudBottomNav.hpp"
#include "game/ui/hud/HudRail.hpp"
#include "tests/game/ui/panels/PanelRig.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::PanelRig;

eng::Json letter(std::string_view id, bool read) {
  return eng::JsonObject{{"id", id}, {"title", "Rapor"}, {"read", read}, {"rewards", eng::JsonObject{}}};
}

}  // namespace

TEST(HudBadges, NewMailRaisesTheCommsBadgeUntilTheMailTabShowsIt) {
  PanelRig rig({.with_api = false});
  game::HudBottomNav* nav = rig.hud->bottom_nav();
  EXPECT_EQ(nav->badge_text("comms"), "2") << "the demonstration's two unread letters";

  rig.state.mail = eng::JsonArray{letter("a", true)};
  rig.state.mail_updated.emit(rig.state.mail);
  EXPECT_EQ(nav->badge_text("comms"), "") << "nothing unread, no badge";
  rig.state.mail.as_array().push_back(letter("b", false));
  rig.state.mail_updated.emit(rig.state.mail);
  EXPECT_EQ(nav->badge_text("comms"), "1");

  // The chat tab does not read the mail; the mail tab does.
  ASSERT_TRUE(rig.open("chat_mail"));
  EXPECT_EQ(nav->badge_text("comms"), "1");
  ASSERT_TRUE(rig.press("tab_mail"));
  EXPECT_EQ(nav->badge_text("comms"), "");
  // A letter arriving while the mail tab is shown is read at once.
  rig.state.mail.as_array().push_back(letter("c", false));
  rig.state.mail_updated.emit(rig.state.mail);
  EXPECT_EQ(nav->badge_text("comms"), "");
  rig.hud->close_active_panel();
  rig.state.mail.as_array().push_back(letter("d", false));
  rig.state.mail_updated.emit(rig.state.mail);
  EXPECT_EQ(nav->badge_text("comms"), "1");
  // Opened right on the mail tab.
  ASSERT_TRUE(rig.open("chat_mail", eng::JsonObject{{"tab", "mail"}}));
  EXPECT_EQ(nav->badge_text("comms"), "");
}

TEST(HudBadges, TheQuestsBadgeCountsWhatCanBeClaimed) {
  PanelRig rig({.with_api = false});
  game::HudRail* rail = rig.hud->left_rail();
  EXPECT_EQ(rail->badge_text("quests"), "1");
  rig.state.apply_snapshot(eng::JsonObject{
      {"quests", eng::JsonArray{eng::JsonObject{{"id", "a"}, {"status", "claimable"}},
                                eng::JsonObject{{"id", "b"}, {"status", "claimable"}},
                                eng::JsonObject{{"id", "c"}, {"status", "claimed"}}}}});
  EXPECT_EQ(rail->badge_text("quests"), "2");
  rig.state.apply_snapshot(eng::JsonObject{{"quests", eng::JsonArray{}}});
  EXPECT_EQ(rail->badge_text("quests"), "");
}
