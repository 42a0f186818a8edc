/*
 * Holds the sessions only by weak reference, so listing one here does not keep it alive. Sessions
 * enter through add and leave through remove, which a session calls when it closes, drops, changes
 * player or is destroyed. Sending, dropping or closing can therefore call back into remove and
 * change these lists, so the methods gather strong references or a copy first and call into
 * sessions afterwards.
 */
#include "server/net/WsHub.hpp"

#include "server/net/WsSession.hpp"

#include <algorithm>

namespace srv {

void WsHub::add(const std::string& player, const std::shared_ptr<WsSession>& session) {
  auto& list = by_player_[player];
  std::erase_if(list, [](const std::weak_ptr<WsSession>& w) { return w.expired(); });
  list.push_back(session);
  std::vector<std::shared_ptr<WsSession>> replaced;
  // With a bound of 2 and the list A, B, C, A is taken out and B and C stay. The bound is at least
  // 1, so the entry just pushed survives.
  while (list.size() > per_player_) {
    if (auto old = list.front().lock()) replaced.push_back(std::move(old));
    list.erase(list.begin());
  }
  // Dropped only now: a dropped session removes itself from the list.
  for (auto& s : replaced) s->drop();
}

void WsHub::remove(const std::string& player, const WsSession* session) {
  auto it = by_player_.find(player);
  if (it == by_player_.end()) return;
  auto& list = it->second;
  // Expired entries go as well: when remove is called from a session's destructor, its weak
  // reference no longer locks, and a pointer comparison alone would miss it.
  std::erase_if(list, [session](const std::weak_ptr<WsSession>& w) {
    auto s = w.lock();
    return !s || s.get() == session;
  });
  if (list.empty()) by_player_.erase(it);
}

void WsHub::send(const std::string& player, const std::string& frame) {
  auto it = by_player_.find(player);
  if (it == by_player_.end()) return;
  auto shared = std::make_shared<const std::string>(frame);
  // Copy first: a send may close a slow session, which removes itself from the list.
  auto sessions = it->second;
  for (auto& w : sessions) {
    if (auto s = w.lock()) s->send(shared);
  }
}

void WsHub::broadcast(const std::string& frame) {
  auto shared = std::make_shared<const std::string>(frame);
  std::vector<std::shared_ptr<WsSession>> all;
  for (auto& [player, list] : by_player_) {
    for (auto& w : list) {
      if (auto s = w.lock()) all.push_back(std::move(s));
    }
  }
  for (auto& s : all) s->send(shared);
}

bool WsHub::online(std::string_view player) const {
  auto it = by_player_.find(player);
  if (it == by_player_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [](const std::weak_ptr<WsSession>& w) { return !w.expired(); });
}

std::size_t WsHub::connection_count() const {
  std::size_t n = 0;
  for (auto& [player, list] : by_player_) n += list.size();
  return n;
}

void WsHub::close_all() {
  std::vector<std::shared_ptr<WsSession>> all;
  for (auto& [player, list] : by_player_) {
    for (auto& w : list) {
      if (auto s = w.lock()) all.push_back(std::move(s));
    }
  }
  for (auto& s : all) s->close();
}

}  // namespace srv
