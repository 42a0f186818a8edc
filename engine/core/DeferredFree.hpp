#pragma once
// Objects retired during a frame are destroyed when the frame ends, so nothing is freed
// while a callback further up the stack may still use it.

#include <memory>
#include <vector>

namespace eng {

class DeferredFree {
 public:
  template <class T>
  void queue(std::unique_ptr<T> object) {
    if (object) pending_.emplace_back(std::shared_ptr<T>(std::move(object)));
  }
  // Destroys everything queued, including objects queued by those destructors.
  void flush() {
    while (!pending_.empty()) {
      auto batch = std::move(pending_);
      pending_.clear();
      batch.clear();
    }
  }
  std::size_t pending() const { return pending_.size(); }
  ~DeferredFree() { flush(); }

 private:
  std::vector<std::shared_ptr<void>> pending_;
};

}  // namespace eng
