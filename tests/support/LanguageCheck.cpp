/*
 * Compares the texts of a control tree with the packaged translation table. foreign_texts() first
 * gathers the other language's texts, once per check, and walk() then goes down the tree and
 * collects the shown texts that match one. The table handed out by packaged_translations() is
 * loaded from the same JSON text.
 */
#include "tests/support/LanguageCheck.hpp"

#include "engine/core/Json.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TextInput.hpp"

namespace testing_support {

namespace {

std::string table_text() {
  // A file that cannot be read counts as an empty table, which leaves nothing to match.
  return eng::read_file(std::string(QV_SOURCE_ASSETS_DIR) + "/i18n/translations.json").value_or("{}");
}

// Texts of `other` that the current language says differently. Short ones ("Sv.", "TR")
// must match a whole text; longer ones are looked for inside texts too ("🚨  KOD MAVİ...").
struct Foreign {
  std::vector<std::string> whole;
  std::vector<std::string> inside;
};

Foreign foreign_texts(std::string_view language) {
  // Any language except "tr" is checked against the Turkish texts.
  const std::string other = language == "tr" ? "en" : "tr";
  Foreign out;
  const auto doc = eng::parse_json(table_text());
  if (!doc || !doc->is_object()) return out;
  for (const auto& entry : doc->get_object()) {
    const std::string mine = eng::js::get_text(entry.value(), std::string(language));
    const std::string theirs = eng::js::get_text(entry.value(), other);
    // A text equal in both languages proves nothing, and an empty one would be found inside every
    // text. The length limit below counts bytes: "Sv." has 3 and must match whole, while "KOD
    // MAVİ" has 9, as İ takes two in UTF-8, and is searched for inside texts.
    if (theirs.empty() || theirs == mine) continue;
    (theirs.size() >= 8 ? out.inside : out.whole).push_back(theirs);
  }
  return out;
}

void walk(const eng::ui::Control& c, const Foreign& foreign, std::vector<std::string>& found) {
  // A hidden control hides its children too, so the whole branch is skipped.
  if (!c.visible()) return;
  std::vector<std::string> shown;
  if (const auto* label = dynamic_cast<const eng::ui::Label*>(&c)) shown.push_back(label->text());
  if (const auto* button = dynamic_cast<const eng::ui::Button*>(&c)) shown.push_back(button->text());
  if (const auto* field = dynamic_cast<const eng::ui::TextInput*>(&c)) shown.push_back(field->placeholder());
  for (const std::string& text : shown) {
    // The flag gathers all matches, so a text that matches several entries is reported once per
    // control.
    bool wrong = false;
    for (const auto& w : foreign.whole) wrong = wrong || text == w;
    for (const auto& w : foreign.inside) wrong = wrong || text.find(w) != std::string::npos;
    if (wrong) found.push_back(text);
  }
  for (const auto& child : c.children()) walk(*child, foreign, found);
}

}  // namespace

eng::Translations packaged_translations() {
  eng::Translations table;
  table.load_json(table_text());
  return table;
}

std::vector<std::string> texts_in_other_language(const eng::ui::Control& root, std::string_view language) {
  std::vector<std::string> found;
  walk(root, foreign_texts(language), found);
  return found;
}

}  // namespace testing_support
