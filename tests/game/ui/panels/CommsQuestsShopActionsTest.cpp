// Every action of the chat and mail panel and of the quests, shop and rankings panel sends
// its one request with its arguments, after the lists its tab fetches on opening: pressed
// as a finger would on the demonstration store.

#include "engine/ui/TextInput.hpp"
#include "tests/game/ui/panels/PanelRig.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testing_support::PanelRig;
using V = std::vector<std::string>;

struct Action {
  const char* panel;
  const char* tab;    // pressed first; empty: the panel's first tab
  const char* typed;  // put into the chat input first; empty: nothing
  const char* press;
  V fetched;  // what opening the panel and its tab asked for
  const char* call;
};

const Action kActions[] = {
    {"chat_mail", "", "Merhaba", "chat_send", {"GET /chat/global?limit=50"}, R"(POST /chat/global {"text":"Merhaba"})"},
    {"chat_mail", "alliance", "Yardım lütfen", "chat_send", {"GET /chat/global?limit=50", "GET /chat/alliance?limit=50"},
     R"(POST /chat/alliance {"text":"Yardım lütfen"})"},
    {"chat_mail", "mail", "", "claim_mail_1", {"GET /chat/global?limit=50", "GET /mail"}, "POST /mail/mail_1/claim {}"},
    {"chat_mail", "mail", "", "claim_all", {"GET /chat/global?limit=50", "GET /mail"}, "POST /mail/claim-all {}"},
    {"quests_shop", "", "", "claim_q_ch_1", {}, "POST /quests/q_ch_1/claim {}"},
    {"quests_shop", "shop", "", "buy_shop_speedup_5m", {"GET /shop"},
     R"(POST /shop/buy {"shopItemId":"shop_speedup_5m","quantity":1})"},
    {"quests_shop", "shop", "", "use_speedup_5m", {"GET /shop"}, R"(POST /bag/use {"itemId":"speedup_5m","quantity":1})"},
    {"quests_shop", "ranks", "", "mode_alliances", {"GET /leaderboards?type=players&limit=50"},
     "GET /leaderboards?type=alliances&limit=50"},
};

}  // namespace

TEST(CommsQuestsShopActions, EachActionSendsItsCallAndArguments) {
  for (const Action& a : kActions) {
    SCOPED_TRACE(a.press);
    PanelRig rig;
    ASSERT_TRUE(rig.open(a.panel));
    if (*a.tab) {
      ASSERT_TRUE(rig.press(std::string("tab_") + a.tab));
    }
    ASSERT_TRUE(rig.await_requests(a.fetched.size()));
    // Fetches sent together may arrive in either order.
    V fetched = rig.calls();
    std::sort(fetched.begin(), fetched.end());
    V expected = a.fetched;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(fetched, expected);
    if (*a.typed) static_cast<eng::ui::TextInput*>(rig.find("chat_input"))->set_text(a.typed);
    ASSERT_TRUE(rig.press(a.press));
    ASSERT_TRUE(rig.await_requests(a.fetched.size() + 1));
    // The action's call; a refresh of what it changed may follow its answer.
    EXPECT_EQ(rig.calls().at(a.fetched.size()), a.call);
  }
}
