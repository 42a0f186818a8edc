/*
 * Stores token digests against their player and looks them up again until they expire.
 */
#include "server/store/TokenStore.hpp"

#include "server/store/Database.hpp"

namespace srv {

std::optional<std::string> TokenStore::player_for(const std::string& digest, std::int64_t now) {
  // The strict comparison ends a token at exactly expires_at, matching the `<=` by which issue()
  // deletes it.
  return db_.one_text("SELECT player_id FROM tokens WHERE token_hash = ? AND expires_at > ?", digest, now);
}

void TokenStore::issue(const std::string& digest, const std::string& player, std::int64_t now,
                       std::int64_t expires) {
  db_.run("DELETE FROM tokens WHERE player_id = ? AND expires_at <= ?", player, now);
  db_.run("INSERT INTO tokens(token_hash, player_id, created_at, expires_at) VALUES(?, ?, ?, ?)", digest, player,
          now, expires);
}

}  // namespace srv
