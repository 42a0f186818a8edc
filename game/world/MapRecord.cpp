/*
 * Turns loosely typed JSON values into text, flags and numbers. The text readers build on each
 * other: text() picks the value, lower_text() folds its case, and name() swaps blanks for the
 * default and shortens the result through clip().
 */
#include "game/world/MapRecord.hpp"

#include "engine/text/TextCase.hpp"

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
  const std::string t = text(record, keys);
  // Trimming serves only the blank test: the text itself is returned with its blanks, and the
  // default is clipped like any other text.
  return clip(eng::trim_blanks(t).empty() ? std::string(def) : t, max_chars);
}

std::string MapRecord::clip(std::string text, std::size_t max_chars) {
  // A limit of 0 means no limit, and returning here also keeps max_chars - 1 below from wrapping
  // round.
  if (max_chars == 0 || eng::first_characters(text, max_chars).size() == text.size()) return text;
  return std::string(eng::first_characters(text, max_chars - 1)) + "…";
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
  // NaN or an infinity would spread through any later arithmetic, so either gives the default.
  return std::isfinite(d) ? d : def;
}

int MapRecord::level(const eng::Json& record, int def) {
  if (!eng::js::has(record, "level")) return def;
  const std::int64_t v = eng::js::get_int(record, "level", def);
  // The range is checked on the 64-bit value, before the cast could cut it: 12000 gives the
  // default, not 9999.
  return v < 0 || v > MAX_LEVEL ? def : static_cast<int>(v);
}

std::string MapRecord::lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Bytes outside A to Z pass unchanged, so UTF-8 letters such as "ı" stay whole.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace game
