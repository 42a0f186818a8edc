#pragma once
// UTF-8 decoding that never fails: a malformed byte reads as U+FFFD and moves on by one.

#include <cstddef>
#include <string>
#include <string_view>

namespace eng::utf8 {

struct Decoded {
  char32_t cp = 0;
  std::size_t length = 1;  // bytes taken
};

Decoded decode(std::string_view text, std::size_t at);

// Byte offset of the code point after the one starting at `at`.
inline std::size_t next(std::string_view text, std::size_t at) { return at + decode(text, at).length; }

// Appends a code point (at most U+10FFFF) in UTF-8.
void append(std::string& out, char32_t cp);

}  // namespace eng::utf8
