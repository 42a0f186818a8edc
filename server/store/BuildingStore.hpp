#pragma once
// The buildings table: campus buildings with their cell, quarter turns, upgrade timer and
// the production stored since `accrued_at`.

#include "server/store/UpgradeStore.hpp"

#include <optional>

namespace srv {

struct BuildingRow : UpgradeRow {
  int x = 0, z = 0, rotation = 0;
  double pending = 0;
  std::int64_t accrued_at = 0;
};

class BuildingStore : public UpgradeStore {
 public:
  explicit BuildingStore(Database& db) : UpgradeStore(db, "buildings") {}

  std::vector<BuildingRow> of_player(const std::string& player);
  std::optional<BuildingRow> own(const std::string& id, const std::string& player);
  // Upgrades that have ended by `now`, in the order they ended.
  std::vector<BuildingRow> due(const std::string& player, std::int64_t now);
  // A building without a running timer.
  void insert(const std::string& id, const std::string& player, const std::string& type, std::int64_t level,
              int x, int z, int rotation, std::int64_t accrued_at);
  void move(const std::string& id, int x, int z, int rotation);
  // The production stored up to `accrued_at`.
  void bank(const std::string& id, double pending, std::int64_t accrued_at);
};

}  // namespace srv
