#pragma once
// Request targets: the path and query split apart, percent escapes decoded.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace srv {

class Url {
 public:
  // Decodes %XX escapes (and '+' as a space when asked); nullopt for a broken escape or
  // a decoded NUL.
  static std::optional<std::string> decode(std::string_view s, bool plus_is_space);
  // "/a/b?x=1" -> path "/a/b", query "x=1".
  static void split(std::string_view target, std::string_view& path, std::string_view& query);
  // Path segments, each decoded; nullopt when one cannot be decoded.
  static std::optional<std::vector<std::string>> segments(std::string_view path);
  using Query = std::map<std::string, std::string, std::less<>>;
  // "a=1&b=x+y" -> {a: "1", b: "x y"}; nullopt when a key or value cannot be decoded. Pairs
  // without a key are skipped; the first value of a key wins.
  static std::optional<Query> query(std::string_view q);
};

}  // namespace srv
