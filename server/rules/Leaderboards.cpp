/*
 * Turns the stored player or alliance ranking into JSON rows. The store supplies the rows already
 * cut to `limit` and in their order; the code here only numbers them as they come and refuses any
 * other type.
 */
#include "server/rules/Leaderboards.hpp"

#include "server/api/Ctx.hpp"
#include "server/store/Stores.hpp"

namespace srv {

Outcome<eng::JsonArray> Leaderboards::entries(Ctx& ctx, const std::string& type, std::int64_t limit) {
  eng::JsonArray out;
  std::int64_t rank = 0;
  if (type == "players") {
    for (const auto& p : ctx.store.rankings.players(limit)) {
      // Rank is the position in the returned list, starting at 1, so two players with equal power
      // still get different ranks.
      out.push_back(eng::JsonObject{{"rank", ++rank},
                                    {"id", p.id},
                                    {"name", p.name},
                                    {"allianceTag", p.alliance_tag},
                                    {"powerScore", p.power},
                                    {"hqLevel", p.hq_level}});
    }
  } else if (type == "alliances") {
    for (const auto& a : ctx.store.rankings.alliances(limit)) {
      out.push_back(eng::JsonObject{{"rank", ++rank},
                                    {"id", a.id},
                                    {"name", a.name},
                                    {"tag", a.tag},
                                    {"totalPower", a.total_power},
                                    {"memberCount", a.member_count}});
    }
  } else {
    return Refusal::bad_request("\"type\" must be players or alliances");
  }
  return out;
}

}  // namespace srv
