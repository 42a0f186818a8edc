// The realtime channel's own frames: sign-in by address or by "auth" frame, "ping", and
// what happens to frames it does not know.

#include "tests/server/support/ServerHarness.hpp"

namespace testing_support {
namespace {

using ServerRealtime = ServerGame;

// Talks to the server over a raw WebSocket client and checks the frames that come back, with plain
// HTTP requests to cause changes or to read the result. A connection may bring its token in the
// address or send it later in an "auth" frame, and until then other requests are turned away.
// After sign-in the server also sends frames unasked, when its periodic tick finishes work.
TEST_F(ServerRealtime, SignInByAddressOrByAuthFrame) {
  WsTestClient by_address;
  ASSERT_TRUE(by_address.connect(server.port(), "?token=" + me.token));
  by_address.send(eng::JsonObject{{"type", "ping"}});
  auto pong = by_address.wait_for("pong");
  ASSERT_TRUE(pong);
  EXPECT_EQ(num(at(*pong, "data"), "serverTime"), clock.now_ms());

  WsTestClient refused;
  // An unknown token in the address is refused during the HTTP handshake with 401, so no channel
  // ever opens.
  EXPECT_FALSE(refused.connect(server.port(), "?token=" + std::string(64, 'f')));
  EXPECT_EQ(refused.handshake_status(), 401u);

  WsTestClient by_frame;
  // Without a token the channel does open, but the first frame is answered with an error. The
  // connection must survive that, since the same one signs in next.
  ASSERT_TRUE(by_frame.connect(server.port(), ""));
  by_frame.send(eng::JsonObject{{"type", "chat_send"}, {"channel", "global"}, {"text", "too early"}});
  auto early = by_frame.wait_for("error");
  ASSERT_TRUE(early);
  EXPECT_EQ(eng::js::get_text(at(*early, "data"), "message"), "Sign-in required");
  by_frame.send(eng::JsonObject{{"type", "auth"}, {"token", me.token}});
  auto ok = by_frame.wait_for("auth_ok");
  ASSERT_TRUE(ok);
  EXPECT_EQ(eng::js::get_text(at(*ok, "data"), "playerId"), me.id);

  WsTestClient forged;
  ASSERT_TRUE(forged.connect(server.port(), ""));
  forged.send(eng::JsonObject{{"type", "auth"}, {"token", "forged"}});
  EXPECT_TRUE(forged.wait_for("error"));
  // Here the channel was already open, so a bad token cannot be answered with a status: an error
  // frame comes first, then the close.
  EXPECT_TRUE(forged.closed_within(std::chrono::milliseconds(2000)));
}

TEST_F(ServerRealtime, UnknownAndMalformedFramesAreIgnored) {
  WsTestClient ws;
  ASSERT_TRUE(ws.connect(server.port(), "?token=" + me.token));
  ws.send(eng::JsonObject{{"type", "launch_missiles"}});
  ws.send(eng::JsonArray{1, 2, 3});
  ws.send(eng::Json("just text"));
  // Frames on one connection arrive in order, so the pong shows that the server got past the three
  // before it and still answers.
  ws.send(eng::JsonObject{{"type", "ping"}});
  EXPECT_TRUE(ws.wait_for("pong"));
  EXPECT_EQ(ws.count("error"), 0u);
  // None of the ignored frames may have been taken for a chat message.
  EXPECT_TRUE(api.get("/chat/global?limit=50", me.token)["messages"].get_array().empty());
}

TEST_F(ServerRealtime, FinishedTimersArePushedAsStatePatches) {
  WsTestClient ws;
  ASSERT_TRUE(ws.connect(server.port(), "?token=" + me.token));
  ASSERT_EQ(api.post("/units/train", eng::JsonObject{{"unitType", "paramedic"}, {"quantity", 2}}, me.token).status, 200u);
  advance(6);  // no request follows: the periodic tick finishes the training
  auto patch = ws.wait_for("state_patch");
  ASSERT_TRUE(patch);
  // The 60 paramedics of a new player and the 2 just trained.
  EXPECT_EQ(num(at(at(at(*patch, "data"), "units"), "counts"), "paramedic"), 62);
  auto note = ws.wait_for("notification");
  ASSERT_TRUE(note);
  EXPECT_EQ(eng::js::get_text(at(*note, "data"), "kind"), "success");
}

TEST_F(ServerRealtime, ACaseRefilledAlongsideFinishedWorkComesInTheSamePatch) {
  auto cases = api.get("/triage/cases", me.token);
  ASSERT_EQ(cases.status, 200u);
  const auto& open = cases["triageCases"].get_array().at(0);
  auto choice = eng::js::get_text(at(open, "choices").get_array().at(0), "id");
  // Deciding one case leaves a gap that the server fills only after a pause.
  ASSERT_EQ(api.post("/triage/choose", eng::JsonObject{{"caseId", eng::js::get_text(open, "id")}, {"choiceId", choice}},
                     me.token)
                .status,
            200u);
  WsTestClient ws;
  ASSERT_TRUE(ws.connect(server.port(), "?token=" + me.token));
  ASSERT_EQ(api.post("/units/train", eng::JsonObject{{"unitType", "paramedic"}, {"quantity", 1}}, me.token).status, 200u);
  // One step passes both moments, so the finished training and the new case fall due together.
  advance(600);  // the pause before a new case is over and the training is done
  auto patch = ws.wait_for("state_patch");
  ASSERT_TRUE(patch);
  // Kept in a variable of its own, because the pointer found next points into it.
  const auto data = at(*patch, "data");
  const auto* triage = eng::js::find_array(data, "triageCases");
  ASSERT_TRUE(triage);
  int active = 0;
  for (const auto& c : *triage) active += eng::js::get_text(c, "status") == "active";
  // Only active cases are counted, so the decided one does not matter; two means that the gap has
  // been filled.
  EXPECT_EQ(active, 2);
}

}  // namespace
}  // namespace testing_support
