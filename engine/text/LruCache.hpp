#pragma once
// A map that keeps its most recently used entries up to a capacity. Once full, a new
// entry takes over the oldest one's nodes, so a full cache inserts without allocating
// (beyond what the key and value themselves need). With a transparent hash and equality
// it can be searched by a key of another type (a string_view for a string) without
// building a key.

#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

namespace eng {

template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class LruCache {
 public:
  explicit LruCache(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

  // The entry, now the most recent; nullptr when absent.
  template <class K>
  Value* get(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }

  Value& put(const Key& key, Value value) {
    if (Value* v = get(key)) {
      *v = std::move(value);
      return *v;
    }
    if (order_.size() < capacity_) {
      order_.emplace_front(key, std::move(value));
      index_.emplace(order_.front().first, order_.begin());
      return order_.front().second;
    }
    auto node = index_.extract(order_.back().first);
    order_.splice(order_.begin(), order_, std::prev(order_.end()));
    auto& entry = order_.front();
    entry.first = key;
    entry.second = std::move(value);
    node.key() = entry.first;
    node.mapped() = order_.begin();
    index_.insert(std::move(node));
    return entry.second;
  }

  void clear() {
    index_.clear();
    order_.clear();
  }
  std::size_t size() const { return order_.size(); }

 private:
  std::size_t capacity_;
  std::list<std::pair<Key, Value>> order_;
  std::unordered_map<Key, typename std::list<std::pair<Key, Value>>::iterator, Hash, Equal> index_;
};

}  // namespace eng
