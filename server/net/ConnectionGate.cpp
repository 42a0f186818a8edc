/*
 * Keeps live connection counts: a Slot adds one for its peer when built and takes it off when
 * destroyed. admits() reserves nothing, so the Slot has to be built straight after asking.
 */
#include "server/net/ConnectionGate.hpp"

namespace srv {

bool ConnectionGate::admits(const Address& address) const {
  if (open_ >= max_total_) return false;
  auto it = by_address_.find(address);
  return it == by_address_.end() || it->second < max_per_address_;
}

ConnectionGate::Slot::Slot(ConnectionGate& gate, const Address& address) : gate_(&gate), address_(address) {
  ++gate_->open_;
  ++gate_->by_address_[address_];
}

ConnectionGate::Slot::~Slot() {
  // A moved-from slot has no gate; its successor does the release.
  if (!gate_) return;
  --gate_->open_;
  auto it = gate_->by_address_.find(address_);
  // Dropping the address at zero keeps past peers from piling up in the map.
  if (it != gate_->by_address_.end() && --it->second == 0) gate_->by_address_.erase(it);
}

}  // namespace srv
