#pragma once
// The feature panels against the real server on loopback: the reference server on a
// fresh database, and a PanelRig whose client speaks to it, with a guest sign-in and
// ways to wait for answers and read the server's state back.

#include "tests/game/ui/panels/PanelRig.hpp"
#include "tests/server/support/ServerHarness.hpp"
#include "tests/support/NetTestTools.hpp"

#include <functional>
#include <string>

namespace testing_support {

class ServerPanelRig : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  TestClock clock;
  TestServer server{dir / "game.db", clock};
  testing_support::PanelRig rig{
      {.server_base = "http://127.0.0.1:" + std::to_string(server.port()), .start_time = clock.now()}};

  std::filesystem::path db() const { return dir / "game.db"; }

  // A guest start with its state snapshot in the client's store.
  void sign_in() {
    bool signed_in = false;
    rig.api->guest_login("Dr. Panel", [&](bool ok, const eng::Json&, const std::string& error) {
      EXPECT_TRUE(ok) << error;
      signed_in = true;
    });
    ASSERT_TRUE(until([&] { return signed_in && eng::js::get_int(rig.state.resources, "budget") == 20000; }));
    rig.take_log();
  }
  // The server's state again in the client's store (after the test changed the database).
  void refresh() {
    bool done = false;
    rig.api->fetch_state([&](bool ok, const eng::Json&, const std::string& error) {
      EXPECT_TRUE(ok) << error;
      done = true;
    });
    ASSERT_TRUE(until([&] { return done; }));
  }
  // Polls the client's network (and lets a frame run) until `done` holds.
  bool until(const std::function<bool()>& done) {
    return testing_support::pump_until([this] { rig.http.poll(); }, done) && (rig.frame(), true);
  }
  eng::Json server_state() const { return server.client().get("/state", rig.api->get_token()).body; }
};

}  // namespace testing_support
