/*
 * Converts between UTF-8 bytes and code points. decode reads the sequence length from the lead
 * byte, gathers six bits from each following byte and then checks the value; append writes the
 * shortest form for its range.
 */
#include "engine/text/Utf8.hpp"

namespace eng::utf8 {

Decoded decode(std::string_view text, std::size_t at) {
  constexpr Decoded bad{0xFFFD, 1};
  // Length 0 occurs only here, so looking ahead past the end is allowed, but a loop must test its
  // position to stop.
  if (at >= text.size()) return {0, 0};
  const auto b0 = static_cast<unsigned char>(text[at]);
  if (b0 < 0x80) return {b0, 1};
  std::size_t len = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return bad;
  }
  if (at + len > text.size()) return bad;
  // For E2 82 AC the lead byte leaves 0x2, then the value grows to 0x82 and 0x20AC.
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(text[at + i]);
    if ((b & 0xC0) != 0x80) return bad;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not text.
  static constexpr char32_t min_for_len[] = {0, 0, 0x80, 0x800, 0x10000};
  // C1 81 decodes to 0x41, below the two-byte minimum of 0x80, so it is rejected.
  if (cp < min_for_len[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return bad;
  return {cp, len};
}

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace eng::utf8
