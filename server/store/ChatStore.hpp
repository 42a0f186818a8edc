#pragma once
// The chat table: messages per channel ("global", or "alliance" with its alliance id) in
// the order they were sent.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace srv {

class Database;

struct ChatRow {
  std::string id, channel, sender_id, sender_name, alliance_tag, text;
  std::int64_t created_at = 0;
};

class ChatStore {
 public:
  explicit ChatStore(Database& db) : db_(db) {}

  // Stores a message (alliance empty for the global channel) and keeps the newest `keep`.
  void post(const ChatRow& m, const std::string& alliance, std::int64_t keep);
  std::optional<ChatRow> get(const std::string& id);
  // The newest `limit` messages of a channel, oldest first.
  std::vector<ChatRow> recent(const std::string& channel, const std::string& alliance, std::int64_t limit);

 private:
  Database& db_;
};

}  // namespace srv
