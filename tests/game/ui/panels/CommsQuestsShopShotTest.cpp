// The chat and mail panel and the quests, shop and rankings panel over the game at phone
// size, in Turkish and English: every tab; written to <temp>/shots/*.png.

#include "engine/ui/TextInput.hpp"
#include "tests/game/ui/panels/PanelShot.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::PanelRig;
using testing_support::PanelShot;

TEST(CommsQuestsShopShot, EveryTabInBothLanguagesAtPhoneWidths) {
  testing_support::on_every_phone([](PanelRig& rig, PanelShot& shot, const std::string& tail) {
    ASSERT_TRUE(rig.open("chat_mail"));
    static_cast<eng::ui::TextInput*>(rig.find("chat_input"))->set_text("Konvoy hazır, çıkıyoruz 🚑");
    shot.save("chat_global" + tail);
    ASSERT_TRUE(rig.press("tab_alliance"));
    shot.save("chat_alliance" + tail);
    ASSERT_TRUE(rig.press("tab_mail"));
    shot.save("chat_mail" + tail);

    ASSERT_TRUE(rig.open("quests_shop"));
    shot.save("quests" + tail);
    ASSERT_TRUE(rig.press("tab_shop"));
    shot.save("shop" + tail);
    rig.scroll_to_end();
    shot.save("shop_end" + tail);
    ASSERT_TRUE(rig.press("tab_ranks"));
    shot.save("ranks_players" + tail);
    ASSERT_TRUE(rig.press("mode_alliances"));
    shot.save("ranks_alliances" + tail);
  });
}

// The panels' own rows, as an empty store shows them.
TEST(CommsQuestsShopShot, ThePanelsOwnRowsOfAnEmptyStore) {
  PanelRig rig({.locale = "tr", .width = 864, .with_api = false});
  rig.state.chat_messages = eng::JsonObject{{"global", eng::JsonArray{}}, {"alliance", eng::JsonArray{}}};
  rig.state.mail = eng::JsonArray{};
  rig.state.quests = eng::JsonArray{};
  rig.state.leaderboards = eng::JsonObject{{"players", eng::JsonArray{}}, {"alliances", eng::JsonArray{}}};
  PanelShot shot(rig, 864, 1920);
  ASSERT_TRUE(shot.ok());
  ASSERT_TRUE(rig.open("chat_mail"));
  shot.save("chat_demo_tr_864.png");
  ASSERT_TRUE(rig.press("tab_mail"));
  shot.save("chat_mail_demo_tr_864.png");
  // A long conversation opens on its newest message, just above the input.
  eng::JsonArray talk;
  for (int i = 1; i <= 24; ++i) {
    talk.push_back(eng::JsonObject{{"senderName", i % 3 ? "Dr. Ece Tan" : "Kpt. Mert Aksoy"},
                                   {"allianceTag", i % 3 ? "MDF" : "TR112"},
                                   {"text", "Mesaj " + std::to_string(i) + ": konvoy kuzey kapısında, destek bekliyoruz."}});
  }
  rig.state.chat_messages.as_object()["global"] = std::move(talk);
  ASSERT_TRUE(rig.press("tab_global"));
  shot.save("chat_long_tr_864.png");
  ASSERT_TRUE(rig.open("quests_shop"));
  shot.save("quests_demo_tr_864.png");
  ASSERT_TRUE(rig.press("tab_ranks"));
  shot.save("ranks_demo_tr_864.png");
  EXPECT_TRUE(rig.find("rank_5"));
}

}  // namespace
