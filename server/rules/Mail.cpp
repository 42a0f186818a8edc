/*
 * Stores mails with their rewards as JSON and pays those rewards into the wallet on request.
 * Sending works for any player and pushes a fresh unread count, while reading and claiming act on
 * the signed-in player. The claimed flag is what blocks a second payout, and claiming everything
 * goes through the single claim so that both share that check.
 */
#include "server/rules/Mail.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Stores.hpp"

namespace srv {

std::int64_t Mail::unread(Ctx& ctx, const std::string& player) { return ctx.store.mail.unread(player); }

void Mail::send(Ctx& ctx, const std::string& player, const std::string& category, const std::string& title,
                const std::string& body, const Amounts& rewards) {
  MailRow m{Ctx::new_id("mail"), category, title, body, rewards.to_json(), false, false, ctx.now};
  ctx.store.mail.insert(player, m);
  // Counted after the insert, so the number pushed already includes this mail.
  ctx.push(player, "mail_new", eng::JsonObject{{"unreadCount", unread(ctx, player)}, {"mailId", m.id}});
}

eng::JsonArray Mail::read_all(Ctx& ctx) {
  eng::JsonArray out;
  for (const auto& m : ctx.store.mail.newest(ctx.player, rules::MAIL_LIST)) {
    out.push_back(eng::JsonObject{{"id", m.id},
                                  {"category", m.category},
                                  {"title", m.title},
                                  {"body", m.body},
                                  {"rewards", Amounts::from_json(m.rewards).to_json()},
                                  {"read", m.read},
                                  {"claimed", m.claimed},
                                  {"createdAt", m.created_at}});
  }
  // Marked after the rows were copied, so the answer still shows which mails were unread before
  // this call.
  ctx.store.mail.mark_all_read(ctx.player);
  return out;
}

Outcome<Amounts> Mail::claim(Ctx& ctx, const std::string& id) {
  auto m = ctx.store.mail.get(id, ctx.player);
  if (!m) return Refusal::not_found("Unknown mail " + id);
  auto rewards = Amounts::from_json(m->rewards);
  if (rewards.empty()) return Refusal::conflict("That mail has no rewards");
  if (m->claimed) return Refusal::conflict("Those rewards were already claimed");
  Wallet(ctx, ctx.player).add(rewards);
  ctx.store.mail.mark_claimed(id);
  return rewards;
}

std::pair<Amounts, std::int64_t> Mail::claim_all(Ctx& ctx) {
  // The ids are collected before the loop, since each claim changes which mails count as
  // unclaimed.
  auto ids = ctx.store.mail.unclaimed(ctx.player);
  Amounts total;
  std::int64_t count = 0;
  for (const auto& id : ids) {
    ++count;
    if (auto rewards = claim(ctx, id)) total.add(*rewards);
  }
  return {total, count};
}

}  // namespace srv
