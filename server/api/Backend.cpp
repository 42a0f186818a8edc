/*
 * Carries each request through one fixed sequence: begin, identify the player, settle the world
 * and then that player, call the handler, complete the answer, commit, deliver. The public entry
 * points and the periodic tick share this path and differ only in how the player is named. The Ctx
 * holds the state passed between steps: the handler sets change flags, touched players and queued
 * frames, which are read once it has returned.
 */
#include "server/api/Backend.hpp"

#include "engine/core/Clock.hpp"
#include "server/api/Ctx.hpp"
#include "server/auth/Accounts.hpp"
#include "server/net/WsHub.hpp"
#include "server/rules/Bag.hpp"
#include "server/rules/Power.hpp"
#include "server/rules/Settler.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Database.hpp"

#include <cstdio>

namespace srv {

Backend::Backend(Database& db, const Catalog& catalog, const eng::Clock& clock, WsHub& hub,
                 const PasswordHasher& hasher, std::uint64_t seed)
    : db_(db), stores_(db), catalog_(catalog), clock_(clock), hub_(hub), hasher_(hasher) {
  if (seed != 0) rng_.seed(seed);
}

std::int64_t Backend::now_ms() const { return clock_.now_ms(); }

// Called where an error reply is already decided, so a failing rollback must not replace that
// reply with an exception.
void Backend::rollback_quietly() {
  try {
    db_.rollback();
  } catch (const std::exception&) {
    // The connection rolls back by itself when a statement failed mid-transaction.
  }
}

Reply Backend::transact(std::string_view bearer, bool auth, const Fn& fn) {
  return run(bearer, auth, {}, fn);
}

Reply Backend::transact_as(const std::string& player, const Fn& fn) { return run({}, false, player, fn); }

Reply Backend::run(std::string_view bearer, bool auth, const std::string& player, const Fn& fn) {
  // The clock is read once here, so token expiry, settling and the handler all judge by the same
  // instant.
  Ctx ctx(stores_, catalog_, rng_, now_ms());
  ctx.hub = &hub_;
  try {
    db_.begin();
    auto signed_in = sign_in(ctx, bearer, auth, player);
    if (!signed_in) {
      rollback_quietly();
      return error_reply(signed_in.refusal());
    }
    Settler::settle_world(ctx);
    std::optional<std::int64_t> settled_power;
    if (!ctx.player.empty()) {
      Settler::settle_player(ctx, ctx.player);
      // Stored before the handler runs, so a player record in the answer already counts
      // what settling completed.
      settled_power = Power::refresh(ctx, ctx.player);
    }
    auto answer = fn(ctx);
    if (!answer) {
      rollback_quietly();
      return error_reply(answer.refusal());
    }
    // An answer that is not an object becomes an empty one, because finish adds its keys through
    // get_object.
    eng::Json body = answer->is_object() ? std::move(*answer) : eng::Json(eng::JsonObject{});
    finish(ctx, body, settled_power);
    db_.commit();
    deliver(ctx);
    return Reply{200, std::move(body)};
  } catch (const std::exception& e) {
    // A fault of the server itself, never of the request: worth a line for whoever runs it.
    std::fprintf(stderr, "quorvane-server: internal error: %s\n", e.what());
    rollback_quietly();
    return error_reply(500, "Internal server error");
  }
}

// With neither `auth` nor a named player this succeeds and leaves ctx.player empty; run then skips
// player settling, and finish adds nothing to the answer.
Outcome<> Backend::sign_in(Ctx& ctx, std::string_view bearer, bool auth, const std::string& player) {
  if (auth) {
    auto found = Accounts::player_for_token(stores_.tokens, bearer, ctx.now);
    if (!found) return Refusal::unauthorized(bearer.empty() ? "Sign-in required" : "Invalid or expired token");
    ctx.player = *found;
  } else if (!player.empty()) {
    if (!stores_.players.exists(player)) return Refusal::unauthorized("Unknown player");
    ctx.player = player;
  }
  return {};
}

void Backend::finish(Ctx& ctx, eng::Json& body, std::optional<std::int64_t> settled_power) {
  auto& o = body.get_object();
  for (const auto& other : ctx.touched) {
    if (other != ctx.player) Power::refresh(ctx, other);
  }
  if (ctx.player.empty()) return;
  auto power = Power::refresh(ctx, ctx.player);
  // The second refresh gives no value when the handler left the power alone; the change found
  // while settling must still be reported.
  if (!power) power = settled_power;
  if (power) o["powerScore"] = *power;
  // A handler that already put "resources" or "bag" in its answer keeps its own version.
  if (ctx.resources_changed && !o.contains("resources")) o["resources"] = Wallet(ctx, ctx.player).to_json();
  if (ctx.bag_changed && !o.contains("bag")) o["bag"] = Bag(ctx, ctx.player).to_json();
}

void Backend::deliver(const Ctx& ctx) {
  for (const auto& p : ctx.pushes()) {
    if (p.player.empty()) {
      hub_.broadcast(p.frame);
    } else {
      hub_.send(p.player, p.frame);
    }
  }
}

// Needs no player: run settles the world first, then the lambda settles the due players. The reply
// is dropped, and an exception is logged by run.
void Backend::tick() {
  transact({}, false, [](Ctx& ctx) -> Outcome<eng::Json> {
    Settler::settle_due_players(ctx);
    return eng::JsonObject{};
  });
}

void Backend::offload(std::function<void()> work, std::function<void()> then) {
  if (offload_) {
    offload_(std::move(work), std::move(then));
    return;
  }
  // Without an installed offload both steps run inline, in the same order, before this call
  // returns.
  work();
  then();
}

std::optional<std::string> Backend::player_for_token(std::string_view token) {
  try {
    return Accounts::player_for_token(stores_.tokens, token, now_ms());
  } catch (const std::exception&) {
    // A failed lookup looks the same to the caller as an unknown token.
    return std::nullopt;
  }
}

}  // namespace srv
