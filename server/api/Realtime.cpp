/*
 * Handles one text frame at a time and returns the frames to send back, plus whether to close the
 * connection. The signed-in player lives in the caller's string: a successful "auth" writes it and
 * later "chat_send" frames read it, so "auth" has to come first. Chat goes through the backend's
 * transaction like a REST request, and its refusal is turned into an "error" frame.
 */
#include "server/api/Realtime.hpp"

#include "engine/core/Json.hpp"
#include "server/api/Backend.hpp"
#include "server/api/Ctx.hpp"
#include "server/rules/Chat.hpp"

namespace srv {
namespace {

std::string reply_frame(std::string_view type, eng::JsonObject data) {
  return eng::dump_json(eng::JsonObject{{"type", type}, {"data", std::move(data)}});
}

std::string error_frame(std::string_view message) {
  return reply_frame("error", eng::JsonObject{{"message", message}});
}

}  // namespace

std::optional<std::string> Realtime::player_for_token(std::string_view token) {
  return backend_.player_for_token(token);
}

Realtime::FrameResult Realtime::on_frame(std::string& player, std::string_view text) {
  FrameResult out;
  // The byte limit is the frame's own size, so only the depth limit restricts parsing here.
  auto parsed = eng::parse_json(text, {.max_bytes = text.size(), .max_depth = FRAME_DEPTH_LIMIT});
  if (!parsed || !parsed->is_object()) return out;
  auto type = eng::js::get_text(*parsed, "type");
  if (type == "auth") {
    auto found = player_for_token(eng::js::get_text(*parsed, "token"));
    if (!found) {
      out.replies.push_back(error_frame("Invalid or expired token"));
      // Only a failed sign-in asks for the connection to be closed; `player` keeps its previous
      // value.
      out.close = true;
      return out;
    }
    player = *found;
    out.replies.push_back(reply_frame("auth_ok", eng::JsonObject{{"playerId", player}, {"serverTime", backend_.now_ms()}}));
    return out;
  }
  if (type == "ping") {
    out.replies.push_back(reply_frame("pong", eng::JsonObject{{"serverTime", backend_.now_ms()}}));
    return out;
  }
  if (type == "chat_send") {
    if (player.empty()) {
      out.replies.push_back(error_frame("Sign-in required"));
      return out;
    }
    auto channel = eng::js::get_text(*parsed, "channel", "global");
    const eng::Json* text_value = eng::js::find(*parsed, "text");
    eng::Json empty_text = "";
    // The lambda may capture locals by reference because transact_as runs it before returning. A
    // frame without "text" is passed on as an empty text, leaving the decision to Chat::post.
    auto reply = backend_.transact_as(player, [&](Ctx& ctx) -> Outcome<eng::Json> {
      auto message = Chat::post(ctx, channel, text_value ? *text_value : empty_text);
      if (!message) return message.refusal();
      return eng::JsonObject{{"message", std::move(*message)}};
    });
    // Success adds no reply to this frame. A failure has the shape built by error_reply, from
    // which only the message is taken.
    if (reply.status != 200) {
      const eng::Json* err = eng::js::find(reply.body, "error");
      out.replies.push_back(error_frame(err ? eng::js::get_text(*err, "message", "Refused") : "Refused"));
    }
  }
  return out;
}

}  // namespace srv
