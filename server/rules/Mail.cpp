#include "server/rules/Mail.hpp"

#include "server/api/ApiError.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Database.hpp"

#include <vector>

namespace srv {
namespace {

constexpr std::string_view COLUMNS = "id, category, title, body, rewards, read, claimed, created_at";

eng::JsonObject record(const Statement& st) {
  return eng::JsonObject{{"id", st.col_text(0)},
                         {"category", st.col_text(1)},
                         {"title", st.col_text(2)},
                         {"body", st.col_text(3)},
                         {"rewards", Amounts::from_json(eng::parse_json(st.col_text(4)).value_or(eng::Json())).to_json()},
                         {"read", st.col_int(5) != 0},
                         {"claimed", st.col_int(6) != 0},
                         {"createdAt", st.col_int(7)}};
}

Amounts claim(Ctx& ctx, const std::string& id) {
  auto st = ctx.db.query("SELECT rewards, claimed FROM mail WHERE id = ? AND player_id = ?");
  st.bind_all(id, ctx.player);
  if (!st.step()) throw ApiError::not_found("Unknown mail " + id);
  auto rewards = Amounts::from_json(eng::parse_json(st.col_text(0)).value_or(eng::Json()));
  if (rewards.empty()) throw ApiError::conflict("That mail has no rewards");
  if (st.col_int(1) != 0) throw ApiError::conflict("Those rewards were already claimed");
  Wallet(ctx, ctx.player).add(rewards);
  ctx.db.run("UPDATE mail SET read = 1, claimed = 1 WHERE id = ?", id);
  return rewards;
}

}  // namespace

std::int64_t Mail::unread(Ctx& ctx, const std::string& player) {
  return ctx.db.one_int("SELECT COUNT(*) FROM mail WHERE player_id = ? AND read = 0", player).value_or(0);
}

void Mail::send(Ctx& ctx, const std::string& player, const std::string& category, const std::string& title,
                const std::string& body, const Amounts& rewards) {
  std::string id = Ctx::new_id("mail");
  ctx.db.run(
      "INSERT INTO mail(id, player_id, category, title, body, rewards, created_at) VALUES(?, ?, ?, ?, ?, ?, ?)", id,
      player, category, title, body, eng::dump_json(rewards.to_json()), ctx.now);
  ctx.push(player, "mail_new", eng::JsonObject{{"unreadCount", unread(ctx, player)}, {"mailId", id}});
}

void Mail::add_routes(Router& router) {
  router.get("mail", [](Ctx& ctx, const Request&) {
    auto st = ctx.db.query("SELECT " + std::string(COLUMNS) +
                           " FROM mail WHERE player_id = ? ORDER BY created_at DESC, rowid DESC LIMIT ?");
    st.bind_all(ctx.player, rules::MAIL_LIST);
    eng::JsonArray mail;
    while (st.step()) mail.push_back(record(st));
    auto unread_before = unread(ctx, ctx.player);
    ctx.db.run("UPDATE mail SET read = 1 WHERE player_id = ? AND read = 0", ctx.player);
    return eng::Json(eng::JsonObject{{"mail", std::move(mail)}, {"unreadCount", unread_before}});
  });

  router.post("mail/claim-all", [](Ctx& ctx, const Request&) {
    std::vector<std::string> ids;
    {
      auto st = ctx.db.query(
          "SELECT id FROM mail WHERE player_id = ? AND claimed = 0 AND rewards != '{}' ORDER BY created_at");
      st.bind_all(ctx.player);
      while (st.step()) ids.push_back(st.col_text(0));
    }
    Amounts total;
    for (const auto& id : ids) total.add(claim(ctx, id));
    return eng::Json(eng::JsonObject{{"claimed", total.to_json()}, {"count", static_cast<std::int64_t>(ids.size())}});
  });

  router.post("mail/:id/claim", [](Ctx& ctx, const Request& req) {
    const auto& id = req.id_param(0);
    auto rewards = claim(ctx, id);
    return eng::Json(eng::JsonObject{{"claimed", rewards.to_json()}, {"mailId", id}});
  });
}

}  // namespace srv
