/*
 * Stores chat messages and relays them to their channel. Both posting and reading first go through
 * scope, which checks the channel and turns it into an alliance id, empty for the global one. That
 * id then selects the stored messages and, in post, the audience of the relay. The same JSON shape
 * serves the relay, the reply and the history.
 */
#include "server/rules/Chat.hpp"

#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/rules/Alliances.hpp"
#include "server/rules/Players.hpp"
#include "server/rules/Rules.hpp"
#include "server/store/Stores.hpp"

namespace srv {
namespace {

// The alliance whose channel this is: empty for global; refuses unknown channels and an
// alliance channel without an alliance.
Outcome<std::string> scope(Ctx& ctx, const std::string& channel) {
  if (channel == "global") return std::string();
  if (channel != "alliance") return Refusal::not_found("Unknown chat channel " + channel);
  // The alliance comes from the player's own record, never from the request, so a player reaches
  // only the channel of their current alliance.
  auto alliance = ctx.store.players.alliance_of(ctx.player);
  if (alliance.empty()) return Refusal::conflict("Join an alliance to use its channel");
  return alliance;
}

eng::JsonObject message(const ChatRow& m) {
  return eng::JsonObject{{"id", m.id},         {"channel", m.channel},
                         {"senderId", m.sender_id},   {"senderName", m.sender_name},
                         {"allianceTag", m.alliance_tag}, {"text", m.text},
                         {"createdAt", m.created_at}};
}

}  // namespace

Outcome<eng::JsonObject> Chat::post(Ctx& ctx, const std::string& channel, const eng::Json& text_value) {
  auto alliance = scope(ctx, channel);
  if (!alliance) return alliance.refusal();
  auto text = Body::check_text(text_value, "\"text\"", 1, TEXT_MAX);
  if (!text) return text.refusal();
  // The row takes the sender's name and alliance tag as they are at posting time. The text is
  // moved into it, so later code has to read it from the row.
  ChatRow row{Ctx::new_id("msg"),
              channel,
              ctx.player,
              Players::name(ctx, ctx.player),
              ctx.store.players.alliance_tag(ctx.player),
              std::move(*text),
              ctx.now};
  ctx.store.chat.post(row, *alliance, rules::CHAT_KEEP);
  auto msg = message(row);
  // An empty id means the global channel here, as scope returns it.
  if (alliance->empty()) {
    ctx.broadcast("chat_message", msg);
  } else {
    Alliances::push_members(ctx, *alliance, "chat_message", msg);
  }
  return msg;
}

Outcome<eng::JsonArray> Chat::recent(Ctx& ctx, const std::string& channel, std::int64_t limit) {
  auto alliance = scope(ctx, channel);
  if (!alliance) return alliance.refusal();
  eng::JsonArray out;
  for (const auto& m : ctx.store.chat.recent(channel, *alliance, limit)) out.push_back(message(m));
  return out;
}

}  // namespace srv
