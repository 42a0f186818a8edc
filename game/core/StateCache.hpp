#pragma once
// The last full state the server sent, kept in the per-user folder so that an offline
// start after a sign-in shows the player's own game (marked offline) instead of the
// demonstration. The file is owner-only (it describes the player's account), replaced
// atomically (a crash mid-write leaves the previous one) and bounded in size; it is only
// ever read into the store, never sent back: the server's next snapshot replaces it.

#include "engine/core/Json.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class UserFiles;
}

namespace game {

inline constexpr std::string_view STATE_CACHE_PATH = "state_cache.json";
inline constexpr std::size_t MAX_STATE_CACHE_BYTES = 8u * 1024u * 1024u;

class StateCache {
 public:
  explicit StateCache(const eng::UserFiles* files) : files_(files) {}

  // Keeps `snapshot` as the player's last state; one too large to keep leaves the file
  // as it was.
  void save(const eng::Json& snapshot) const;
  // The kept snapshot; nullopt when there is none or it cannot be read.
  std::optional<eng::Json> load() const;
  // The player the kept state belongs to ("id" of its player), empty when unknown.
  std::string player_id() const;
  void forget() const;

 private:
  const eng::UserFiles* files_;
};

}  // namespace game
