/*
 * Turns a device id or a new username into a signed-in player with a bearer token. guest() and
 * create() both end in sign_in(), which issues the token and builds the answer, and
 * player_for_token() is the way back from a token to its player. The token store is handed
 * digests, so the raw token exists just in the answer to the client.
 */
#include "server/auth/Accounts.hpp"

#include "server/api/Ctx.hpp"
#include "server/auth/Tokens.hpp"
#include "server/rules/NewPlayer.hpp"
#include "server/rules/Players.hpp"
#include "server/rules/Power.hpp"
#include "server/store/Stores.hpp"

namespace srv {

std::optional<std::string> Accounts::player_for_token(TokenStore& tokens, std::string_view token,
                                                      std::int64_t now_ms) {
  // Tokens::make() yields 64 characters, so the cap of 256 passes issued tokens and spares hashing
  // oversized input.
  if (token.empty() || token.size() > 256) return std::nullopt;
  return tokens.player_for(Tokens::digest(token), now_ms);
}

Outcome<std::string> Accounts::issue_token(Ctx& ctx, const std::string& player_id) {
  std::string token = Tokens::make();
  // Checked before the store is touched, since digest() would turn an empty token into an
  // ordinary-looking entry.
  if (token.empty()) return Refusal{500, "No random source for tokens"};
  ctx.store.tokens.issue(Tokens::digest(token), player_id, ctx.now, ctx.now + TOKEN_LIFETIME_MS);
  return token;
}

Outcome<eng::JsonObject> Accounts::sign_in(Ctx& ctx, const std::string& player) {
  if (!ctx.store.players.exists(player)) return Refusal::unauthorized("Invalid username or password");
  ctx.player = player;
  Power::refresh(ctx, player);
  auto token = issue_token(ctx, player);
  if (!token) return token.refusal();
  return eng::JsonObject{{"token", *token}, {"player", Players::to_json(ctx, player)}};
}

Outcome<eng::JsonObject> Accounts::guest(Ctx& ctx, const std::string& device, const std::string& display_name) {
  auto& players = ctx.store.players;
  if (auto existing = players.id_by_device(device)) {
    // An empty name means no change; a given one is set before sign_in() builds the answer.
    if (!display_name.empty()) players.set_display_name(*existing, display_name);
    return sign_in(ctx, *existing);
  }
  return sign_in(ctx, NewPlayer::create(ctx, {.display_name = display_name, .device_id = device, .is_guest = true}));
}

Outcome<eng::JsonObject> Accounts::create(Ctx& ctx, const std::string& username, const std::string& password_hash,
                                          const std::string& display_name) {
  // PasswordHasher::hash() returns an empty string when derivation fails, and that must not be
  // stored as a password.
  if (password_hash.empty()) return Refusal{500, "Password hashing failed"};
  if (ctx.store.players.username_taken(username)) return Refusal::conflict("Username already taken");
  return sign_in(ctx, NewPlayer::create(ctx, {.display_name = display_name.empty() ? username : display_name,
                                              .username = username,
                                              .password_hash = password_hash,
                                              .is_guest = false}));
}

}  // namespace srv
