#pragma once
// JSON values and the one reader for every outside document (server answers, files,
// frames). Hostile input (too deep, too large, malformed) reads as "not JSON"; a number
// beyond the range of a double reads as the largest finite one, never as an infinity.
//
// Reading helpers follow one set of conversions:
//   real  : number -> its value; true/false -> 1/0; text -> its leading number (else the
//           default); anything else -> the default.
//   int   : the real conversion cut toward zero, limited to the 64-bit range.
//   text  : text -> itself; whole numbers -> "12"; other numbers -> shortest decimal;
//           true/false -> "true"/"false"; null -> the default; objects and arrays -> JSON.
//   flag  : true/false -> itself; numbers -> non-zero; text -> non-empty and not "false"
//           or "0"; null -> the default; objects and arrays -> non-empty.

#include <boost/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

using Json = boost::json::value;
using JsonObject = boost::json::object;
using JsonArray = boost::json::array;
// Where values keep their memory. A value moves into another only within one storage;
// across two it is copied.
using JsonStorage = boost::json::storage_ptr;

struct JsonLimits {
  std::size_t max_bytes = 32u * 1024u * 1024u;
  std::size_t max_depth = 64;
};

std::optional<Json> parse_json(std::string_view text, const JsonLimits& limits = {}, JsonStorage storage = {});
// A pool for documents that are made and freed all the time (the game's store and what
// arrives for it): small blocks come back for reuse instead of going to the heap each
// time. Not for use from more than one thread.
JsonStorage make_json_pool();
std::string dump_json(const Json& value);
// Readable form with tab indentation, for files a person may open.
std::string dump_json_pretty(const Json& value);

namespace js {

double to_real(const Json& v, double def = 0.0);
std::int64_t to_int(const Json& v, std::int64_t def = 0);
std::string to_text(const Json& v, std::string_view def = {});
bool to_flag(const Json& v, bool def = false);
std::string number_text(double d);

// Lookups on an object; a value that is not an object reads as empty.
const Json* find(const Json& obj, std::string_view key);
const JsonObject* find_object(const Json& obj, std::string_view key);
const JsonArray* find_array(const Json& obj, std::string_view key);
// The first of several keys that is present (any kind, null included).
const Json* first_present(const Json& obj, std::initializer_list<std::string_view> keys);

double get_real(const Json& obj, std::string_view key, double def = 0.0);
std::int64_t get_int(const Json& obj, std::string_view key, std::int64_t def = 0);
std::string get_text(const Json& obj, std::string_view key, std::string_view def = {});
bool get_flag(const Json& obj, std::string_view key, bool def = false);
bool has(const Json& obj, std::string_view key);

// The object or list a value holds, made one (empty) first if it holds another kind.
JsonObject& ensure_object(Json& v);
JsonArray& ensure_array(Json& v);

// Empty containers to stand in for absent ones without allocating.
const JsonObject& empty_object();
const JsonArray& empty_array();

}  // namespace js
}  // namespace eng
