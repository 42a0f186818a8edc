// Sign-in against the real server: guest accounts by device id, registration and login
// with hashed passwords, tokens stored only as digests, and 401 for every authenticated
// endpoint without a valid token.

#include "tests/server/support/ServerHarness.hpp"

#include <fstream>
#include <iterator>

namespace testing_support {
namespace {

using ServerAccounts = ServerFixture;

// Signs in twice with one device id and once with another, then uses the tokens to see which
// account each belongs to.
TEST_F(ServerAccounts, GuestDeviceIdFindsTheSameAccount) {
  // An empty error means the server came up; nothing below makes sense otherwise.
  ASSERT_EQ(server.error(), "");
  auto first = server.guest("dev_1712_1", "Dr. Ayla");
  // Sends no display name. The name check further down shows that the one given at first sign-in
  // is kept.
  auto again = server.guest("dev_1712_1");
  auto other = server.guest("dev_1712_2");
  EXPECT_EQ(first.id, again.id);
  // Each sign-in hands out a new token, even for an account that already exists.
  EXPECT_NE(first.token, again.token);
  EXPECT_NE(first.id, other.id);

  auto me = api.get("/auth/me", again.token);
  ASSERT_EQ(me.status, 200u);
  EXPECT_EQ(eng::js::get_text(me["player"], "displayName"), "Dr. Ayla");
  EXPECT_TRUE(eng::js::get_flag(me["player"], "isGuest"));
  // Both tokens of the same account work.
  EXPECT_EQ(api.get("/state", first.token).status, 200u);
}

// Registers one account, tries registrations that must fail, then logs in to the first.
TEST_F(ServerAccounts, RegisterAndLogin) {
  auto reg = api.post("/auth/register", eng::JsonObject{{"username", "ayla_112"}, {"password", "gizli-sifre-9"},
                                                        {"displayName", "Dr. Ayla"}},
                      {});
  ASSERT_EQ(reg.status, 200u) << reg.text;
  auto id = eng::js::get_text(reg["player"], "id");
  EXPECT_FALSE(eng::js::get_flag(reg["player"], "isGuest"));

  // An empty message means that the wording is free, but some error text is still required. The
  // passwords sit just outside the limits of 6 to 128, with 5 and 129 characters. The taken name
  // is sent in capitals, which shows that names are compared without regard to case.
  struct Case {
    const char* name;
    eng::Json body;
    unsigned status;
    const char* message;
  } cases[] = {
      {"taken name", eng::JsonObject{{"username", "AYLA_112"}, {"password", "other-password"}}, 409, "Username already taken"},
      {"short password", eng::JsonObject{{"username", "new_user"}, {"password", "12345"}}, 400, ""},
      {"long password", eng::JsonObject{{"username", "new_user"}, {"password", std::string(129, 'p')}}, 400,
       "\"password\" must be 6 to 128 characters"},
      {"bad name", eng::JsonObject{{"username", "a/b"}, {"password", "123456789"}}, 400, ""},
  };
  for (const auto& c : cases) {
    auto a = api.post("/auth/register", c.body, {});
    EXPECT_EQ(a.status, c.status) << c.name;
    EXPECT_FALSE(a.error().empty()) << c.name;
    // The first character of an empty C string is the terminating zero, so this skips the cases
    // without a fixed message.
    if (*c.message) {
      EXPECT_EQ(a.error(), c.message) << c.name;
    }
  }

  // One request has a real name with a wrong password, the other a name nobody registered. Status
  // and text must be the same for both.
  auto wrong = api.post("/auth/login", eng::JsonObject{{"username", "ayla_112"}, {"password", "not-it"}}, {});
  auto unknown = api.post("/auth/login", eng::JsonObject{{"username", "nobody"}, {"password", "not-it"}}, {});
  EXPECT_EQ(wrong.status, 401u);
  EXPECT_EQ(unknown.status, 401u);
  EXPECT_EQ(wrong.error(), "Invalid username or password");
  EXPECT_EQ(unknown.error(), wrong.error());  // an unknown name is not told apart

  auto ok = api.post("/auth/login", eng::JsonObject{{"username", "ayla_112"}, {"password", "gizli-sifre-9"}}, {});
  ASSERT_EQ(ok.status, 200u) << ok.text;
  // Login must lead back to the account made by registration, not to a new one.
  EXPECT_EQ(eng::js::get_text(ok["player"], "id"), id);
  auto token = eng::js::get_text(ok.body, "token");
  // The token has 64 characters; the foreign token in the endpoint test uses the same length.
  EXPECT_EQ(token.size(), 64u);
  EXPECT_EQ(api.get("/state", token).status, 200u);
}

// Registers with a distinctive password, then searches the raw bytes of the database for it and
// for the token.
TEST_F(ServerAccounts, SecretsAreNotStoredInTheClear) {
  auto reg = api.post("/auth/register", eng::JsonObject{{"username", "kaan"}, {"password", "Sifre-Cok-Gizli-77"}}, {});
  ASSERT_EQ(reg.status, 200u);
  auto token = eng::js::get_text(reg.body, "token");
  // The server is stopped first so that it is not writing to the files while they are read.
  server.stop();
  std::string bytes;
  // SQLite may keep recent commits in the write-ahead log, so the main file alone could miss them.
  // If the log is gone after shutdown, the stream does not open and adds no bytes.
  for (const auto& name : {"game.db", "game.db-wal"}) {
    std::ifstream in(dir / name, std::ios::binary);
    bytes.append(std::istreambuf_iterator<char>(in), {});
  }
  // Searching an empty string would find no secret and pass for the wrong reason.
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find("Sifre-Cok-Gizli-77"), std::string::npos);
  EXPECT_EQ(bytes.find(token), std::string::npos);
  // The scrypt marker proves that the password record is in these bytes, which gives the two
  // searches above their meaning.
  EXPECT_NE(bytes.find("scrypt$"), std::string::npos);
}

// Sends every route three bad tokens and expects 401 each time, with the database unchanged at the
// end.
TEST_F(ServerAccounts, EveryAuthenticatedEndpointRefusesMissingAndForeignTokens) {
  auto owner = server.guest("dev_owner");
  // As long as a real token, so it has to be refused because no account owns it and not because of
  // its length.
  const std::string foreign(64, 'a');
  // Ids such as b_1 or m_1 need not exist, because the token has to be checked before the id is
  // looked up.
  struct Route {
    http::verb method;
    const char* path;
  } routes[] = {
      // Every path the client's API service calls: a missing route would answer 404 here.
      {http::verb::get, "/auth/me"},         {http::verb::get, "/state"},
      {http::verb::post, "/buildings/build"}, {http::verb::post, "/buildings/b_1/upgrade"},
      {http::verb::post, "/buildings/b_1/move"}, {http::verb::post, "/buildings/b_1/collect"},
      {http::verb::post, "/buildings/b_1/speedup"},
      {http::verb::post, "/rooms/build"},     {http::verb::post, "/rooms/r_1/move"},
      {http::verb::post, "/rooms/r_1/upgrade"}, {http::verb::post, "/rooms/r_1/speedup"},
      {http::verb::post, "/quarantine/admit"}, {http::verb::post, "/quarantine/classify"},
      {http::verb::post, "/quarantine/claim-grant"}, {http::verb::post, "/quarantine/maintain"},
      {http::verb::post, "/quarantine/code-blue/trigger"}, {http::verb::post, "/quarantine/code-blue/suppress"},
      {http::verb::get, "/triage/cases"},     {http::verb::post, "/triage/choose"},
      {http::verb::post, "/heroes/hero_chief/upgrade"},
      {http::verb::post, "/gacha/pull"},      {http::verb::post, "/units/train"},
      {http::verb::post, "/units/heal"},      {http::verb::post, "/units/speedup"},
      {http::verb::post, "/research/start"},  {http::verb::post, "/research/speedup"},
      {http::verb::get, "/world/map?cx=20&cy=20&radius=25"}, {http::verb::post, "/world/scout"},
      {http::verb::post, "/world/march"},     {http::verb::post, "/world/rally/create"},
      {http::verb::post, "/world/rally/rally_1/join"},
      {http::verb::get, "/alliances"},        {http::verb::get, "/alliances/members"},
      {http::verb::post, "/alliances/create"}, {http::verb::post, "/alliances/a_1/join"},
      {http::verb::post, "/alliances/leave"}, {http::verb::post, "/alliances/help"},
      {http::verb::post, "/alliances/donate"},
      {http::verb::get, "/chat/global?limit=50"}, {http::verb::post, "/chat/alliance"},
      {http::verb::get, "/mail"},             {http::verb::post, "/mail/m_1/claim"},
      {http::verb::post, "/mail/claim-all"},  {http::verb::post, "/quests/q_ch_hq2/claim"},
      {http::verb::get, "/shop"},             {http::verb::post, "/shop/buy"},
      {http::verb::post, "/bag/use"},         {http::verb::get, "/leaderboards?type=players&limit=50"},
  };
  // Taken after the guest account is created, so that sign-in does not count as a change.
  auto before = fingerprint(db);
  for (const auto& r : routes) {
    // No token, an unknown one, and a real one with a character added. The last would get through
    // if only the start of the token were compared.
    for (const auto& token : {std::string(), foreign, owner.token + "x"}) {
      // The body is an empty object, which many routes could not accept. Getting 401 and not 400
      // or 404 shows that sign-in is checked before the input.
      auto a = request(server.port(), r.method, std::string("/api/v1") + r.path, "{}", token);
      EXPECT_EQ(a.status, 401u) << r.path << " with token '" << token << "'";
      EXPECT_FALSE(a.error().empty()) << r.path;
    }
  }
  // One comparison after the loop covers all routes; a difference shows that some refused request
  // wrote data, but not which.
  EXPECT_EQ(fingerprint(db), before);
}

// The health route has to work with no token at all.
TEST_F(ServerAccounts, HealthAnswersWithoutSignIn) {
  auto a = api.get("/health", {});
  EXPECT_EQ(a.status, 200u);
  // The time comes from the test's clock, so it can be compared exactly.
  EXPECT_EQ(num(a.body, "serverTime"), clock.now_ms());
}

}  // namespace
}  // namespace testing_support
