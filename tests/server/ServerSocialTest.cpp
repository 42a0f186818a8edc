// Alliances, chat over REST and the realtime channel, and mail on the real server.

#include "tests/server/support/ServerHarness.hpp"

namespace testing_support {
namespace {

// Fixture with two registered players: the inherited `me`, who founds the alliance in these tests,
// and `ally`, who joins, helps or looks on. A test acts as one or the other by the token it passes
// to `api`, and reads the outcome back through `state()` and `resource()`.
class ServerSocial : public ServerGame {
 protected:
  // Registered by a member initialiser, which runs after the ServerGame base is built, so `server`
  // already exists here.
  Player ally = server.guest("dev_ally", "Dr. Ally");

  // Founds the alliance as `me` and returns its id for the join routes. The check is an EXPECT
  // because gtest's ASSERT macros need a void function, so after a failure the calling test still
  // runs on.
  std::string found_alliance() {
    auto made = api.post("/alliances/create",
                         eng::JsonObject{{"name", "Anadolu 112 Komuta"}, {"tag", "TR112"}, {"description", "Birlikte"}},
                         me.token);
    EXPECT_EQ(made.status, 200u) << made.text;
    return eng::js::get_text(made["alliance"], "id");
  }
};

TEST_F(ServerSocial, AlliancesAreCreatedJoinedListedAndLeft) {
  // Read before founding, because the price of 500 is checked as a difference from this balance.
  auto zodazev = resource("zodazev");
  auto id = found_alliance();
  EXPECT_EQ(resource("zodazev"), zodazev - 500);
  EXPECT_EQ(eng::js::get_text(at(state(), "alliance"), "role"), "leader");
  EXPECT_EQ(eng::js::get_text(at(state(), "player"), "allianceTag"), "TR112");

  // Each row is meant to hit one refusal. `me` already leads an alliance, so an unused tag does
  // not help; the ally is free, but "tr112" differs from TR112 only in case; "T-1" is short enough
  // at three characters and fails on its hyphen.
  struct Case {
    const char* name;
    const Player* who;
    eng::Json body;
    unsigned status;
    std::string message;
  } cases[] = {
      {"already a member", &me, eng::JsonObject{{"name", "Ikinci"}, {"tag", "IKI"}}, 409, "Leave your alliance first"},
      {"tag taken (any case)", &ally, eng::JsonObject{{"name", "Baska"}, {"tag", "tr112"}}, 409, "That tag is taken"},
      {"bad tag", &ally, eng::JsonObject{{"name", "Baska"}, {"tag", "T-1"}}, 400, "\"tag\" must be 1 to 5 letters or digits"},
  };
  for (const auto& c : cases) {
    auto a = api.post("/alliances/create", c.body, c.who->token);
    EXPECT_EQ(a.status, c.status) << c.name;
    EXPECT_EQ(a.error(), c.message) << c.name;
  }

  // Connected before the join, so the leader is listening when the notification goes out. The
  // socket also stays open for the online check further down.
  WsTestClient leader_ws;
  ASSERT_TRUE(leader_ws.connect(server.port(), "?token=" + me.token));
  auto joined = api.post("/alliances/" + id + "/join", eng::JsonObject{}, ally.token);
  ASSERT_EQ(joined.status, 200u) << joined.text;
  EXPECT_EQ(num(joined["alliance"], "memberCount"), 2);
  auto notice = leader_ws.wait_for("notification");
  ASSERT_TRUE(notice);
  EXPECT_EQ(eng::js::get_text(at(*notice, "data"), "text"), "Dr. Ally ittifaka katıldı");

  auto list = api.get("/alliances", ally.token);
  auto entry = find_by(list["alliances"], "id", id);
  EXPECT_EQ(eng::js::get_text(entry, "tag"), "TR112");
  EXPECT_EQ(num(entry, "memberCount"), 2);
  auto members = api.get("/alliances/members", ally.token);
  ASSERT_EQ(members["members"].get_array().size(), 2u);
  // Online follows the realtime connection: `leader_ws` is still open for `me`, while the ally has
  // only made REST calls.
  EXPECT_TRUE(eng::js::get_flag(find_by(members["members"], "id", me.id), "online"));
  EXPECT_FALSE(eng::js::get_flag(find_by(members["members"], "id", ally.id), "online"));

  // The leader leaves: the strongest member leads; the last one out dissolves it.
  ASSERT_EQ(api.post("/alliances/leave", eng::JsonObject{}, me.token).status, 200u);
  // A player without an alliance gets an empty object in the state.
  EXPECT_TRUE(at(state(), "alliance").get_object().empty());
  EXPECT_EQ(eng::js::get_text(at(state(ally), "alliance"), "role"), "leader");
  ASSERT_EQ(api.post("/alliances/leave", eng::JsonObject{}, ally.token).status, 200u);
  // The ally was the only member left, so their leaving removes the alliance from the public list,
  // and one more leave is refused.
  EXPECT_TRUE(api.get("/alliances", me.token)["alliances"].get_array().empty());
  EXPECT_EQ(api.post("/alliances/leave", eng::JsonObject{}, ally.token).error(), "You are not in an alliance");
}

TEST_F(ServerSocial, HelpShortensAnAllysTimerAndDonationsPayBackResearch) {
  auto id = found_alliance();
  ASSERT_EQ(api.post("/alliances/" + id + "/join", eng::JsonObject{}, ally.token).status, 200u);
  auto hq = eng::js::get_text(building("hq"), "id");
  ASSERT_EQ(api.post("/buildings/" + hq + "/upgrade", eng::JsonObject{}, me.token).status, 200u);
  // A building's timer id is "t_" followed by the building id, so it can be built here without
  // reading the timer list.
  auto timer = "t_" + hq;
  auto asked = api.post("/alliances/help", eng::JsonObject{{"mode", "request"}, {"timerId", timer}}, me.token);
  ASSERT_EQ(asked.status, 200u) << asked.text;
  EXPECT_TRUE(eng::js::get_flag(find_by(asked["timers"], "id", timer), "helpRequested"));
  // One timer can be put up for help once; repeating the request is a conflict.
  EXPECT_EQ(api.post("/alliances/help", eng::JsonObject{{"mode", "request"}, {"timerId", timer}}, me.token).status, 409u);
  EXPECT_EQ(eng::js::get_text(at(at(state(ally), "alliance"), "help_requests").get_array().at(0), "label"),
            "Ana Komuta Sv.2");

  // Opened before the ally helps, because the event asserted below is pushed at that moment.
  WsTestClient ws;
  ASSERT_TRUE(ws.connect(server.port(), "?token=" + me.token));
  // The end time is taken before the help. One helper moves it 30,000 ms earlier, the same 30 that
  // the event reports in seconds.
  auto ends = num(find_by(at(state(), "timers"), "id", timer), "endsAt");
  auto helped = api.post("/alliances/help", eng::JsonObject{{"mode", "all"}}, ally.token);
  ASSERT_EQ(helped.status, 200u) << helped.text;
  EXPECT_EQ(num(helped.body, "helped"), 1);
  // The request is gone from the helper's own view, so a second "all" finds nothing and counts 0.
  EXPECT_TRUE(at(helped["alliance"], "help_requests").get_array().empty());
  EXPECT_EQ(num(find_by(at(state(), "timers"), "id", timer), "endsAt"), ends - 30'000);
  auto event = ws.wait_for("alliance_help");
  ASSERT_TRUE(event);
  EXPECT_EQ(eng::js::get_text(at(*event, "data"), "helperName"), "Dr. Ally");
  EXPECT_EQ(num(at(*event, "data"), "secondsReduced"), 30);
  EXPECT_EQ(num(api.post("/alliances/help", eng::JsonObject{{"mode", "all"}}, ally.token).body, "helped"), 0);
  EXPECT_EQ(eng::js::get_text(find_by(at(state(ally), "quests"), "id", "q_d_help"), "status"), "claimable");

  // Balances before the gift: 2000 budget leaves the player, 150 research comes back and the
  // alliance gains 2000 xp. As xp is compared with exactly 2000, the help given earlier must not
  // have added any.
  auto budget = resource("budget");
  auto research = resource("research");
  auto donated = api.post("/alliances/donate", eng::JsonObject{{"resource", "budget"}, {"amount", 2000}}, me.token);
  ASSERT_EQ(donated.status, 200u) << donated.text;
  EXPECT_EQ(num(donated["resources"], "budget"), budget - 2000);
  EXPECT_EQ(num(donated["resources"], "research"), research + 150);
  EXPECT_EQ(num(donated["alliance"], "xp"), 2000);
  EXPECT_EQ(api.post("/alliances/donate", eng::JsonObject{{"resource", "zodazev"}, {"amount", 5}}, me.token).status, 400u);
}

TEST_F(ServerSocial, ChatIsStoredAndRelayedToTheChannelsReaders) {
  // A third player outside the alliance, who should see global chat but nothing from the alliance
  // channel.
  auto stranger = server.guest("dev_stranger");
  auto id = found_alliance();
  ASSERT_EQ(api.post("/alliances/" + id + "/join", eng::JsonObject{}, ally.token).status, 200u);
  WsTestClient mine, allys, strangers;
  ASSERT_TRUE(mine.connect(server.port(), "?token=" + me.token));
  // This socket opens without a token and signs in with an "auth" message instead. Waiting for
  // auth_ok matters: a chat line sent earlier could go out before the server knows whose socket
  // this is.
  ASSERT_TRUE(allys.connect(server.port(), ""));
  allys.send(eng::JsonObject{{"type", "auth"}, {"token", ally.token}});
  ASSERT_TRUE(allys.wait_for("auth_ok"));
  ASSERT_TRUE(strangers.connect(server.port(), "?token=" + stranger.token));

  // The spaces around the text are trimmed before it is relayed, while the one between the words
  // stays.
  mine.send(eng::JsonObject{{"type", "chat_send"}, {"channel", "global"}, {"text", "  Merhaba dünya  "}});
  // The sender is in the list too: a client gets its own line back as a chat_message. Each wait
  // also takes the global line off that socket, which the alliance checks below depend on.
  for (auto* c : {&mine, &allys, &strangers}) {
    auto msg = c->wait_for("chat_message");
    ASSERT_TRUE(msg);
    EXPECT_EQ(eng::js::get_text(at(*msg, "data"), "text"), "Merhaba dünya");
    EXPECT_EQ(eng::js::get_text(at(*msg, "data"), "senderName"), "Dr. Test");
    EXPECT_EQ(eng::js::get_text(at(*msg, "data"), "allianceTag"), "TR112");
  }

  // Posted over REST yet delivered over the sockets, so both ways of sending end in the same
  // relay.
  auto posted = api.post("/chat/alliance", eng::JsonObject{{"text", "Baskın 3 dakikada"}}, ally.token);
  ASSERT_EQ(posted.status, 200u) << posted.text;
  EXPECT_EQ(eng::js::get_text(posted["message"], "channel"), "alliance");
  EXPECT_TRUE(mine.wait_for("chat_message"));
  // Silence can only be shown by waiting, so the wait is cut to 300 ms. Reading the alliance
  // history without being a member is refused as well.
  EXPECT_FALSE(strangers.wait_for("chat_message", std::chrono::milliseconds(300)));
  EXPECT_EQ(api.get("/chat/alliance?limit=50", stranger.token).status, 409u);

  auto global = api.get("/chat/global?limit=50", stranger.token);
  // Exactly one message, so the alliance post did not end up in the global history.
  ASSERT_EQ(global["messages"].get_array().size(), 1u);
  auto history = api.get("/chat/alliance?limit=1", me.token);
  ASSERT_EQ(history["messages"].get_array().size(), 1u);
  EXPECT_EQ(eng::js::get_text(history["messages"].get_array()[0], "text"), "Baskın 3 dakikada");

  // An empty text sent over the socket is answered with an "error" event on that same socket.
  strangers.send(eng::JsonObject{{"type", "chat_send"}, {"channel", "global"}, {"text", ""}});
  EXPECT_TRUE(strangers.wait_for("error"));
  EXPECT_EQ(api.post("/chat/secret", eng::JsonObject{{"text", "hi"}}, me.token).status, 404u);
}

TEST_F(ServerSocial, MailRewardsAreClaimedOnce) {
  // Fetching the list marks the mail as read. This reply still counts the one unread mail, and the
  // state asked for afterwards counts 0.
  auto mail = api.get("/mail", me.token);
  ASSERT_EQ(mail["mail"].get_array().size(), 1u);
  EXPECT_EQ(num(mail.body, "unreadCount"), 1);
  EXPECT_EQ(num(state(), "unreadMailCount"), 0);  // the list has been read
  auto welcome = mail["mail"].get_array()[0];
  auto id = eng::js::get_text(welcome, "id");
  // Read after listing and before claiming, so the difference of 15000 comes from the claim alone.
  auto budget = resource("budget");
  auto claim = api.post("/mail/" + id + "/claim", eng::JsonObject{}, me.token);
  ASSERT_EQ(claim.status, 200u) << claim.text;
  EXPECT_EQ(num(claim["resources"], "budget"), budget + 15000);
  // Here `resource()` runs after the claim, so this compares the balance in the reply with the
  // stored one, whatever the mail paid.
  EXPECT_EQ(num(claim["resources"], "zodazev"), resource("zodazev"));
  auto again = api.post("/mail/" + id + "/claim", eng::JsonObject{}, me.token);
  EXPECT_EQ(again.status, 409u);
  EXPECT_EQ(again.error(), "Those rewards were already claimed");
  // Another player's mail answers 404, just as an unknown id would, and not the 409 of a claimed
  // one.
  EXPECT_EQ(api.post("/mail/" + id + "/claim", eng::JsonObject{}, ally.token).status, 404u);  // not the ally's
  // The ally has a welcome mail of their own, which the claims by `me` did not touch. A second
  // claim-all finds nothing left and counts 0.
  auto all = api.post("/mail/claim-all", eng::JsonObject{}, ally.token);
  ASSERT_EQ(all.status, 200u);
  EXPECT_EQ(num(all.body, "count"), 1);
  EXPECT_EQ(num(all["claimed"], "medicine"), 5000);
  EXPECT_EQ(num(api.post("/mail/claim-all", eng::JsonObject{}, ally.token).body, "count"), 0);
}

}  // namespace
}  // namespace testing_support
