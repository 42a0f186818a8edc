/*
 * Reads and changes a player's isolation ward, whose state lives on the players row while its
 * patients have a table of their own. A patient enters through admit() with risks and rewards
 * already decided, and classify() later records the tier and new status. The rewards are only
 * stored and read back here; paying them is up to the caller.
 */
#include "server/store/WardStore.hpp"

#include "server/store/Database.hpp"

namespace srv {
namespace {

// The order of these columns is the contract with read_patient(), which picks them by index; a
// column added in the middle shifts the later ones.
constexpr std::string_view PATIENTS =
    "SELECT id, name, condition, reported_risk, true_risk, classified, status, risk_tier, reward_budget, "
    "reward_medicine, admitted_at FROM patients ";

PatientRow read_patient(const Statement& st) {
  PatientRow p;
  p.id = st.col_text(0);
  p.name = st.col_text(1);
  p.condition = st.col_text(2);
  p.reported_risk = st.col_int(3);
  p.true_risk = st.col_int(4);
  p.classified = st.col_int(5) != 0;
  p.status = st.col_text(6);
  p.risk_tier = st.col_int(7);
  p.reward_budget = st.col_int(8);
  p.reward_medicine = st.col_int(9);
  p.admitted_at = st.col_int(10);
  return p;
}

}  // namespace

// An unknown player gives a default WardRow, with zeros and no code blue, so the result can't tell
// a missing player from an empty ward.
WardRow WardStore::ward(const std::string& player) {
  return db_
      .first("SELECT hygiene, ward_energy, ward_capacity, grant_ready_at, code_blue, code_blue_reason "
             "FROM players WHERE id = ?",
             [](const Statement& st) {
               return WardRow{st.col_int(0), st.col_int(1), st.col_int(2), st.col_int(3), st.col_int(4) != 0,
                              st.col_text(5)};
             },
             player)
      .value_or(WardRow{});
}

void WardStore::set_code_blue(const std::string& player, bool active, const std::string& reason) {
  db_.run("UPDATE players SET code_blue = ?, code_blue_reason = ? WHERE id = ?", active, reason, player);
}

void WardStore::change_hygiene(const std::string& player, std::int64_t delta) {
  // Clamping inside the UPDATE avoids a separate read: 95 plus 10 stores 100, and 5 minus 20
  // stores 0.
  db_.run("UPDATE players SET hygiene = MAX(0, MIN(100, hygiene + ?)) WHERE id = ?", delta, player);
}

void WardStore::raise_hygiene_to(const std::string& player, std::int64_t floor) {
  // Can only raise the value: with a floor of 60, hygiene of 40 becomes 60 and 80 stays 80.
  db_.run("UPDATE players SET hygiene = MAX(hygiene, ?) WHERE id = ?", floor, player);
}

void WardStore::change_energy(const std::string& player, std::int64_t delta) {
  db_.run("UPDATE players SET ward_energy = MAX(0, MIN(100, ward_energy + ?)) WHERE id = ?", delta, player);
}

void WardStore::set_grant_ready_at(const std::string& player, std::int64_t at) {
  db_.run("UPDATE players SET grant_ready_at = ? WHERE id = ?", at, player);
}

std::vector<PatientRow> WardStore::patients(const std::string& player) {
  // The status test is 0 for pending and 1 otherwise, so waiting patients sort first and the limit
  // cuts treated or escalated ones before them. Use the count methods for totals, as they have no
  // limit.
  return db_.rows(std::string(PATIENTS) + "WHERE player_id = ? ORDER BY status != 'pending', admitted_at DESC LIMIT 20",
                  read_patient, player);
}

std::int64_t WardStore::pending_count(const std::string& player) {
  return db_.one_int("SELECT COUNT(*) FROM patients WHERE player_id = ? AND status = 'pending'", player).value_or(0);
}

std::int64_t WardStore::patient_count(const std::string& player) {
  return db_.one_int("SELECT COUNT(*) FROM patients WHERE player_id = ?", player).value_or(0);
}

void WardStore::admit(const std::string& player, const PatientRow& p) {
  db_.run(
      "INSERT INTO patients(id, player_id, name, condition, reported_risk, true_risk, classified, "
      "status, risk_tier, reward_budget, reward_medicine, admitted_at) "
      "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      p.id, player, p.name, p.condition, p.reported_risk, p.true_risk, p.classified, p.status, p.risk_tier,
      p.reward_budget, p.reward_medicine, p.admitted_at);
}

std::optional<PatientRow> WardStore::patient(const std::string& id, const std::string& player) {
  return db_.first(std::string(PATIENTS) + "WHERE id = ? AND player_id = ?", read_patient, id, player);
}

void WardStore::classify(const std::string& id, std::int64_t tier, const std::string& status) {
  // Values are bound in the order of the placeholders, status before tier, unlike the parameters.
  // A status other than 'pending' also takes the patient out of pending_count().
  db_.run("UPDATE patients SET classified = 1, status = ?, risk_tier = ? WHERE id = ?", status, tier, id);
}

}  // namespace srv
