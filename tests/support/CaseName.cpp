/*
 * Maps text byte by byte to letters, digits and underscores: "wide 2:1" becomes "wide_2_1".
 */
#include "tests/support/CaseName.hpp"

#include <cctype>

namespace testing_support {

std::string case_name(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return out;
}

}  // namespace testing_support
