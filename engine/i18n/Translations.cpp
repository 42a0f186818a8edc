/*
 * Parses JSON text into a separate table first, so text that fails to parse leaves the live one
 * untouched; loading then replaces the live table, while merging writes over it entry by entry.
 * Lookups read that same table and fall back to the key.
 */
#include "engine/i18n/Translations.hpp"

#include "engine/core/Json.hpp"

namespace eng {

std::optional<Translations::Table> Translations::parse_table(std::string_view text) {
  auto doc = parse_json(text);
  if (!doc || !doc->is_object()) return std::nullopt;
  Table fresh;
  for (const auto& kv : doc->get_object()) {
    const auto* entry = kv.value().if_object();
    // Entries that are not objects and texts that are not strings are skipped without failing the
    // table.
    if (!entry) continue;
    Texts texts;
    for (const auto& lang : *entry) {
      if (lang.value().is_string()) {
        texts.emplace(std::string(lang.key()), std::string(lang.value().get_string()));
      }
    }
    fresh.emplace(std::string(kv.key()), std::move(texts));
  }
  return fresh;
}

bool Translations::load_json(std::string_view text) {
  auto fresh = parse_table(text);
  if (!fresh) return false;
  table_ = std::move(*fresh);
  return true;
}

bool Translations::merge_json(std::string_view text) {
  auto fresh = parse_table(text);
  if (!fresh) return false;
  for (auto& [key, texts] : *fresh) {
    // operator[] creates what is missing, so merging {"A": {"en": "x"}} over a key A that has only
    // "tr" leaves A with both.
    for (auto& [language, value] : texts) table_[key][language] = std::move(value);
  }
  return true;
}

void Translations::set_entry(std::string key, std::string language, std::string text) {
  table_[std::move(key)][std::move(language)] = std::move(text);
}

std::string Translations::translate(std::string_view key) const {
  return translate(key, language_);
}

std::string Translations::translate(std::string_view key, std::string_view language) const {
  auto it = table_.find(key);
  if (it == table_.end()) return std::string(key);
  auto t = it->second.find(language);
  if (t == it->second.end()) return std::string(key);
  return t->second;
}

// True even for a key without a text in the current language, where translate() returns the key.
bool Translations::has(std::string_view key) const { return table_.find(key) != table_.end(); }

}  // namespace eng
