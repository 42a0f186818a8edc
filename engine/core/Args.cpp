/*
 * Splits the command line into the program name and the remaining arguments, then answers each
 * lookup by scanning that list again. Lookups consider just the arguments that start with two
 * dashes. The readers with a default or a number type go through value(), so they share its rule
 * for repeated options.
 */
#include "engine/core/Args.hpp"

#include <charconv>

namespace eng {

Args::Args(int argc, const char* const* argv) {
  if (argc > 0 && argv[0]) program_ = argv[0];
  for (int i = 1; i < argc; ++i) args_.emplace_back(argv[i] ? argv[i] : "");
}

namespace {
// "--name" matches name given with or without the leading dashes.
std::string_view strip(std::string_view name) {
  while (!name.empty() && name.front() == '-') name.remove_prefix(1);
  return name;
}
}  // namespace

bool Args::has(std::string_view name) const {
  name = strip(name);
  for (std::string_view a : args_) {
    if (!a.starts_with("--")) continue;
    a.remove_prefix(2);
    // The next character must be '=', so "size" does not match "--sizes=3".
    if (a == name || (a.starts_with(name) && a.size() > name.size() && a[name.size()] == '=')) {
      return true;
    }
  }
  return false;
}

std::optional<std::string> Args::value(std::string_view name) const {
  name = strip(name);
  std::optional<std::string> found;
  for (std::string_view a : args_) {
    if (!a.starts_with("--")) continue;
    a.remove_prefix(2);
    if (a.starts_with(name) && a.size() > name.size() && a[name.size()] == '=') {
      // Cuts at the first '=' after the name: "--a=b=c" gives "b=c", and "--a=" gives an empty
      // string, not nullopt.
      found = std::string(a.substr(name.size() + 1));
    }
  }
  return found;
}

std::string Args::value_or(std::string_view name, std::string_view def) const {
  auto v = value(name);
  return v ? *v : std::string(def);
}

std::optional<long long> Args::int_value(std::string_view name) const {
  auto v = value(name);
  if (!v) return std::nullopt;
  long long out = 0;
  auto res = std::from_chars(v->data(), v->data() + v->size(), out);
  // The whole text must be a number in range: "12px", "+5", empty text and an overflow read like
  // an absent option.
  if (res.ec != std::errc() || res.ptr != v->data() + v->size()) return std::nullopt;
  return out;
}

}  // namespace eng
