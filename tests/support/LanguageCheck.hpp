#pragma once
// Finds texts shown in the wrong language: every visible label, button text and field
// placeholder under a control is compared with the packaged translation table's texts of
// the other language (those that differ from the current language's for the same key).

#include "engine/i18n/Translations.hpp"
#include "engine/ui/Control.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The packaged translation table of the source tree.
eng::Translations packaged_translations();

// The visible texts under `root` that are, or contain, a table text of the language other
// than `language` ("tr" or "en"); empty when the screen is all in `language`.
std::vector<std::string> texts_in_other_language(const eng::ui::Control& root, std::string_view language);

}  // namespace testing_support
