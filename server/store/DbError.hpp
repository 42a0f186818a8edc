#pragma once
// A failed SQLite call. Raised only inside the server's request handling, where the router
// rolls the transaction back and answers with an error; it never leaves the server library.

#include <stdexcept>
#include <string>

namespace srv {

class DbError : public std::runtime_error {
 public:
  explicit DbError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace srv
