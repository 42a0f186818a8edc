#include "engine/platform/CredentialStore.hpp"
#include "tests/support/TempDir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using eng::CredentialStore;
using testing_support::TempDir;

namespace {

void set_or_unset(const char* name, const std::string& value) {
  if (value.empty()) {
    ::unsetenv(name);
  } else {
    ::setenv(name, value.c_str(), 1);
  }
}

void expect_unavailable(CredentialStore& store, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_FALSE(store.available());
  EXPECT_EQ(store.save("session_token", "s3cret"), CredentialStore::Result::Unavailable);
  std::string secret = "untouched";
  EXPECT_EQ(store.load("session_token", secret), CredentialStore::Result::Unavailable);
  EXPECT_EQ(secret, "untouched");
  EXPECT_EQ(store.erase("session_token"), CredentialStore::Result::Unavailable);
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
      {"bus address nobody listens on", "unix:path=" + (dir / "no_bus").string(), ""},
  };
  for (const auto& c : cases) {
    set_or_unset("DBUS_SESSION_BUS_ADDRESS", c.bus_address);
    set_or_unset("XDG_RUNTIME_DIR", c.runtime_dir);
    CredentialStore store("org.quorvane.test");
    expect_unavailable(store, c.what);
  }
  CredentialStore disabled = CredentialStore::disabled();
  expect_unavailable(disabled, "disabled store");
}
