/*
 * Wraps one SQLite statement through its whole use: bind the parameters, step through rows, read
 * columns, then release it on destruction. SQLite failures in binding and stepping become DbError.
 * Parameters count from 1, columns from 0.
 */
#include "server/store/Statement.hpp"

#include "server/store/DbError.hpp"

#include <sqlite3.h>

namespace srv {

Statement::Statement(sqlite3* db, sqlite3_stmt* stmt, bool* busy_flag, bool owned)
    : db_(db), stmt_(stmt), busy_(busy_flag), owned_(owned) {}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), busy_(other.busy_), owned_(other.owned_) {
  // With no stmt_, the moved-from object's destructor returns at once, so the statement is
  // released a single time.
  other.stmt_ = nullptr;
  other.busy_ = nullptr;
}

Statement::~Statement() {
  if (!stmt_) return;
  if (owned_) {
    sqlite3_finalize(stmt_);
    return;
  }
  // Resetting does not drop bound values, so they are cleared separately before the flag marks the
  // statement free for its next user.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  if (busy_) *busy_ = false;
}

void Statement::check(int rc, const char* what) const {
  if (rc != SQLITE_OK) throw DbError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

Statement& Statement::bind(int index, std::int64_t value) {
  check(sqlite3_bind_int64(stmt_, index, value), "bind");
  return *this;
}

Statement& Statement::bind(int index, double value) {
  check(sqlite3_bind_double(stmt_, index, value), "bind");
  return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
  // An empty view may have no data pointer, which SQLite would bind as NULL, not as ''.
  const char* text = value.data() ? value.data() : "";
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before step.
  check(sqlite3_bind_text(stmt_, index, text, static_cast<int>(value.size()), SQLITE_TRANSIENT), "bind");
  return *this;
}

Statement& Statement::bind(int index, std::nullptr_t) {
  check(sqlite3_bind_null(stmt_, index), "bind");
  return *this;
}

bool Statement::step() {
  // Does not go through check, because ROW and DONE are normal results here yet differ from
  // SQLITE_OK.
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw DbError(std::string("step: ") + sqlite3_errmsg(db_));
}

void Statement::run() {
  while (step()) {
  }
}

std::int64_t Statement::col_int(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::col_real(int column) const { return sqlite3_column_double(stmt_, column); }

// NULL reads as an empty string; use col_null to tell them apart. The byte count is passed so that
// text with embedded zero bytes is kept whole.
std::string Statement::col_text(int column) const {
  const auto* text = sqlite3_column_text(stmt_, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool Statement::col_null(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

}  // namespace srv
