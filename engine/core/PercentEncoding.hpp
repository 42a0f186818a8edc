#pragma once
// Percent-encoding for the parts of an address that carry outside text.

#include <string>
#include <string_view>

namespace eng {

// Keeps letters, digits and "-", ".", "_", "~" and encodes every other byte as %XX
// (upper-case hex), so the result can stand as a query value or URI component.
std::string percent_encode(std::string_view text);

// Encodes text as exactly one path segment: like percent_encode, and in addition the
// segments "." and ".." are encoded, so no text can climb to or name another path.
std::string path_segment(std::string_view text);

}  // namespace eng
