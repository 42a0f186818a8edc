#pragma once
// The bag table: how many of each item a player holds.

#include <cstdint>
#include <string>
#include <string_view>

namespace srv {

class Database;

class BagStore {
 public:
  explicit BagStore(Database& db) : db_(db) {}

  std::int64_t quantity(const std::string& player, std::string_view item);
  void add(const std::string& player, std::string_view item, std::int64_t n);
  void remove(const std::string& player, std::string_view item, std::int64_t n);

 private:
  Database& db_;
};

}  // namespace srv
