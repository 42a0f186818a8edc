#pragma once
// Typed reading of a request body with the checks every field needs: the right kind,
// whole numbers within range, ids of a safe alphabet, texts of bounded length without
// control characters. A field that fails is refused with 400 and names the field.

#include "engine/core/Json.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace srv {

class Body {
 public:
  explicit Body(const eng::Json& body) : body_(body) {}

  // Ids: 1 to 64 characters of letters, digits, '_' and '-'.
  static bool is_id(std::string_view s);
  // Number of code points of valid UTF-8 text.
  static std::size_t text_length(std::string_view s);
  // A whole number within [lo, hi] from a JSON number; nullopt for anything else.
  static std::optional<std::int64_t> whole(const eng::Json& v, std::int64_t lo, std::int64_t hi);

  std::string id(std::string_view key) const;
  std::optional<std::string> opt_id(std::string_view key) const;
  // Trimmed text of min_len to max_len code points, no control characters.
  std::string text(std::string_view key, std::size_t min_len, std::size_t max_len) const;
  std::string opt_text(std::string_view key, std::string_view def, std::size_t max_len) const;
  std::int64_t integer(std::string_view key, std::int64_t lo, std::int64_t hi) const;
  std::int64_t opt_integer(std::string_view key, std::int64_t def, std::int64_t lo, std::int64_t hi) const;
  bool flag(std::string_view key, bool def) const;
  // An object field; an empty object when absent and not `required`.
  const eng::JsonObject& object(std::string_view key, bool required) const;
  const eng::JsonArray& array(std::string_view key, bool required) const;

  // The same checks for values found elsewhere (list entries, map values).
  static std::string check_id(const eng::Json& v, std::string_view what);
  static std::string check_text(const eng::Json& v, std::string_view what, std::size_t min_len,
                                std::size_t max_len);

 private:
  const eng::Json* present(std::string_view key) const;
  // The field, or 400 "... is required" when absent or null.
  const eng::Json& need(std::string_view key) const;
  const eng::Json& body_;
};

}  // namespace srv
