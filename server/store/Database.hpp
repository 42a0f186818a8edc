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
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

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

  // Every row of a query, each turned into a value by `read(const Statement&)`.
  template <typename Read, typename... Args>
  auto rows(std::string_view sql, Read read, const Args&... args) {
    auto st = query(sql);
    st.bind_all(args...);
    std::vector<std::invoke_result_t<Read&, const Statement&>> out;
    while (st.step()) out.push_back(read(std::as_const(st)));
    return out;
  }
  // The first column of every row as text.
  template <typename... Args>
  std::vector<std::string> texts(std::string_view sql, const Args&... args) {
    return rows(sql, [](const Statement& st) { return st.col_text(0); }, args...);
  }
  // The first row of a query read the same way, or nullopt without one.
  template <typename Read, typename... Args>
  auto first(std::string_view sql, Read read, const Args&... args)
      -> std::optional<std::invoke_result_t<Read&, const Statement&>> {
    auto st = query(sql);
    st.bind_all(args...);
    if (!st.step()) return std::nullopt;
    return read(std::as_const(st));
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
