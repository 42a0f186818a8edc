#pragma once
// The one SQLite connection of the server. Opened in WAL mode with full synchronous
// commits, so a committed transaction survives a killed process. Statements are prepared
// once and cached by their SQL text.

#include "server/store/Statement.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace srv {

class Database {
 public:
  // Opens (creating when missing) the database file; nullptr and `error` on failure.
  static std::unique_ptr<Database> open(const std::filesystem::path& path, std::string& error);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  Statement query(std::string_view sql);
  // Runs one or more statements without parameters (schema text).
  void exec(std::string_view sql);

  template <typename... Args>
  void run(std::string_view sql, const Args&... args) {
    query(sql).bind_all(args...).run();
  }
  // The first column of the first row as an integer, or nullopt without a row.
  template <typename... Args>
  std::optional<std::int64_t> one_int(std::string_view sql, const Args&... args) {
    auto st = query(sql);
    st.bind_all(args...);
    if (!st.step() || st.col_null(0)) return std::nullopt;
    return st.col_int(0);
  }
  template <typename... Args>
  std::optional<std::string> one_text(std::string_view sql, const Args&... args) {
    auto st = query(sql);
    st.bind_all(args...);
    if (!st.step() || st.col_null(0)) return std::nullopt;
    return st.col_text(0);
  }

  // Rows changed by the last INSERT, UPDATE or DELETE.
  std::int64_t changes() const;

  // A write transaction taken at once, so two writers never deadlock half-way.
  void begin();
  void commit();
  void rollback();
  bool in_transaction() const;

 private:
  explicit Database(sqlite3* db) : db_(db) {}

  struct Cached {
    sqlite3_stmt* stmt = nullptr;
    bool busy = false;
  };

  sqlite3* db_;
  std::unordered_map<std::string, std::unique_ptr<Cached>> cache_;
};

}  // namespace srv
