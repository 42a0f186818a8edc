/*
 * Reads query parameters with defaults and builds the error body shared by REST replies and the
 * realtime channel.
 */
#include "server/api/Request.hpp"

#include <charconv>

namespace srv {

Outcome<std::int64_t> Request::query_int(std::string_view key, std::int64_t def, std::int64_t lo,
                                         std::int64_t hi) const {
  auto it = query.find(key);
  if (it == query.end() || it->second.empty()) return def;
  const std::string& s = it->second;
  // Whole numbers, or decimals that are cut toward zero ("20.9" asks for 20).
  double value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be consumed, so "20x" is refused. The negated comparisons also refuse NaN,
  // which from_chars accepts. The range applies before cutting: with `hi` 20, "20.9" is refused.
  if (ec != std::errc() || ptr != s.data() + s.size() || !(value >= static_cast<double>(lo)) ||
      !(value <= static_cast<double>(hi))) {
    return Refusal::bad_request("Query parameter " + std::string(key) + " must be a number from " +
                                std::to_string(lo) + " to " + std::to_string(hi));
  }
  return static_cast<std::int64_t>(value);
}

std::string Request::query_text(std::string_view key, std::string_view def) const {
  auto it = query.find(key);
  // A parameter that is present but empty gives the empty text, whereas query_int falls back to
  // its default.
  return it == query.end() ? std::string(def) : it->second;
}

Reply error_reply(unsigned status, const std::string& message) {
  Reply r;
  r.status = status;
  r.body = eng::JsonObject{{"error", eng::JsonObject{{"message", message}}}};
  return r;
}

}  // namespace srv
