#include "server/rules/Chat.hpp"

#include "server/api/ApiError.hpp"
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/rules/Alliances.hpp"
#include "server/rules/Players.hpp"
#include "server/rules/Rules.hpp"
#include "server/store/Database.hpp"

#include <vector>

namespace srv {
namespace {

// The alliance whose channel this is: empty for global; refuses unknown channels and an
// alliance channel without an alliance.
std::string scope(Ctx& ctx, const std::string& channel) {
  if (channel == "global") return {};
  if (channel != "alliance") throw ApiError::not_found("Unknown chat channel " + channel);
  auto alliance = Players::alliance_of(ctx, ctx.player);
  if (alliance.empty()) throw ApiError::conflict("Join an alliance to use its channel");
  return alliance;
}

eng::JsonObject message(const Statement& st) {
  return eng::JsonObject{{"id", st.col_text(0)},         {"channel", st.col_text(1)},
                         {"senderId", st.col_text(2)},   {"senderName", st.col_text(3)},
                         {"allianceTag", st.col_text(4)}, {"text", st.col_text(5)},
                         {"createdAt", st.col_int(6)}};
}

}  // namespace

eng::JsonObject Chat::post(Ctx& ctx, const std::string& channel, const eng::Json& text_value) {
  auto alliance = scope(ctx, channel);
  auto text = Body::check_text(text_value, "\"text\"", 1, TEXT_MAX);
  std::string id = Ctx::new_id("msg");
  ctx.db.run(
      "INSERT INTO chat(id, channel, alliance_id, sender_id, sender_name, alliance_tag, text, created_at) "
      "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
      id, channel, alliance, ctx.player, Players::name(ctx, ctx.player), Players::alliance_tag(ctx, ctx.player), text,
      ctx.now);
  ctx.db.run(
      "DELETE FROM chat WHERE channel = ?1 AND alliance_id = ?2 AND seq <= "
      "(SELECT seq FROM chat WHERE channel = ?1 AND alliance_id = ?2 ORDER BY seq DESC LIMIT 1 OFFSET ?3)",
      channel, alliance, rules::CHAT_KEEP);
  auto st = ctx.db.query(
      "SELECT id, channel, sender_id, sender_name, alliance_tag, text, created_at FROM chat WHERE id = ?");
  st.bind_all(id);
  st.step();
  auto msg = message(st);
  if (alliance.empty()) {
    ctx.broadcast("chat_message", msg);
  } else {
    Alliances::push_members(ctx, alliance, "chat_message", msg);
  }
  return msg;
}

void Chat::add_routes(Router& router) {
  router.get("chat/:channel", [](Ctx& ctx, const Request& req) {
    const auto& channel = req.id_param(0);
    auto alliance = scope(ctx, channel);
    auto limit = req.query_int("limit", 50, 1, 100);
    auto st = ctx.db.query(
        "SELECT id, channel, sender_id, sender_name, alliance_tag, text, created_at FROM "
        "(SELECT * FROM chat WHERE channel = ? AND alliance_id = ? ORDER BY seq DESC LIMIT ?) ORDER BY seq");
    st.bind_all(channel, alliance, limit);
    eng::JsonArray messages;
    while (st.step()) messages.push_back(message(st));
    return eng::Json(eng::JsonObject{{"channel", channel}, {"messages", std::move(messages)}});
  });

  router.post("chat/:channel", [](Ctx& ctx, const Request& req) {
    const auto& channel = req.id_param(0);
    const eng::Json* text = eng::js::find(req.body, "text");
    if (!text) throw ApiError::bad_request("\"text\" is required");
    return eng::Json(eng::JsonObject{{"message", post(ctx, channel, *text)}});
  });
}

}  // namespace srv
