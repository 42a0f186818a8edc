#include "game/world/MapRecord.hpp"

#include <algorithm>
#include <cmath>

namespace game {

std::string MapRecord::text(const eng::Json& record, std::initializer_list<std::string_view> keys,
                            std::string_view def) {
  const eng::Json* v = eng::js::first_present(record, keys);
  // An object or a list is no text to show.
  if (!v || v->is_object() || v->is_array()) return std::string(def);
  return eng::js::to_text(*v, def);
}

std::string MapRecord::lower_text(const eng::Json& record,
                                  std::initializer_list<std::string_view> keys,
                                  std::string_view def) {
  return lower(text(record, keys, def));
}

std::string MapRecord::name(const eng::Json& record, std::initializer_list<std::string_view> keys,
                            std::string_view def, std::size_t max_chars) {
  std::string t = text(record, keys);
  const bool blank = std::all_of(t.begin(), t.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
  });
  return clip(blank ? std::string(def) : std::move(t), max_chars);
}

std::string MapRecord::clip(std::string text, std::size_t max_chars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation byte
    if (++chars == max_chars && max_chars > 0) {
      // Is there more after this character?
      std::size_t end = i + 1;
      while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
      if (end < text.size()) {
        text.resize(i);
        text += "…";
      }
      return text;
    }
  }
  return text;
}

bool MapRecord::flag(const eng::Json& record, std::initializer_list<std::string_view> keys,
                     bool def) {
  const eng::Json* v = eng::js::first_present(record, keys);
  return v ? eng::js::to_flag(*v, def) : def;
}

double MapRecord::real(const eng::Json& record, std::initializer_list<std::string_view> keys,
                       double def) {
  const eng::Json* v = eng::js::first_present(record, keys);
  const double d = v ? eng::js::to_real(*v, def) : def;
  return std::isfinite(d) ? d : def;
}

int MapRecord::level(const eng::Json& record, int def) {
  if (!eng::js::has(record, "level")) return def;
  const std::int64_t v = eng::js::get_int(record, "level", def);
  return v < 0 || v > MAX_LEVEL ? def : static_cast<int>(v);
}

namespace {

char32_t upper_code_point(char32_t c) {
  if (c == U'i') return U'\u0130';
  if (c == U'\u0131') return U'I';
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= U'\u00E0' && c <= U'\u00FE' && c != U'\u00F7') return c - 0x20;
  if (c == U'\u00FF') return U'\u0178';
  // Latin Extended-A: pairs of upper (first) and lower case, shifted by one in two runs.
  const bool odd_upper = (c >= U'\u0139' && c <= U'\u0148') || (c >= U'\u0179' && c <= U'\u017E');
  const bool even_upper = (c >= U'\u0100' && c <= U'\u0137') || (c >= U'\u014A' && c <= U'\u0177');
  if (odd_upper && c % 2 == 0) return c - 1;
  if (even_upper && c % 2 == 1) return c - 1;
  return c;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string MapRecord::upper(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 4);
  for (std::size_t i = 0; i < text.size();) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    // Only one- and two-byte sequences hold the letters mapped here; everything else is
    // copied byte by byte.
    if (b0 >= 0xC2 && b0 <= 0xDF && i + 1 < text.size() &&
        (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      const char32_t c = (static_cast<char32_t>(b0 & 0x1F) << 6) |
                         (static_cast<unsigned char>(text[i + 1]) & 0x3F);
      append_utf8(out, upper_code_point(c));
      i += 2;
    } else if (b0 < 0x80) {
      append_utf8(out, upper_code_point(b0));
      ++i;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string MapRecord::lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace game
