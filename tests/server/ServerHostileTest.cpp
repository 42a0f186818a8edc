// Hostile and malformed requests against the real server: each gets a 4xx with a message
// and the database stays exactly as it was.

#include "tests/server/support/ServerHarness.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

using ServerHostile = ServerGame;

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_F(ServerHostile, BadRequestsAreRefusedAndChangeNothing) {
  auto hq = eng::js::get_text(building("hq"), "id");
  auto other = server.guest("dev_other");
  auto others_hq = eng::js::get_text(find_by(at(state(other), "buildings"), "type", "hq"), "id");
  struct Case {
    const char* name;
    std::string path;
    std::string body;
    unsigned status;
  } cases[] = {
      {"malformed JSON", "/shop/buy", R"({"shopItemId": )", 400},
      {"body is a list", "/shop/buy", "[1,2,3]", 400},
      {"too deep", "/shop/buy", R"({"shopItemId":)" + nested(200) + "}", 400},
      {"number as text", "/buildings/build", R"({"type":"helipad","gridX":"8","gridZ":8})", 400},
      {"fractional quantity", "/units/train", R"({"unitType":"paramedic","quantity":2.5})", 400},
      {"negative quantity", "/units/train", R"({"unitType":"paramedic","quantity":-5})", 400},
      {"huge quantity", "/shop/buy", R"({"shopItemId":"shop_speedup_5m","quantity":1e12})", 400},
      {"flag as quantity", "/shop/buy", R"({"shopItemId":"shop_speedup_5m","quantity":true})", 400},
      {"negative donation", "/alliances/donate", R"({"resource":"budget","amount":-2000})", 400},
      {"overflowing amount", "/alliances/donate", R"({"resource":"budget","amount":1e300})", 400},
      {"negative heal", "/units/heal", R"({"units":{"paramedic":-4}})", 400},
      {"zero draws", "/gacha/pull", R"({"count":0})", 400},
      {"unknown research", "/research/start", R"({"researchId":"time_travel"})", 404},
      {"unknown shop item", "/shop/buy", R"({"shopItemId":"shop_nothing"})", 404},
      {"someone else's building", "/buildings/" + others_hq + "/upgrade", "{}", 404},
      {"dots in an id", "/buildings/..%2F..%2Fgame.db/upgrade", "{}", 400},
      {"encoded dots", "/buildings/%2e%2e/upgrade", "{}", 400},
      {"NUL in a path", "/mail/a%00b/claim", "{}", 400},
      {"broken escape", "/mail/a%zz/claim", "{}", 400},
      {"quote in an id", "/shop/buy", R"({"shopItemId":"x' OR '1'='1"})", 400},
      {"path in a body id", "/bag/use", R"({"itemId":"../../etc/passwd"})", 400},
      {"control characters", "/alliances/create", "{\"name\":\"Bad\\u0007Name\",\"tag\":\"BAD\"}", 400},
      {"wrong method", "/buildings/build", "", 405},
      {"unknown route", "/buildings/" + hq + "/demolish", "{}", 404},
      {"overlong text", "/chat/global", R"({"text":")" + std::string(501, 'a') + "\"}", 400},
  };
  auto before = fingerprint(db);
  for (const auto& c : cases) {
    auto method = std::string(c.name) == "wrong method" ? http::verb::get : http::verb::post;
    auto a = request(server.port(), method, "/api/v1" + c.path, c.body, me.token);
    EXPECT_EQ(a.status, c.status) << c.name << ": " << a.text;
    EXPECT_FALSE(a.error().empty()) << c.name;
  }
  EXPECT_EQ(fingerprint(db), before);
  EXPECT_EQ(api.post("/buildings/" + hq + "/upgrade", eng::JsonObject{}, me.token).status, 200u);  // still serving
}

TEST_F(ServerHostile, TransportLimitsAnswerBeforeReadingEverything) {
  auto before = fingerprint(db);
  // A body announced larger than the limit is refused from its header alone.
  auto big = raw(server.port(),
                 "POST /api/v1/shop/buy HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + me.token +
                     "\r\nContent-Type: application/json\r\nContent-Length: 10000000\r\n\r\n{\"shopItemId\":");
  EXPECT_EQ(big.status, 413u);
  EXPECT_EQ(big.error(), "Request body too large");
  auto headers = raw(server.port(), "GET /api/v1/health HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(20000, 'p') +
                                        "\r\n\r\n");
  EXPECT_EQ(headers.status, 431u);
  auto garbage = raw(server.port(), "\x16\x03\x01 this is not HTTP\r\n\r\n");
  EXPECT_EQ(garbage.status, 400u);
  auto elsewhere = request(server.port(), http::verb::get, "/etc/passwd", {}, me.token);
  EXPECT_EQ(elsewhere.status, 404u);
  EXPECT_EQ(fingerprint(db), before);
}

TEST_F(ServerHostile, QueryValuesThatCannotBeDecodedAreRefused) {
  for (const char* target : {"/world/map?cx=%00", "/world/map?cx=20&cy=%zz", "/world/map?radius=%4", "/world/map?%zz=1",
                             "/chat/global?limit=%00", "/leaderboards?type=players%00"}) {
    auto a = api.get(target, me.token);
    EXPECT_EQ(a.status, 400u) << target << ": " << a.text;
    EXPECT_EQ(a.error(), "Malformed query: a parameter cannot be decoded") << target;
  }
  WsTestClient ws;
  EXPECT_FALSE(ws.connect(server.port(), "?token=%00"));
  EXPECT_EQ(ws.handshake_status(), 400u);
  EXPECT_EQ(api.get("/world/map?cx=%32%30&cy=20", me.token).status, 200u);  // escapes that decode are fine
}

class ServerLimits : public ::testing::Test {
 protected:
  static srv::ServerOptions tight() {
    srv::ServerOptions o;
    o.limits.max_connections = 3;
    o.limits.request_timeout = std::chrono::milliseconds(300);
    o.limits.ws_auth_timeout = std::chrono::milliseconds(300);
    o.limits.ws_message_limit = 1024;
    return o;
  }
  testing_support::TempDir dir;
  TestClock clock;
  TestServer server{dir / "game.db", clock, tight()};
};

// True when the peer closes the connection within the time limit.
bool closed_by_peer(tcp::socket& s, std::chrono::milliseconds limit) {
  s.non_blocking(true);
  auto deadline = std::chrono::steady_clock::now() + limit;
  char byte;
  while (std::chrono::steady_clock::now() < deadline) {
    beast::error_code ec;
    auto n = s.read_some(asio::buffer(&byte, 1), ec);
    if (ec == asio::error::eof || ec == asio::error::connection_reset || (!ec && n == 0)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(ServerLimits, ConnectionsBeyondTheLimitAndIdleOnesAreClosed) {
  asio::io_context ioc;
  std::vector<tcp::socket> held;
  tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), server.port());
  for (int i = 0; i < 3; ++i) {
    held.emplace_back(ioc);
    held.back().connect(ep);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  tcp::socket extra(ioc);
  extra.connect(ep);
  EXPECT_TRUE(closed_by_peer(extra, std::chrono::milliseconds(200)));
  // The idle ones are dropped after the request time-out, which frees the slots again.
  EXPECT_TRUE(closed_by_peer(held[0], std::chrono::milliseconds(2000)));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(request(server.port(), http::verb::get, "/api/v1/health", {}).status, 200u);
}

TEST_F(ServerLimits, RealtimeConnectionsMustSignInAndKeepFramesSmall) {
  WsTestClient silent;
  ASSERT_TRUE(silent.connect(server.port(), ""));
  EXPECT_TRUE(silent.closed_within(std::chrono::milliseconds(2000)));

  auto guest = server.guest("dev_ws");
  WsTestClient chatty;
  ASSERT_TRUE(chatty.connect(server.port(), "?token=" + guest.token));
  chatty.send(eng::JsonObject{{"type", "chat_send"}, {"channel", "global"}, {"text", std::string(2000, 'x')}});
  EXPECT_TRUE(chatty.closed_within(std::chrono::milliseconds(2000)));
  EXPECT_TRUE(server.client().get("/chat/global?limit=50", guest.token)["messages"].get_array().empty());
}

// A socket connected from another loopback address, as a second machine would be.
tcp::socket connect_from(asio::io_context& ioc, const std::string& source, std::uint16_t port) {
  tcp::socket s(ioc);
  s.open(tcp::v4());
  s.bind(tcp::endpoint(asio::ip::make_address(source), 0));
  beast::error_code ec;
  s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), ec);
  return s;
}

// True when the peer has already closed the connection.
bool closed_now(tcp::socket& s) { return closed_by_peer(s, std::chrono::milliseconds(1)); }

class ServerFlood : public ::testing::Test {
 protected:
  // The default limits on a smaller server, so that the flood below would fill it.
  static srv::ServerOptions small() {
    srv::ServerOptions o;
    o.limits.max_connections = 256;
    return o;
  }
  testing_support::TempDir dir;
  TestClock clock;
  TestServer server{dir / "game.db", clock, small()};
};

TEST_F(ServerFlood, OnePlayerAndDrippingSocketsLockNobodyOut) {
  constexpr int DRIPPING = 200;
  constexpr int REALTIME = 200;
  auto flooder = server.guest("dev_flooder");
  asio::io_context ioc;

  // Sockets from one address that send a request a byte at a time and never finish it.
  auto opened = std::chrono::steady_clock::now();
  std::vector<tcp::socket> dripping;
  for (int i = 0; i < DRIPPING; ++i) {
    dripping.push_back(connect_from(ioc, "127.0.0.2", server.port()));
    beast::error_code ec;
    asio::write(dripping.back(), asio::buffer(std::string("GET /api/v1/health HTTP/1.1\r\nHost: x\r\nX-Drip: ")), ec);
  }
  std::atomic<bool> stop{false};
  std::thread drip([&] {
    while (!stop) {
      for (auto& s : dripping) {
        beast::error_code ec;
        asio::write(s, asio::buffer("x", 1), ec);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  });

  // One token, many realtime connections, spread over ten addresses.
  std::vector<std::unique_ptr<websocket::stream<tcp::socket>>> realtime;
  int handshakes = 0;
  for (int i = 0; i < REALTIME; ++i) {
    auto source = "127.0.0." + std::to_string(3 + i % 10);
    realtime.push_back(std::make_unique<websocket::stream<tcp::socket>>(connect_from(ioc, source, server.port())));
    beast::error_code ec;
    realtime.back()->handshake("127.0.0.1", "/ws?token=" + flooder.token, ec);
    handshakes += ec ? 0 : 1;
  }
  EXPECT_EQ(handshakes, REALTIME);

  // Another player signs in and reads the state meanwhile.
  auto other = server.guest("dev_other");
  auto state = server.client().get("/state", other.token);
  ASSERT_EQ(state.status, 200u) << state.text;
  EXPECT_EQ(eng::js::get_text(state["player"], "id"), other.id);

  // The flooder's newest connection works; the older ones beyond the bound were dropped.
  WsTestClient newest;
  ASSERT_TRUE(newest.connect(server.port(), "?token=" + flooder.token));
  newest.send(eng::JsonObject{{"type", "ping"}});
  EXPECT_TRUE(newest.wait_for("pong").has_value());
  stop = true;
  drip.join();
  int realtime_open = 0;
  for (auto& ws : realtime) realtime_open += closed_now(ws->next_layer()) ? 0 : 1;
  EXPECT_LE(realtime_open, 3);

  // One address holds a bounded share of the slots, and no socket keeps one for long
  // without finishing its request.
  int dripping_open = 0;
  for (auto& s : dripping) dripping_open += closed_now(s) ? 0 : 1;
  EXPECT_LE(dripping_open, 64);
  int dripped_out = 0;
  for (auto& s : dripping) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(opened + std::chrono::seconds(15) -
                                                                      std::chrono::steady_clock::now());
    dripped_out += closed_by_peer(s, std::max(left, std::chrono::milliseconds(1))) ? 1 : 0;
  }
  EXPECT_EQ(dripped_out, DRIPPING);
}

}  // namespace
}  // namespace testing_support
