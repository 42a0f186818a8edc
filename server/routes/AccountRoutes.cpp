/*
 * Registers guest sign-in, registration, login and the player's own record. Guest sign-in runs
 * directly in its handler, while registration and login take three steps: check the fields, hand
 * the password work to backend.offload, then open a transaction in the completion callback. Those
 * two answer through done, so each of their early returns has to call it as well.
 */
#include "server/api/Backend.hpp"
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/auth/Accounts.hpp"
#include "server/auth/PasswordHasher.hpp"
#include "server/routes/ApiRoutes.hpp"
#include "server/rules/Players.hpp"

#include <memory>

namespace srv::routes {
namespace {

constexpr std::size_t DISPLAY_NAME_MAX = 24;

// Compares with plain ASCII ranges, so the result does not depend on the locale and the bytes of
// accented letters are refused.
bool is_device_id(std::string_view s) {
  if (s.empty() || s.size() > 128) return false;
  for (char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.' || c == ':';
    if (!ok) return false;
  }
  return true;
}

bool is_username(std::string_view s) {
  if (s.size() < 3 || s.size() > 32) return false;
  for (char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.';
    if (!ok) return false;
  }
  return true;
}

// A text field taken exactly as sent (never trimmed), or the refusal when it fails `ok`.
template <typename Check>
Outcome<std::string> raw_text(const eng::Json& body, std::string_view key, Check ok, std::string message) {
  const eng::Json* v = eng::js::find(body, key);
  // The tests run in this order so that get_string is reached only for a string. A missing field,
  // a number and a text that fails the check all get the same message.
  if (!v || !v->is_string() || !ok(std::string_view(v->get_string()))) return Refusal::bad_request(std::move(message));
  return std::string(v->get_string());
}

// Passwords are taken exactly as sent: never trimmed, any characters, bounded length. Login
// checks only the byte bound, so every password registered before the character bound came
// in still signs in.
Outcome<std::string> password_of(const eng::Json& body, std::size_t min_len, std::size_t max_len) {
  const eng::Json* v = eng::js::find(body, "password");
  if (!v || !v->is_string()) return Refusal::bad_request("\"password\" is required");
  std::string_view s = v->get_string();
  auto n = Body::text_length(s);
  // Both bounds count: a password of 100 characters at three bytes each is within 128 characters
  // but takes 300 bytes, so it is refused.
  if (n < min_len || n > max_len || s.size() > 256) {
    return Refusal::bad_request("\"password\" must be " + std::to_string(min_len) + " to 128 characters");
  }
  return std::string(s);
}

Outcome<std::string> display_name(const eng::Json& json) {
  Body body(json);
  auto name = body.opt_text("displayName", "", DISPLAY_NAME_MAX);
  // A field that fails is remembered by the body, so the refusal has to be looked at before the
  // name is used.
  if (body.refusal()) return *body.refusal();
  return name;
}

// The sign-in answer as the outcome of a handler.
Outcome<eng::Json> signed_in(Outcome<eng::JsonObject> answer) {
  if (!answer) return answer.refusal();
  return std::move(*answer);
}

void guest(Router& router) {
  router.post_open("auth/guest", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    auto device = raw_text(req.body, "deviceId", is_device_id,
                           "\"deviceId\" must be 1 to 128 letters, digits or the characters _ - . :");
    if (!device) return device.refusal();
    auto name = display_name(req.body);
    if (!name) return name.refusal();
    return signed_in(Accounts::guest(ctx, *device, *name));
  });
}

void registration(Router& router, Backend& backend) {
  router.post_async("auth/register", [&backend](std::shared_ptr<const Request> req, Router::Done done) {
    auto username = raw_text(req->body, "username", is_username,
                             "\"username\" must be 3 to 32 letters, digits or the characters _ - .");
    if (!username) return done(error_reply(username.refusal()));
    auto password = password_of(req->body, 6, 128);
    if (!password) return done(error_reply(password.refusal()));
    auto name = display_name(req->body);
    if (!name) return done(error_reply(name.refusal()));
    // The two callbacks below share this string: the first writes the hash and the second reads
    // it. It is held by a shared pointer because the handler has returned its own locals by then.
    auto hash = std::make_shared<std::string>();
    backend.offload([&backend, hash, password = std::move(*password)] { *hash = backend.hasher().hash(password); },
                    [&backend, hash, username = std::move(*username), name = std::move(*name), done] {
                      // The transaction opens only after the hashing is over, so none is held
                      // during the slow step. The lambda may capture by reference because transact
                      // hands back its result before the callback ends.
                      done(backend.transact({}, false, [&](Ctx& ctx) {
                        return signed_in(Accounts::create(ctx, username, *hash, name));
                      }));
                    });
  });
}

void login(Router& router, Backend& backend) {
  router.post_async("auth/login", [&backend](std::shared_ptr<const Request> req, Router::Done done) {
    // Looser than the rule at registration: a name such as "ab", too short to register, still goes
    // on to the lookup and ends in the same 401 as an unknown name.
    auto username = raw_text(
        req->body, "username", [](std::string_view s) { return !s.empty() && s.size() <= 64; },
        "\"username\" is required");
    if (!username) return done(error_reply(username.refusal()));
    auto password = password_of(req->body, 1, 256);
    if (!password) return done(error_reply(password.refusal()));
    std::string player, stored;
    // The lookup runs outside a transaction, so an exception is turned into an answer here;
    // otherwise done would not be called.
    try {
      if (auto found = backend.stores().players.credentials(*username)) std::tie(player, stored) = std::move(*found);
    } catch (const std::exception&) {
      return done(error_reply(500, "Internal server error"));
    }
    // Unknown names cost the same hashing time as known ones.
    if (stored.empty()) stored = backend.hasher().decoy();
    // Starts as false, so the sign-in is refused unless the verification sets it.
    auto ok = std::make_shared<bool>(false);
    backend.offload([ok, password = std::move(*password), stored] { *ok = PasswordHasher::verify(password, stored); },
                    [&backend, ok, player, done] {
                      // For an unknown name player is empty, so even a password that matched the
                      // decoy signs nobody in. Both cases give one message, which does not tell
                      // whether the name exists.
                      if (!*ok || player.empty()) return done(error_reply(401, "Invalid username or password"));
                      done(backend.transact({}, false,
                                            [&](Ctx& ctx) { return signed_in(Accounts::sign_in(ctx, player)); }));
                    });
  });
}

}  // namespace

void accounts(Router& router, Backend& backend) {
  guest(router);
  registration(router, backend);
  login(router, backend);
  router.get("auth/me", [](Ctx& ctx, const Request&) -> Outcome<eng::Json> {
    return eng::JsonObject{{"player", Players::to_json(ctx, ctx.player)}};
  });
}

}  // namespace srv::routes
