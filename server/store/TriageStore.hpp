#pragma once
// The triage_cases table and each player's time for the next case.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace srv {

class Database;

struct TriageRow {
  std::string id, template_id, status;  // status: "active" or "resolved"
  std::string choice_id;
  bool success = false;
  std::int64_t created_at = 0;
};

class TriageStore {
 public:
  explicit TriageStore(Database& db) : db_(db) {}

  std::int64_t next_case_at(const std::string& player);
  void set_next_case_at(const std::string& player, std::int64_t at);
  std::int64_t open_count(const std::string& player);
  std::int64_t total_count(const std::string& player);
  void open(const std::string& id, const std::string& player, const std::string& template_id, std::int64_t now);
  // Open cases first, then the newest; six at most.
  std::vector<TriageRow> recent(const std::string& player);
  // The template of one of the player's open cases.
  std::optional<std::string> open_template(const std::string& id, const std::string& player);
  void resolve(const std::string& id, const std::string& choice, bool success, std::int64_t now);

 private:
  Database& db_;
};

}  // namespace srv
