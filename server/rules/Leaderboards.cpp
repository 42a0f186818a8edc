#include "server/rules/Leaderboards.hpp"

#include "server/api/ApiError.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/store/Database.hpp"

namespace srv {

void Leaderboards::add_routes(Router& router) {
  router.get("leaderboards", [](Ctx& ctx, const Request& req) {
    auto type = req.query_text("type", "players");
    auto limit = req.query_int("limit", 50, 1, 100);
    eng::JsonArray entries;
    std::int64_t rank = 0;
    if (type == "players") {
      auto st = ctx.db.query(
          "SELECT p.id, p.display_name, COALESCE(a.tag, ''), p.power_score, p.hq_level FROM players p "
          "LEFT JOIN alliances a ON a.id = p.alliance_id ORDER BY p.power_score DESC, p.created_at LIMIT ?");
      st.bind_all(limit);
      while (st.step()) {
        entries.push_back(eng::JsonObject{{"rank", ++rank},
                                          {"id", st.col_text(0)},
                                          {"name", st.col_text(1)},
                                          {"allianceTag", st.col_text(2)},
                                          {"powerScore", st.col_int(3)},
                                          {"hqLevel", st.col_int(4)}});
      }
    } else if (type == "alliances") {
      auto st = ctx.db.query(
          "SELECT a.id, a.name, a.tag, COALESCE(SUM(p.power_score), 0) AS total, COUNT(p.id) FROM alliances a "
          "LEFT JOIN players p ON p.alliance_id = a.id GROUP BY a.id ORDER BY total DESC, a.created_at LIMIT ?");
      st.bind_all(limit);
      while (st.step()) {
        entries.push_back(eng::JsonObject{{"rank", ++rank},
                                          {"id", st.col_text(0)},
                                          {"name", st.col_text(1)},
                                          {"tag", st.col_text(2)},
                                          {"totalPower", st.col_int(3)},
                                          {"memberCount", st.col_int(4)}});
      }
    } else {
      throw ApiError::bad_request("\"type\" must be players or alliances");
    }
    return eng::Json(eng::JsonObject{{"type", type}, {"entries", std::move(entries)}});
  });
}

}  // namespace srv
