#pragma once
// Language-aware upper-casing and character-safe cutting of UTF-8 text.
//
// Turkish and Azerbaijani pair the dotted and the dotless i differently from every other
// language: "i" upper-cases to "İ" and "ı" to "I" ("istanbul" → "İSTANBUL"), while in
// English "i" becomes "I". Letters of Latin-1, Latin Extended-A, Greek and Cyrillic
// are upper-cased; everything else (digits, symbols, emoji, malformed bytes) is kept as it
// is, byte for byte.

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// True for language tags whose i has a dotted and a dotless form ("tr", "tr-TR", "az").
bool dotted_i_language(std::string_view language);

std::string upper_case(std::string_view text, std::string_view language);

// The text without blanks at either end: ASCII white space, no-break and other Unicode
// spaces, and the byte order mark.
std::string_view trim_blanks(std::string_view text);

// The first `count` characters, a character being a code point with the combining marks,
// variation selectors and joined code points that follow it, so "i̇" (i with a combining
// dot) or a joined emoji is never split.
std::string_view first_characters(std::string_view text, std::size_t count);

}  // namespace eng
