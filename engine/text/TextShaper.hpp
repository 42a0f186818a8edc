#pragma once
// Splits a paragraph into runs by font (the fallback chain decides per code point) and
// shapes each run with HarfBuzz. One HarfBuzz buffer and the run list serve every call.

#include "engine/text/FontSet.hpp"
#include "engine/text/ShapedText.hpp"

#include <string>
#include <string_view>
#include <vector>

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

  // Replaces what `out` held, keeping its buffer.
  void shape(FontSet& fonts, std::string_view paragraph, ShapedText& out);

 private:
  struct Run {
    int font;
    std::size_t begin, end;  // bytes
  };
  void find_runs(FontSet& fonts, std::string_view text, ShapedText& out);

  hb_buffer_t* buffer_ = nullptr;
  std::vector<Run> runs_;
  std::string language_ = "tr";
};

}  // namespace eng
