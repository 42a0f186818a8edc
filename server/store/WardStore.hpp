#pragma once
// The isolation ward: the ward's state on each player's row (hygiene, power, beds, code
// blue, the next grant) and the patients table.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace srv {

class Database;

struct WardRow {
  std::int64_t hygiene = 0, energy = 0, capacity = 0, grant_ready_at = 0;
  bool code_blue = false;
  std::string reason;
};

struct PatientRow {
  std::string id, name, condition;
  std::int64_t reported_risk = 0, true_risk = 0;
  bool classified = false;
  std::string status;  // "pending", "treated" or "escalated"
  std::int64_t risk_tier = 0, reward_budget = 0, reward_medicine = 0, admitted_at = 0;
};

class WardStore {
 public:
  explicit WardStore(Database& db) : db_(db) {}

  WardRow ward(const std::string& player);
  void set_code_blue(const std::string& player, bool active, const std::string& reason);
  // Hygiene and ward power stay within 0 to 100.
  void change_hygiene(const std::string& player, std::int64_t delta);
  void raise_hygiene_to(const std::string& player, std::int64_t floor);
  void change_energy(const std::string& player, std::int64_t delta);
  void set_grant_ready_at(const std::string& player, std::int64_t at);

  // Waiting patients first, then the newest; twenty at most.
  std::vector<PatientRow> patients(const std::string& player);
  std::int64_t pending_count(const std::string& player);
  std::int64_t patient_count(const std::string& player);
  void admit(const std::string& player, const PatientRow& p);
  std::optional<PatientRow> patient(const std::string& id, const std::string& player);
  void classify(const std::string& id, std::int64_t tier, const std::string& status);

 private:
  Database& db_;
};

}  // namespace srv
