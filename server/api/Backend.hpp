#pragma once
// The game's side of every request: runs a handler inside one database transaction with
// the signed-in player's timers and the world's marches brought up to the request's time,
// adds "resources", "bag" and "powerScore" to the answer when they changed, commits, and
// only then pushes the realtime events the handler queued. A refusal or failure rolls
// everything back, so a refused request changes nothing.

#include "engine/core/Random.hpp"
#include "server/api/Outcome.hpp"
#include "server/api/Request.hpp"
#include "server/store/Stores.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Clock;
}

namespace srv {

class Catalog;
class Ctx;
class Database;
class PasswordHasher;
class WsHub;

class Backend {
 public:
  using Fn = std::function<Outcome<eng::Json>(Ctx&)>;
  // Runs `work` away from the network thread, then `then` back on it.
  using Offload = std::function<void(std::function<void()> work, std::function<void()> then)>;

  Backend(Database& db, const Catalog& catalog, const eng::Clock& clock, WsHub& hub,
          const PasswordHasher& hasher, std::uint64_t seed);

  Reply transact(std::string_view bearer, bool auth, const Fn& fn);
  // The same for a player already signed in by other means (the realtime channel).
  Reply transact_as(const std::string& player, const Fn& fn);
  // Brings the world and every player with a finished timer up to now (periodic).
  void tick();

  void set_offload(Offload offload) { offload_ = std::move(offload); }
  void offload(std::function<void()> work, std::function<void()> then);

  std::optional<std::string> player_for_token(std::string_view token);
  std::int64_t now_ms() const;
  Stores& stores() { return stores_; }
  const Catalog& catalog() const { return catalog_; }
  WsHub& hub() { return hub_; }
  const PasswordHasher& hasher() const { return hasher_; }

 private:
  Reply run(std::string_view bearer, bool auth, const std::string& player, const Fn& fn);
  // The player the request acts for: by bearer token when `auth`, else `player` when named.
  Outcome<> sign_in(Ctx& ctx, std::string_view bearer, bool auth, const std::string& player);
  // Adds "powerScore" (when it changed in this request), "resources" and "bag" (when changed).
  void finish(Ctx& ctx, eng::Json& body, std::optional<std::int64_t> settled_power);
  void deliver(const Ctx& ctx);
  void rollback_quietly();

  Database& db_;
  Stores stores_;
  const Catalog& catalog_;
  const eng::Clock& clock_;
  WsHub& hub_;
  const PasswordHasher& hasher_;
  eng::Random rng_;
  Offload offload_;
};

}  // namespace srv
