#pragma once
// Counts open connections (HTTP and realtime) against a limit for the whole server and one
// for each peer address. A slot is held by each session for its whole life and moves with
// it when HTTP is upgraded to a WebSocket.

#include <boost/asio/ip/address.hpp>

#include <cstddef>
#include <map>

namespace srv {

class ConnectionGate {
 public:
  using Address = boost::asio::ip::address;

  ConnectionGate(std::size_t max_total, std::size_t max_per_address)
      : max_total_(max_total), max_per_address_(max_per_address) {}
  // True when a new connection from `address` may be served.
  bool admits(const Address& address) const;
  std::size_t open() const { return open_; }

  class Slot {
   public:
    Slot(ConnectionGate& gate, const Address& address);
    ~Slot();
    Slot(Slot&& other) noexcept : gate_(other.gate_), address_(other.address_) { other.gate_ = nullptr; }
    Slot& operator=(Slot&&) = delete;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

   private:
    ConnectionGate* gate_;
    Address address_;
  };

 private:
  std::size_t max_total_;
  std::size_t max_per_address_;
  std::size_t open_ = 0;
  std::map<Address, std::size_t> by_address_;
};

}  // namespace srv
