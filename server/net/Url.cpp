/*
 * Splits request targets and decodes percent escapes. split() cuts path from query without
 * decoding; segments() and query() then cut at their separators first and decode each piece, so an
 * escaped separator stays data. One escape that can't be decoded rejects the whole input with
 * nullopt.
 */
#include "server/net/Url.hpp"

namespace srv {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> Url::decode(std::string_view s, bool plus_is_space) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '%') {
      // Both digits must be present: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65, the
      // letter A.
      if (i + 2 >= s.size()) return std::nullopt;
      int hi = hex_value(s[i + 1]);
      int lo = hex_value(s[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      char decoded = static_cast<char>(hi * 16 + lo);
      // A zero byte would cut the text short wherever it is used as a C string.
      if (decoded == '\0') return std::nullopt;
      out += decoded;
      i += 2;
    } else if (c == '+' && plus_is_space) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

void Url::split(std::string_view target, std::string_view& path, std::string_view& query) {
  auto q = target.find('?');
  path = target.substr(0, q);
  query = q == std::string_view::npos ? std::string_view() : target.substr(q + 1);
}

std::optional<std::vector<std::string>> Url::segments(std::string_view path) {
  std::vector<std::string> out;
  while (!path.empty()) {
    // Leading, doubled and trailing slashes yield no empty segments: "//a/b/" gives "a" and "b".
    if (path.front() == '/') {
      path.remove_prefix(1);
      continue;
    }
    auto end = path.find('/');
    auto seg = path.substr(0, end);
    auto decoded = decode(seg, false);
    if (!decoded) return std::nullopt;
    out.push_back(std::move(*decoded));
    path = end == std::string_view::npos ? std::string_view() : path.substr(end);
  }
  return out;
}

std::optional<Url::Query> Url::query(std::string_view q) {
  Query out;
  while (!q.empty()) {
    auto amp = q.find('&');
    auto pair = q.substr(0, amp);
    q = amp == std::string_view::npos ? std::string_view() : q.substr(amp + 1);
    auto eq = pair.find('=');
    auto key = decode(pair.substr(0, eq), true);
    // Cuts at the first equals sign, so "t=a=b" gives t the value "a=b", and a bare "t" gets an
    // empty value.
    auto value = decode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), true);
    if (!key || !value) return std::nullopt;
    // Skipped after decoding, so a bad escape in the value of a nameless pair still rejects the
    // query.
    if (key->empty()) continue;
    out.emplace(std::move(*key), std::move(*value));
  }
  return out;
}

}  // namespace srv
