#pragma once
// Splits a paragraph into runs by font (the fallback chain decides per code point) and
// shapes each run with HarfBuzz.

#include "engine/text/FontSet.hpp"
#include "engine/text/ShapedText.hpp"

#include <string>
#include <string_view>

struct hb_buffer_t;

namespace eng {

class TextShaper {
 public:
  TextShaper();
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  // BCP 47 tag used for language-specific forms ("tr", "en").
  void set_language(std::string_view tag) { language_ = tag; }
  const std::string& language() const { return language_; }

  ShapedText shape(FontSet& fonts, std::string_view paragraph);

 private:
  hb_buffer_t* buffer_ = nullptr;
  std::string language_ = "tr";
};

}  // namespace eng
