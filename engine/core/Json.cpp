/*
 * Turns text into a tree of JSON values and back, and converts loosely typed values to plain C++
 * types. parse_json drives Boost.JSON's parser, whose events build the tree on a value stack in
 * the caller's storage; the dump functions go the other way. In js, the get_ readers look a key up
 * with find and pass the result to the matching to_ conversion, so a missing key and a value that
 * cannot be converted both end at the caller's default.
 */
#include "engine/core/Json.hpp"

#include <boost/container/pmr/unsynchronized_pool_resource.hpp>
#include <boost/json/basic_parser_impl.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace eng {

namespace {

using boost::json::error_code;
using boost::json::string_view;

// Builds the document as Boost.JSON's own parser does, except that a number too large for
// a double (1e999), which would read as an infinity, becomes the largest finite value of
// its sign: nothing downstream ever meets an infinity, at no extra pass over the document.
struct FiniteHandler {
  // The parser requires these four limits of its handler. Set to the library's own maximums, they
  // leave the practical size limit to the byte check in parse_json.
  static constexpr std::size_t max_object_size = boost::json::object::max_size();
  static constexpr std::size_t max_array_size = boost::json::array::max_size();
  static constexpr std::size_t max_key_size = boost::json::string::max_size();
  static constexpr std::size_t max_string_size = boost::json::string::max_size();

  // Finished values wait here until the event that closes their container collects them.
  boost::json::value_stack st;

  // The storage is set before the first push, because the stack creates the values in it.
  explicit FiniteHandler(JsonStorage storage) { st.reset(std::move(storage)); }

  bool on_document_begin(error_code&) { return true; }
  bool on_document_end(error_code&) { return true; }
  bool on_object_begin(error_code&) { return true; }
  bool on_object_end(std::size_t n, error_code&) {
    // n counts the members: after {"a":1,"b":2} it is 2, and the top two key and value pairs
    // become one object.
    st.push_object(n);
    return true;
  }
  bool on_array_begin(error_code&) { return true; }
  bool on_array_end(std::size_t n, error_code&) {
    st.push_array(n);
    return true;
  }
  bool on_key_part(string_view s, std::size_t, error_code&) {
    // A key or string may arrive in pieces. They gather on the stack until push_key or push_string
    // adds the last one and completes it.
    st.push_chars(s);
    return true;
  }
  bool on_key(string_view s, std::size_t, error_code&) {
    st.push_key(s);
    return true;
  }
  bool on_string_part(string_view s, std::size_t, error_code&) {
    st.push_chars(s);
    return true;
  }
  bool on_string(string_view s, std::size_t, error_code&) {
    st.push_string(s);
    return true;
  }
  // Pieces of a number can be ignored, since the parsed value arrives whole in on_int64, on_uint64
  // or on_double.
  bool on_number_part(string_view, error_code&) { return true; }
  bool on_int64(std::int64_t i, string_view, error_code&) {
    st.push_int64(i);
    return true;
  }
  bool on_uint64(std::uint64_t u, string_view, error_code&) {
    st.push_uint64(u);
    return true;
  }
  bool on_double(double d, string_view, error_code&) {
    if (!std::isfinite(d)) d = std::signbit(d) ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    st.push_double(d);
    return true;
  }
  bool on_bool(bool b, error_code&) {
    st.push_bool(b);
    return true;
  }
  bool on_null(error_code&) {
    st.push_null();
    return true;
  }
  bool on_comment_part(string_view, error_code&) { return true; }
  bool on_comment(string_view, error_code&) { return true; }
};

}  // namespace

std::optional<Json> parse_json(std::string_view text, const JsonLimits& limits, JsonStorage storage) {
  if (text.size() > limits.max_bytes) return std::nullopt;
  boost::json::parse_options opts;
  opts.max_depth = limits.max_depth;
  boost::json::basic_parser<FiniteHandler> parser(opts, std::move(storage));
  error_code ec;
  // The false says that no more text will follow, so a document cut off in the middle is an error
  // rather than a wait for the rest.
  const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
  // Parsing stops after one complete value, so comparing the used length rejects trailing text
  // such as "{} x".
  if (ec || used < text.size() || !parser.done()) return std::nullopt;
  return parser.handler().st.release();
}

JsonStorage make_json_pool() {
  // The pool is reference-counted through JsonStorage, so it lives as long as a value that still
  // uses it.
  return boost::json::make_shared_resource<boost::container::pmr::unsynchronized_pool_resource>();
}

std::string dump_json(const Json& value) { return boost::json::serialize(value); }

namespace {
// Appends v at the current end of out. The caller has already indented that spot, so only the
// inner lines and the closing bracket are padded here; indent is the nesting depth in tabs.
void pretty(std::string& out, const Json& v, int indent) {
  auto pad = [&](int n) { out.append(static_cast<std::size_t>(n), '\t'); };
  if (v.is_object()) {
    const auto& o = v.get_object();
    if (o.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    bool first = true;
    for (const auto& kv : o) {
      if (!first) out += ",\n";
      first = false;
      pad(indent + 1);
      // Serializing the key adds the quotes and escapes, so a key with a quote or line break in it
      // stays valid JSON.
      out += boost::json::serialize(boost::json::string(kv.key()));
      out += ": ";
      pretty(out, kv.value(), indent + 1);
    }
    out += "\n";
    pad(indent);
    out += "}";
  } else if (v.is_array()) {
    const auto& a = v.get_array();
    if (a.empty()) {
      out += "[]";
      return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (i) out += ",\n";
      pad(indent + 1);
      pretty(out, a[i], indent + 1);
    }
    out += "\n";
    pad(indent);
    out += "]";
  } else {
    out += boost::json::serialize(v);
  }
}
}  // namespace

std::string dump_json_pretty(const Json& value) {
  std::string out;
  pretty(out, value, 0);
  return out;
}

namespace js {

std::string number_text(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  // Whole values print without a fraction or exponent, 3.0 as "3". The bound keeps the cast within
  // the range of long long.
  if (d == std::trunc(d) && std::fabs(d) < 1e18) {
    return std::to_string(static_cast<long long>(d));
  }
  char buf[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double,
  // which fits easily in 64 characters.
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, res.ptr);
}

double to_real(const Json& v, double def) {
  switch (v.kind()) {
    case boost::json::kind::double_: return v.get_double();
    case boost::json::kind::int64: return static_cast<double>(v.get_int64());
    case boost::json::kind::uint64: return static_cast<double>(v.get_uint64());
    case boost::json::kind::bool_: return v.get_bool() ? 1.0 : 0.0;
    case boost::json::kind::string: {
      const auto& s = v.get_string();
      std::string tmp(s.data(), s.size());
      const char* begin = tmp.c_str();
      while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
      char* end = nullptr;
      double d = std::strtod(begin, &end);
      // "12px" gives 12, while "px", where nothing was read, gives the default. So do "inf", "nan"
      // and "1e999", which keeps the result of text finite.
      if (end == begin || !std::isfinite(d)) return def;
      return d;
    }
    default: return def;
  }
}

std::int64_t to_int(const Json& v, std::int64_t def) {
  // Integers skip the conversion to double, which would round large ones: above 2^53 not every
  // whole number has a double.
  if (v.is_int64()) return v.get_int64();
  if (v.is_uint64()) {
    auto u = v.get_uint64();
    return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? std::numeric_limits<std::int64_t>::max()
               : static_cast<std::int64_t>(u);
  }
  // NaN marks "no number here": to_real hands it back for null, containers and unreadable text,
  // and those then give def.
  double d = to_real(v, std::numeric_limits<double>::quiet_NaN());
  if (std::isnan(d)) return def;
  d = std::trunc(d);
  // A cast from outside the 64-bit range is undefined, so the ends are cut first. lo is -2^63 and
  // hi is the largest double below 2^63, as 2^63 - 1 has no double of its own; 1e19 therefore
  // gives the maximum.
  constexpr double lo = -9.2233720368547758e18;
  constexpr double hi = 9.2233720368547748e18;
  if (d <= lo) return std::numeric_limits<std::int64_t>::min();
  if (d >= hi) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(d);
}

std::string to_text(const Json& v, std::string_view def) {
  switch (v.kind()) {
    case boost::json::kind::string: return std::string(v.get_string());
    case boost::json::kind::int64: return std::to_string(v.get_int64());
    case boost::json::kind::uint64: return std::to_string(v.get_uint64());
    case boost::json::kind::double_: return number_text(v.get_double());
    case boost::json::kind::bool_: return v.get_bool() ? "true" : "false";
    case boost::json::kind::null: return std::string(def);
    default: return boost::json::serialize(v);
  }
}

bool to_flag(const Json& v, bool def) {
  switch (v.kind()) {
    case boost::json::kind::bool_: return v.get_bool();
    case boost::json::kind::int64: return v.get_int64() != 0;
    case boost::json::kind::uint64: return v.get_uint64() != 0;
    case boost::json::kind::double_: return v.get_double() != 0.0;
    case boost::json::kind::string: {
      const auto& s = v.get_string();
      // The comparison is exact, so "False" and "0.0" count as true.
      return !s.empty() && s != "false" && s != "0";
    }
    case boost::json::kind::object: return !v.get_object().empty();
    case boost::json::kind::array: return !v.get_array().empty();
    default: return def;
  }
}

const Json* find(const Json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  // The pointer leads into obj itself and is good only until that object is changed or destroyed.
  return obj.get_object().if_contains(key);
}

const JsonObject* find_object(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  // A key that holds another kind gives nullptr, just like a missing key.
  return v ? v->if_object() : nullptr;
}

const JsonArray* find_array(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  return v ? v->if_array() : nullptr;
}

const Json* first_present(const Json& obj, std::initializer_list<std::string_view> keys) {
  // The order of keys is their priority, whatever the order in the object: for {"b":1,"a":2} and
  // the keys a, b the result is 2.
  for (auto k : keys) {
    if (const Json* v = find(obj, k)) return v;
  }
  return nullptr;
}

double get_real(const Json& obj, std::string_view key, double def) {
  const Json* v = find(obj, key);
  return v ? to_real(*v, def) : def;
}

std::int64_t get_int(const Json& obj, std::string_view key, std::int64_t def) {
  const Json* v = find(obj, key);
  return v ? to_int(*v, def) : def;
}

std::string get_text(const Json& obj, std::string_view key, std::string_view def) {
  const Json* v = find(obj, key);
  return v ? to_text(*v, def) : std::string(def);
}

bool get_flag(const Json& obj, std::string_view key, bool def) {
  const Json* v = find(obj, key);
  return v ? to_flag(*v, def) : def;
}

// A key that holds null counts as present, although get_real and the other readers then return the
// default.
bool has(const Json& obj, std::string_view key) { return find(obj, key) != nullptr; }

const JsonObject& empty_object() {
  static const JsonObject o;
  return o;
}

JsonObject& ensure_object(Json& v) {
  // Any other kind is replaced and its old content lost, but the new object stays in the storage v
  // already uses.
  if (!v.is_object()) v.emplace_object();
  return v.get_object();
}

JsonArray& ensure_array(Json& v) {
  if (!v.is_array()) v.emplace_array();
  return v.get_array();
}

const JsonArray& empty_array() {
  static const JsonArray a;
  return a;
}

}  // namespace js
}  // namespace eng
