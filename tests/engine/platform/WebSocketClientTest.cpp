/*
 * Drives the WebSocket client against local servers through its whole life, from Connecting over
 * Open and Closing to Closed. The tests call poll until the awaited state or message shows up,
 * then take received messages from the client's queue. An address that cannot be used makes
 * connect return false at once; a connection that fails later ends in Closed with a reason. A
 * client object serves for one connection, so each case builds a new one.
 */
#include "engine/platform/WebSocketClient.hpp"
#include "tests/support/NetTestTools.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/support/TestCertificates.hpp"
#include "tests/support/WsTestServer.hpp"

#include <gtest/gtest.h>

using eng::WebSocketClient;
using testing_support::pump_for;
using testing_support::pump_until;
using testing_support::WsTestServer;

namespace {

using State = WebSocketClient::State;

bool wait_state(WebSocketClient& ws, State s, double seconds = 5.0) {
  // Returns false if the state is not reached in time; the client is polled between checks.
  return pump_until([&] { ws.poll(); }, [&] { return ws.state() == s; }, seconds);
}

bool wait_closed(WebSocketClient& ws, double seconds = 5.0) { return wait_state(ws, State::Closed, seconds); }

std::vector<std::string> drain(WebSocketClient& ws) {
  std::vector<std::string> out;
  while (auto m = ws.next_message()) out.push_back(*m);
  return out;
}

}  // namespace

TEST(WebSocketClient, OpensSendsAndReceivesTextInOrder) {
  WsTestServer server;
  WebSocketClient ws;
  ASSERT_TRUE(ws.connect(server.url() + "?token=a%20b%2Bc"));
  EXPECT_EQ(ws.state(), State::Connecting);
  // Text sent before the connection opens is refused, not queued. The list of received messages
  // further down confirms that it never arrives.
  EXPECT_FALSE(ws.send_text("too early"));
  ASSERT_TRUE(wait_state(ws, State::Open));
  EXPECT_EQ(server.targets(), std::vector<std::string>{"/ws?token=a%20b%2Bc"});

  for (const char* m : {"one", "two", "{\"type\":\"ping\"}"}) EXPECT_TRUE(ws.send_text(m));
  ASSERT_TRUE(pump_until([&] { ws.poll(); }, [&] { return server.received().size() == 3; }));
  EXPECT_EQ(server.received(), (std::vector<std::string>{"one", "two", "{\"type\":\"ping\"}"}));

  server.send("first");
  server.send("second");
  // The list lives outside the condition because the two messages may arrive in different polls,
  // and drain takes them out of the client.
  std::vector<std::string> got;
  ASSERT_TRUE(pump_until([&] { ws.poll(); }, [&] {
    for (auto& m : drain(ws)) got.push_back(m);
    return got.size() == 2;
  }));
  EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(ws.connect(server.url()));  // one connection per object
}

TEST(WebSocketClient, RefusesAddressesItCannotUse) {
  // The list covers a missing or foreign scheme, a missing host, ports out of range or with
  // letters, spaces, user names, an unclosed bracket and line breaks. The last would otherwise let
  // an address add lines to the upgrade request.
  for (const char* url : {"", "http://127.0.0.1:1/ws", "ws://", "ws://:80/ws", "ws://host:99999/",
                          "ws://host:12ab/", "ws://a b/ws", "ws://user@host/ws", "wss://[::1/ws",
                          "ws://host\r\n/ws"}) {
    WebSocketClient ws;
    EXPECT_FALSE(ws.connect(url)) << url;
    // Closed is reached without a single poll, and the reason is already set.
    EXPECT_EQ(ws.state(), State::Closed);
    EXPECT_FALSE(ws.close_reason().empty());
  }
}

TEST(WebSocketClient, AttemptsThatCannotOpenEndClosed) {
  testing_support::LoopbackSocket silent(true);
  WsTestServer refusing;
  refusing.set_accepting(false);
  struct Case {
    const char* name;
    std::string url;
  };
  const Case cases[] = {
      {"closed port", "ws://127.0.0.1:" + std::to_string(testing_support::closed_port()) + "/ws"},
      {"upgrade refused", refusing.url()},
      {"never answers", "ws://127.0.0.1:" + std::to_string(silent.port()) + "/ws"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebSocketClient ws({.connect_timeout_sec = 0.3});
    // These addresses are well formed, so connect succeeds and the failure shows up during later
    // polls.
    ASSERT_TRUE(ws.connect(c.url));
    EXPECT_TRUE(wait_closed(ws));
    EXPECT_FALSE(ws.close_reason().empty());
  }
  // One attempt in total: the client does not retry by itself after a refusal.
  EXPECT_EQ(refusing.attempts(), 1);
  EXPECT_EQ(refusing.open_connections(), 0);
}

TEST(WebSocketClient, AMessageAboveTheCapClosesTheConnection) {
  WsTestServer server;
  WebSocketClient ws;  // default cap: 4 MiB
  ASSERT_TRUE(ws.connect(server.url()));
  ASSERT_TRUE(wait_state(ws, State::Open));
  const std::string fits(4u * 1024u * 1024u, 'a');
  server.send(fits);
  std::optional<std::string> got;
  ASSERT_TRUE(pump_until([&] { ws.poll(); }, [&] { return (got = ws.next_message()).has_value(); }));
  EXPECT_EQ(got->size(), fits.size());

  // The limit is inclusive. 4,194,304 bytes were delivered above; one more byte closes the
  // connection, and the message is dropped, not cut short.
  server.send(fits + "b");
  EXPECT_TRUE(wait_closed(ws));
  EXPECT_FALSE(ws.next_message());
}

TEST(WebSocketClient, APeerThatStopsAnsweringCountsAsClosed) {
  // A server that does not read never sees the client's pings and so sends no pongs, although the
  // connection itself stays up.
  WsTestServer deaf({.reads = false});
  WsTestServer answering;
  WebSocketClient to_deaf({.idle_timeout_sec = 0.4});
  WebSocketClient to_answering({.idle_timeout_sec = 0.4});
  ASSERT_TRUE(to_deaf.connect(deaf.url()));
  ASSERT_TRUE(to_answering.connect(answering.url()));
  ASSERT_TRUE(wait_state(to_deaf, State::Open)) << to_deaf.close_reason();
  ASSERT_TRUE(wait_state(to_answering, State::Open));
  // Both clients are polled together, so the answering one can handle its pongs during the wait.
  EXPECT_TRUE(pump_until([&] { to_deaf.poll(), to_answering.poll(); },
                         [&] { return to_deaf.state() == State::Closed; }, 3.0));
  // The answering peer has been idle just as long, but its pongs keep the line open.
  pump_for([&] { to_answering.poll(); }, 0.5);
  EXPECT_EQ(to_answering.state(), State::Open);
}

TEST(WebSocketClient, ClosingAndDroppedConnectionsBothEndClosed) {
  WsTestServer server;
  WebSocketClient polite;
  WebSocketClient dropped;
  ASSERT_TRUE(polite.connect(server.url()));
  ASSERT_TRUE(dropped.connect(server.url()));
  ASSERT_TRUE(wait_state(polite, State::Open));
  ASSERT_TRUE(wait_state(dropped, State::Open));
  // A client can be open a moment before the server has counted it. The wait needs no poll, since
  // it concerns the server's side alone.
  ASSERT_TRUE(pump_until([] {}, [&] { return server.open_connections() == 2; }));

  polite.close();
  // Closing is a state of its own: sending is already refused, but the client must still be polled
  // until the connection has ended.
  EXPECT_EQ(polite.state(), State::Closing);
  EXPECT_FALSE(polite.send_text("after close"));
  EXPECT_TRUE(wait_closed(polite));
  EXPECT_TRUE(pump_until([] {}, [&] { return server.open_connections() == 1; }));

  // Here the server goes away without a close call from the client, which must notice it through
  // polling.
  server.stop();
  EXPECT_TRUE(wait_closed(dropped));
}

TEST(WebSocketClient, SecureConnectionsCheckTheChainAndTheHostName) {
  testing_support::TempDir dir;
  testing_support::TestCertificates pki(dir.path());
  const auto good = pki.issue("localhost");
  const auto other = pki.issue("elsewhere.invalid");
  WsTestServer right({.cert = good.cert, .key = good.key});
  WsTestServer wrong_name({.cert = other.cert, .key = other.key});
  struct Case {
    const char* name;
    std::string url;
    std::string ca;
    bool opens;
  };
  const Case cases[] = {
      {"trusted", right.url("localhost"), pki.ca_path().string(), true},
      {"unknown authority", right.url("localhost"), "", false},
      {"wrong host name", wrong_name.url("localhost"), pki.ca_path().string(), false},
      {"address instead of name", right.url("127.0.0.1"), pki.ca_path().string(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebSocketClient ws({.ca_file = c.ca});
    ASSERT_TRUE(ws.connect(c.url));
    // Waiting for the end of Connecting, not for Open, lets the failing cases finish without using
    // up the time limit.
    ASSERT_TRUE(pump_until([&] { ws.poll(); }, [&] { return ws.state() != State::Connecting; }));
    EXPECT_EQ(ws.state() == State::Open, c.opens) << ws.close_reason();
    if (c.opens) {
      EXPECT_TRUE(ws.send_text("over tls"));
      // A size of 1 is enough because just one case opens and sends.
      EXPECT_TRUE(pump_until([&] { ws.poll(); }, [&] { return right.received().size() == 1; }));
    }
  }
  EXPECT_EQ(right.received(), std::vector<std::string>{"over tls"});
  EXPECT_EQ(wrong_name.open_connections(), 0);
}
