#pragma once
// Version texts: whole numbers separated by ".", compared part by part from the left.
// A missing part counts as 0 (1.0 equals 1.0.0) and 1.10.0 is newer than 1.9.9. A part
// reads as its leading digits after blanks; a part without digits counts as 0.

#include <compare>
#include <string_view>

namespace game {

std::strong_ordering compare_versions(std::string_view a, std::string_view b);

inline bool is_newer_version(std::string_view candidate, std::string_view than) {
  return compare_versions(candidate, than) > 0;
}

}  // namespace game
