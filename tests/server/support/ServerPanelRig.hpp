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
#include <vector>

namespace server_test {

class ServerPanelRig : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  TestClock clock;
  TestServer server{dir / "game.db", clock};
  testing_support::PanelRig rig{
      {.server_base = "http://127.0.0.1:" + std::to_string(server.port()), .start_time = clock.now()}};

  std::filesystem::path db() const { return dir / "game.db"; }

  // A client of its own (its own device, so its own account) beside `rig`, polled with it.
  testing_support::PanelRig& another_client(const std::string& device, bool with_ws) {
    others_.push_back(std::make_unique<testing_support::PanelRig>(
        testing_support::PanelRigOptions{.with_ws = with_ws,
                                         .device_id = device,
                                         .server_base = "http://127.0.0.1:" + std::to_string(server.port()),
                                         .start_time = clock.now()}));
    return *others_.back();
  }

  // A guest start with its state snapshot in the client's store.
  void sign_in() { sign_in(rig, "Dr. Panel"); }
  void sign_in(testing_support::PanelRig& client, const std::string& name) {
    bool signed_in = false;
    client.api->guest_login(name, [&](bool ok, const eng::Json&, const std::string& error) {
      EXPECT_TRUE(ok) << error;
      signed_in = true;
    });
    ASSERT_TRUE(until([&] { return signed_in && eng::js::get_int(client.state.resources, "budget") == 20000; }));
    client.take_log();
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
  // Polls every client's network (and lets a frame run) until `done` holds.
  bool until(const std::function<bool()>& done) {
    const auto poll = [this] {
      rig.poll();
      for (auto& other : others_) other->poll();
    };
    if (!testing_support::pump_until(poll, done)) return false;
    rig.frame();
    for (auto& other : others_) other->frame();
    return true;
  }
  eng::Json server_state() const { return server.client().get("/state", rig.api->get_token()).body; }

 private:
  std::vector<std::unique_ptr<testing_support::PanelRig>> others_;
};

}  // namespace server_test
