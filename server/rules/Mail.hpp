#pragma once
// Mail: reports and grants, each with resource rewards that are claimed once. Reading the
// list marks it read; a new mail is announced over the realtime channel with the unread count.

#include "engine/core/Json.hpp"
#include "server/rules/Amounts.hpp"

#include <string>

namespace srv {

class Ctx;
class Router;

class Mail {
 public:
  static void add_routes(Router& router);
  static void send(Ctx& ctx, const std::string& player, const std::string& category, const std::string& title,
                   const std::string& body, const Amounts& rewards);
  static std::int64_t unread(Ctx& ctx, const std::string& player);
};

}  // namespace srv
