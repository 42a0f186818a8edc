// The quarantine ward, code blue and triage decisions.

#include "game/core/ApiClient.hpp"
#include "game/core/GameState.hpp"
#include "game/core/OfflineSimulation.hpp"
#include "game/core/Services.hpp"

namespace game {

namespace {
using eng::HttpMethod;
using eng::Json;
using eng::JsonObject;
namespace js = eng::js;
}  // namespace

// Runs the quarantine ward, code blue and triage through _action, taking the server's ward or case
// list from the answer by key instead of refetching the state. What happens without a server
// answer differs by method: some run a local simulation, code blue changes the store directly, and
// classifying a patient or fetching cases changes nothing. A failure counts as refused only when
// its error object has a message, and a refusal leaves ward and cases unchanged.
void ApiClient::admit_patient(ApiCallback callback) {
  _action(HttpMethod::Post, "/quarantine/admit", JsonObject{},
          _or_stand_in([this](const Json& answer) { _apply_part(answer, "quarantine"); },
                       [](OfflineSimulation& sim) { sim.offline_admit_patient(); }),
          std::move(callback));
}

void ApiClient::classify_patient(std::string_view patient_id, std::int64_t risk_tier, ApiCallback callback) {
  _action(HttpMethod::Post, "/quarantine/classify", JsonObject{{"patientId", patient_id}, {"riskTier", risk_tier}},
          [this](bool ok, const Json& answer) {
            if (ok) _apply_part(answer, "quarantine");
          },
          std::move(callback));
}

void ApiClient::claim_grant(ApiCallback callback) {
  _action(HttpMethod::Post, "/quarantine/claim-grant", JsonObject{},
          [this](bool ok, const Json& answer) {
            if (ok && js::has(answer, "quarantine")) {
              _apply_part(answer, "quarantine");
              _play("collect");
            } else if (!refused(ok, answer)) {
              _simulate([](OfflineSimulation& sim) { sim.offline_claim_grant(); });
            }
          },
          std::move(callback));
}

void ApiClient::maintain_quarantine(std::string_view action_type, ApiCallback callback) {
  _action(HttpMethod::Post, "/quarantine/maintain", JsonObject{{"action", action_type}},
          [this, action_type = std::string(action_type)](bool ok, const Json& answer) {
            if (ok && js::has(answer, "quarantine")) {
              _apply_part(answer, "quarantine");
            } else if (!refused(ok, answer)) {
              // Capturing by reference works because _simulate calls the lambda before it returns.
              _simulate([&](OfflineSimulation& sim) { sim.offline_maintain_quarantine(action_type); });
            }
          },
          std::move(callback));
}

// Code blue changes locally unless the server refused: the local change is the stand-in.
void ApiClient::trigger_code_blue(std::string_view reason, ApiCallback callback) {
  _action(HttpMethod::Post, "/quarantine/code-blue/trigger", JsonObject{{"reason", reason}},
          [this, reason = std::string(reason)](bool ok, const Json& answer) {
            // A 403 with error.message stops here. A 500 whose body is not JSON reads as an empty
            // object, so it is no refusal and code blue starts.
            if (refused(ok, answer)) return;
            if (services_.state) services_.state->set_code_blue(true, reason);
            _play("code_blue_alarm");
          },
          std::move(callback));
}

void ApiClient::suppress_code_blue(std::string_view hero_id, ApiCallback callback) {
  _action(HttpMethod::Post, "/quarantine/code-blue/suppress", JsonObject{{"heroId", hero_id}},
          [this](bool ok, const Json& answer) {
            // Past this line ok may still be false; the local clear, cue and toast then stand
            // without any word from the server.
            if (refused(ok, answer)) return;
            if (services_.state) services_.state->set_code_blue(false);
            _play("victory");
            _toast("TOAST_CODE_BLUE_SUPPRESSED", "success");
            // The server's ward may still have code blue on; its word wins.
            if (ok) _apply_part(answer, "quarantine");
          },
          std::move(callback));
}

void ApiClient::fetch_triage(ApiCallback callback) {
  _action(HttpMethod::Get, "/triage/cases", nullptr,
          [this](bool ok, const Json& answer) {
            if (ok) _apply_part(answer, "triageCases");
          },
          std::move(callback));
}

void ApiClient::resolve_triage(std::string_view case_id, std::string_view choice_id, ApiCallback callback) {
  // An ok answer without triageCases changes no case, as _apply_part skips a missing key.
  _action(HttpMethod::Post, "/triage/choose", JsonObject{{"caseId", case_id}, {"choiceId", choice_id}},
          _or_stand_in([this](const Json& answer) { _apply_part(answer, "triageCases"); },
                       [case_id = std::string(case_id)](OfflineSimulation& sim) { sim.offline_resolve_triage(case_id); }),
          std::move(callback));
}

}  // namespace game
