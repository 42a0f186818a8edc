// The alliance panel driven as a tree: each action's request (and the refreshes that let
// the player and the map follow a new membership), the overview's defaults, the help
// counter, founding with its checks, a refusal, and lists from the store or the panel.

#include "engine/core/InputEvent.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextInput.hpp"
#include "game/ui/panels/AlliancePanel.hpp"
#include "tests/game/ui/UiTestTools.hpp"
#include "tests/game/ui/panels/PanelRig.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::PanelRig;
using V = std::vector<std::string>;
using testing_support::json;

// Taps the field and types into it as a keyboard would.
void type_into(PanelRig& rig, std::string_view field, std::string_view text) {
  // The text event carries no position, so the field has to be tapped first to receive it. A
  // failed ASSERT returns from this helper alone; the calling test carries on.
  ASSERT_TRUE(rig.press(field));
  eng::InputEvent e;
  e.type = eng::InputType::TextInput;
  e.text = std::string(text);
  rig.ui->handle_input(e);
  rig.frame();
}

// The cast is unchecked: the name must belong to a text field on the tab that is open now, or the
// call dereferences null or the wrong type.
std::string field_text(const PanelRig& rig, std::string_view field) {
  return static_cast<const eng::ui::TextInput*>(rig.find(field))->text();
}

}  // namespace

// Every case starts a fresh rig, so its request log holds nothing from another action. The
// expected list is put together from the tab's own fetch and the action's calls, and is then
// compared with the whole log, so an extra request fails as well as an absent one.
TEST(AlliancePanel, EveryActionSendsItsRequest) {
  struct Case {
    const char* tab;
    // An ASSERT inside the lambda leaves just the lambda. The case then goes on and fails at the
    // wait for its requests.
    std::function<void(PanelRig&)> act;
    V calls;  // after the tab's own list fetch
  };
  const Case cases[] = {
      {"home", [](PanelRig& r) { ASSERT_TRUE(r.press("help_all")); }, {R"(POST /alliances/help {"mode":"all"})"}},
      {"home", [](PanelRig& r) { ASSERT_TRUE(r.press("tech_donate")); },
       {R"(POST /alliances/donate {"resource":"budget","amount":2000})"}},
      {"rallies", [](PanelRig& r) { ASSERT_TRUE(r.press("join_rally_rally_1")); },
       {"POST /world/rally/rally_1/join {}", "GET /world/map?cx=20&cy=20&radius=25"}},
      {"find",
       [](PanelRig& r) {
         // The spaces around the name and the small letters of the tag are deliberate: the request
         // must carry the trimmed "Yeni Ağ" and the capitals "YNA".
         type_into(r, "alliance_name_input", "  Yeni Ağ ");
         type_into(r, "alliance_tag_input", "yna");
         ASSERT_TRUE(r.press("create_alliance"));
       },
       {R"(POST /alliances/create {"name":"Yeni Ağ","tag":"YNA","description":"112 Command Network"})", "GET /state",
        "GET /world/map?cx=20&cy=20&radius=25"}},
      {"find", [](PanelRig& r) { ASSERT_TRUE(r.press("join_a_ege_1")); },
       {"POST /alliances/a_ege_1/join {}", "GET /state", "GET /world/map?cx=20&cy=20&radius=25"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.calls.front());
    PanelRig rig;
    ASSERT_TRUE(rig.open("alliance"));
    V expected;
    if (std::string(c.tab) != "home") {
      ASSERT_TRUE(rig.press(std::string("tab_") + c.tab));
      // Of the tabs used in these cases only "find" fetches a list when it opens. Waiting for that
      // fetch before acting keeps it first in the log and stops it from being counted as one of
      // the action's requests.
      if (std::string(c.tab) == "find") {
        expected.push_back("GET /alliances");
        ASSERT_TRUE(rig.await_requests(1));
      }
    }
    c.act(rig);
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    // The count covers the fetch and the action together: founding an alliance from the "find" tab
    // waits for 1 + 3 = 4 requests.
    ASSERT_TRUE(rig.await_requests(expected.size()));
    V calls = rig.calls();
    // The two follow-ups of a new membership go out side by side.
    std::sort(calls.end() - std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(calls.size())), calls.end());
    // Only the last two entries are sorted, the same way on both sides, so in a list of four the
    // fetch and the POST must still stand in their places. The minimum keeps the iterator inside a
    // shorter list: the help request is a single entry, and one step back is all there is.
    std::sort(expected.end() - std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(expected.size())), expected.end());
    EXPECT_EQ(calls, expected);
  }
  // Opening the members asks for the current list.
  PanelRig rig;
  ASSERT_TRUE(rig.open("alliance"));
  ASSERT_TRUE(rig.press("tab_members"));
  ASSERT_TRUE(rig.await_requests(1));
  EXPECT_EQ(rig.calls(), V{"GET /alliances/members"});
}

// A field of the wrong kind counts as absent: a name that is an object, the level "high" and the
// member count "many" all give the defaults. The power is read from "totalPower" or "power". A
// member count of 0 also falls back to 5, while a list of four members gives 4.
TEST(AlliancePanel, TheOverviewReadsTheStoresAllianceWithItsDefaults) {
  struct Case {
    const char* alliance;
    const char* tag;
    const char* name;
    const char* level;
    const char* line;
  };
  // The last number of the line depends on the alliance shown: the default one holds 1 of the
  // panel's 3 hubs, while [IZM] holds none.
  const Case cases[] = {
      {R"({})", "[TR112]", "Anadolu 112 Command", "Sv. 3", "⚔ 420.0K   •   👥 5 / 30   •   🏛 1 / 3 Kırmızı Bölge"},
      {R"({"tag":"IZM","name":"İzmir Ağı","level":7,"totalPower":99000,"memberCount":0})", "[IZM]", "İzmir Ağı", "Sv. 7",
       "⚔ 99.0K   •   👥 5 / 30   •   🏛 0 / 3 Kırmızı Bölge"},
      {R"({"power":1500,"members":[{},{},{},{}]})", "[TR112]", "Anadolu 112 Command", "Sv. 3",
       "⚔ 1.50K   •   👥 4 / 30   •   🏛 1 / 3 Kırmızı Bölge"},
      {R"({"name":{"tr":"?"},"level":"high","memberCount":"many"})", "[TR112]", "Anadolu 112 Command", "Sv. 3",
       "⚔ 420.0K   •   👥 5 / 30   •   🏛 1 / 3 Kırmızı Bölge"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alliance);
    PanelRig rig({.with_api = false});
    // The store is filled before the panel opens, so the first build already reads these values.
    rig.state.alliance = json(c.alliance);
    rig.state.world_nodes = eng::JsonArray{};  // the panel's own hub rows
    ASSERT_TRUE(rig.open("alliance"));
    EXPECT_EQ(rig.text_of("alliance_tag"), c.tag);
    EXPECT_EQ(rig.text_of("alliance_name"), c.name);
    EXPECT_EQ(rig.text_of("alliance_level"), c.level);
    EXPECT_EQ(rig.text_of("alliance_line"), c.line);
  }
}

TEST(AlliancePanel, TheHelpCounterStartsAtThreeWithEveryOpening) {
  PanelRig rig({.with_api = false});
  ASSERT_TRUE(rig.open("alliance"));
  EXPECT_EQ(rig.text_of("help_all"), "🤝 Herkese Yardım Et (3)");
  ASSERT_TRUE(rig.press("help_all"));
  // The counter drops to 0 at once, yet the button stays enabled: an empty counter does not block
  // another press.
  EXPECT_EQ(rig.text_of("help_all"), "🤝 Herkese Yardım Et (0)");
  EXPECT_FALSE(rig.button("help_all")->disabled());
  EXPECT_EQ(rig.toasts(), V{"İttifak yardımı gönderildi!:success"});
  // Closing and opening again must bring back the 3, so the 0 is not carried over to the next
  // opening.
  rig.hud->close_active_panel();
  rig.frame();
  ASSERT_TRUE(rig.open("alliance"));
  EXPECT_EQ(rig.text_of("help_all"), "🤝 Herkese Yardım Et (3)");
}

// The checks run in order: name and tag are trimmed and must not be empty, then the price is
// compared with the stock. With 100 held the toast names 400, the part still lacking from a price
// of 500. The last case passes, and its toast shows the trimmed name and the tag in capitals.
TEST(AlliancePanel, FoundingChecksNameTagAndPriceFirst) {
  struct Case {
    const char* name;
    const char* tag;
    double zodazev;
    const char* toast;
    bool sent;
  };
  const Case cases[] = {
      {"   ", "ABC", 2850, "İsim ve etiket girin!:warning", false},
      {"Ağ", "   ", 2850, "İsim ve etiket girin!:warning", false},
      {"Ağ", "ab", 100, "Yetersiz kaynak: ★ 400:error", false},
      {" Kuzey Ağı ", "kz1", 2850, "[KZ1] Kuzey Ağı oluşturuldu!:success", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.tag);
    PanelRig rig;
    rig.state.resources.as_object()["zodazev"] = c.zodazev;
    ASSERT_TRUE(rig.open("alliance"));
    ASSERT_TRUE(rig.press("tab_find"));
    ASSERT_TRUE(rig.await_requests(1));
    type_into(rig, "alliance_name_input", c.name);
    type_into(rig, "alliance_tag_input", c.tag);
    // The log is emptied here so that the toasts read below come from the press on the create
    // button.
    rig.take_log();
    ASSERT_TRUE(rig.press("create_alliance"));
    rig.await_requests(c.sent ? 4 : 1);
    const V toasts = rig.toasts();
    // Stops the test when there is no toast, because front() on an empty vector is undefined.
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.front(), c.toast);
    // The server's count still includes the list fetched on opening the tab, even after the log
    // was taken: 1 fetch, 1 POST and 2 refreshes make 4, and a founding stopped by a check leaves
    // it at 1.
    EXPECT_EQ(rig.server.request_count(), c.sent ? 4u : 1u);
  }
  // The tag takes five characters at most, and the typing survives a redraw.
  PanelRig rig({.with_api = false});
  ASSERT_TRUE(rig.open("alliance"));
  ASSERT_TRUE(rig.press("tab_find"));
  // Six letters arrive in one event, so the limit has to cut a longer text down and not merely
  // stop further key presses.
  type_into(rig, "alliance_tag_input", "ABCDEF");
  EXPECT_EQ(field_text(rig, "alliance_tag_input"), "ABCDE");
  type_into(rig, "alliance_name_input", "Ağ");
  // The signal makes the panel redraw while both fields hold text that is not in the store. The
  // panel has to carry that text over itself.
  rig.state.alliance_updated.emit(rig.state.alliance);
  rig.frame();
  EXPECT_EQ(field_text(rig, "alliance_name_input"), "Ağ");
  EXPECT_EQ(field_text(rig, "alliance_tag_input"), "ABCDE");
}

// Every action thanks only for what the server took; a refusal shows the server's word
// alone and changes nothing (a refused membership refreshes nothing either).
TEST(AlliancePanel, ActionsThankOnlyWhenTheServerTookThem) {
  struct Case {
    const char* tab;
    std::function<void(PanelRig&)> act;
    const char* thanks;
  };
  const Case cases[] = {
      {"home", [](PanelRig& r) { ASSERT_TRUE(r.press("help_all")); }, "İttifak yardımı gönderildi!"},
      {"home", [](PanelRig& r) { ASSERT_TRUE(r.press("tech_donate")); }, "+150 AR-GE kazandınız!"},
      {"rallies", [](PanelRig& r) { ASSERT_TRUE(r.press("join_rally_rally_1")); }, "Baskına katıldınız!"},
      {"find", [](PanelRig& r) { ASSERT_TRUE(r.press("join_a_ege_1")); }, "[EGE] ağına katıldınız!"},
      {"find",
       [](PanelRig& r) {
         type_into(r, "alliance_name_input", "Yeni Ağ");
         type_into(r, "alliance_tag_input", "MDF");
         ASSERT_TRUE(r.press("create_alliance"));
       },
       "[MDF] Yeni Ağ oluşturuldu!"},
  };
  // The same five actions run twice, first against a server that refuses and then against one that
  // accepts, so the toasts of both outcomes are checked for the same press.
  for (const bool refused : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.thanks) + (refused ? " refused" : " taken"));
      PanelRig rig;
      rig.server.set_handler([refused](const httplib::Request& req, httplib::Response& res) {
        // Only POST requests are refused. The list fetch of the "find" tab is still answered, so
        // the single error toast can come from the action alone.
        if (refused && req.method == "POST") {
          res.status = 409;
          res.set_content(R"({"error":{"message":"Sunucu kabul etmedi"}})", "application/json");
        } else {
          res.set_content("{}", "application/json");
        }
      });
      ASSERT_TRUE(rig.open("alliance"));
      // Counts the requests expected so far: 1 after the fetch of the "find" tab, 0 on the other
      // tabs, and one more for the action.
      std::size_t sent = 0;
      if (std::string(c.tab) != "home") {
        ASSERT_TRUE(rig.press(std::string("tab_") + c.tab));
        if (std::string(c.tab) == "find") {
          ASSERT_TRUE(rig.await_requests(++sent));
        }
      }
      // Taken after the tab has loaded and before the press, so a difference found later comes
      // from the action and not from opening the panel.
      const std::string before = eng::dump_json(rig.state.alliance) + eng::dump_json(rig.state.player);
      rig.take_log();
      c.act(rig);
      ASSERT_TRUE(rig.await_requests(++sent));
      // One more frame after the answer gives the toast, and a refresh if there were one, the
      // chance to happen before they are checked.
      rig.frame(0.1);
      if (refused) {
        EXPECT_EQ(rig.toasts(), V{"Sunucu kabul etmedi:error"});
        EXPECT_EQ(rig.server.request_count(), sent) << "no refresh after a refusal";
        EXPECT_EQ(eng::dump_json(rig.state.alliance) + eng::dump_json(rig.state.player), before);
      } else {
        // The whole list of toasts is compared, so a second message beside the thanks would fail
        // too.
        EXPECT_EQ(rig.toasts(), V{std::string(c.thanks) + ":success"});
      }
    }
  }
}

TEST(AlliancePanel, ListsComeFromTheStoreAndThePanelsRowsStandInForNone) {
  {
    PanelRig rig({.with_api = false});
    // The store is emptied before the panel opens, so the rows found below can only be the panel's
    // own, such as the third hub and the fifth member.
    for (eng::Json* list : {&rig.state.alliance_members, &rig.state.rallies, &rig.state.alliance_list,
                            &rig.state.world_nodes}) {
      *list = eng::JsonArray{};
    }
    rig.state.alliance = eng::JsonObject{};
    ASSERT_TRUE(rig.open("alliance"));
    EXPECT_TRUE(rig.find("hub_3"));
    ASSERT_TRUE(rig.press("tab_members"));
    EXPECT_TRUE(rig.find("member_5"));
    // The role sits inside the member's row, so it is searched from there and not from the panel,
    // where every row may have a label of that name. The cast relies on it being a Label.
    EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("member_1")->find_named("role"))->text(), "Lider");
    ASSERT_TRUE(rig.press("tab_rallies"));
    EXPECT_TRUE(rig.find("join_rally_ral_1"));
    EXPECT_TRUE(rig.find("join_rally_ral_2"));
    ASSERT_TRUE(rig.press("tab_find"));
    for (const char* id : {"join_a_ege", "join_a_mdf", "join_a_izm"}) EXPECT_TRUE(rig.find(id)) << id;
  }
  {
    PanelRig rig({.locale = "en", .with_api = false});
    // A single stored member is enough to push out the panel's own rows: member_2 must not exist,
    // so the two sources are never mixed. The role "officer" is shown in the language of the rig.
    rig.state.alliance_members = json(R"([{"name":"Dr. Ada","role":"officer","power":1200,"online":true}])");
    rig.state.alliance_list = json(R"([{"id":"a_x","tag":"XYZ","name":"Xy","memberCount":3,"totalPower":5000},
                                        {"id":"tr","tag":"TR112","name":"Ours"}])");
    ASSERT_TRUE(rig.open("alliance"));
    ASSERT_TRUE(rig.press("tab_members"));
    EXPECT_FALSE(rig.find("member_2"));
    EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("member_1")->find_named("role"))->text(), "Officer");
    ASSERT_TRUE(rig.press("tab_rallies"));
    EXPECT_TRUE(rig.find("join_rally_rally_1")) << "the map's open rally";
    ASSERT_TRUE(rig.press("tab_find"));
    EXPECT_TRUE(rig.find("join_a_x"));
    // The entry tagged TR112 gets a control named "yours_" instead of "join_", followed by the
    // entry's id.
    EXPECT_FALSE(rig.find("join_tr"));
    EXPECT_TRUE(rig.find("yours_tr")) << "the player's own network is no one to join";
  }
}
