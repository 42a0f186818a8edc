#include "engine/platform/CredentialStore.hpp"
#include "tests/support/NetTestTools.hpp"
#include "tests/support/StuckKeyringBus.hpp"
#include "tests/support/TempDir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using eng::CredentialStore;
using Result = CredentialStore::Result;
using testing_support::pump_until;
using testing_support::TempDir;

namespace {

void set_or_unset(const char* name, const std::string& value) {
  if (value.empty()) {
    ::unsetenv(name);
  } else {
    ::setenv(name, value.c_str(), 1);
  }
}

// Every call answers Unavailable, in order, at the next poll and not before.
void expect_unavailable(CredentialStore& store, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(store.known_available(), false);
  std::vector<std::string> answers;
  std::string secret = "untouched";
  store.save("session_token", "s3cret", [&](Result r) { answers.push_back("save " + std::to_string(int(r))); });
  store.load("session_token", [&](Result r, const std::string& s) {
    answers.push_back("load " + std::to_string(int(r)));
    secret = s;
  });
  store.erase("session_token", [&](Result r) { answers.push_back("erase " + std::to_string(int(r))); });
  EXPECT_TRUE(answers.empty()) << "answers come with the poll";
  EXPECT_EQ(store.pending(), 3u);
  store.poll();
  const std::string u = std::to_string(int(Result::Unavailable));
  EXPECT_EQ(answers, (std::vector<std::string>{"save " + u, "load " + u, "erase " + u}));
  EXPECT_EQ(secret, "");
  EXPECT_EQ(store.pending(), 0u);
}

}  // namespace

// Machines without a session bus (CI, a bare console) must get "unavailable", so the
// caller falls back to its owner-only file, and never a launched bus of our own.
TEST(CredentialStore, WithoutASessionBusEveryCallIsUnavailable) {
  TempDir dir;
  struct Case {
    const char* what;
    std::string bus_address;
    std::string runtime_dir;
  };
  const Case cases[] = {
      {"nothing advertised", "", ""},
      {"runtime folder without a bus", "", dir.path().string()},
  };
  for (const auto& c : cases) {
    set_or_unset("DBUS_SESSION_BUS_ADDRESS", c.bus_address);
    set_or_unset("XDG_RUNTIME_DIR", c.runtime_dir);
    CredentialStore store("org.quorvane.test");
    expect_unavailable(store, c.what);
  }
  CredentialStore disabled("org.quorvane.test", false);
  expect_unavailable(disabled, "disabled store");
}

TEST(CredentialStore, ABusWithoutAKeyringAnswersUnavailable) {
  set_or_unset("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorvane/bus");
  CredentialStore store("org.quorvane.test");
  EXPECT_EQ(store.known_available(), std::nullopt);  // to be found out, off the caller's thread
  std::optional<Result> loaded;
  store.load("session_token", [&](Result r, const std::string&) { loaded = r; });
  ASSERT_TRUE(pump_until([&] { store.poll(); }, [&] { return loaded.has_value(); }));
  EXPECT_EQ(*loaded, Result::Unavailable);
  EXPECT_EQ(store.known_available(), false);
}

// A keyring that takes a call and never answers (locked, waiting for the user, stuck)
// holds up only the worker: the caller goes on, polls, and hears when it fails.
TEST(CredentialStore, AStuckKeyringNeverHoldsUpTheCaller) {
  testing_support::StuckKeyringBus bus;
  if (!bus.ok()) GTEST_SKIP() << "no dbus-daemon on this machine";
  ASSERT_TRUE(bus.start_stuck_keyring());
  CredentialStore store("org.quorvane.test");
  std::vector<std::string> answers;
  store.load("session_token", [&](Result r, const std::string&) { answers.push_back("load " + std::to_string(int(r))); });
  store.save("session_token", "s3cret", [&](Result r) { answers.push_back("save " + std::to_string(int(r))); });
  ASSERT_TRUE(pump_until([&] { store.poll(); }, [&] { return bus.calls_held() > 0; }));
  for (int frame = 0; frame < 100; ++frame) store.poll();
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(store.pending(), 2u);

  bus.stop_stuck_keyring();
  ASSERT_TRUE(pump_until([&] { store.poll(); }, [&] { return answers.size() == 2; }, 60));
  const std::string failed = std::to_string(int(Result::Failed));
  EXPECT_EQ(answers, (std::vector<std::string>{"load " + failed, "save " + failed}));
  EXPECT_EQ(store.known_available(), true);
}
