#pragma once
// Synchronous notifications. A subscriber keeps the Connection that connect() returns;
// the subscription ends when that Connection is destroyed or disconnected.
//
// Delivery runs in connection order. Subscribers may connect or disconnect (themselves or
// others) while a delivery runs: a slot disconnected during delivery is not called any
// more, a slot connected during delivery is first called by the next emit.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

namespace detail {
struct SlotBase {
  bool connected = true;
  virtual ~SlotBase() = default;
};

struct SignalCore {
  std::vector<std::shared_ptr<SlotBase>> slots;
  int delivering = 0;     // deliveries under way (a handler may emit again)
  bool removed = false;   // slots disconnected during a delivery, still in the list
  void remove(const SlotBase* slot) {
    if (delivering > 0) {
      removed = true;  // taken out when the delivery ends, so its walk stays valid
      return;
    }
    std::erase_if(slots, [slot](const auto& s) { return s.get() == slot; });
  }
  void end_delivery() {
    if (--delivering > 0 || !removed) return;
    removed = false;
    std::erase_if(slots, [](const auto& s) { return !s->connected; });
  }
};
}  // namespace detail

class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SignalCore> core, std::weak_ptr<detail::SlotBase> slot)
      : core_(std::move(core)), slot_(std::move(slot)) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& other) noexcept { swap(other); }
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      disconnect();
      swap(other);
    }
    return *this;
  }
  ~Connection() { disconnect(); }

  void disconnect() {
    if (auto slot = slot_.lock()) {
      slot->connected = false;
      if (auto core = core_.lock()) core->remove(slot.get());
    }
    slot_.reset();
    core_.reset();
  }

  bool connected() const {
    auto slot = slot_.lock();
    return slot && slot->connected && !core_.expired();
  }

 private:
  void swap(Connection& other) noexcept {
    std::swap(core_, other.core_);
    std::swap(slot_, other.slot_);
  }
  std::weak_ptr<detail::SignalCore> core_;
  std::weak_ptr<detail::SlotBase> slot_;
};

// Holds many connections for one owner; everything ends with the owner.
class Connections {
 public:
  Connections& operator+=(Connection c) {
    list_.push_back(std::move(c));
    return *this;
  }
  void clear() { list_.clear(); }
  std::size_t size() const { return list_.size(); }

 private:
  std::vector<Connection> list_;
};

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() {
    for (auto& s : core_->slots) s->connected = false;
  }

  [[nodiscard]] Connection connect(Handler handler) {
    auto slot = std::make_shared<Slot>(std::move(handler));
    core_->slots.push_back(slot);
    return Connection(core_, slot);
  }

  // Walks the list as it was when the delivery began, without copying it: slots
  // connected meanwhile wait for the next emit, slots disconnected meanwhile stay in the
  // list, skipped, until the delivery ends.
  void emit(Args... args) const {
    // Keep the core alive even if the signal's owner is destroyed by a subscriber.
    auto core = core_;
    const std::size_t n = core->slots.size();
    if (n == 0) return;
    ++core->delivering;
    struct End {
      detail::SignalCore& core;
      ~End() { core.end_delivery(); }
    } end{*core};
    for (std::size_t i = 0; i < n; ++i) {
      detail::SlotBase* base = core->slots[i].get();
      if (base->connected) static_cast<Slot&>(*base).handler(args...);
    }
  }

  void operator()(Args... args) const { emit(std::forward<Args>(args)...); }

  std::size_t subscriber_count() const { return core_->slots.size(); }

 private:
  struct Slot : detail::SlotBase {
    explicit Slot(Handler h) : handler(std::move(h)) {}
    Handler handler;
  };
  std::shared_ptr<detail::SignalCore> core_ = std::make_shared<detail::SignalCore>();
};

}  // namespace eng
