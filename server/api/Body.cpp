/*
 * Turns JSON fields into checked C++ values without throwing for bad input. The static checks
 * judge a single value and return it or a refusal; the named readers look up a key, apply such a
 * check and record a failure through refuse. A reader that fails still returns a usable fallback,
 * so a handler can read all its fields in a row, but it must look at refusal() before acting on
 * them. References returned for objects and lists point into the caller's JSON, which therefore
 * has to outlive their use.
 */
#include "server/api/Body.hpp"

#include <cmath>

namespace srv {
namespace {

// Puts the key in double quotes for messages, so level becomes "level".
std::string field(std::string_view key) {
  std::string out(1, '"');
  out.append(key);
  out += '"';
  return out;
}

// Strips only spaces and tabs. A line break at either end stays, and check_text then refuses it as
// a control character.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool has_control(std::string_view s) {
  // The bytes are read as unsigned: with a signed char, UTF-8 bytes from 0x80 up would be negative
  // and count as below 0x20.
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7f) return true;
  }
  return false;
}

}  // namespace

bool Body::is_id(std::string_view s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::size_t Body::text_length(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) {
    // Skips UTF-8 continuation bytes (10xxxxxx). For the bytes C3 A9, C3 is counted and A9 is not,
    // so the two bytes make one character.
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::optional<std::int64_t> Body::whole(const eng::Json& v, std::int64_t lo, std::int64_t hi) {
  std::int64_t out = 0;
  if (v.is_int64()) {
    out = v.get_int64();
  } else if (v.is_uint64()) {
    // Compared while still unsigned, because a value above the signed range would not survive the
    // cast. A negative `hi` is replaced by 0 for this test; a zero that passes is then refused by
    // the final range check.
    if (v.get_uint64() > static_cast<std::uint64_t>(hi < 0 ? 0 : hi)) return std::nullopt;
    out = static_cast<std::int64_t>(v.get_uint64());
  } else if (v.is_double()) {
    // A double counts as whole when it has no fraction: 3.0 gives 3, while 3.5 is refused.
    double d = v.get_double();
    if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(lo) ||
        d > static_cast<double>(hi)) {
      return std::nullopt;
    }
    out = static_cast<std::int64_t>(d);
  } else {
    return std::nullopt;
  }
  if (out < lo || out > hi) return std::nullopt;
  return out;
}

Outcome<std::string> Body::check_id(const eng::Json& v, std::string_view what) {
  if (!v.is_string() || !is_id(v.get_string())) {
    return Refusal::bad_request(std::string(what) + " must be an id (letters, digits, '_' or '-')");
  }
  return std::string(v.get_string());
}

Outcome<std::string> Body::check_text(const eng::Json& v, std::string_view what, std::size_t min_len,
                                      std::size_t max_len) {
  if (!v.is_string()) return Refusal::bad_request(std::string(what) + " must be a text");
  // Length and control characters are judged after trimming, so a tab at the end is dropped but
  // one inside the text is refused, and a text of blanks alone has length 0.
  auto s = trim(v.get_string());
  auto n = text_length(s);
  if (has_control(s) || n < min_len || n > max_len) {
    return Refusal::bad_request(std::string(what) + " must be " + std::to_string(min_len) + " to " +
                                std::to_string(max_len) + " characters without control characters");
  }
  return std::string(s);
}

void Body::refuse(Refusal r) {
  // Keeping the first failure means the message names the earliest bad field in the handler's
  // reading order.
  if (!refusal_) refusal_ = std::move(r);
}

template <typename T>
T Body::take(Outcome<T> outcome, T def) {
  if (outcome) return std::move(*outcome);
  refuse(outcome.refusal());
  return def;
}

// An explicit null is treated like a missing key: optional readers give their default and required
// ones refuse.
const eng::Json* Body::present(std::string_view key) const {
  const eng::Json* v = eng::js::find(body_, key);
  if (!v || v->is_null()) return nullptr;
  return v;
}

const eng::Json* Body::need(std::string_view key) {
  const eng::Json* v = present(key);
  if (!v) refuse(Refusal::bad_request(field(key) + " is required"));
  return v;
}

std::string Body::id(std::string_view key) {
  const eng::Json* v = need(key);
  return v ? take(check_id(*v, field(key)), std::string()) : std::string();
}

std::optional<std::string> Body::opt_id(std::string_view key) {
  const eng::Json* v = present(key);
  if (!v) return std::nullopt;
  // An empty string also means "no id" here, whereas the required id() refuses it.
  if (v->is_string() && v->get_string().empty()) return std::nullopt;
  auto checked = check_id(*v, field(key));
  if (!checked) {
    refuse(checked.refusal());
    return std::nullopt;
  }
  return std::move(*checked);
}

std::string Body::text(std::string_view key, std::size_t min_len, std::size_t max_len) {
  const eng::Json* v = need(key);
  return v ? take(check_text(*v, field(key), min_len, max_len), std::string()) : std::string();
}

std::string Body::opt_text(std::string_view key, std::string_view def, std::size_t max_len) {
  const eng::Json* v = present(key);
  if (!v) return std::string(def);
  // The minimum is 0, so a field sent empty gives an empty text and not `def`.
  return take(check_text(*v, field(key), 0, max_len), std::string(def));
}

std::int64_t Body::integer(std::string_view key, std::int64_t lo, std::int64_t hi) {
  const eng::Json* v = need(key);
  if (!v) return lo;
  auto n = whole(*v, lo, hi);
  if (!n) {
    refuse(Refusal::bad_request(field(key) + " must be a whole number from " + std::to_string(lo) + " to " +
                                std::to_string(hi)));
    // The fallback is `lo`, so the result stays within the range even after a refusal.
    return lo;
  }
  return *n;
}

std::int64_t Body::opt_integer(std::string_view key, std::int64_t def, std::int64_t lo, std::int64_t hi) {
  // `def` is returned without a range check, so a caller may pass a value outside [lo, hi] to mark
  // an absent field.
  if (!present(key)) return def;
  return integer(key, lo, hi);
}

bool Body::flag(std::string_view key, bool def) {
  const eng::Json* v = present(key);
  if (!v) return def;
  if (!v->is_bool()) {
    refuse(Refusal::bad_request(field(key) + " must be true or false"));
    return def;
  }
  return v->get_bool();
}

const eng::JsonObject& Body::object(std::string_view key, bool required) {
  const eng::Json* v = required ? need(key) : present(key);
  // Absent and mistyped fields both give the shared empty object, so callers can iterate without a
  // null check; only the refusal tells them apart.
  if (!v) return eng::js::empty_object();
  if (!v->is_object()) {
    refuse(Refusal::bad_request(field(key) + " must be an object"));
    return eng::js::empty_object();
  }
  return v->get_object();
}

const eng::JsonArray& Body::array(std::string_view key, bool required) {
  const eng::Json* v = required ? need(key) : present(key);
  if (!v) return eng::js::empty_array();
  if (!v->is_array()) {
    refuse(Refusal::bad_request(field(key) + " must be a list"));
    return eng::js::empty_array();
  }
  return v->get_array();
}

}  // namespace srv
