#pragma once
// Typed reading of a request body with the checks every field needs: the right kind,
// whole numbers within range, ids of a safe alphabet, texts of bounded length without
// control characters. The first field that fails is kept as the body's refusal (400,
// naming the field); later reads give their defaults, so a handler reads its fields and
// then answers with refusal() when there is one.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"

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

  // The same checks for values found elsewhere (list entries, map values, frames).
  static Outcome<std::string> check_id(const eng::Json& v, std::string_view what);
  static Outcome<std::string> check_text(const eng::Json& v, std::string_view what, std::size_t min_len,
                                         std::size_t max_len);

  const std::optional<Refusal>& refusal() const { return refusal_; }

  std::string id(std::string_view key);
  std::optional<std::string> opt_id(std::string_view key);
  // Trimmed text of min_len to max_len code points, no control characters.
  std::string text(std::string_view key, std::size_t min_len, std::size_t max_len);
  std::string opt_text(std::string_view key, std::string_view def, std::size_t max_len);
  std::int64_t integer(std::string_view key, std::int64_t lo, std::int64_t hi);
  std::int64_t opt_integer(std::string_view key, std::int64_t def, std::int64_t lo, std::int64_t hi);
  bool flag(std::string_view key, bool def);
  // An object field; an empty object when absent and not `required`.
  const eng::JsonObject& object(std::string_view key, bool required);
  const eng::JsonArray& array(std::string_view key, bool required);

 private:
  const eng::Json* present(std::string_view key) const;
  // The field, or nullptr after refusing with "... is required" when absent or null.
  const eng::Json* need(std::string_view key);
  // Keeps the first refusal only.
  void refuse(Refusal r);
  template <typename T>
  T take(Outcome<T> outcome, T def);

  const eng::Json& body_;
  std::optional<Refusal> refusal_;
};

}  // namespace srv
