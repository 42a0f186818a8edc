#pragma once
// Counts open connections (HTTP and realtime) against a limit. A slot is held by each
// session for its whole life and moves with it when HTTP is upgraded to a WebSocket.

#include <cstddef>

namespace srv {

class ConnectionGate {
 public:
  explicit ConnectionGate(std::size_t max) : max_(max) {}
  bool full() const { return open_ >= max_; }
  std::size_t open() const { return open_; }

  class Slot {
   public:
    Slot() = default;
    explicit Slot(ConnectionGate& gate) : gate_(&gate) { ++gate_->open_; }
    ~Slot() {
      if (gate_) --gate_->open_;
    }
    Slot(Slot&& other) noexcept : gate_(other.gate_) { other.gate_ = nullptr; }
    Slot& operator=(Slot&&) = delete;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

   private:
    ConnectionGate* gate_ = nullptr;
  };

 private:
  std::size_t max_;
  std::size_t open_ = 0;
};

}  // namespace srv
