/*
 * Builds an ordered list of opened fonts and picks one for a code point by walking it from the
 * front. `create` fills the list through `add`, first from the preferred files and then from
 * fontconfig queries, so the order of those calls is the order of preference. `font_for` searches
 * the list and, when no font has the code point, has `load_fallback_for` append another. Fonts are
 * only ever appended while the set lives, so an index once returned keeps naming the same font.
 */
#include "engine/text/FontSet.hpp"

#include "engine/text/FontFace.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <system_error>

namespace eng {

namespace {

// Letters a Turkish text needs beyond ASCII.
constexpr char32_t kTurkish[] = {0xE7, 0xC7, 0x11F, 0x11E, 0x131, 0x130, 0xF6, 0xD6, 0x15F, 0x15E, 0xFC, 0xDC};

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Resolves links and relative parts so that `add` can recognise one file under two spellings; a
// path that cannot be resolved is kept as given.
std::filesystem::path canonical_or_same(const std::filesystem::path& p) {
  std::error_code ec;
  auto c = std::filesystem::canonical(p, ec);
  return ec ? p : c;
}

struct FcFound {
  std::filesystem::path file;
  std::string family;
};

bool covers(FcPattern* font, const char32_t* cps, std::size_t n) {
  FcCharSet* cs = nullptr;
  // A font that lists no character set counts as covering nothing.
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) != FcResultMatch) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (!FcCharSetHasChar(cs, cps[i])) return false;
  return true;
}

FcFound describe(FcPattern* font) {
  FcFound f;
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  // The strings belong to the pattern, so they are copied into `f` before the font set is
  // destroyed.
  if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) f.file = reinterpret_cast<char*>(file);
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch) f.family = reinterpret_cast<char*>(family);
  return f;
}

// Fonts for `pattern` in fontconfig's order of preference, filtered by `accept`.
template <class Accept>
std::vector<FcFound> sorted_fonts(FcConfig* cfg, FcPattern* pat, Accept accept, std::size_t limit) {
  // Takes over `pat` and destroys it at the end, so callers pass a fresh pattern and must not
  // touch it afterwards.
  std::vector<FcFound> out;
  FcConfigSubstitute(cfg, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  // FcFalse turns trimming off: fonts that add no coverage beyond earlier ones stay in the list,
  // where `accept` may still want them.
  FcFontSet* set = FcFontSort(cfg, pat, FcFalse, nullptr, &result);
  if (set) {
    for (int i = 0; i < set->nfont && out.size() < limit; ++i) {
      FcPattern* font = set->fonts[i];
      if (!accept(font)) continue;
      FcFound f = describe(font);
      if (!f.file.empty()) out.push_back(std::move(f));
    }
    FcFontSetDestroy(set);
  }
  FcPatternDestroy(pat);
  return out;
}

bool is_color_font(FcPattern* font) {
  FcBool color = FcFalse;
  return FcPatternGetBool(font, FC_COLOR, 0, &color) == FcResultMatch && color;
}

}  // namespace

std::vector<std::filesystem::path> packaged_font_files(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  // An error on opening or advancing ends the loop, so an absent directory gives an empty list.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string ext = lower(it->path().extension().string());
    if ((ext == ".ttf" || ext == ".otf" || ext == ".ttc") && it->is_regular_file(ec)) out.push_back(it->path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::unique_ptr<FontSet> FontSet::create(const FontSettings& settings) {
  std::unique_ptr<FontSet> set(new FontSet());
  set->settings_ = settings;
  FT_Library lib = nullptr;
  // If FreeType fails to start, the library stays null, each `add` then fails, and the caller gets
  // an empty set rather than a null one.
  if (FT_Init_FreeType(&lib) == 0) set->ft_library_ = lib;

  for (const auto& p : settings.preferred_files) set->add(p, FontRole::Packaged);

  if (settings.use_system_fonts) {
    FcConfig* cfg = FcInitLoadConfigAndFonts();
    if (cfg) {
      auto latin = sorted_fonts(
          cfg, FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=tr")),
          [](FcPattern* f) { return !is_color_font(f) && covers(f, kTurkish, std::size(kTurkish)); }, 1);
      for (const auto& f : latin) set->add(f.file, FontRole::Latin);

      for (const char* family : {"DejaVu Sans", "Noto Sans Symbols2", "Noto Sans Symbols", "Symbola"}) {
        FcPattern* pat = FcPatternCreate();
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        // Fontconfig also ranks other families when the wanted one is not installed, so the name
        // is compared to turn those substitutes away.
        const std::string wanted = lower(family);
        auto found = sorted_fonts(
            cfg, pat,
            [&](FcPattern* f) { return !is_color_font(f) && lower(describe(f).family) == wanted; }, 1);
        for (const auto& f : found) set->add(f.file, FontRole::Symbols);
      }

      FcPattern* emoji = FcNameParse(reinterpret_cast<const FcChar8*>("emoji"));
      FcPatternAddBool(emoji, FC_COLOR, FcTrue);
      for (const auto& f : sorted_fonts(cfg, emoji, is_color_font, 1)) set->add(f.file, FontRole::Emoji);
      // Stays null when system fonts are off, which also disables the on-demand fallbacks.
      set->fc_config_ = cfg;
    }
  }
  if (!set->faces_.empty()) set->metrics_ = set->faces_.front()->metrics();
  return set;
}

FontSet::~FontSet() {
  // The faces go first because each one releases its FreeType face, which needs the library still
  // open.
  faces_.clear();
  if (fc_config_) FcConfigDestroy(static_cast<FcConfig*>(fc_config_));
  if (ft_library_) FT_Done_FreeType(static_cast<FT_Library>(ft_library_));
}

bool FontSet::add(const std::filesystem::path& path, FontRole role) {
  const auto canon = canonical_or_same(path);
  for (const auto& f : faces_)
    if (f->path() == canon) return false;
  auto face = FontFace::open(static_cast<FT_Library>(ft_library_), canon, role);
  if (!face) return false;
  faces_.push_back(std::move(face));
  return true;
}

FontRole FontSet::role(int index) const { return face(index).role(); }
std::string FontSet::family(int index) const { return face(index).family(); }
std::filesystem::path FontSet::file(int index) const { return face(index).path(); }
bool FontSet::is_color(int index) const { return face(index).color(); }

int FontSet::font_for(char32_t cp, bool want_color) {
  int first = -1;
  for (int i = 0; i < size(); ++i) {
    if (!faces_[static_cast<std::size_t>(i)]->has(cp)) continue;
    if (!want_color || faces_[static_cast<std::size_t>(i)]->color()) return i;
    if (first < 0) first = i;
  }
  // When colour was wanted but no colour font has the code point, the first plain one serves.
  // Fontconfig is asked only if no loaded font has it at all.
  if (first >= 0) return first;
  return load_fallback_for(cp);
}

int FontSet::load_fallback_for(char32_t cp) {
  auto* cfg = static_cast<FcConfig*>(fc_config_);
  // A code point that failed before is answered from `unavailable_` without another search.
  if (!cfg || extra_loaded_ >= settings_.max_extra_fonts || unavailable_.count(cp)) return -1;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  FcCharSet* cs = FcCharSetCreate();
  FcCharSetAddChar(cs, cp);
  FcPatternAddCharSet(pat, FC_CHARSET, cs);
  FcCharSetDestroy(cs);
  // Tries up to four candidates. A file already in the chain is skipped, while one that opens
  // stays and counts towards the limit even if its own coverage turns out to lack `cp`.
  for (const auto& f : sorted_fonts(cfg, pat, [cp](FcPattern* font) { return covers(font, &cp, 1); }, 4)) {
    if (!add(f.file, FontRole::Fallback)) continue;
    ++extra_loaded_;
    if (faces_.back()->has(cp)) return size() - 1;
  }
  unavailable_.insert(cp);
  return -1;
}

}  // namespace eng
