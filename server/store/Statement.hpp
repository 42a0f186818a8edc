#pragma once
// One prepared SQL statement borrowed from the database's cache. Values are always bound
// as parameters, never spliced into the SQL text. Destroying the statement resets it and
// hands it back to the cache.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace srv {

class Statement {
 public:
  // `owned` statements are finalized on destruction instead of returned to the cache.
  Statement(sqlite3* db, sqlite3_stmt* stmt, bool* busy_flag, bool owned);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement& operator=(Statement&&) = delete;

  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  Statement& bind(int index, double value);
  Statement& bind(int index, bool value) { return bind(index, static_cast<std::int64_t>(value ? 1 : 0)); }
  Statement& bind(int index, std::string_view value);
  Statement& bind(int index, const std::string& value) { return bind(index, std::string_view(value)); }
  Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
  Statement& bind(int index, std::nullptr_t);

  template <typename... Args>
  Statement& bind_all(const Args&... args) {
    int i = 0;
    (bind(++i, args), ...);
    return *this;
  }

  // Advances to the next row; false when the statement is done.
  bool step();
  // Runs a statement that returns no rows.
  void run();

  std::int64_t col_int(int column) const;
  double col_real(int column) const;
  std::string col_text(int column) const;
  bool col_null(int column) const;

 private:
  void check(int rc, const char* what) const;

  sqlite3* db_;
  sqlite3_stmt* stmt_;
  bool* busy_;
  bool owned_;
};

}  // namespace srv
