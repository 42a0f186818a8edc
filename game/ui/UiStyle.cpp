// Lookups, formatters and the way to the global services of the style kit.
#include "game/ui/UiStyle.hpp"

#include "engine/core/Clock.hpp"
#include "engine/i18n/Translations.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameState.hpp"
#include "game/core/NumberText.hpp"
#include "game/data/CatalogData.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace game {

namespace js = eng::js;

namespace {

// Turns raw game data such as JSON records, resource keys, timestamps and hero names into the
// short texts, colours and numbers that screens show. The pick functions share one key search and
// differ only in how they convert what it finds. Colour and label lookups fold the case of their
// key first and fall back to a neutral result for unknown ones. The one thing kept between calls
// here is the portrait map, built from the hero catalog on first use.
constexpr double kMillisecondsFrom = 10'000'000'000.0;

// These helpers ignore the locale and touch ASCII only, so the bytes of multi-byte UTF-8 letters
// pass through unchanged.
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return is_lower(c) || is_upper(c); }

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

// A display name as a key: rank abbreviation without its full stop, Turkish letters
// reduced to plain Latin ones, lower case, words joined by "_" ("Kpt. Burak Şahin" ->
// "kpt_burak_sahin").
std::string name_key(std::string_view name) {
  // The letters are string views because each takes more than one byte in UTF-8 and has to be
  // matched as a prefix, not as a single char.
  static constexpr std::pair<std::string_view, char> kTurkish[] = {
      {"ı", 'i'}, {"İ", 'i'}, {"ş", 's'}, {"Ş", 's'}, {"ğ", 'g'}, {"Ğ", 'g'},
      {"ü", 'u'}, {"Ü", 'u'}, {"ö", 'o'}, {"Ö", 'o'}, {"ç", 'c'}, {"Ç", 'c'}};
  std::string plain;
  for (std::size_t i = 0; i < name.size();) {
    bool replaced = false;
    for (const auto& [from, to] : kTurkish) {
      if (name.substr(i).starts_with(from)) {
        plain += to;
        // Steps over the whole sequence; advancing by one would copy its second byte into the key.
        i += from.size();
        replaced = true;
        break;
      }
    }
    if (replaced) continue;
    if (name[i] != '.') plain += ascii_lower(name[i]);
    ++i;
  }
  std::string out;
  std::size_t i = 0;
  // Splits on spaces and joins with "_", so leading, trailing and repeated spaces leave no extra
  // underscores.
  while (i < plain.size()) {
    while (i < plain.size() && plain[i] == ' ') ++i;
    std::size_t j = i;
    while (j < plain.size() && plain[j] != ' ') ++j;
    if (j > i) {
      if (!out.empty()) out += '_';
      out.append(plain, i, j - i);
    }
    i = j;
  }
  return out;
}

std::string two_digits(std::int64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
  return buf;
}

// A real cut toward zero into the 64-bit range (NaN reads as 0).
std::int64_t cut_to_int(double v) {
  if (!std::isfinite(v)) return std::isnan(v) ? 0 : (v > 0 ? std::numeric_limits<std::int64_t>::max()
                                                            : std::numeric_limits<std::int64_t>::min());
  // The limit lies just under 2^63 (about 9.223e18), because casting a double outside the integer
  // range is undefined. Values from here on saturate.
  if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

}  // namespace

// ---- lookup tables ------------------------------------------------------------------------

const std::vector<std::pair<std::string, std::string>>& UiStyle::PORTRAIT_MAP() {
  // Built once, on the first call; catalog changes after that do not reach the map.
  static const std::vector<std::pair<std::string, std::string>> map = [] {
    std::vector<std::pair<std::string, std::string>> roles;
    std::vector<std::pair<std::string, std::string>> names;
    for (const auto& hero : CatalogData::HEROES()) {
      const std::string id = js::get_text(hero, "id");
      // The image path is made from the id, so a hero without one gets no entry, not even under
      // its name.
      if (id.empty()) continue;
      const std::string path = "assets/portraits/" + id + ".png";
      roles.emplace_back(id, path);
      const std::string by_name = name_key(js::get_text(hero, "name"));
      if (!by_name.empty()) names.emplace_back(by_name, path);
    }
    roles.insert(roles.end(), names.begin(), names.end());
    return roles;
  }();
  return map;
}

// Compares the whole code without regard to case, so "ssr" gives gold and is not mistaken for
// "SR". An unknown code gets the same teal as "R".
eng::Color UiStyle::rarity_color(std::string_view code) {
  std::string up(code);
  for (char& c : up) c = ascii_upper(c);
  for (const auto& [k, color] : RARITY_COLORS) {
    if (k == up) return color;
  }
  return ACCENT_TEAL;
}

eng::Color UiStyle::risk_color(std::int64_t tier) {
  // Tiers count from 1 and the array from 0. Clamping comes first, so tier 0 gives the first
  // colour and tier 7 the last.
  return RISK_COLORS[static_cast<std::size_t>(std::clamp<std::int64_t>(tier, 1, 4) - 1)];
}

eng::Color UiStyle::res_color(std::string_view key) {
  const std::string k = lower_ascii(key);
  for (const auto& [name, color] : RES_COLORS) {
    if (name == k) return color;
  }
  return TEXT_PRIMARY;
}

// ---- formatters -----------------------------------------------------------------------------

std::string UiStyle::fmt_compact(double value) {
  if (!std::isfinite(value)) value = 0;
  // The unit is chosen by magnitude and the sign is put back in front, so -2,500,000 gives
  // "-2.50M".
  const double m = std::fabs(value);
  const char* sign = value < 0 ? "-" : "";
  if (m >= HUGE_NUMBER_FROM) return huge_number_text(value);
  char buf[64];
  if (m >= 1e9) {
    std::snprintf(buf, sizeof buf, "%s%.2fB", sign, m / 1e9);
  } else if (m >= 1e6) {
    std::snprintf(buf, sizeof buf, "%s%.2fM", sign, m / 1e6);
  } else if (m >= 10000) {
    // One decimal from 10,000 up keeps the width even: 1,234 gives "1.23K" and 12,345 gives
    // "12.3K".
    std::snprintf(buf, sizeof buf, "%s%.1fK", sign, m / 1000);
  } else if (m >= 1000) {
    std::snprintf(buf, sizeof buf, "%s%.2fK", sign, m / 1000);
  } else {
    // Rounding first sends halves away from zero, so 2.5 gives "3"; the format alone would
    // normally round it to the even "2".
    std::snprintf(buf, sizeof buf, "%s%.0f", sign, std::round(m));
  }
  return buf;
}

std::string UiStyle::fmt_whole(double value) {
  if (!std::isfinite(value)) value = 0;
  if (std::fabs(value) >= 100'000) return fmt_compact(value);
  // The fraction is dropped, not rounded: 99.9 gives "99". The check above keeps the value small
  // enough for the cast.
  return std::to_string(static_cast<std::int64_t>(std::trunc(value)));
}

// Hours appear only when there are any: 125 gives "02:05" and 3725 gives "01:02:05". Negative
// input reads as "00:00".
std::string UiStyle::fmt_time(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const std::int64_t h = seconds / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
  if (h >= LONG_DURATION_HOURS) return long_duration_text(seconds);
  if (h > 0) return two_digits(h) + ":" + two_digits(m) + ":" + two_digits(s);
  return two_digits(m) + ":" + two_digits(s);
}

std::string UiStyle::tr_text(const eng::Translations* table, std::string_view key, std::string_view tr_fallback,
                             std::string_view en_fallback) {
  if (table) {
    std::string found = table->translate(key);
    // An empty result or the key itself counts as untranslated, which keeps raw keys off the
    // screen.
    if (!found.empty() && found != key) return found;
  }
  const std::string locale = table ? lower_ascii(table->language()) : std::string("tr");
  // English without an English fallback still gets the Turkish text, as does a missing table.
  if (locale.starts_with("en") && !en_fallback.empty()) return std::string(en_fallback);
  return std::string(tr_fallback);
}

std::int64_t UiStyle::remaining_sec(double stamp, const eng::Clock* clock) {
  // Written as a negation so that NaN is caught along with zero and negative stamps.
  if (!(stamp > 0)) return 0;
  // A stamp of 1,700,000,000,000 is above the limit and becomes 1,700,000,000 seconds; smaller
  // stamps are taken as seconds already.
  const std::int64_t at = stamp > kMillisecondsFrom ? cut_to_int(stamp / 1000.0) : cut_to_int(stamp);
  const double now = clock ? clock->now() : eng::unix_time();
  // Both sides are whole seconds: a stamp of 1000 at time 990.7 leaves 10.
  const std::int64_t left = at - cut_to_int(std::floor(now));
  return left > 0 ? left : 0;
}

std::int64_t UiStyle::remaining_sec(const eng::Json& stamp, const eng::Clock* clock) {
  return remaining_sec(js::to_real(stamp, 0.0), clock);
}

const eng::Json* UiStyle::pick(const eng::Json& record, std::initializer_list<std::string_view> keys) {
  for (auto k : keys) {
    const eng::Json* v = js::find(record, k);
    // A null does not end the search: for {"a": null, "b": 5} the keys a, b give 5.
    if (v && !v->is_null()) return v;
  }
  return nullptr;
}

eng::Json UiStyle::pick(const eng::Json& record, std::initializer_list<std::string_view> keys, eng::Json def) {
  const eng::Json* v = pick(record, keys);
  return v ? *v : std::move(def);
}

double UiStyle::pick_real(const eng::Json& record, std::initializer_list<std::string_view> keys, double def) {
  const eng::Json* v = pick(record, keys);
  // The default serves twice, for a missing key and as the fallback handed to the conversion.
  return v ? js::to_real(*v, def) : def;
}

std::int64_t UiStyle::pick_int(const eng::Json& record, std::initializer_list<std::string_view> keys,
                               std::int64_t def) {
  const eng::Json* v = pick(record, keys);
  return v ? js::to_int(*v, def) : def;
}

std::string UiStyle::pick_text(const eng::Json& record, std::initializer_list<std::string_view> keys,
                               std::string_view def) {
  const eng::Json* v = pick(record, keys);
  return v ? js::to_text(*v, def) : std::string(def);
}

std::string UiStyle::pick_string(const eng::Json& record, std::initializer_list<std::string_view> keys,
                                 std::string_view def) {
  const eng::Json* v = pick(record, keys);
  return v && (v->is_string() || v->is_number()) ? js::to_text(*v, def) : std::string(def);
}

bool UiStyle::pick_flag(const eng::Json& record, std::initializer_list<std::string_view> keys, bool def) {
  const eng::Json* v = pick(record, keys);
  return v ? js::to_flag(*v, def) : def;
}

std::string UiStyle::res_label_short(const eng::Translations* table, std::string_view key) {
  const std::string k = lower_ascii(key);
  if (k == "budget") return tr_text(table, "RES_BUDGET", "Bütçe", "Budget");
  if (k == "medicine") return tr_text(table, "RES_MEDICINE", "İlaç", "Medicine");
  if (k == "energy") return tr_text(table, "RES_ENERGY", "Enerji", "Energy");
  if (k == "research") return tr_text(table, "RES_RESEARCH", "AR-GE", "R&D");
  if (k == "zodazev") return tr_text(table, "RES_ZODAZEV", "ZodAzev", "ZodAzev");
  // Passes the key as given, not the lower-case copy, because capitalize needs the capitals to
  // find word breaks.
  return capitalize(key);
}

std::string_view UiStyle::res_emoji(std::string_view key) {
  const std::string k = lower_ascii(key);
  if (k == "budget") return "₺";
  if (k == "medicine") return "✚";
  if (k == "energy") return "⚡";
  if (k == "research") return "◈";
  if (k == "zodazev") return "★";
  // Views are fine to return here, since string literals live as long as the program.
  return "●";
}

std::string UiStyle::capitalize(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    // A moved-from string has no specified content, so it is cleared before the next word starts.
    word.clear();
  };
  char prev = 0;
  for (char c : text) {
    if (c == '_' || c == ' ') {
      flush();
      prev = 0;
      continue;
    }
    // A new word starts at a capital after a small letter and at a digit after a letter, but not
    // at a letter after a digit: "buildSpeed" gives "Build Speed" and "speedup_5m" gives "Speedup
    // 5m".
    if (prev && ((is_lower(prev) && is_upper(c)) || (is_letter(prev) && is_digit(c)))) flush();
    word += c;
    prev = c;
  }
  flush();
  std::string out;
  for (auto& w : words) {
    for (char& c : w) c = ascii_lower(c);
    // The first character exists because flush stores no empty words.
    w[0] = ascii_upper(w[0]);
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

// Returns the lower-case form only when it is a key of the map; otherwise the id comes back with
// its spelling untouched. A key made from a name is returned as it is, not turned into the hero's
// id.
std::string UiStyle::normalize_hero_id(std::string_view id) {
  const std::string lower = lower_ascii(id);
  for (const auto& [key, path] : PORTRAIT_MAP()) {
    if (key == lower) return lower;
  }
  return std::string(id);
}

std::string UiStyle::format_cost_line(const eng::Json& cost) {
  std::string out;
  if (const auto* obj = cost.if_object()) {
    for (const auto& entry : *obj) {
      const double amount = js::to_real(entry.value(), 0.0);
      // Skips zero, negative and NaN amounts: a budget of 1500 with energy 0 gives "₺ 1.50K". If
      // nothing remains the result is a dash.
      if (!(amount > 0)) continue;
      if (!out.empty()) out += "  ";
      out += res_emoji(entry.key());
      out += ' ';
      out += fmt_compact(amount);
    }
  }
  return out.empty() ? std::string("—") : out;
}

int UiStyle::get_safe_top_padding(const eng::DisplayInfo& display) {
  if (display.mobile && display.safe_top > 0) {
    const double h = std::max(1, display.height);
    // Converts device pixels to units of a 1920-high layout: a 100-pixel inset on a 2400-high
    // display gives 80. The clamp then bounds unusual insets.
    const double units = std::round(display.safe_top * 1920.0 / h);
    return static_cast<int>(std::clamp(units, 18.0, 92.0));
  }
  return 16;
}

int UiStyle::get_safe_bottom_padding(const eng::DisplayInfo& display) {
  // The height is checked here because it is the divisor below; without a usable height or inset
  // the fixed padding applies.
  if (display.mobile && display.safe_bottom > 0 && display.height > 0) {
    const double units = std::round(display.safe_bottom * 1920.0 / display.height);
    return static_cast<int>(std::clamp(units, 12.0, 64.0));
  }
  return 14;
}

// ---- services -------------------------------------------------------------------------------

void UiStyle::play_sfx(const Services* services, std::string_view cue) {
  if (auto* audio = safe_service<AudioManager>(services)) audio->play_sfx(cue);
}

void UiStyle::toast(const Services* services, std::string_view message, std::string_view kind) {
  // Toasts travel through GameState, so without one the message is silently dropped.
  if (auto* state = safe_service<GameState>(services)) state->request_toast(message, kind);
}

}  // namespace game
