#pragma once
// One REST request after routing: the path parameters (percent-decoded, each checked as an
// id by the router), the query, the JSON body (an object; empty for GET) and the bearer
// token.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"

#include <map>
#include <string>
#include <vector>

namespace srv {

struct Request {
  std::string method;
  std::string path;  // below "/api/v1", as sent
  std::vector<std::string> params;
  std::map<std::string, std::string, std::less<>> query;
  eng::Json body = eng::JsonObject{};
  std::string bearer;
  std::string peer;  // remote address, for nothing but diagnostics

  const std::string& param(std::size_t i) const { return params.at(i); }
  // Query value parsed as a whole number within [lo, hi]; `def` when absent.
  Outcome<std::int64_t> query_int(std::string_view key, std::int64_t def, std::int64_t lo, std::int64_t hi) const;
  std::string query_text(std::string_view key, std::string_view def) const;
};

struct Reply {
  unsigned status = 200;
  eng::Json body = eng::JsonObject{};
};

Reply error_reply(unsigned status, const std::string& message);
inline Reply error_reply(const Refusal& r) { return error_reply(r.status, r.message); }

}  // namespace srv
