// The chat and mail panel driven as a tree: the store's messages or the panel's own rows,
// channel switching, a pushed message appearing in the open channel without losing what
// is being typed, the input's rules (blank, too long, any Unicode, the server's text as
// text), mail rewards and claiming once, and the tab chosen by the opening context.

#include "engine/text/Utf8.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PanelContainer.hpp"
#include "engine/ui/TextInput.hpp"
#include "game/ui/panels/ChatMailPanel.hpp"
#include "tests/game/ui/UiTestTools.hpp"
#include "tests/game/ui/panels/PanelRig.hpp"

#include <gtest/gtest.h>

namespace {

using game::ChatMailPanel;
using game::UiStyle;
using testing_support::PanelRig;
using V = std::vector<std::string>;
namespace js = eng::js;

using testing_support::json;

// The cast gives null when the open tab has no chat input. Tests call this again at each use
// instead of keeping the pointer, so they look at the control that is in the tree now.
eng::ui::TextInput* input(const PanelRig& rig) { return dynamic_cast<eng::ui::TextInput*>(rig.find("chat_input")); }

// The texts of the bubbles shown, in order.
V bubbles(const PanelRig& rig) {
  V out;
  for (const auto& row : rig.panel()->body()->children()) {
    // rfind with position 0 is a starts-with test, so the body's other children, such as the
    // channel note, are passed over. A row that matches must hold a Label named message_text,
    // because the cast below is unchecked.
    if (row->name().rfind("message_", 0) != 0) continue;
    out.push_back(static_cast<const eng::ui::Label*>(row->find_named("message_text"))->text());
  }
  return out;
}

// Rows are numbered from 0 in their names, and the tests rely on that number matching the position
// in bubbles().
const eng::ui::Control* bubble(const PanelRig& rig, std::size_t i) {
  return rig.panel()->body()->find_named("message_" + std::to_string(i));
}

// The search stays below c, so names that repeat in each row, such as "time" or "sender", find the
// right one. The alliance tag's label is itself named "text" inside "tag", which is why callers
// find the tag first. The named control must exist and be a Label.
std::string text_in(const eng::ui::Control* c, std::string_view name) {
  return static_cast<const eng::ui::Label*>(c->find_named(name))->text();
}

eng::Json message(std::string_view id, std::string_view sender_id, std::string_view text, double created_ms) {
  return eng::JsonObject{{"id", id},     {"channel", "global"}, {"senderId", sender_id}, {"senderName", "Dr. Ece Tan"},
                         {"allianceTag", "MDF"}, {"text", text},       {"createdAt", created_ms}};
}

}  // namespace

TEST(ChatMailPanel, TheStoresMessagesOrThePanelsOwnRows) {
  PanelRig rig({.with_api = false});
  // The clock counts seconds while createdAt is in milliseconds. An age of 30,000 ms is under a
  // minute and reads "Şimdi"; 150,000 ms is two and a half minutes and is rounded down to "2 dk
  // önce".
  const double now_ms = rig.clock.now() * 1000;
  rig.state.chat_messages = eng::JsonObject{
      {"global", eng::JsonArray{message("m1", "p_other", "Konvoy yolda", now_ms - 30'000),
                                message("m2", "p_demo_local", "Ben de geliyorum", now_ms - 150'000)}},
      {"alliance", eng::JsonArray{}}};
  ASSERT_TRUE(rig.open("chat_mail"));
  // m1 is the newer message and still comes first, so rows follow the order of the store's list
  // and are not sorted by createdAt.
  EXPECT_EQ(bubbles(rig), (V{"Konvoy yolda", "Ben de geliyorum"}));
  EXPECT_EQ(text_in(bubble(rig, 0), "time"), "Şimdi");
  EXPECT_EQ(text_in(bubble(rig, 1), "time"), "2 dk önce");
  EXPECT_EQ(text_in(bubble(rig, 0), "sender"), "Dr. Ece Tan");
  EXPECT_EQ(text_in(bubble(rig, 0)->find_named("tag"), "text"), "[MDF]");
  // The player's own message stands on the right, on the teal card, the sender in gold.
  EXPECT_EQ(bubble(rig, 0)->child(0)->name(), "bubble");
  // The gap comes first in the player's own row and pushes the bubble to the right; in another
  // sender's row the bubble is the first child.
  EXPECT_EQ(bubble(rig, 1)->child(0)->name(), "gap");
  EXPECT_EQ(static_cast<const eng::ui::PanelContainer*>(bubble(rig, 1)->find_named("bubble"))->style().border,
            UiStyle::ACCENT_CYAN);
  EXPECT_EQ(static_cast<const eng::ui::Label*>(bubble(rig, 1)->find_named("sender"))->color(), UiStyle::ACCENT_GOLD);

  // An empty channel shows the panel's own rows.
  ASSERT_TRUE(rig.press("tab_alliance"));
  const V own = bubbles(rig);
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(text_in(bubble(rig, 0), "time"), "22:39");
  ASSERT_TRUE(rig.press("tab_global"));
  EXPECT_EQ(bubbles(rig).size(), 2u);
}

TEST(ChatMailPanel, SwitchingChannelsFetchesEachHistory) {
  PanelRig rig;
  // One handler serves both channels and picks the answer by path. Both answers use the id h1, so
  // the text is what shows which history was fetched.
  rig.server.set_handler([](const httplib::Request& req, httplib::Response& res) {
    const bool alliance = req.path.find("alliance") != std::string::npos;
    res.status = 200;
    res.set_content(std::string(R"({"messages":[{"id":"h1","channel":")") + (alliance ? "alliance" : "global") +
                        R"(","senderName":"Dr. Arşiv","text":")" + (alliance ? "İttifak geçmişi" : "Genel geçmiş") +
                        R"("}]})",
                    "application/json");
  });
  ASSERT_TRUE(rig.open("chat_mail"));
  // The history arrives asynchronously, so the bubbles are read after the request has been waited
  // for. The count is a running total, hence 2 after the second tab.
  ASSERT_TRUE(rig.await_requests(1));
  EXPECT_EQ(bubbles(rig), V{"Genel geçmiş"});
  ASSERT_TRUE(rig.press("tab_alliance"));
  ASSERT_TRUE(rig.await_requests(2));
  EXPECT_EQ(bubbles(rig), V{"İttifak geçmişi"});
  EXPECT_EQ(rig.calls(), (V{"GET /chat/global?limit=50", "GET /chat/alliance?limit=50"}));
}

TEST(ChatMailPanel, APushedMessageAppearsInTheOpenChannelAndTypingSurvives) {
  PanelRig rig({.with_api = false});
  ASSERT_TRUE(rig.open("chat_mail"));
  // Counted rather than written as a number, so the test does not depend on how many messages the
  // store starts with.
  const std::size_t before = bubbles(rig).size();
  ASSERT_TRUE(testing_support::tap(*rig.ui, input(rig)));
  // The text event goes to the tree and not to the input directly, so it reaches the input only if
  // the tap gave it focus.
  ASSERT_TRUE(input(rig)->has_focus());
  eng::InputEvent typed;
  typed.type = eng::InputType::TextInput;
  typed.text = "yarım kal";
  rig.ui->handle_input(typed);
  // A message for the other channel changes nothing shown; one for this channel appears last.
  rig.state.append_chat_message(eng::JsonObject{{"channel", "alliance"}, {"text", "başka kanal"}});
  rig.state.append_chat_message(eng::JsonObject{{"channel", "global"}, {"senderName", "Dr. Ece Tan"}, {"text", "Yeni!"}});
  rig.frame();
  // Read once after both pushes: growth by exactly one row shows that the alliance message was
  // left out of the global channel.
  const V now = bubbles(rig);
  ASSERT_EQ(now.size(), before + 1);
  EXPECT_EQ(now.back(), "Yeni!");
  // The input is looked up again here, so text and focus are checked on the control now in the
  // tree, even if the push led to a rebuild.
  EXPECT_EQ(input(rig)->text(), "yarım kal");
  EXPECT_TRUE(input(rig)->has_focus());
}

TEST(ChatMailPanel, ALongConversationOpensOnItsNewestMessage) {
  PanelRig rig({.width = 864, .with_api = false});
  eng::JsonArray talk;
  // Enough rows to overflow the scroll area; if all of them fitted, the newest would show without
  // any scrolling and the test would prove nothing.
  for (int i = 1; i <= 24; ++i) {
    talk.push_back(eng::JsonObject{{"senderName", "Dr. Ece Tan"}, {"text", "Mesaj " + std::to_string(i)}});
  }
  rig.state.chat_messages.as_object()["global"] = std::move(talk);
  ASSERT_TRUE(rig.open("chat_mail"));
  const eng::ui::Control* area = rig.find("body_scroll");
  ASSERT_TRUE(area);
  // Both rectangles are measured afresh on each call, since the last row moves from index 23 to 24
  // when the message is pushed. The whole row must lie inside the view, with half a pixel allowed
  // at the bottom for rounding.
  const auto newest_shows = [&] {
    const eng::Rect last = bubble(rig, bubbles(rig).size() - 1)->global_rect();
    const eng::Rect view = area->global_rect();
    return last.y >= view.y && last.y + last.h <= view.y + view.h + 0.5f;
  };
  EXPECT_TRUE(newest_shows());
  // And again when a pushed message lands.
  rig.state.append_chat_message(eng::JsonObject{{"channel", "global"}, {"text", "Son mesaj"}});
  rig.frame();
  EXPECT_EQ(bubbles(rig).back(), "Son mesaj");
  EXPECT_TRUE(newest_shows());
}

TEST(ChatMailPanel, WhatTheInputSends) {
  struct Case {
    std::string typed;
    std::string sent;  // empty: nothing is sent
  };
  std::string long_text;
  // The limit counts code points. After these 480, the ambulance adds one and the joined health
  // worker four, so a pair adds 5 and the limit of 500 is reached after the fourth pair.
  for (int i = 0; i < 120; ++i) long_text += "çğış";  // 480 characters, 960 bytes
  long_text += "🚑👩‍⚕️🚑👩‍⚕️🚑👩‍⚕️🚑👩‍⚕️🚑👩‍⚕️🚑👩‍⚕️🚑👩‍⚕️🚑";  // then joined emoji past 500 characters
  const Case cases[] = {
      {"", ""},
      {"   \t  ", ""},
      {"  Merhaba dünya  ", "Merhaba dünya"},
      {"İyi nöbetler 🚑 <b>kalın</b> [renk] %s \\n", "İyi nöbetler 🚑 <b>kalın</b> [renk] %s \\n"},
      {"👩‍⚕️ Şişli'de ığdır çöğü", "👩‍⚕️ Şişli'de ığdır çöğü"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new rig for each case starts the request count again: the history fetch is request 1 and a
    // sent message is request 2.
    PanelRig rig;
    ASSERT_TRUE(rig.open("chat_mail"));
    ASSERT_TRUE(rig.await_requests(1));
    // Drops what opening the panel logged, so the check for silence below sees just the press.
    rig.take_log();
    input(rig)->set_text(c.typed);
    ASSERT_TRUE(rig.press("chat_send"));
    if (c.sent.empty()) {
      rig.await_requests(1);
      // The one call is the history fetched on opening.
      EXPECT_EQ(rig.calls().size(), 1u) << "nothing sent";
      EXPECT_TRUE(rig.take_log().empty()) << "not even a sound";
      continue;
    }
    ASSERT_TRUE(rig.await_requests(2));
    // A body that does not parse becomes a default Json, so the comparison below fails instead of
    // an empty optional being read.
    const auto body = eng::parse_json(rig.requests().back().body).value_or(eng::Json());
    EXPECT_EQ(js::get_text(body, "text"), c.sent);
    EXPECT_EQ(input(rig)->text(), "");
  }
  // Too long: the input holds at most 500 characters, never half of one, and says so.
  PanelRig rig;
  ASSERT_TRUE(rig.open("chat_mail"));
  ASSERT_TRUE(rig.await_requests(1));
  input(rig)->set_text(long_text);
  std::size_t characters = 0;
  const std::string held = input(rig)->text();
  // next gives the byte index where the following character starts, so the loop counts characters
  // while held.size() counts bytes.
  for (std::size_t at = 0; at < held.size(); at = eng::utf8::next(held, at)) ++characters;
  EXPECT_EQ(characters, ChatMailPanel::MAX_MESSAGE);
  // Together with the count above, this shows that the text was cut at its end, between two
  // characters, with nothing replaced or dropped earlier.
  EXPECT_EQ(long_text.compare(0, held.size(), held), 0) << "a start of what was typed";
  rig.frame();
  ASSERT_TRUE(rig.press("chat_send"));
  ASSERT_TRUE(rig.await_requests(2));
  EXPECT_EQ(js::get_text(eng::parse_json(rig.requests().back().body).value_or(eng::Json()), "text"), held);
}

TEST(ChatMailPanel, TheServersTextIsShownAsTextAndNeverLongerThanAMessage) {
  PanelRig rig({.with_api = false});
  // Plain ASCII, one byte per character, so size() can be compared with the character limit below:
  // 2000 are given and MAX_MESSAGE are shown.
  std::string flood(2000, 'x');
  rig.state.chat_messages = eng::JsonObject{
      {"global", eng::JsonArray{eng::JsonObject{{"text", "<script>alert(1)</script> [b]%d"}, {"senderName", 7}},
                                eng::JsonObject{{"text", flood}}, 42}}};
  ASSERT_TRUE(rig.open("chat_mail"));
  const V shown = bubbles(rig);
  ASSERT_EQ(shown.size(), 2u) << "a record that is no object is skipped";
  EXPECT_EQ(shown[0], "<script>alert(1)</script> [b]%d");
  // The sender name was the number 7 in the record; a value that is not a string is shown as its
  // text.
  EXPECT_EQ(text_in(bubble(rig, 0), "sender"), "7");
  EXPECT_EQ(shown[1].size(), ChatMailPanel::MAX_MESSAGE);
}

TEST(ChatMailPanel, SendingWhileTheChannelIsEmptyAddsAnOwnRow) {
  PanelRig rig({.with_api = false});
  // An empty list makes the panel show its own two rows, so the sent message becomes the third, at
  // index 2.
  rig.state.chat_messages.as_object()["alliance"] = eng::JsonArray{};
  ASSERT_TRUE(rig.open("chat_mail", eng::JsonObject{{"tab", "alliance"}}));
  input(rig)->set_text("Geliyorum");
  ASSERT_TRUE(rig.press("chat_send"));
  const V shown = bubbles(rig);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown.back(), "Geliyorum");
  const auto* last = bubble(rig, 2);
  EXPECT_EQ(text_in(last, "sender"), "Dr. Commander");
  EXPECT_EQ(text_in(last->find_named("tag"), "text"), "[TR112]");
  EXPECT_EQ(text_in(last, "time"), "Şimdi");
  EXPECT_EQ(rig.take_log(), V{"sound:click"});
}

TEST(ChatMailPanel, ARefusedMessageGoesBackToTheInput) {
  PanelRig rig;
  rig.state.chat_messages.as_object()["alliance"] = eng::JsonArray{};
  ASSERT_TRUE(rig.open("chat_mail", eng::JsonObject{{"tab", "alliance"}}));
  ASSERT_TRUE(rig.await_requests(2));  // both channels' histories
  const V before = bubbles(rig);
  // Set after both histories have arrived, so the refusal meets the POST and not the opening
  // fetches.
  rig.server.answer(409, R"({"error":{"message":"Join an alliance to use its channel"}})");
  input(rig)->set_text("Kimse duymadı mı?");
  ASSERT_TRUE(rig.press("chat_send"));
  // The input is cleared at once, before the answer is known; the refusal then puts the text back.
  EXPECT_EQ(input(rig)->text(), "");
  ASSERT_TRUE(rig.await_requests(3));
  EXPECT_EQ(rig.calls().back(), R"(POST /chat/alliance {"text":"Kimse duymadı mı?"})");
  EXPECT_EQ(bubbles(rig), before) << "no bubble for a message that was not sent";
  EXPECT_EQ(input(rig)->text(), "Kimse duymadı mı?");
  EXPECT_EQ(rig.toasts().back(), "Join an alliance to use its channel:error");
}

TEST(ChatMailPanel, WithoutAnAllianceItsChannelOffersNothingToSend) {
  PanelRig rig;
  // Membership is removed from the alliance record and from both spellings of the player's key, so
  // no trace of it is left in these places.
  rig.state.alliance = eng::JsonObject{};
  rig.state.player.as_object().erase("alliance_id");
  rig.state.player.as_object().erase("allianceId");
  ASSERT_TRUE(rig.open("chat_mail", eng::JsonObject{{"tab", "alliance"}}));
  EXPECT_TRUE(rig.find("no_alliance"));
  EXPECT_FALSE(rig.find("chat_input"));
  ASSERT_TRUE(rig.await_requests(1));
  EXPECT_EQ(rig.calls(), V{"GET /chat/global?limit=50"}) << "no history asked for a channel the player is not in";
}

TEST(ChatMailPanel, MailRewardsAndButtons) {
  PanelRig rig({.with_api = false});
  // The records cover rewards as an object, no rewards, rewards as ready-made text on a claimed
  // mail, and an entry that is no object.
  rig.state.mail = json(R"([
      {"id":"a","title":"Hoş Geldin","rewards":{"budget":15000,"medicine":5000,"zodazev":150}},
      {"id":"b","title":"Boş","rewards":{}},
      {"id":"c","title":"Alınmış","rewards":"★ 50","claimed":true},
      "not a mail"])");
  ASSERT_TRUE(rig.open("chat_mail", eng::JsonObject{{"tab", "mail"}}));
  EXPECT_EQ(rig.panel()->active_tab_id(), "mail");
  // Amounts from a thousand up are shortened to three significant digits, 15000 to 15.0K and 5000
  // to 5.00K, while 150 stays as it is.
  EXPECT_EQ(text_in(rig.find("mail_a"), "rewards"), "🎁 ₺ 15.0K  ✚ 5.00K  ★ 150");
  EXPECT_EQ(rig.border("mail_a"), UiStyle::ACCENT_GOLD);
  // Empty rewards leave out both the rewards line and the claim button, and the border stays
  // subtle instead of gold.
  EXPECT_FALSE(rig.find("mail_b")->find_named("rewards"));
  EXPECT_FALSE(rig.find("claim_b"));
  EXPECT_EQ(rig.border("mail_b"), UiStyle::BORDER_SUBTLE);
  EXPECT_TRUE(rig.button("claim_c")->disabled());
  EXPECT_EQ(rig.text_of("claim_c"), "Alındı");

  // The panel's own letters when the store has none.
  rig.state.mail = eng::JsonArray{};
  // The list was assigned directly, so the signal is emitted by hand to tell the panel of the
  // change.
  rig.state.mail_updated.emit(rig.state.mail);
  rig.frame();
  // Rows are named "mail_" plus the mail's id, so the id mail_3 gives mail_mail_3.
  EXPECT_FALSE(rig.find("mail_mail_3")->find_named("rewards"));
  for (const char* id : {"mail_1", "mail_2"}) {
    EXPECT_EQ(rig.border(std::string("mail_") + id), UiStyle::ACCENT_GOLD);
    EXPECT_FALSE(rig.button(std::string("claim_") + id)->disabled());
  }
  ASSERT_TRUE(rig.press("claim_mail_1"));
  EXPECT_TRUE(rig.button("claim_mail_1")->disabled());
  EXPECT_EQ(rig.toasts(), V{"Ödüller alındı!:success"});
}

TEST(ChatMailPanel, AStoreMailIsClaimedOnce) {
  PanelRig rig;
  ASSERT_TRUE(rig.open("chat_mail", eng::JsonObject{{"tab", "mail"}}));
  ASSERT_TRUE(rig.await_requests(2));  // the chat and the mail asked on opening
  rig.take_log();
  // The claim's answer, and the mail it then fetches with the claim in it.
  rig.server.answer(200, R"({"mail":[{"id":"mail_1","title":"Hoş Geldin","rewards":{"budget":15000},"claimed":true}]})");
  ASSERT_TRUE(rig.press("claim_mail_1"));
  EXPECT_TRUE(rig.button("claim_mail_1")->disabled()) << "waits for the answer";
  EXPECT_EQ(rig.text_of("claim_mail_1"), "…");
  // The result is left unchecked because the button is disabled by now; what matters is that no
  // second claim appears in the calls.
  rig.press("claim_mail_1");
  // Two fetches on opening, then the claim and the mail fetched again, make four.
  ASSERT_TRUE(rig.await_requests(4));
  const V calls = rig.calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(V(calls.begin() + 2, calls.end()), (V{"POST /mail/mail_1/claim {}", "GET /mail"})) << "one claim only";
  EXPECT_EQ(rig.text_of("claim_mail_1"), "Alındı");
  EXPECT_TRUE(rig.button("claim_mail_1")->disabled());
  EXPECT_EQ(rig.toasts(), V{"Ödüller alındı!:success"});
}

TEST(ChatMailPanel, ARefusedClaimChangesNothingAndCanBeTriedAgain) {
  PanelRig rig;
  ASSERT_TRUE(rig.open("chat_mail", eng::JsonObject{{"tab", "mail"}}));
  ASSERT_TRUE(rig.await_requests(2));
  rig.server.answer(409, R"({"error":{"message":"Those rewards were already claimed"}})");
  // Mail and resources are compared as dumped text, so a change to any value in either would show.
  const std::string before = eng::dump_json(rig.state.mail) + eng::dump_json(rig.state.resources);
  ASSERT_TRUE(rig.press("claim_mail_2"));
  ASSERT_TRUE(rig.await_requests(3));
  EXPECT_EQ(eng::dump_json(rig.state.mail) + eng::dump_json(rig.state.resources), before);
  EXPECT_EQ(rig.toasts().back(), "Those rewards were already claimed:error");
  EXPECT_FALSE(rig.button("claim_mail_2")->disabled());
}

TEST(ChatMailPanel, TheOpeningContextChoosesTheTab) {
  // Besides the valid tabs, the cases cover a missing tab, an unknown name and a value that is no
  // string; these three fall back to global.
  for (const auto& [context, tab] : std::vector<std::pair<eng::Json, std::string>>{
           {eng::JsonObject{}, "global"},
           {eng::JsonObject{{"tab", "alliance"}}, "alliance"},
           {eng::JsonObject{{"tab", "mail"}}, "mail"},
           {eng::JsonObject{{"tab", "ranks"}}, "global"},
           {eng::JsonObject{{"tab", 3}}, "global"}}) {
    SCOPED_TRACE(eng::dump_json(context));
    PanelRig rig({.with_api = false});
    ASSERT_TRUE(rig.open("chat_mail", context));
    EXPECT_EQ(rig.panel()->active_tab_id(), tab);
    EXPECT_EQ(rig.find("chat_input") != nullptr, tab != "mail");
    EXPECT_EQ(rig.find("mail_mail_1") != nullptr, tab == "mail");
    // The channel's own line says who reads it.
    const auto* note = dynamic_cast<const eng::ui::Label*>(rig.find("channel_note"));
    EXPECT_EQ(note != nullptr, tab != "mail");
    if (note) {
      EXPECT_EQ(note->text().rfind(tab == "alliance" ? "🤝" : "🌐", 0), 0u) << note->text();
    }
  }
}
