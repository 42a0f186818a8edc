/*
 * Opens and configures the SQLite connection, hands out prepared statements and wraps
 * transactions. The stores' calls pass through query(), which reuses a cached statement unless
 * that one is still in use. Setup failures are reported through the error string and a null
 * pointer, while later failures in query() and exec() throw DbError.
 */
#include "server/store/Database.hpp"

#include "server/store/DbError.hpp"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace srv {

namespace {

// The database holds password and token hashes: a new file is made readable by its owner
// only, and SQLite gives the journal files it creates beside it the same mode.
bool create_owner_only(const std::filesystem::path& path, std::string& error) {
  // O_EXCL makes the call fail with EEXIST when the file is already there, which counts as success
  // below; an existing file keeps its mode.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) return ::close(fd) == 0;
  if (errno == EEXIST) return true;
  error = std::strerror(errno);
  return false;
}

}  // namespace

std::unique_ptr<Database> Database::open(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  // The error code is not checked here because a missing directory makes the file creation below
  // fail.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // This must come before SQLite opens the path, or SQLite would create the file with its own
  // default mode.
  if (!create_owner_only(path, error)) return nullptr;
  sqlite3* raw = nullptr;
  // NOMUTEX leaves out SQLite's lock on the connection, so two threads must not use it at the same
  // time.
  int rc = sqlite3_open_v2(path.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    error = raw ? sqlite3_errmsg(raw) : "cannot open database";
    // SQLite can hand back a handle even when opening fails, and it still has to be closed.
    if (raw) sqlite3_close(raw);
    return nullptr;
  }
  // From here on the destructor closes the connection on each early return.
  std::unique_ptr<Database> db(new Database(raw));
  sqlite3_busy_timeout(raw, 5000);
  char* msg = nullptr;
  // WAL with FULL: every commit is on disk before the answer goes out.
  rc = sqlite3_exec(raw,
                    "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;",
                    nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    error = msg ? msg : "cannot configure database";
    sqlite3_free(msg);
    return nullptr;
  }
  // SQLite reports no error when it cannot switch to WAL, it just keeps the old mode, so the mode
  // is read back.
  auto mode = db->one_text("PRAGMA journal_mode");
  if (!mode || *mode != "wal") {
    error = "database does not support write-ahead logging";
    return nullptr;
  }
  return db;
}

Database::~Database() {
  // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
  // ones.
  for (auto& [sql, c] : cache_) sqlite3_finalize(c->stmt);
  sqlite3_close(db_);
}

Statement Database::query(std::string_view sql) {
  std::string key(sql);
  auto it = cache_.find(key);
  if (it != cache_.end() && !it->second->busy) {
    it->second->busy = true;
    return Statement(db_, it->second->stmt, &it->second->busy, false);
  }
  sqlite3_stmt* stmt = nullptr;
  // The length is passed because a string_view need not end in a null byte. Only the first
  // statement in the text is compiled.
  int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                              SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  if (rc != SQLITE_OK) throw DbError(std::string("prepare: ") + sqlite3_errmsg(db_) + " in " + key);
  if (it != cache_.end()) return Statement(db_, stmt, nullptr, true);  // in use: a private copy
  auto cached = std::make_unique<Cached>();
  cached->stmt = stmt;
  cached->busy = true;
  // The flag lives in a heap object owned by the map entry, so its address stays valid when the
  // map grows.
  bool* busy = &cached->busy;
  cache_.emplace(std::move(key), std::move(cached));
  return Statement(db_, stmt, busy, false);
}

void Database::exec(std::string_view sql) {
  std::string text(sql);
  char* msg = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
    std::string what = msg ? msg : "exec failed";
    sqlite3_free(msg);
    throw DbError(what);
  }
}

std::int64_t Database::changes() const { return sqlite3_changes64(db_); }

void Database::begin() { exec("BEGIN IMMEDIATE"); }

void Database::commit() { exec("COMMIT"); }

void Database::rollback() {
  // SQLite may already have rolled back by itself after some errors, and a ROLLBACK without a
  // transaction would then fail.
  if (in_transaction()) exec("ROLLBACK");
}

bool Database::in_transaction() const { return sqlite3_get_autocommit(db_) == 0; }

}  // namespace srv
