#pragma once
// Reading site and march records as the markers and convoys need them. Records come from
// the server: any key may be missing or of another kind, and values may be absurd, so
// every reader has a default and keeps what it returns within sane bounds.

#include "engine/core/Json.hpp"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

class MapRecord {
 public:
  MapRecord() = delete;

  // The text of the first present key (even an empty one), else `def`; an object or a
  // list reads as `def`.
  static std::string text(const eng::Json& record, std::initializer_list<std::string_view> keys,
                          std::string_view def = {});
  // The same, lower-cased (ASCII letters).
  static std::string lower_text(const eng::Json& record,
                                std::initializer_list<std::string_view> keys,
                                std::string_view def = {});
  // A text to show: the first present key's when it is not blank, else `def`; longer
  // than `max_chars` characters it ends in "…".
  static std::string name(const eng::Json& record, std::initializer_list<std::string_view> keys,
                          std::string_view def, std::size_t max_chars = MAX_NAME_CHARS);
  static constexpr std::size_t MAX_NAME_CHARS = 30;
  static constexpr std::size_t MAX_TAG_CHARS = 8;
  // At most `max_chars` characters, the last one "…" when cut.
  static std::string clip(std::string text, std::size_t max_chars);
  static bool flag(const eng::Json& record, std::initializer_list<std::string_view> keys,
                   bool def = false);
  // A real of the first present key; `def` when missing or not finite.
  static double real(const eng::Json& record, std::initializer_list<std::string_view> keys,
                     double def = 0.0);
  // A site level: "level" as a whole number, `def` when missing or outside 0..MAX_LEVEL.
  static int level(const eng::Json& record, int def);
  static constexpr std::int64_t MAX_LEVEL = 9999;

  static std::string lower(std::string_view text);
  static bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
  }
};

}  // namespace game
