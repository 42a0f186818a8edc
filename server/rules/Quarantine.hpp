#pragma once
// The isolation ward: admitting patients up to the ward's beds, classifying them by risk
// (a too-low tier lets infection spread and can set off code blue), maintenance actions,
// the ministry grant every few hours, and code blue alarms with their suppression.

#include "engine/core/Json.hpp"

#include <string>

namespace srv {

class Ctx;
class Router;

class Quarantine {
 public:
  static constexpr std::string_view DEFAULT_REASON = "Containment breach in Isolation Ward";

  static void add_routes(Router& router);
  static eng::JsonObject to_json(Ctx& ctx, const std::string& player);
  static void set_code_blue(Ctx& ctx, const std::string& player, bool active, const std::string& reason);
  static void add_patient(Ctx& ctx, const std::string& player);
};

}  // namespace srv
