#include "server/auth/Accounts.hpp"

#include "server/api/ApiError.hpp"
#include "server/api/Backend.hpp"
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/auth/PasswordHasher.hpp"
#include "server/auth/Tokens.hpp"
#include "server/rules/NewPlayer.hpp"
#include "server/rules/Players.hpp"
#include "server/rules/Power.hpp"
#include "server/store/Database.hpp"

#include <memory>

namespace srv {
namespace {

constexpr std::size_t DISPLAY_NAME_MAX = 24;

bool is_device_id(std::string_view s) {
  if (s.empty() || s.size() > 128) return false;
  for (char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '.' || c == ':';
    if (!ok) return false;
  }
  return true;
}

bool is_username(std::string_view s) {
  if (s.size() < 3 || s.size() > 32) return false;
  for (char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// Passwords are taken exactly as sent: never trimmed, any characters, bounded length. Login
// checks only the byte bound, so every password registered before the character bound came
// in still signs in.
std::string password_of(const eng::Json& body, std::size_t min_len, std::size_t max_len) {
  const eng::Json* v = eng::js::find(body, "password");
  if (!v || !v->is_string()) throw ApiError::bad_request("\"password\" is required");
  std::string_view s = v->get_string();
  auto n = Body::text_length(s);
  if (n < min_len || n > max_len || s.size() > 256) {
    throw ApiError::bad_request("\"password\" must be " + std::to_string(min_len) +
                                " to 128 characters");
  }
  return std::string(s);
}

eng::Json signed_in(Ctx& ctx, const std::string& player_id) {
  Power::refresh(ctx, player_id);
  eng::JsonObject out;
  out["token"] = Accounts::issue_token(ctx, player_id);
  out["player"] = Players::to_json(ctx, player_id);
  return out;
}

void guest(Router& router) {
  router.post_open("auth/guest", [](Ctx& ctx, const Request& req) {
    const eng::Json* dev = eng::js::find(req.body, "deviceId");
    if (!dev || !dev->is_string() || !is_device_id(dev->get_string())) {
      throw ApiError::bad_request(
          "\"deviceId\" must be 1 to 128 letters, digits or the characters _ - . :");
    }
    std::string device(dev->get_string());
    std::string name = Body(req.body).opt_text("displayName", "", DISPLAY_NAME_MAX);
    auto existing = ctx.db.one_text("SELECT id FROM players WHERE device_id = ?", device);
    std::string id;
    if (existing) {
      id = *existing;
      if (!name.empty()) ctx.db.run("UPDATE players SET display_name = ? WHERE id = ?", name, id);
    } else {
      NewPlayer::Info info;
      info.display_name = name;
      info.device_id = device;
      info.is_guest = true;
      id = NewPlayer::create(ctx, info);
    }
    ctx.player = id;
    return signed_in(ctx, id);
  });
}

void registration(Router& router, Backend& backend) {
  router.post_async("auth/register", [&backend](std::shared_ptr<const Request> req,
                                                Router::Done done) {
    std::string username, password, name;
    try {
      const eng::Json* u = eng::js::find(req->body, "username");
      if (!u || !u->is_string() || !is_username(u->get_string())) {
        throw ApiError::bad_request(
            "\"username\" must be 3 to 32 letters, digits or the characters _ - .");
      }
      username = u->get_string();
      password = password_of(req->body, 6, 128);
      name = Body(req->body).opt_text("displayName", "", DISPLAY_NAME_MAX);
    } catch (const ApiError& e) {
      done(error_reply(e.status(), e.what()));
      return;
    }
    auto hash = std::make_shared<std::string>();
    backend.offload(
        [&backend, hash, password = std::move(password)] { *hash = backend.hasher().hash(password); },
        [&backend, hash, username, name, done] {
          done(backend.transact({}, false, [&](Ctx& ctx) {
            if (hash->empty()) throw ApiError(500, "Password hashing failed");
            if (ctx.db.one_int("SELECT 1 FROM players WHERE username = ?", username)) {
              throw ApiError::conflict("Username already taken");
            }
            NewPlayer::Info info;
            info.display_name = name.empty() ? username : name;
            info.username = username;
            info.password_hash = *hash;
            info.is_guest = false;
            auto id = NewPlayer::create(ctx, info);
            ctx.player = id;
            return signed_in(ctx, id);
          }));
        });
  });
}

void login(Router& router, Backend& backend) {
  router.post_async("auth/login", [&backend](std::shared_ptr<const Request> req, Router::Done done) {
    std::string username, password;
    try {
      const eng::Json* u = eng::js::find(req->body, "username");
      if (!u || !u->is_string() || u->get_string().empty() || u->get_string().size() > 64) {
        throw ApiError::bad_request("\"username\" is required");
      }
      username = u->get_string();
      password = password_of(req->body, 1, 256);
    } catch (const ApiError& e) {
      done(error_reply(e.status(), e.what()));
      return;
    }
    std::string player, stored;
    try {
      auto st = backend.db().query(
          "SELECT id, password_hash FROM players WHERE username = ? AND password_hash IS NOT NULL");
      st.bind_all(username);
      if (st.step()) {
        player = st.col_text(0);
        stored = st.col_text(1);
      }
    } catch (const std::exception&) {
      done(error_reply(500, "Internal server error"));
      return;
    }
    // Unknown names cost the same hashing time as known ones.
    if (stored.empty()) stored = backend.hasher().decoy();
    auto ok = std::make_shared<bool>(false);
    backend.offload(
        [ok, password = std::move(password), stored] { *ok = PasswordHasher::verify(password, stored); },
        [&backend, ok, player, done] {
          if (!*ok || player.empty()) {
            done(error_reply(401, "Invalid username or password"));
            return;
          }
          done(backend.transact({}, false, [&](Ctx& ctx) {
            if (!ctx.db.one_int("SELECT 1 FROM players WHERE id = ?", player)) {
              throw ApiError::unauthorized("Invalid username or password");
            }
            ctx.player = player;
            return signed_in(ctx, player);
          }));
        });
  });
}

}  // namespace

std::optional<std::string> Accounts::player_for_token(Database& db, std::string_view token,
                                                      std::int64_t now_ms) {
  if (token.empty() || token.size() > 256) return std::nullopt;
  return db.one_text("SELECT player_id FROM tokens WHERE token_hash = ? AND expires_at > ?",
                     Tokens::digest(token), now_ms);
}

std::string Accounts::issue_token(Ctx& ctx, const std::string& player_id) {
  std::string token = Tokens::make();
  if (token.empty()) throw ApiError(500, "No random source for tokens");
  ctx.db.run("DELETE FROM tokens WHERE player_id = ? AND expires_at <= ?", player_id, ctx.now);
  ctx.db.run("INSERT INTO tokens(token_hash, player_id, created_at, expires_at) VALUES(?, ?, ?, ?)",
             Tokens::digest(token), player_id, ctx.now, ctx.now + TOKEN_LIFETIME_MS);
  return token;
}

void Accounts::add_routes(Router& router, Backend& backend) {
  guest(router);
  registration(router, backend);
  login(router, backend);
  router.get("auth/me", [](Ctx& ctx, const Request&) {
    return eng::Json(eng::JsonObject{{"player", Players::to_json(ctx, ctx.player)}});
  });
}

}  // namespace srv
