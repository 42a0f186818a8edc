#pragma once
// Alliances: creating (for the premium currency), joining, leaving (leadership passes to
// the strongest member; the last one out dissolves it), the member list, help on each
// other's timers and donations to the alliance's technology.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace srv {

class Ctx;

class Alliances {
 public:
  static Outcome<> create(Ctx& ctx, const std::string& name, const std::string& tag, const std::string& description);
  static Outcome<> join(Ctx& ctx, const std::string& id);
  static Outcome<> leave(Ctx& ctx);
  // "request" asks help for the timer; "assist" helps on the request for that timer (every
  // open one when none is named), "all" on every open one. The answer's extra fields:
  // "timers" after a request, "helped" after helping.
  static Outcome<eng::JsonObject> help(Ctx& ctx, const std::string& mode, const std::string& timer_id);
  // Returns the research the donor gained.
  static Outcome<std::int64_t> donate(Ctx& ctx, const std::string& resource, std::int64_t amount);

  // The strongest alliances, for the alliance list.
  static eng::JsonArray list(Ctx& ctx);
  static eng::JsonArray members(Ctx& ctx, const std::string& alliance_id);
  // The player's alliance as the state snapshot carries it; empty without one.
  static eng::JsonObject to_json(Ctx& ctx, const std::string& player);
  static std::int64_t level(std::int64_t xp);
  // Queues an event for every member of an alliance.
  static void push_members(Ctx& ctx, const std::string& alliance_id, std::string_view type, const eng::Json& data,
                           const std::string& except = {});
};

}  // namespace srv
