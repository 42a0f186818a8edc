#pragma once
// The feature panels against the real server on loopback: the reference server on a
// fresh database, and a PanelRig whose client speaks to it, with a guest sign-in and
// ways to wait for answers and read the server's state back.

#include "tests/game/ui/panels/PanelRig.hpp"
#include "tests/server/support/ServerHarness.hpp"
#include "tests/support/NetTestTools.hpp"

#include <functional>
#include <memory>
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

  // Another installed client (a device of its own) on the same server; with `realtime`,
  // its realtime channel opens when it signs in.
  std::unique_ptr<testing_support::PanelRig> second_client(bool realtime = false) {
    return std::make_unique<testing_support::PanelRig>(
        testing_support::PanelRigOptions{.with_ws = realtime,
                                         .server_base = "http://127.0.0.1:" + std::to_string(server.port()),
                                         .start_time = clock.now()});
  }
  // A guest start with its state snapshot in the client's store.
  void sign_in(testing_support::PanelRig& client, const std::string& name = "Dr. Panel") {
    bool signed_in = false;
    client.api->guest_login(name, [&](bool ok, const eng::Json&, const std::string& error) {
      EXPECT_TRUE(ok) << error;
      signed_in = true;
    });
    ASSERT_TRUE(until(client, [&] { return signed_in && eng::js::get_int(client.state.resources, "budget") == 20000; }));
    client.take_log();
  }
  void sign_in() { sign_in(rig); }
  // The server's state again in the client's store (after the test changed the database).
  void refresh() {
    bool done = false;
    rig.api->fetch_state([&](bool ok, const eng::Json&, const std::string& error) {
      EXPECT_TRUE(ok) << error;
      done = true;
    });
    ASSERT_TRUE(until([&] { return done; }));
  }
  // Polls a client's network (and lets a frame run) until `done` holds.
  static bool until(testing_support::PanelRig& client, const std::function<bool()>& done) {
    return until({&client}, done);
  }
  // The same for several clients at once (one answering while another waits for a push).
  static bool until(std::initializer_list<testing_support::PanelRig*> clients, const std::function<bool()>& done) {
    const bool met = testing_support::pump_until(
        [&] {
          for (auto* c : clients) c->poll();
        },
        done);
    for (auto* c : clients) c->frame();
    return met;
  }
  bool until(const std::function<bool()>& done) { return until(rig, done); }
  eng::Json server_state(const testing_support::PanelRig& client) const {
    return server.client().get("/state", client.api->get_token()).body;
  }
  eng::Json server_state() const { return server_state(rig); }
};

}  // namespace testing_support
