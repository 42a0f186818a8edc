/*
 * Appends chat messages to the chat table and reads them back through Database. Posting also trims
 * the channel, so old rows go as new ones arrive. Order comes from seq, which the insert leaves to
 * the table, and not from created_at.
 */
#include "server/store/ChatStore.hpp"

#include "server/store/Database.hpp"

namespace srv {
namespace {

ChatRow read_chat_row(const Statement& st) {
  return ChatRow{st.col_text(0), st.col_text(1), st.col_text(2), st.col_text(3),
                 st.col_text(4), st.col_text(5), st.col_int(6)};
}

}  // namespace

void ChatStore::post(const ChatRow& m, const std::string& alliance, std::int64_t keep) {
  db_.run(
      "INSERT INTO chat(id, channel, alliance_id, sender_id, sender_name, alliance_tag, text, created_at) "
      "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
      m.id, m.channel, alliance, m.sender_id, m.sender_name, m.alliance_tag, m.text, m.created_at);
  // With keep = 3 and seq 1 to 5, the subquery skips 5, 4 and 3 and yields 2, so 1 and 2 go. With
  // three rows or fewer it yields NULL and nothing is deleted.
  db_.run(
      "DELETE FROM chat WHERE channel = ?1 AND alliance_id = ?2 AND seq <= "
      "(SELECT seq FROM chat WHERE channel = ?1 AND alliance_id = ?2 ORDER BY seq DESC LIMIT 1 OFFSET ?3)",
      m.channel, alliance, keep);
}

std::optional<ChatRow> ChatStore::get(const std::string& id) {
  return db_.first("SELECT id, channel, sender_id, sender_name, alliance_tag, text, created_at FROM chat WHERE id = ?",
                   read_chat_row, id);
}

std::vector<ChatRow> ChatStore::recent(const std::string& channel, const std::string& alliance, std::int64_t limit) {
  // The inner query must sort descending so that LIMIT cuts off the oldest rows; the outer one
  // restores sending order.
  return db_.rows(
      "SELECT id, channel, sender_id, sender_name, alliance_tag, text, created_at FROM "
      "(SELECT * FROM chat WHERE channel = ? AND alliance_id = ? ORDER BY seq DESC LIMIT ?) ORDER BY seq",
      read_chat_row, channel, alliance, limit);
}

}  // namespace srv
