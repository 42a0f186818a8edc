// The quests, shop and rankings panel driven as a tree: the store's lists or the panel's
// own rows, a quest claimed once, a purchase refused when the store cannot pay for it,
// the bag, both rankings, and the tab chosen by the opening context.

#include "engine/ui/Label.hpp"
#include "game/ui/hud/HudBottomNav.hpp"
#include "game/ui/hud/HudRail.hpp"
#include "game/ui/hud/HudResourceStrip.hpp"
#include "game/ui/hud/HudTopBar.hpp"
#include "game/ui/panels/QuestsShopLeaderboardPanel.hpp"
#include "tests/game/ui/UiTestTools.hpp"
#include "tests/game/ui/panels/PanelRig.hpp"

#include <functional>

#include <gtest/gtest.h>

namespace {

using game::QuestsShopLeaderboardPanel;
using game::UiStyle;
using testing_support::PanelRig;
using V = std::vector<std::string>;
namespace js = eng::js;

using testing_support::json;

// Reads the label named "value" beneath the named card. Neither lookup is tested for null, so the
// card must be drawn before the call.
std::string value_of(const PanelRig& rig, std::string_view card) {
  return static_cast<const eng::ui::Label*>(rig.find(card)->find_named("value"))->text();
}

// The texts of the named labels in the body, in order.
V texts(const PanelRig& rig, std::string_view name) {
  V out;
  // A lambda cannot name itself, so it receives itself as self. A control is visited before its
  // children, which gives the texts in tree order.
  const auto walk = [&](const eng::ui::Control& c, auto& self) -> void {
    if (const auto* l = dynamic_cast<const eng::ui::Label*>(&c); l && c.name() == name) out.push_back(l->text());
    for (const auto& child : c.children()) self(*child, self);
  };
  walk(*rig.panel()->body(), walk);
  return out;
}

}  // namespace

// An empty quest list in the store makes the panel draw rows of its own, q1 to q4. The rig has no
// api here, so a claim shows at once and no request is awaited.
TEST(QuestsShopLeaderboardPanel, ThePanelsOwnQuestsClaimHereUntilItCloses) {
  PanelRig rig({.with_api = false});
  rig.state.quests = eng::JsonArray{};
  ASSERT_TRUE(rig.open("quests_shop"));
  // q2 and q3 are ready to claim; q1 at 4 of 5 and q4 at 3 of 5 fall short, so their buttons stay
  // off.
  for (const char* q : {"q2", "q3"}) {
    EXPECT_FALSE(rig.button(std::string("claim_") + q)->disabled()) << q;
    EXPECT_EQ(rig.border(std::string("quest_") + q), UiStyle::ACCENT_GREEN) << q;
  }
  EXPECT_EQ(value_of(rig, "quest_q1"), "4 / 5");
  EXPECT_EQ(value_of(rig, "quest_q4"), "3 / 5");
  for (const char* q : {"q1", "q4"}) {
    EXPECT_TRUE(rig.button(std::string("claim_") + q)->disabled());
    EXPECT_EQ(rig.text_of(std::string("claim_") + q), "...");
  }
  ASSERT_TRUE(rig.press("claim_q3"));
  EXPECT_EQ(rig.text_of("claim_q3"), "Alındı");
  EXPECT_TRUE(rig.button("claim_q3")->disabled());
  EXPECT_EQ(rig.border("quest_q3"), UiStyle::BORDER_SUBTLE);
  EXPECT_EQ(rig.toasts(), V{"Görev ödülü alındı!:success"});
  // A new panel starts afresh.
  ASSERT_TRUE(rig.open("quests_shop"));
  // The store's list is still empty, so q3 being claimable again shows that the claim lived in the
  // closed panel.
  EXPECT_FALSE(rig.button("claim_q3")->disabled());
}

// A claim on a store quest goes to the server: the button goes off at the press, a GET /state
// follows the POST, and the quest's claimed status in the answer gives the button its final text.
TEST(QuestsShopLeaderboardPanel, AStoreQuestIsClaimedOnce) {
  PanelRig rig;
  ASSERT_TRUE(rig.open("quests_shop"));
  // The demonstration store: one chapter quest to claim, one under way, one daily.
  EXPECT_EQ(texts(rig, "label"), (V{"Ana Komuta Binasını Sv.5 Yap", "2 Adet Triyaj Vakası Çöz", "İttifak Yardımı Gönder"}));
  EXPECT_EQ(value_of(rig, "quest_q_ch_2"), "1 / 2");
  EXPECT_TRUE(rig.button("claim_q_ch_2")->disabled());
  EXPECT_EQ(rig.text_of("rewards"), "🎁 ₺ 8.00K  ★ 100");
  // The claim, then the state it refreshes (which shows the claim).
  rig.server.answer(200, R"({"quests":[{"id":"q_ch_1","category":"chapter","title":"Ana Komuta Binasını Sv.5 Yap",
                            "progress":5,"target":5,"status":"claimed","rewards":{"budget":8000}}]})");
  ASSERT_TRUE(rig.press("claim_q_ch_1"));
  EXPECT_TRUE(rig.button("claim_q_ch_1")->disabled());
  // The result is not asserted, as the button is already off. What counts is the call list below:
  // a single POST for two presses.
  rig.press("claim_q_ch_1");
  ASSERT_TRUE(rig.await_requests(2));
  EXPECT_EQ(rig.calls(), (V{"POST /quests/q_ch_1/claim {}", "GET /state"}));
  EXPECT_EQ(rig.text_of("claim_q_ch_1"), "Alındı");
  EXPECT_EQ(rig.toasts(), V{"Görev ödülü alındı!:success"});
}

// The price is compared with the store's balance before anything is sent. With 10 zodazev against
// a price of 30 the toast names the shortfall, 30 - 10 = 20, and not the price.
TEST(QuestsShopLeaderboardPanel, APurchaseTheStoreCannotPayForIsRefused) {
  PanelRig rig;
  rig.state.resources.as_object()["zodazev"] = 10;
  ASSERT_TRUE(rig.open("quests_shop", eng::JsonObject{{"tab", "shop"}}));
  ASSERT_TRUE(rig.await_requests(1));  // the shop's list
  // Empties the log of what opening left there, so the toasts below belong to the purchase. The
  // recorded calls stay, which is why GET /shop is still in the list.
  rig.take_log();
  // The catalog's items in the display language, each with its price.
  EXPECT_EQ(rig.text_of("item_name"), "5 dk Hızlandırıcı");
  EXPECT_EQ(rig.text_of("buy_shop_speedup_5m"), "★ 30");
  ASSERT_TRUE(rig.press("buy_shop_speedup_5m"));
  rig.await_requests(1);
  EXPECT_EQ(rig.calls(), V{"GET /shop"}) << "nothing sent";
  EXPECT_EQ(rig.toasts(), V{"Yetersiz kaynak: ★ 20:error"});
  // A price paid in budget is affordable.
  ASSERT_TRUE(rig.press("buy_shop_med_pack"));
  ASSERT_TRUE(rig.await_requests(2));
  EXPECT_EQ(rig.calls().back(), R"(POST /shop/buy {"shopItemId":"shop_med_pack","quantity":1})");
  EXPECT_EQ(rig.toasts().back(), "5K İlaç Sandığı satın alındı!:success");
}

// An empty shop list leaves the panel to its own five items until GET /shop is answered; then the
// server's list replaces them as a whole, so a single name is left.
TEST(QuestsShopLeaderboardPanel, TheShopsOwnRowsAndTheServersList) {
  PanelRig rig({.locale = "en"});
  rig.state.shop_items = eng::JsonArray{};
  rig.server.answer(200, R"({"items":[{"id":"shop_x","itemId":"speedup_15m","name":"15-Min Speed-Up",
                            "category":"speedup","priceType":"zodazev","priceAmount":75}]})");
  ASSERT_TRUE(rig.open("quests_shop", eng::JsonObject{{"tab", "shop"}}));
  // Before the answer: the panel's own five items.
  EXPECT_EQ(texts(rig, "item_name").size(), 5u);
  ASSERT_TRUE(rig.await_requests(1));
  EXPECT_EQ(texts(rig, "item_name"), V{"15-Min Speed-Up"});
  EXPECT_EQ(rig.text_of("buy_shop_x"), "★ 75");
}

TEST(QuestsShopLeaderboardPanel, TheBagUsesItsItems) {
  PanelRig rig;
  ASSERT_TRUE(rig.open("quests_shop", eng::JsonObject{{"tab", "shop"}}));
  ASSERT_TRUE(rig.await_requests(1));
  EXPECT_EQ(texts(rig, "bag_label"), (V{"⏩  5 dk Hızlandırıcı  (x12)", "⏩  15 dk Hızlandırıcı  (x4)",
                                        "🎟  İstihdam Bileti  (x5)", "🛡  8s Kampüs Kalkanı  (x2)"}));
  // Tickets are spent by recruiting.
  EXPECT_TRUE(rig.button("use_gacha_ticket")->disabled());
  rig.take_log();
  ASSERT_TRUE(rig.press("use_shield_8h"));
  ASSERT_TRUE(rig.await_requests(2));
  EXPECT_EQ(rig.calls().back(), R"(POST /bag/use {"itemId":"shield_8h","quantity":1})");
  EXPECT_EQ(rig.toasts(), V{"8s Kampüs Kalkanı kullanıldı!:info"});
  // An empty bag says so.
  rig.state.bag = eng::JsonArray{};
  // The bag was replaced directly in the store, so the signal is sent by hand and a frame run
  // before the tree is read.
  rig.state.state_updated.emit();
  rig.frame();
  EXPECT_TRUE(rig.find("bag_empty"));
}

// Empty rankings make the panel show rows of its own, five players and three alliances; filled
// ones replace them. The borders tell the places apart: gold for 1, cyan for 2, orange for 3 and
// the subtle one for 5.
TEST(QuestsShopLeaderboardPanel, BothRankings) {
  PanelRig rig({.with_api = false});
  rig.state.leaderboards = eng::JsonObject{{"players", eng::JsonArray{}}, {"alliances", eng::JsonArray{}}};
  ASSERT_TRUE(rig.open("quests_shop", eng::JsonObject{{"tab", "ranks"}}));
  EXPECT_EQ(texts(rig, "rank_name").size(), 5u);
  EXPECT_EQ(rig.border("rank_1"), UiStyle::ACCENT_GOLD);
  EXPECT_EQ(rig.text_of("rank_badge"), "#1");
  EXPECT_EQ(rig.border("rank_5"), UiStyle::BORDER_SUBTLE);
  EXPECT_EQ(texts(rig, "rank_name").back(), "[TR112] Dr. Commander (Sen)");
  ASSERT_TRUE(rig.press("mode_alliances"));
  EXPECT_EQ(texts(rig, "rank_power"), (V{"⚔ 640.0K", "⚔ 510.0K", "⚔ 420.0K"}));
  EXPECT_EQ(rig.border("rank_2"), UiStyle::ACCENT_CYAN);
  EXPECT_EQ(rig.border("rank_3"), UiStyle::ACCENT_ORANGE);

  // The store's rankings, the player's own row marked.
  rig.state.leaderboards = json(R"({"players":[
      {"rank":1,"id":"p_x","name":"Dr. Bir","allianceTag":"MDF","powerScore":250000},
      {"rank":2,"id":"p_demo_local","name":"Dr. Ben","allianceTag":"TR112","powerScore":1500}],"alliances":[]})");
  rig.state.leaderboard_updated.emit(rig.state.leaderboards);
  ASSERT_TRUE(rig.press("mode_players"));
  // The mark goes to p_demo_local although the store calls it Dr. Ben, not Dr. Commander as in the
  // panel's own rows.
  EXPECT_EQ(texts(rig, "rank_name"), (V{"[MDF] Dr. Bir", "[TR112] Dr. Ben (Sen)"}));
  EXPECT_EQ(texts(rig, "rank_power"), (V{"⚔ 250.0K", "⚔ 1.50K"}));
}

// A missing tab and a name the panel does not have, such as mail, both fall back to quests.
TEST(QuestsShopLeaderboardPanel, TheOpeningContextChoosesTheTab) {
  for (const auto& [context, tab] : std::vector<std::pair<eng::Json, std::string>>{
           {eng::JsonObject{}, "quests"},
           {eng::JsonObject{{"tab", "ranks"}}, "ranks"},
           {eng::JsonObject{{"tab", "shop"}}, "shop"},
           {eng::JsonObject{{"tab", "mail"}}, "quests"}}) {
    SCOPED_TRACE(eng::dump_json(context));
    PanelRig rig({.with_api = false});
    ASSERT_TRUE(rig.open("quests_shop", context));
    EXPECT_EQ(rig.panel()->active_tab_id(), tab);
    // Each of these three controls belongs to one tab, so the checks prove that the chosen tab is
    // drawn and the other two are not.
    EXPECT_EQ(rig.find("heading_chapter") != nullptr, tab == "quests");
    EXPECT_EQ(rig.find("vip") != nullptr, tab == "shop");
    EXPECT_EQ(rig.find("mode_players") != nullptr, tab == "ranks");
  }
}

// The store's VIP record fills the bar until it is emptied; then the panel's own figures, 120 of
// 300, take its place.
TEST(QuestsShopLeaderboardPanel, TheVipCardReadsTheStoresRecord) {
  PanelRig rig({.with_api = false});
  ASSERT_TRUE(rig.open("quests_shop", eng::JsonObject{{"tab", "shop"}}));
  EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("vip_bar")->find_named("label"))->text(), "👑 VIP Seviyesi 2");
  EXPECT_EQ(value_of(rig, "vip_bar"), "420 / 800");
  rig.state.vip_info = eng::JsonObject{};
  rig.state.state_updated.emit();
  rig.frame();
  EXPECT_EQ(value_of(rig, "vip_bar"), "120 / 300");
}

// The HUD's buttons open the real panels on the tab the button stands for.
TEST(QuestsShopLeaderboardPanel, TheHudsButtonsOpenTheirTab) {
  PanelRig rig({.with_api = false});
  const struct {
    const char* button;
    // A function rather than a pointer, so the button is looked up at the moment of the tap, after
    // the previous panel has been closed.
    std::function<eng::ui::Control*()> find;
    std::string_view kind;
    std::string_view tab;
  } cases[] = {
      {"portrait", [&] { return rig.hud->top_bar()->avatar(); }, "QuestsShopLeaderboardPanel", "ranks"},
      {"vip", [&] { return rig.hud->top_bar()->vip_button(); }, "QuestsShopLeaderboardPanel", "shop"},
      {"plus", [&] { return rig.hud->resource_strip()->plus_button("budget"); }, "QuestsShopLeaderboardPanel", "shop"},
      {"quests", [&] { return rig.hud->left_rail()->button("quests"); }, "QuestsShopLeaderboardPanel", "quests"},
      {"comms", [&] { return rig.hud->bottom_nav()->button("comms"); }, "ChatMailPanel", "global"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Closes what the previous case opened; otherwise a button that opened nothing would still
    // find the old panel and could pass.
    rig.hud->close_active_panel();
    rig.frame(0.5);
    ASSERT_TRUE(testing_support::tap(*rig.ui, c.find()));
    rig.frame();
    ASSERT_TRUE(rig.panel());
    EXPECT_EQ(rig.panel()->kind(), c.kind);
    EXPECT_EQ(rig.panel()->active_tab_id(), c.tab);
  }
}
