/*
 * Drives code under test by polling against a steady-clock deadline, and provides loopback ports
 * that stay silent or refuse connections.
 */
#include "tests/support/NetTestTools.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace testing_support {

bool pump_until(const std::function<void()>& step, const std::function<bool()>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // `done` is asked before the deadline and before the first step, so a condition that already
  // holds succeeds without a step.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void pump_for(const std::function<void()>& step, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

LoopbackSocket::LoopbackSocket(bool listening) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname() then reads the choice back in network
  // byte order.
  addr.sin_port = 0;
  ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  if (listening) ::listen(fd_, 16);
}

void LoopbackSocket::close() {
  if (fd_ >= 0) ::close(fd_);
  // Makes a second close, such as the destructor's, do nothing instead of closing a descriptor
  // number that was since reused.
  fd_ = -1;
}

int closed_port() {
  LoopbackSocket s(false);
  return s.port();
}

}  // namespace testing_support
