#pragma once
// The rooms table: interior rooms with their floor, cell, quarter turns and upgrade timer.

#include "server/store/UpgradeStore.hpp"

#include <optional>

namespace srv {

struct RoomRow : UpgradeRow {
  int floor = 1, x = 0, y = 0, rotation = 0;
};

class RoomStore : public UpgradeStore {
 public:
  explicit RoomStore(Database& db) : UpgradeStore(db, "rooms") {}

  std::vector<RoomRow> of_player(const std::string& player);
  std::optional<RoomRow> own(const std::string& id, const std::string& player);
  // Upgrades that have ended by `now`, in the order they ended.
  std::vector<RoomRow> due(const std::string& player, std::int64_t now);
  // A room without a running timer.
  void insert(const std::string& id, const std::string& player, const std::string& type, std::int64_t level,
              int floor, int x, int y, int rotation);
  void move(const std::string& id, int floor, int x, int y, int rotation);
};

}  // namespace srv
