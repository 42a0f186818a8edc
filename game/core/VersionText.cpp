#include "game/core/VersionText.hpp"

#include <algorithm>

namespace game {

namespace {

bool is_version_digit(char c) { return c >= '0' && c <= '9'; }

// The number of one part as its digits without leading zeros, so parts of any length
// compare without overflow.
std::string_view part_number(std::string_view part) {
  while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
  const auto digits_end = std::find_if_not(part.begin(), part.end(), is_version_digit);
  std::string_view digits(part.data(), static_cast<std::size_t>(digits_end - part.begin()));
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

std::strong_ordering compare_numbers(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() <=> b.size();
  return a.compare(b) <=> 0;
}

// Takes the next part off the front of `rest`; empty once nothing is left.
std::string_view next_part(std::string_view& rest) {
  const std::size_t dot = rest.find('.');
  std::string_view part = rest.substr(0, dot);
  rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
  return part;
}

}  // namespace

std::strong_ordering compare_versions(std::string_view a, std::string_view b) {
  while (!a.empty() || !b.empty()) {
    const std::string_view pa = part_number(next_part(a));
    const std::string_view pb = part_number(next_part(b));
    if (const auto order = compare_numbers(pa, pb); order != 0) return order;
  }
  return std::strong_ordering::equal;
}

}  // namespace game
