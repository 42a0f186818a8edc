/*
 * Keeps one JSON object as a file and hands it back only while it is still an object within the
 * size limit. Without a file service, saving and removing do nothing and loading gives nullopt.
 */
#include "game/core/StateCache.hpp"

#include "engine/platform/UserFiles.hpp"

namespace game {

void StateCache::save(const eng::Json& snapshot) const {
  if (!files_ || !snapshot.is_object()) return;
  const std::string text = eng::dump_json(snapshot);
  if (text.size() > MAX_STATE_CACHE_BYTES) return;
  files_->write_text(STATE_CACHE_PATH, text, eng::FileAccess::OwnerOnly);
}

std::optional<eng::Json> StateCache::load() const {
  if (!files_) return std::nullopt;
  const auto text = files_->read_text(STATE_CACHE_PATH, MAX_STATE_CACHE_BYTES);
  if (!text) return std::nullopt;
  auto doc = eng::parse_json(*text);
  if (!doc || !doc->is_object()) return std::nullopt;
  return doc;
}

// Goes through load, so each call reads and parses the whole file.
std::string StateCache::player_id() const {
  const auto doc = load();
  const eng::Json* player = doc ? eng::js::find(*doc, "player") : nullptr;
  return player ? eng::js::get_text(*player, "id") : std::string();
}

void StateCache::forget() const {
  if (files_ && files_->exists(STATE_CACHE_PATH)) files_->remove(STATE_CACHE_PATH);
}

}  // namespace game
