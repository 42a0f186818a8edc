#pragma once
// The fonts text is drawn with, as a fallback chain: packaged fonts first, then a Latin
// font that covers Turkish, symbol fonts and a colour emoji font found with fontconfig.
// Each code point takes the first font in the chain that has it; a font that is missing
// or unreadable is left out, so the chain degrades instead of failing.

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class FontRole { Packaged, Latin, Symbols, Emoji, Fallback };

struct FontSettings {
  // Tried first, in order (for example every file under assets/fonts/).
  std::vector<std::filesystem::path> preferred_files;
  // Look up the system chain with fontconfig; off gives the preferred files only.
  bool use_system_fonts = true;
  // Fonts added on demand for code points the chain lacks.
  int max_extra_fonts = 6;
};

// Every .ttf / .otf / .ttc file directly in `dir`, sorted by name; empty when absent.
std::vector<std::filesystem::path> packaged_font_files(const std::filesystem::path& dir);

// Vertical metrics in em (multiply by the font size).
struct FontMetrics {
  float ascent = 0.8f;
  float descent = 0.2f;  // positive, below the baseline
  float line_gap = 0.0f;
  float line_height() const { return ascent + descent + line_gap; }
};

class FontFace;

class FontSet {
 public:
  static std::unique_ptr<FontSet> create(const FontSettings& settings = {});
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  int size() const { return static_cast<int>(faces_.size()); }
  FontFace& face(int index) const { return *faces_[static_cast<std::size_t>(index)]; }
  FontRole role(int index) const;
  std::string family(int index) const;
  std::filesystem::path file(int index) const;
  bool is_color(int index) const;

  // The font for `cp`: with `want_color` a colour font that has it wins; -1 when none
  // has it (after asking fontconfig for one more font, within the settings' limit).
  int font_for(char32_t cp, bool want_color);
  // Metrics of the first font of the chain (defaults when there is none).
  const FontMetrics& metrics() const { return metrics_; }
  // The FreeType library the faces were opened with (for the rasteriser).
  void* ft_library() const { return ft_library_; }

 private:
  FontSet() = default;
  bool add(const std::filesystem::path& path, FontRole role);
  int load_fallback_for(char32_t cp);

  void* ft_library_ = nullptr;
  void* fc_config_ = nullptr;  // kept for on-demand fallbacks
  std::vector<std::unique_ptr<FontFace>> faces_;
  FontMetrics metrics_;
  FontSettings settings_;
  int extra_loaded_ = 0;
  std::set<char32_t> unavailable_;
};

}  // namespace eng
