/*
 * Stores mail per player and tracks its read and claimed flags. Full rows are read through one
 * shared column list and one reader, with rewards turned to JSON text on the way in and parsed on
 * the way out. Claiming takes a get for the player's own mail and then mark_claimed, which looks
 * at the id alone.
 */
#include "server/store/MailStore.hpp"

#include "server/store/Database.hpp"

namespace srv {
namespace {

// read_mail_row reads these columns by position, so both must change together. The trailing space
// lets a WHERE clause be appended.
constexpr std::string_view MAIL_SELECT = "SELECT id, category, title, body, rewards, read, claimed, created_at FROM mail ";

MailRow read_mail_row(const Statement& st) {
  MailRow m;
  m.id = st.col_text(0);
  m.category = st.col_text(1);
  m.title = st.col_text(2);
  m.body = st.col_text(3);
  // Text that does not parse gives a default Json instead of failing the whole read.
  m.rewards = eng::parse_json(st.col_text(4)).value_or(eng::Json());
  m.read = st.col_int(5) != 0;
  m.claimed = st.col_int(6) != 0;
  m.created_at = st.col_int(7);
  return m;
}

}  // namespace

// The read and claimed fields of the row are ignored; the table's defaults apply.
void MailStore::insert(const std::string& player, const MailRow& m) {
  db_.run("INSERT INTO mail(id, player_id, category, title, body, rewards, created_at) VALUES(?, ?, ?, ?, ?, ?, ?)",
          m.id, player, m.category, m.title, m.body, eng::dump_json(m.rewards), m.created_at);
}

std::int64_t MailStore::unread(const std::string& player) {
  return db_.one_int("SELECT COUNT(*) FROM mail WHERE player_id = ? AND read = 0", player).value_or(0);
}

std::vector<MailRow> MailStore::newest(const std::string& player, std::int64_t limit) {
  // rowid breaks ties between mails created at the same time, the later insert first.
  return db_.rows(std::string(MAIL_SELECT) + "WHERE player_id = ? ORDER BY created_at DESC, rowid DESC LIMIT ?",
                  read_mail_row, player, limit);
}

void MailStore::mark_all_read(const std::string& player) {
  db_.run("UPDATE mail SET read = 1 WHERE player_id = ? AND read = 0", player);
}

std::optional<MailRow> MailStore::get(const std::string& id, const std::string& player) {
  // Another player's mail gives nullopt, just like an unknown id.
  return db_.first(std::string(MAIL_SELECT) + "WHERE id = ? AND player_id = ?", read_mail_row, id, player);
}

void MailStore::mark_claimed(const std::string& id) { db_.run("UPDATE mail SET read = 1, claimed = 1 WHERE id = ?", id); }

std::vector<std::string> MailStore::unclaimed(const std::string& player) {
  // Rewards are compared as text, so a mail without any must be stored as exactly {} to be left
  // out.
  return db_.texts("SELECT id FROM mail WHERE player_id = ? AND claimed = 0 AND rewards != '{}' ORDER BY created_at",
                   player);
}

}  // namespace srv
