#pragma once
// A private D-Bus session bus for one test (a dbus-daemon child process in a temporary
// folder), advertised to the process through DBUS_SESSION_BUS_ADDRESS while it lives,
// with a stand-in keyring that takes the Secret Service's name and then receives every
// call without ever answering: a locked or stuck keyring. Dropping the stand-in makes
// the calls it held fail, as a keyring that goes away does.

#include "tests/support/TempDir.hpp"

#include <atomic>
#include <string>
#include <sys/types.h>

namespace testing_support {

class StuckKeyringBus {
 public:
  StuckKeyringBus();
  ~StuckKeyringBus();
  StuckKeyringBus(const StuckKeyringBus&) = delete;
  StuckKeyringBus& operator=(const StuckKeyringBus&) = delete;

  // False when no dbus-daemon could be started (the test then has nothing to run on).
  bool ok() const { return daemon_ > 0; }
  const std::string& address() const { return address_; }

  // Takes the name "org.freedesktop.secrets" and swallows every call made to it.
  bool start_stuck_keyring();
  int calls_held() const { return calls_held_; }
  // Leaves the bus: the calls held so far fail.
  void stop_stuck_keyring();

 private:
  TempDir dir_;
  pid_t daemon_ = -1;
  std::string address_;
  void* keyring_ = nullptr;  // the stand-in's GDBusConnection
  std::atomic<int> calls_held_{0};
};

}  // namespace testing_support
