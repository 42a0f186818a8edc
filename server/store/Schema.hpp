#pragma once
// The database layout, versioned through SQLite's user_version. Each migration runs in
// its own transaction; a database from a newer server is refused rather than guessed at.

#include <string>

namespace srv {

class Database;

class Schema {
 public:
  static constexpr int VERSION = 1;
  // Brings the database up to VERSION; false and `error` when it cannot.
  static bool migrate(Database& db, std::string& error);
};

}  // namespace srv
