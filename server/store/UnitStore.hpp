#pragma once
// The units and unit_queue tables: units at home and wounded per type, and the training
// and healing queues whose entries run one after another.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace srv {

class Database;

struct UnitRow {
  std::string unit;
  std::int64_t count = 0, wounded = 0;
};

struct QueueRow {
  std::string id, kind, unit;  // kind: "training" or "healing"
  std::int64_t quantity = 0, started = 0, ends = 0;
};

class UnitStore {
 public:
  explicit UnitStore(Database& db) : db_(db) {}

  std::vector<UnitRow> all(const std::string& player);
  std::int64_t count(const std::string& player, const std::string& unit);
  std::int64_t wounded(const std::string& player, const std::string& unit);
  std::int64_t wounded_total(const std::string& player);
  void add(const std::string& player, const std::string& unit, std::int64_t n);
  void remove(const std::string& player, const std::string& unit, std::int64_t n);
  void add_wounded(const std::string& player, const std::string& unit, std::int64_t n);
  void remove_wounded(const std::string& player, const std::string& unit, std::int64_t n);

  // Queue entries of one kind, or of both when `kind` is empty; the one that ends first first.
  std::vector<QueueRow> queue(const std::string& player, std::string_view kind);
  std::int64_t queue_size(const std::string& player, std::string_view kind);
  // When the last entry of the kind ends; 0 for an empty queue.
  std::int64_t queue_end(const std::string& player, std::string_view kind);
  bool in_queue(const std::string& id, const std::string& player, std::string_view kind);
  void enqueue(const std::string& player, const QueueRow& entry);
  std::vector<QueueRow> queue_due(const std::string& player, std::int64_t now);
  void dequeue(const std::string& id);
  // Takes `ms` off an entry; the entries queued behind it (starting at or after its old end) move up too.
  void shorten(const std::string& player, const QueueRow& entry, std::int64_t ms);
  std::vector<std::string> players_due(std::int64_t now);

 private:
  Database& db_;
};

}  // namespace srv
