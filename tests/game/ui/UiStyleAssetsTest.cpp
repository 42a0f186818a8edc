/*
 * Checks the UiStyle helpers without a panel: theme loading, portrait lookup, widget builders and
 * text functions. What a helper finds depends on the Services passed to it, which point to a
 * resource tree, a UiStyleContext and sometimes a translation table. Kit provides these over a
 * temporary directory, and the tests write files there before the call that should read them.
 * Loaded themes and portraits are remembered in the context, so a case that needs an empty cache
 * makes a new Kit.
 */
#include "engine/i18n/Translations.hpp"
#include "engine/platform/ImageCodec.hpp"
#include "engine/platform/ResourceFs.hpp"
#include "engine/ui/ImageRect.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/UiStyleContext.hpp"
#include "tests/support/TempDir.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
namespace ui = eng::ui;
using game::UiStyle;
using testing_support::TempDir;

namespace {

// Fills every channel of every pixel with 200, since the tests look at the size and not the
// picture. A failed ASSERT in here leaves this helper, not the calling test, which goes on.
void write_png(const fs::path& path, int w, int h) {
  fs::create_directories(path.parent_path());
  eng::Image img;
  img.width = w;
  img.height = h;
  // Four bytes per pixel: a 4 by 2 image takes 32.
  img.rgba.assign(static_cast<std::size_t>(w * h * 4), 200);
  ASSERT_TRUE(eng::write_png(path, img));
}

// Returns its argument so that the directory can be created inside a member initialiser, before
// the resource tree is opened on it.
fs::path made_dir(const fs::path& p) {
  fs::create_directories(p);
  return p;
}

// The directory comes first because the resource tree is built from it, and so it is also the last
// to go. The services point at members of the same object, so a Kit must not be copied or moved.
struct Kit {
  TempDir dir;
  eng::ResourceFs resources{made_dir(dir / "assets")};
  game::UiStyleContext context;
  game::Services services;
  Kit() {
    services.resources = &resources;
    services.ui_style = &context;
  }
};

}  // namespace

TEST(UiStyleTheme, FallbackWhenNoThemeIsPackagedAndCachedForTheRun) {
  Kit kit;
  // The first call settles the theme for this context: nothing is packaged yet, so the built-in
  // fallback is returned and remembered.
  const auto theme = UiStyle::get_theme(&kit.services);
  ASSERT_TRUE(theme);
  EXPECT_EQ(theme->default_font_size(), 24.0f);
  const auto* normal = theme->box("Button", "normal");
  ASSERT_TRUE(normal);
  EXPECT_EQ(*normal, eng::BoxStyle::flat(UiStyle::BG_CARD, UiStyle::BORDER_TEAL, 12, 2, eng::Sides::symmetric(14, 10)));
  ASSERT_TRUE(theme->box("Button", "disabled"));
  EXPECT_EQ(theme->box("Button", "disabled")->border_width.left, 1.0f);
  EXPECT_EQ(theme->color("Button", "text_disabled"), UiStyle::TEXT_MUTED);
  ASSERT_TRUE(theme->box("TextInput", "focus"));
  EXPECT_EQ(theme->box("TextInput", "focus")->border, UiStyle::ACCENT_TEAL);
  ASSERT_TRUE(theme->box("PanelContainer", "panel"));
  EXPECT_EQ(theme->box("PanelContainer", "panel")->corner_radius.top_left, 16.0f);

  // A theme packaged after the first call is not picked up during the run.
  std::ofstream(kit.dir / "assets/ui/quorvane_theme.json") << R"({"kinds":{}})";
  // Compares the pointers, so an equal theme built anew would fail too.
  EXPECT_EQ(UiStyle::get_theme(&kit.services), theme);
}

TEST(UiStyleTheme, PackagedThemeWinsWhenItReadsAsATheme) {
  // The second case asks for size 30 but has no kinds. The file is then refused as a whole, and
  // the size stays at the fallback's 24 instead of being taken over.
  const struct {
    const char* text;
    bool packaged;
  } cases[] = {
      {R"({"default_font_size":30,"kinds":{"Button":{"font_size":20,
           "boxes":{"normal":{"background":[1,0,0,1],"border_width":3,"corner_radius":[1,2,3,4]}},
           "colors":{"text":[0,1,0]}}}})",
       true},
      {R"({"default_font_size":30})", false},  // no kinds: not a theme
      {"not json", false},
  };
  for (const auto& c : cases) {
    // A fresh context per case, as a theme cached by the previous one would hide the new file.
    Kit kit;
    fs::create_directories(kit.dir / "assets/ui");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // theme is read.
    std::ofstream(kit.dir / "assets/ui/quorvane_theme.json") << c.text;
    const auto theme = UiStyle::get_theme(&kit.services);
    ASSERT_TRUE(theme);
    if (!c.packaged) {
      EXPECT_EQ(theme->default_font_size(), 24.0f) << c.text;
      continue;
    }
    EXPECT_EQ(theme->default_font_size(), 30.0f);
    // The kind's own size wins over the default of 30.
    EXPECT_EQ(theme->font_size("Button"), 20.0f);
    const auto* normal = theme->box("Button", "normal");
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->background, (eng::Color{1, 0, 0, 1}));
    // A single number applies to all four sides, while the corner list gives each corner its own
    // value. A colour with three numbers gets alpha 1.
    EXPECT_EQ(normal->border_width, eng::Sides::all(3));
    EXPECT_EQ(normal->corner_radius, (eng::Corners{1, 2, 3, 4}));
    EXPECT_EQ(theme->color("Button", "text"), (eng::Color{0, 1, 0, 1}));
  }
}

TEST(UiStylePortraits, KeysResolveToPackagedPaths) {
  // Keys are lower-cased, with hyphens and blanks turned into underscores, and a hero's name leads
  // to the same file as the hero's key. A slash is accepted only in a path under assets/ without
  // empty or ".." parts; anything else gives an empty path.
  const struct {
    const char* in;
    const char* path;
  } cases[] = {
      {"HERO-CHIEF", "assets/portraits/hero_chief.png"},
      {"hero_chief", "assets/portraits/hero_chief.png"},
      {"Dr Selin Aydin", "assets/portraits/hero_chief.png"},  // name key, blanks as "_"
      {"night nurse", "assets/portraits/night_nurse.png"},
      {"assets/ui/custom.png", "assets/ui/custom.png"},       // a packaged path stays as it is
      {"", ""},
      {"../../etc/passwd", ""},                                // never leaves the portraits folder
      {"a/b", ""},
      {"assets/../secret.png", ""},
      {"assets//x.png", ""},
  };
  // The function gets the text alone, so a path in the result does not mean that the file exists.
  for (const auto& c : cases) EXPECT_EQ(UiStyle::resolve_portrait_path(c.in), c.path) << c.in;
}

TEST(UiStylePortraits, LoadedOnceCachedByPathAndRetriedAfterAFailure) {
  Kit kit;
  write_png(kit.dir / "assets/portraits/hero_chief.png", 4, 2);
  // Different spellings share one cache entry, because the cache is keyed by the resolved path and
  // not by the text asked for.
  const auto first = UiStyle::load_portrait(&kit.services, "Hero-Chief");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width, 4);
  EXPECT_EQ(UiStyle::load_portrait(&kit.services, "dr_selin_aydin"), first);  // same path, cached
  EXPECT_EQ(kit.context.portraits.size(), 1u);

  // A miss leaves no entry behind. That is what lets the same key succeed below, once its file has
  // been written.
  EXPECT_FALSE(UiStyle::load_portrait(&kit.services, "hero_surgeon"));
  EXPECT_EQ(kit.context.portraits.size(), 1u);  // failures are not cached
  write_png(kit.dir / "assets/portraits/hero_surgeon.png", 2, 2);
  EXPECT_TRUE(UiStyle::load_portrait(&kit.services, "hero_surgeon"));

  // Bytes that do not decode give nothing.
  std::ofstream(kit.dir / "assets/portraits/broken.png") << "not a picture";
  // A file that exists but cannot be decoded gives the same null as a missing one, so callers need
  // a single check.
  EXPECT_FALSE(UiStyle::load_portrait(&kit.services, "broken"));
  EXPECT_FALSE(UiStyle::load_portrait(nullptr, "hero_chief"));
}

TEST(UiStylePortraits, PlainFileBelowTheInstallDirectoryWhenTheTreeHasNone) {
  TempDir install;
  write_png(install / "assets/portraits/hero_cbrn.png", 3, 3);
  game::UiStyleContext context;
  context.install_dir = install.path();
  // No resource tree is set here, so the picture can come only from the context's install
  // directory.
  game::Services services;
  services.ui_style = &context;
  const auto img = UiStyle::load_portrait(&services, "hero_cbrn");
  ASSERT_TRUE(img);
  EXPECT_EQ(img->height, 3);
  EXPECT_FALSE(UiStyle::load_portrait(&services, "hero_chief"));
}

TEST(UiStyleBuilders, PortraitOrLetteredPlaceholder) {
  Kit kit;
  write_png(kit.dir / "assets/portraits/hero_chief.png", 8, 4);
  // The builder returns a plain widget pointer, and the cast shows which variant was made: an
  // image if the portrait loads, a framed label otherwise.
  auto with_image = UiStyle::make_portrait_rect(&kit.services, "hero_chief", {68, 68}, "DR", UiStyle::ACCENT_GOLD);
  auto* rect = dynamic_cast<ui::ImageRect*>(with_image.get());
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->stretch(), ui::Stretch::KeepAspectCovered);
  EXPECT_EQ(rect->min_size(), (eng::Vec2{68, 68}));
  EXPECT_EQ(rect->corner_radius(), eng::Corners::all(14));  // the placeholder's corners

  // The letters are upper-cased for the display language: Turkish keeps the dot on İ.
  eng::Translations table;
  kit.services.translations = &table;
  // At most two letters are shown, so "Dr. Selin" becomes "DR" and "x" stays a single "X". The
  // font follows the height in these cases, 50 giving 18, 68 giving 24 and 90 giving 32, and a
  // width of 0 does not shrink it.
  const struct {
    const char* letters;
    const char* language;
    eng::Vec2 size;
    const char* shown;
    float font;
  } cases[] = {
      {"Dr. Selin", "tr", {68, 68}, "DR", 24},
      {"şule", "tr", {100, 50}, "ŞU", 18},
      {"x", "tr", {0, 90}, "X", 32},
      {"ilker", "tr", {68, 68}, "İL", 24},
      {"ilker", "en", {68, 68}, "IL", 24},
      {"ıtır", "tr", {68, 68}, "IT", 24},
  };
  for (const auto& c : cases) {
    // Set before building, because the letters are upper-cased when the placeholder is made.
    table.set_language(c.language);
    // No file exists for this key, which forces the placeholder.
    auto placeholder = UiStyle::make_portrait_rect(&kit.services, "nobody", c.size, c.letters, UiStyle::ACCENT_GOLD);
    auto* frame = dynamic_cast<ui::PanelContainer*>(placeholder.get());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->style().background, UiStyle::darken(UiStyle::ACCENT_GOLD, 0.45f));
    EXPECT_EQ(frame->style().border, UiStyle::ACCENT_GOLD);
    auto* label = dynamic_cast<ui::Label*>(frame->find("letters"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), c.shown) << c.letters << " / " << c.language;
    EXPECT_EQ(label->font_size(), c.font);
  }
}

TEST(UiStyleBuilders, SliderAndTextFieldLooks) {
  // The accent passed in colours the fill and the grabber's border, while the track keeps the
  // input background.
  auto slider = UiStyle::make_slider(1, 100, 1, 20, UiStyle::ACCENT_BLUE);
  EXPECT_DOUBLE_EQ(slider->value(), 20);
  EXPECT_DOUBLE_EQ(slider->min(), 1);
  EXPECT_TRUE(slider->h_size().expand);
  EXPECT_EQ(slider->theme_box("track").background, UiStyle::BG_INPUT);
  EXPECT_EQ(slider->theme_box("fill").background, UiStyle::ACCENT_BLUE);
  EXPECT_EQ(slider->theme_box("grabber").border, UiStyle::ACCENT_BLUE);
  EXPECT_EQ(slider->theme_box("grabber_hover").background, UiStyle::WHITE);

  auto field = UiStyle::make_text_input("Mesaj yaz…", 26);
  EXPECT_EQ(field->placeholder(), "Mesaj yaz…");
  // The minimum height belongs to the field itself and does not depend on the font size passed in
  // being reached by any text.
  EXPECT_EQ(field->own_min_size().y, 72.0f);
  EXPECT_EQ(field->theme_box("normal").background, UiStyle::BG_INPUT);
  EXPECT_EQ(field->theme_box("normal").border, UiStyle::BORDER_SUBTLE);
  EXPECT_EQ(field->theme_box("focus").border, UiStyle::ACCENT_TEAL);
  EXPECT_EQ(field->theme_color("placeholder"), UiStyle::TEXT_MUTED);
  EXPECT_EQ(field->theme_color("caret"), UiStyle::ACCENT_CYAN);
  EXPECT_EQ(field->theme_font_size(), 26.0f);

  // The fallback theme gives unstyled sliders the same family of looks.
  const auto theme = UiStyle::fallback_theme();
  ASSERT_TRUE(theme->box("Slider", "track"));
  EXPECT_EQ(theme->box("Slider", "track")->background, UiStyle::BG_INPUT);
  ASSERT_TRUE(theme->color("TextInput", "caret"));
}

TEST(UiStyleTexts, CapitalsTrimmingAndCutsFollowTheDisplayLanguage) {
  eng::Translations table;
  // No language has been set on the table yet, and a null table below behaves the same, so "i"
  // becomes "İ" in both. Once English is set, it becomes a plain "I".
  EXPECT_EQ(UiStyle::upper(&table, "kritik hasta"), "KRİTİK HASTA");  // Turkish by default
  EXPECT_EQ(UiStyle::upper(nullptr, "kritik"), "KRİTİK");
  table.set_language("en");
  EXPECT_EQ(UiStyle::upper(&table, "critical"), "CRITICAL");
  EXPECT_EQ(UiStyle::trim("\t Ayşe Yılmaz \n"), "Ayşe Yılmaz");
  // Counts characters, not bytes: both letters take two bytes in UTF-8, so a cut after two bytes
  // would leave just the first.
  EXPECT_EQ(UiStyle::first_chars("İğne", 2), "İğ");
}

TEST(UiStyleBuilders, BadgeBorderOnlyWhenVisible) {
  // No border colour is given, so the width is 0 instead of an invisible border taking up space.
  // The badge below names one and gets a width of 1.
  auto plain = UiStyle::make_badge("2", UiStyle::ACCENT_RED);
  EXPECT_EQ(plain->style().border_width, eng::Sides::all(0));
  EXPECT_EQ(plain->style().content_margin, eng::Sides::symmetric(10, 4));
  auto bordered = UiStyle::make_badge("!", UiStyle::BG_NAVY, UiStyle::BORDER_GOLD, UiStyle::ACCENT_GOLD, 16);
  EXPECT_EQ(bordered->style().border_width, eng::Sides::all(1));
  auto* text = dynamic_cast<ui::Label*>(bordered->find("text"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->color(), UiStyle::ACCENT_GOLD);
  EXPECT_EQ(text->font_size(), 16.0f);
}

TEST(UiStyleBuilders, ButtonStatesFollowItsColours) {
  ui::Button light("Go");
  UiStyle::style_button(light, UiStyle::BG_CARD, UiStyle::BORDER_TEAL);
  // current_style() and current_text_color() follow the button's state, while theme_box() reads a
  // named look whatever the state. Enabling the button again has to bring back the normal look.
  light.set_disabled(true);
  EXPECT_EQ(light.current_style().border_width.left, 1.0f);
  EXPECT_EQ(light.current_text_color(), UiStyle::TEXT_MUTED);
  light.set_disabled(false);
  EXPECT_EQ(light.current_style().background, UiStyle::BG_CARD);
  EXPECT_EQ(light.font_size(), 22.0f);
  EXPECT_EQ(light.cursor(), ui::Cursor::PointingHand);
  EXPECT_EQ(light.theme_box("hover").background, UiStyle::lighten(UiStyle::BG_CARD, 0.12f));
  EXPECT_EQ(light.theme_box("pressed").border, UiStyle::ACCENT_GOLD);
  EXPECT_EQ(light.theme_color("text_hover"), UiStyle::WHITE);

  // The hover colour depends on the text colour: light text turns white, but white on a gold
  // button would be hard to read, so dark text is kept.
  ui::Button dark("Go");
  UiStyle::style_button(dark, UiStyle::ACCENT_GOLD, UiStyle::ACCENT_GOLD, UiStyle::TEXT_DARK, 16, 18);
  EXPECT_EQ(dark.theme_color("text_hover"), UiStyle::TEXT_DARK);  // dark text stays dark on hover
  EXPECT_EQ(dark.theme_box("normal").corner_radius.top_left, 16.0f);
}

TEST(UiStyleBuilders, KeyValueBarLimitsItsRatio) {
  // The ratio is scaled to 0..100 and held there: 0.42 gives 42, 1.7 stops at 100 and -0.2 at 0.
  const struct {
    double ratio;
    double value;
  } cases[] = {{0.42, 42}, {1.7, 100}, {-0.2, 0}};
  for (const auto& c : cases) {
    auto bar = UiStyle::make_kv_bar("Hijyen", "42%", c.ratio, UiStyle::ACCENT_GREEN, 24);
    auto* progress = dynamic_cast<ui::ProgressBar*>(bar->find("bar"));
    ASSERT_TRUE(progress);
    EXPECT_DOUBLE_EQ(progress->value(), c.value);
    // The caption is the caller's text, "42%" in all three cases, so the bar must not draw a
    // percentage of its own beside it.
    EXPECT_FALSE(progress->show_percentage());
    EXPECT_EQ(progress->own_min_size().y, 24.0f);
    EXPECT_EQ(progress->theme_box("fill").background, UiStyle::ACCENT_GREEN);
    // The value label sits one level down, inside the row, so it is found by a path rather than a
    // bare name.
    auto* value = dynamic_cast<ui::Label*>(bar->find("row/value"));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->align(), ui::HAlign::Right);
  }
}
