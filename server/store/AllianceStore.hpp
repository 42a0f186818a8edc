#pragma once
// The alliances table and membership (the alliance and role on each player's row).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace srv {

class Database;

struct AllianceRow {
  std::string id, tag, name, description, leader_id;
  std::int64_t xp = 0, member_count = 0, total_power = 0;
};

struct MemberRow {
  std::string id, name, role;
  std::int64_t power = 0;
};

class AllianceStore {
 public:
  explicit AllianceStore(Database& db) : db_(db) {}

  // The alliance with its member count and its members' total power.
  std::optional<AllianceRow> summary(const std::string& id);
  // The strongest alliances (by their members' total power), the oldest first among equals.
  std::vector<std::string> strongest(std::int64_t limit);
  bool exists(const std::string& id);
  bool tag_taken(const std::string& tag);
  bool name_taken(const std::string& name);
  void insert(const AllianceRow& a, std::int64_t created_at);
  void add_xp(const std::string& id, std::int64_t xp);
  std::optional<std::string> leader_of(const std::string& id);
  // The new leader takes the alliance's lead and the leader's role.
  void hand_lead(const std::string& id, const std::string& player);
  void dissolve(const std::string& id);

  // The leader first, then by power.
  std::vector<MemberRow> members(const std::string& id);
  std::vector<std::string> member_ids(const std::string& id);
  std::int64_t member_count(const std::string& id);
  std::optional<std::string> strongest_member(const std::string& id);
  void join(const std::string& player, const std::string& id, const std::string& role);
  void leave(const std::string& player);

 private:
  Database& db_;
};

}  // namespace srv
