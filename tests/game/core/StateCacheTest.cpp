/*
 * Runs a real API client against a loopback server and checks the copy of the player's state that
 * a fetch leaves on disk. Snapshots travel from the server through the client into both the live
 * store and the cache file, and a restore takes them from the file back into the store. The tests
 * cover the file itself (permissions, interrupted writes, size limit) and its life across restore,
 * login, logout and the next fetch. Client, cache and tests share one temporary directory, so each
 * sees what the others wrote.
 */
#include "game/core/StateCache.hpp"

#include "engine/core/Clock.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/UserFiles.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/core/Services.hpp"
#include "tests/support/HttpTestServer.hpp"
#include "tests/support/NetTestTools.hpp"
#include "tests/support/TempDir.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <optional>

namespace js = eng::js;

namespace {

// A signed-in client whose state fetches are answered by a loopback server.
struct CacheFixture : ::testing::Test {
  testing_support::HttpTestServer server;
  testing_support::TempDir dir;
  eng::UserFiles files{dir.path()};
  eng::ManualClock clock{1'730'000'000.0};
  game::GameConfig config{nullptr, nullptr};
  game::GameState state{clock};
  eng::HttpClient http;
  game::Services services;
  std::unique_ptr<game::ApiClient> api;

  // The session file and the service pointers are in place before the client is built, so it finds
  // a signed-in session whenever it looks. The services hold bare pointers to members declared
  // earlier, which therefore outlive the client.
  CacheFixture() {
    files.write_text(game::SESSION_PATH, R"({"token":"tok-1","device_id":"dev_1"})");
    config.set_api_base_url(server.base_url());
    services.clock = &clock;
    services.files = &files;
    services.config = &config;
    services.state = &state;
    api = std::make_unique<game::ApiClient>(services, &http);
  }
  // Serves one answer and polls until the callback has run. The callback's success flag is
  // ignored, so callers must check the result themselves. A failed ASSERT here leaves only this
  // helper, not the calling test.
  void fetch(const std::string& answer) {
    server.answer(200, answer);
    bool done = false;
    api->fetch_state([&](bool, const eng::Json&, const std::string&) { done = true; });
    ASSERT_TRUE(testing_support::pump_until([&] { http.poll(); }, [&] { return done; }));
  }
};

}  // namespace

TEST_F(CacheFixture, TheLastStateIsKeptOwnerOnlyAndReplacedWhole) {
  fetch(R"({"player":{"id":"p1"},"resources":{"budget":111}})");
  struct stat st {};
  ASSERT_EQ(::stat(files.full_path(game::STATE_CACHE_PATH).c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permissions: 0600 is read and write for the
  // owner and nothing for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  fetch(R"({"player":{"id":"p1"},"resources":{"budget":222}})");
  const auto kept = game::StateCache(&files).load();
  ASSERT_TRUE(kept);
  EXPECT_EQ(js::get_real(*js::find(*kept, "resources"), "budget"), 222);
  EXPECT_EQ(game::StateCache(&files).player_id(), "p1");
}

TEST_F(CacheFixture, AWriteThatDiesHalfwayLeavesThePreviousState) {
  fetch(R"({"player":{"id":"p1"},"resources":{"budget":111}})");
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // Writing past the file size limit raises SIGXFSZ, which by default ends the process. With the
  // signal ignored the write fails with an error instead, and save has to cope with it.
  auto* old_handler = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
  // without privileges.
  rlimit small = saved;
  small.rlim_cur = 16;  // the new state is cut off after a few bytes
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  game::StateCache(&files).save(*eng::parse_json(R"({"player":{"id":"p1"},"resources":{"budget":999}})"));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  // The limit and the signal handler belong to the whole process, so both are back to normal
  // before the file is read and checked.
  const auto kept = game::StateCache(&files).load();
  ASSERT_TRUE(kept);
  EXPECT_EQ(js::get_real(*js::find(*kept, "resources"), "budget"), 111);
}

TEST_F(CacheFixture, TheKeptStateIsBounded) {
  // The padding alone is as long as the limit, so the JSON around it takes the document over.
  const std::string huge = R"({"player":{"id":"p1"},"pad":")" + std::string(game::MAX_STATE_CACHE_BYTES, 'x') + R"("})";
  game::StateCache(&files).save(*eng::parse_json(huge));
  EXPECT_FALSE(files.exists(game::STATE_CACHE_PATH));
  // Written past save(), which refused it above, so that load() has to apply the limit on its own.
  files.write_text(game::STATE_CACHE_PATH, huge, eng::FileAccess::OwnerOnly);
  EXPECT_FALSE(game::StateCache(&files).load()) << "a file over the limit is not read";
}

TEST_F(CacheFixture, TheKeptStateGoesIntoTheStoreOverTheDemonstrationAndNotToAnotherPlayer) {
  fetch(R"({"player":{"id":"p1","displayName":"Selin"},"resources":{"budget":4242}})");
  state.load_offline_demo_state();
  ASSERT_TRUE(api->restore_cached_state());
  EXPECT_EQ(state.get_resource("budget"), 4242);
  // The server sent displayName; the store is read by the snake case key.
  EXPECT_EQ(js::get_text(state.player, "display_name"), "Selin");
  EXPECT_FALSE(state.mail.get_array().empty()) << "what the snapshot lacks keeps the demonstration's";

  // Another account signs in: the first one's state is not kept for it.
  server.answer(200, R"({"token":"tok-2","player":{"id":"p2"}})");
  bool done = false;
  api->login("other", "secret1", [&](bool, const eng::Json&, const std::string&) { done = true; });
  ASSERT_TRUE(testing_support::pump_until([&] { http.poll(); }, [&] { return done; }));
  EXPECT_NE(game::StateCache(&files).player_id(), "p1");
  api->logout();
  EXPECT_FALSE(files.exists(game::STATE_CACHE_PATH));
  EXPECT_FALSE(api->restore_cached_state());
}

// The kept state is only ever shown: when the server answers again nothing of it goes
// back, and the server's snapshot replaces what it kept.
TEST_F(CacheFixture, TheServersNextSnapshotReplacesTheKeptStateAndNothingOfItIsSent) {
  fetch(R"({"player":{"id":"p1","displayName":"Selin"},"resources":{"budget":4242},"buildings":[{"id":"b_old"}]})");
  ASSERT_TRUE(api->restore_cached_state());
  ASSERT_EQ(state.get_resource("budget"), 4242);
  // Counted after the restore, so the only request allowed from here on is the fetch below.
  const std::size_t before = server.request_count();

  fetch(R"({"player":{"id":"p1","displayName":"Selin"},"resources":{"budget":17},"buildings":[{"id":"b_new"}]})");
  EXPECT_EQ(state.get_resource("budget"), 17);
  ASSERT_EQ(state.buildings.get_array().size(), 1u);
  EXPECT_EQ(js::get_text(state.buildings.get_array()[0], "id"), "b_new");
  const auto sent = server.requests();
  ASSERT_EQ(sent.size(), before + 1);
  EXPECT_EQ(sent.back().method, "GET");
  EXPECT_EQ(sent.back().body, "");
  EXPECT_EQ(js::get_real(*js::find(*game::StateCache(&files).load(), "resources"), "budget"), 17);
}
