#pragma once
// Small helpers for tests that talk to servers on the loopback address.

#include <functional>

namespace testing_support {

// Runs `step` (a poll of the code under test) until `done` holds or `seconds` pass.
bool pump_until(const std::function<void()>& step, const std::function<bool()>& done, double seconds = 5.0);

// Runs `step` for `seconds` of wall time (to show that nothing happens meanwhile).
void pump_for(const std::function<void()>& step, double seconds);

// A socket bound to 127.0.0.1 on a port of the system's choice. With listen(), clients
// connect (the kernel completes the handshake) but nobody ever reads or answers.
class LoopbackSocket {
 public:
  explicit LoopbackSocket(bool listening);
  ~LoopbackSocket() { close(); }
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;
  int port() const { return port_; }
  void close();

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens (bound once, then released).
int closed_port();

}  // namespace testing_support
