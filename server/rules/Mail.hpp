#pragma once
// Mail: reports and grants, each with resource rewards that are claimed once. Reading the
// list marks it read; a new mail is announced over the realtime channel with the unread count.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"
#include "server/rules/Amounts.hpp"

#include <cstdint>
#include <string>

namespace srv {

class Ctx;

class Mail {
 public:
  static void send(Ctx& ctx, const std::string& player, const std::string& category, const std::string& title,
                   const std::string& body, const Amounts& rewards);
  static std::int64_t unread(Ctx& ctx, const std::string& player);
  // The newest mails of the signed-in player, who has now read them all.
  static eng::JsonArray read_all(Ctx& ctx);
  static Outcome<Amounts> claim(Ctx& ctx, const std::string& id);
  // Claims every unclaimed reward; returns the total and how many mails had one.
  static std::pair<Amounts, std::int64_t> claim_all(Ctx& ctx);
};

}  // namespace srv
