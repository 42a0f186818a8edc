#pragma once
// The help_requests and help_given tables: a member's request for help on one of their
// timers, and who has helped on it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace srv {

class Database;

struct HelpRow {
  std::string id, owner, owner_name, timer_id, label;
  std::int64_t count = 0, max = 0;
};

class HelpStore {
 public:
  explicit HelpStore(Database& db) : db_(db) {}

  // The help count of the request for a timer; nullopt when none was asked for.
  std::optional<std::int64_t> count_for(const std::string& player, const std::string& timer_id);
  void insert(const std::string& id, const std::string& alliance, const std::string& player,
              const std::string& timer_id, const std::string& label, std::int64_t max, std::int64_t created);
  // Open requests of the alliance's other members that `helper` has not helped on yet, oldest first.
  std::vector<HelpRow> open_for(const std::string& alliance, const std::string& helper);
  // Counts one help; the request closes when it reaches its maximum.
  void give(const std::string& request_id, const std::string& helper);
  // The timer ended: its request and the help given to it go.
  void drop_timer(const std::string& player, const std::string& timer_id);
  void drop_player(const std::string& player);

 private:
  Database& db_;
};

}  // namespace srv
