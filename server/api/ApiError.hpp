#pragma once
// A refused request: the HTTP status and the message the player reads. Raised only inside
// a request handler; the router catches it, rolls the transaction back and answers with
// {"error": {"message": ...}}. It never leaves the server library.

#include <stdexcept>
#include <string>

namespace srv {

class ApiError : public std::runtime_error {
 public:
  ApiError(unsigned status, const std::string& message)
      : std::runtime_error(message), status_(status) {}
  unsigned status() const { return status_; }

  static ApiError bad_request(const std::string& m) { return {400, m}; }
  static ApiError unauthorized(const std::string& m) { return {401, m}; }
  static ApiError forbidden(const std::string& m) { return {403, m}; }
  static ApiError not_found(const std::string& m) { return {404, m}; }
  // A well-formed request that the game's rules refuse (cannot pay, not ready, ...).
  static ApiError conflict(const std::string& m) { return {409, m}; }

 private:
  unsigned status_;
};

}  // namespace srv
