#pragma once
// The isolation ward: admitting patients up to the ward's beds, classifying them by risk
// (a too-low tier lets infection spread and can set off code blue), maintenance actions,
// the ministry grant every few hours, and code blue alarms with their suppression.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"
#include "server/rules/Amounts.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace srv {

class Ctx;

class Quarantine {
 public:
  static constexpr std::string_view DEFAULT_REASON = "Containment breach in Isolation Ward";

  struct Classified {
    std::string outcome;  // "correct", "overestimated" or "underestimated"
    Amounts rewards;
  };

  static Outcome<> admit(Ctx& ctx);
  static Outcome<Classified> classify(Ctx& ctx, const std::string& patient_id, std::int64_t tier);
  // Returns the grant paid.
  static Outcome<Amounts> claim_grant(Ctx& ctx);
  // `action`: "sanitize" or "power_boost".
  static Outcome<> maintain(Ctx& ctx, const std::string& action);
  static void trigger_code_blue(Ctx& ctx, const std::string& reason);
  static Outcome<> suppress_code_blue(Ctx& ctx, const std::string& hero_id);

  static eng::JsonObject to_json(Ctx& ctx, const std::string& player);
  static void set_code_blue(Ctx& ctx, const std::string& player, bool active, const std::string& reason);
  static void add_patient(Ctx& ctx, const std::string& player);
};

}  // namespace srv
