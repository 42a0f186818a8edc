#pragma once
// The resources table: one whole amount per player and resource key.

#include <cstdint>
#include <string>
#include <string_view>

namespace srv {

class Database;

class ResourceStore {
 public:
  explicit ResourceStore(Database& db) : db_(db) {}

  std::int64_t get(const std::string& player, std::string_view key);
  void change(const std::string& player, std::string_view key, std::int64_t delta);
  void set(const std::string& player, std::string_view key, std::int64_t amount);

 private:
  Database& db_;
};

}  // namespace srv
