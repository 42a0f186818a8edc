/*
 * Upper-cases, trims and cuts UTF-8 text one decoded code point at a time. Upper-casing builds a
 * new string from fixed code point ranges, with the language deciding only what happens to "i".
 * Trimming and cutting return views into the caller's text, which must outlive them. All the loops
 * advance by the decoded length, so they need it to be at least one.
 */
#include "engine/text/TextCase.hpp"

#include "engine/text/Utf8.hpp"

namespace eng {

namespace {

constexpr char32_t kDottedCapitalI = 0x130;  // İ
constexpr char32_t kDotlessSmallI = 0x131;   // ı

// The simple upper-case partner of a lower-case letter; 0 when it has none.
char32_t upper_of(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  // 0xF7 is the division sign, which sits among the letters.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c == kDotlessSmallI) return 'I';
  if (c == 0x17F) return 'S';  // long s
  // Here capitals are even and the small letter follows: 0x101 gives 0x100. The gaps leave out the
  // dotted and dotless i and letters without a partner.
  if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
    return c % 2 == 1 ? c - 1 : 0;
  }
  // In these ranges the parity is reversed: 0x13A gives 0x139.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 0 ? c - 1 : 0;
  // Must precede the range below, which would turn it into the unassigned 0x3A2.
  if (c == 0x3C2) return 0x3A3;  // final sigma
  if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return 0;
}

// Copies the text, mapping each code point through `map` (which appends and returns true
// when it changed the code point); everything it leaves is copied byte for byte.
template <class Map>
std::string map_case(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const utf8::Decoded d = utf8::decode(text, at);
    if (!map(out, d.cp)) out.append(text.substr(at, d.length));
    at += d.length;
  }
  return out;
}

// Stops at 0x200B so that the zero-width joiners after it are not trimmed away.
bool is_blank(char32_t c) {
  return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Code points that belong to the character before them.
bool extends(char32_t c) {
  return (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) ||
         (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0100 && c <= 0xE01EF);
}

constexpr char32_t kZeroWidthJoiner = 0x200D;

}  // namespace

bool dotted_i_language(std::string_view language) {
  if (language.size() < 2) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  const char a = lower(language[0]), b = lower(language[1]);
  const bool turkic = (a == 't' && b == 'r') || (a == 'a' && b == 'z');
  // The tag must end or continue with a separator, so "tr-TR" matches but a longer code such as
  // "trv" does not.
  return turkic && (language.size() == 2 || language[2] == '-' || language[2] == '_');
}

std::string upper_case(std::string_view text, std::string_view language) {
  const bool dotted = dotted_i_language(language);
  return map_case(text, [dotted](std::string& out, char32_t c) {
    // Has to be tested before upper_of, which would answer with the plain "I".
    if (c == 'i' && dotted) {
      utf8::append(out, kDottedCapitalI);
      return true;
    }
    if (c == 0xDF) {  // sharp s has no single capital
      out += "SS";
      return true;
    }
    const char32_t u = upper_of(c);
    if (u == 0) return false;
    utf8::append(out, u);
    return true;
  });
}

std::string_view trim_blanks(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const utf8::Decoded d = utf8::decode(text, begin);
    if (!is_blank(d.cp)) break;
    begin += d.length;
  }
  // Walks forward, as decoding does, and remembers the end of the last non-blank. For " a b "
  // begin is 1 and end 4, so the inner blank stays. Text of blanks alone gives an empty view.
  std::size_t end = begin;
  for (std::size_t at = begin; at < text.size();) {
    const utf8::Decoded d = utf8::decode(text, at);
    at += d.length;
    if (!is_blank(d.cp)) end = at;
  }
  return text.substr(begin, end - begin);
}

std::string_view first_characters(std::string_view text, std::size_t count) {
  std::size_t at = 0, taken = 0;
  bool joined = false;
  while (at < text.size()) {
    const utf8::Decoded d = utf8::decode(text, at);
    const bool continues = at > 0 && (joined || extends(d.cp) || d.cp == kZeroWidthJoiner);
    if (!continues) {
      // Stops only where a new character would start, so marks after the last counted one are
      // kept. For "e", a combining acute (two bytes) and "x", a count of 1 returns three bytes. A
      // mark at the very start counts as a character.
      if (taken == count) break;
      ++taken;
    }
    joined = d.cp == kZeroWidthJoiner;
    at += d.length;
  }
  return text.substr(0, at);
}

}  // namespace eng
