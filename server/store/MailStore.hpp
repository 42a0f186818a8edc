#pragma once
// The mail table: reports and grants per player, with their rewards (a JSON column), read
// and claimed flags.

#include "engine/core/Json.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace srv {

class Database;

struct MailRow {
  std::string id, category, title, body;
  eng::Json rewards;
  bool read = false, claimed = false;
  std::int64_t created_at = 0;
};

class MailStore {
 public:
  explicit MailStore(Database& db) : db_(db) {}

  void insert(const std::string& player, const MailRow& m);
  std::int64_t unread(const std::string& player);
  // The newest `limit` mails, newest first.
  std::vector<MailRow> newest(const std::string& player, std::int64_t limit);
  void mark_all_read(const std::string& player);
  std::optional<MailRow> get(const std::string& id, const std::string& player);
  void mark_claimed(const std::string& id);
  // Mails with rewards not yet claimed, oldest first.
  std::vector<std::string> unclaimed(const std::string& player);

 private:
  Database& db_;
};

}  // namespace srv
