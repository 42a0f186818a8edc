// The two caches of the style kit: the interface theme and the portraits.
#include "engine/platform/ImageCodec.hpp"
#include "engine/platform/ResourceFs.hpp"
#include "game/ui/ThemeFile.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/UiStyleContext.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

namespace game {

namespace ui = eng::ui;

namespace {

// Upper bound for the plain files that read_plain_file loads. The size is compared before any byte
// is read, so an oversized file never reaches memory; a file of exactly this size still passes.
constexpr std::uintmax_t kMaxPortraitBytes = 16u * 1024u * 1024u;

// Only plain relative paths inside the resource tree: no parent steps, no backslashes,
// no empty segments, nothing absolute.
bool safe_resource_path(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find(':') != std::string_view::npos || path.find("//") != std::string_view::npos) {
    return false;
  }
  // Walks the path segment by segment and compares whole segments, so "a..b" passes while "a/../b"
  // fails: the first round takes "a" (i=0, j=1), the second takes ".." (i=2, j=4) and returns
  // false. For the last segment j is the path's size, i becomes size + 1 and the loop ends.
  std::size_t i = 0;
  while (i <= path.size()) {
    const std::size_t j = std::min(path.find('/', i), path.size());
    const std::string_view seg = path.substr(i, j - i);
    if (seg == ".." || seg == ".") return false;
    i = j + 1;
  }
  return true;
}

// Folds a failed decode and an image without content into one null result, so callers need a
// single test before they cache or show it.
std::shared_ptr<const eng::Image> decoded(std::string_view bytes) {
  auto img = eng::decode_image(bytes);
  if (!img || img->empty()) return nullptr;
  return std::make_shared<const eng::Image>(std::move(*img));
}

std::shared_ptr<const eng::Image> read_plain_file(const std::filesystem::path& file) {
  // The error_code overloads turn a missing or unreadable file into a null result instead of an
  // exception. file_size sets ec anew, which is why it is tested once more together with the
  // limit.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxPortraitBytes) return nullptr;
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decoded(bytes);
}

}  // namespace

// Builds a new theme on each call; get_theme falls back to it when the theme resource is absent,
// unreadable or cannot be parsed.
std::shared_ptr<ui::Theme> UiStyle::fallback_theme() {
  auto t = std::make_shared<ui::Theme>();
  const auto margins = eng::Sides::symmetric(14, 10);
  t->set_default_font_size(24);
  // The four state boxes share radius and margins, so the states differ in colours and, for
  // "disabled", in a thinner border.
  t->set_box("Button", "normal", eng::BoxStyle::flat(BG_CARD, BORDER_TEAL, 12, 2, margins));
  t->set_box("Button", "hover", eng::BoxStyle::flat({0.145f, 0.22f, 0.34f, 0.98f}, ACCENT_CYAN, 12, 2, margins));
  t->set_box("Button", "pressed", eng::BoxStyle::flat({0.08f, 0.14f, 0.22f, 1.0f}, ACCENT_GOLD, 12, 2, margins));
  t->set_box("Button", "disabled", eng::BoxStyle::flat({0.08f, 0.105f, 0.145f, 0.72f}, BORDER_SUBTLE, 12, 1, margins));
  // The clear background leaves just the cyan outline of the focus box.
  t->set_box("Button", "focus", eng::BoxStyle::flat(CLEAR, ACCENT_CYAN, 12, 2));
  t->set_color("Button", "text", TEXT_PRIMARY);
  t->set_color("Button", "text_pressed", TEXT_PRIMARY);
  t->set_color("Button", "text_hover", WHITE);
  t->set_color("Button", "text_disabled", TEXT_MUTED);
  t->set_color("Label", "text", TEXT_PRIMARY);
  const auto panel = eng::BoxStyle::flat(BG_PANEL, BORDER_SUBTLE, 16, 2, eng::Sides::symmetric(14, 12));
  t->set_box("Panel", "panel", panel);
  t->set_box("PanelContainer", "panel", panel);
  const auto field_margins = eng::Sides::symmetric(12, 8);
  t->set_box("TextInput", "normal", eng::BoxStyle::flat(BG_INPUT, BORDER_SUBTLE, 10, 2, field_margins));
  t->set_box("TextInput", "focus", eng::BoxStyle::flat(BG_INPUT, ACCENT_TEAL, 10, 2, field_margins));
  t->set_color("TextInput", "text", TEXT_PRIMARY);
  t->set_color("TextInput", "placeholder", TEXT_MUTED);
  t->set_color("TextInput", "caret", ACCENT_CYAN);
  t->set_box("Slider", "track", eng::BoxStyle::flat(BG_INPUT, BORDER_SUBTLE, 8, 1));
  t->set_box("Slider", "fill", eng::BoxStyle::flat(ACCENT_TEAL, CLEAR, 8, 0));
  t->set_box("Slider", "grabber", eng::BoxStyle::flat(TEXT_PRIMARY, ACCENT_TEAL, 999, 3));
  t->set_box("Slider", "grabber_hover", eng::BoxStyle::flat(WHITE, ACCENT_CYAN, 999, 3));
  t->set_box("ProgressBar", "background", eng::BoxStyle::flat({0.04f, 0.06f, 0.1f, 0.9f}, BORDER_SUBTLE, 8, 1));
  t->set_box("ProgressBar", "fill", eng::BoxStyle::flat(ACCENT_TEAL, CLEAR, 8, 0));
  return t;
}

// Tries the cached theme, then the theme resource, then the built-in one, so the result is not
// null. Null services, or services without a context or resources, skip the steps that need them.
std::shared_ptr<const ui::Theme> UiStyle::get_theme(const Services* services) {
  UiStyleContext* ctx = services ? services->ui_style : nullptr;
  if (ctx && ctx->theme) return ctx->theme;
  std::shared_ptr<const ui::Theme> theme;
  if (services && services->resources && services->resources->exists(THEME_PATH)) {
    if (auto text = services->resources->read(THEME_PATH)) theme = ThemeFile::parse(*text);
  }
  if (!theme) theme = fallback_theme();
  // The fallback is stored as well: once it is in the context, a theme resource that appears later
  // is not picked up while that context keeps its theme.
  if (ctx) ctx->theme = theme;
  return theme;
}

// Turns a portrait key or an "assets/" path into a resource path; an empty string means that
// nothing may be loaded. Without a map entry, "Head Nurse" becomes "head_nurse" and then
// "assets/portraits/head_nurse.png".
std::string UiStyle::resolve_portrait_path(std::string_view key_or_path) {
  if (key_or_path.empty()) return {};
  if (key_or_path.starts_with("assets/")) {
    return safe_resource_path(key_or_path) ? std::string(key_or_path) : std::string();
  }
  std::string key(key_or_path);
  // Folds ASCII capitals, '-' and ' ' only; bytes of other characters stay as they are. Full paths
  // have returned above, so their case is kept.
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '-' || c == ' ') c = '_';
  }
  // The map is searched with the folded key, so an entry whose own key holds an ASCII capital, '-'
  // or ' ' could never match.
  for (const auto& [k, path] : PORTRAIT_MAP()) {
    if (k == key) return path;
  }
  // A key names one file of the portraits folder and nothing else.
  if (key.find('/') != std::string::npos || key.find("..") != std::string::npos) return {};
  std::string path = "assets/portraits/" + key + ".png";
  // Also turns down keys with a backslash or a colon, which the test above does not look for.
  return safe_resource_path(path) ? path : std::string();
}

// Looks in the cache, then in the resource tree, then below install_dir. The cache key is the
// resolved path, so "Head Nurse" and "head-nurse" share one decoded image.
std::shared_ptr<const eng::Image> UiStyle::load_portrait(const Services* services, std::string_view key_or_path) {
  const std::string path = resolve_portrait_path(key_or_path);
  if (path.empty()) return nullptr;
  UiStyleContext* ctx = services ? services->ui_style : nullptr;
  if (ctx) {
    if (auto it = ctx->portraits.find(path); it != ctx->portraits.end()) return it->second;
  }
  std::shared_ptr<const eng::Image> image;
  if (services && services->resources && services->resources->exists(path)) {
    if (auto bytes = services->resources->read(path)) image = decoded(*bytes);
  }
  // Reached also when the resource exists but does not decode, so a plain file can stand in for a
  // broken resource.
  if (!image && ctx && !ctx->install_dir.empty()) image = read_plain_file(ctx->install_dir / path);
  // Only successes are cached; a portrait that was not found is searched for again on the next
  // call.
  if (image && ctx) ctx->portraits.emplace(path, image);
  return image;
}

}  // namespace game
