#pragma once
// Translation table: key -> text per language, with a current language that can be
// switched at run time. An absent key (or a key without a text in the current language)
// translates to the key itself.
//
// The table file is one JSON object: { "KEY": { "tr": "...", "en": "..." }, ... }.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class Translations {
 public:
  // Replaces the table; false (table unchanged) when the text is not such an object.
  bool load_json(std::string_view text);
  // Adds the entries of such a text over the table, so that keys it lacks keep their
  // texts; false (table unchanged) when the text is not such an object.
  bool merge_json(std::string_view text);
  void set_entry(std::string key, std::string language, std::string text);

  void set_language(std::string_view language) { language_ = language; }
  const std::string& language() const { return language_; }

  std::string translate(std::string_view key) const;
  std::string translate(std::string_view key, std::string_view language) const;
  bool has(std::string_view key) const;
  std::size_t size() const { return table_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Texts = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;
  using Table = std::unordered_map<std::string, Texts, Hash, std::equal_to<>>;
  static std::optional<Table> parse_table(std::string_view text);
  Table table_;
  std::string language_ = "tr";
};

}  // namespace eng
