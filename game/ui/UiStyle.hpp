#pragma once
// The look of every 2D screen and the small formatters they all share: palette, lookup
// tables, theme, ready-styled elements, number and time texts, translated texts with
// fallbacks, portraits, safe-area paddings and the way to the global services.
//
// A kit of static functions with no instances and no state of its own: its two caches
// (theme, portraits) live in a UiStyleContext owned by the application and reached
// through Services::ui_style, so tests and screens pass exactly what they use.
// Builders return new, unattached elements that the caller places and owns.

#include "engine/core/Color.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/Geometry.hpp"
#include "engine/core/Image.hpp"
#include "engine/core/Json.hpp"
#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/BoxStyle.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ColorStrip.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PanelContainer.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextInput.hpp"
#include "engine/ui/Theme.hpp"
#include "game/core/Services.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Clock;
}  // namespace eng


namespace game {

class UiStyle {
 public:
  UiStyle() = delete;

  // ---- palette -------------------------------------------------------------------------
  static constexpr eng::Color BG_NAVY{0.055f, 0.086f, 0.145f, 0.94f};
  static constexpr eng::Color BG_PANEL{0.075f, 0.118f, 0.192f, 0.96f};
  static constexpr eng::Color BG_CARD{0.106f, 0.161f, 0.255f, 0.92f};
  static constexpr eng::Color BG_CARD_ALT{0.086f, 0.133f, 0.215f, 0.92f};
  static constexpr eng::Color BG_INPUT{0.043f, 0.067f, 0.114f, 0.95f};
  static constexpr eng::Color BG_BACKDROP{0.015f, 0.024f, 0.047f, 0.68f};
  static constexpr eng::Color BORDER_TEAL{0.125f, 0.722f, 0.784f, 0.72f};
  static constexpr eng::Color BORDER_SUBTLE{0.247f, 0.369f, 0.518f, 0.55f};
  static constexpr eng::Color BORDER_GOLD{0.961f, 0.741f, 0.22f, 0.95f};
  static constexpr eng::Color BORDER_RED{0.941f, 0.239f, 0.278f, 0.92f};
  static constexpr eng::Color BORDER_PURPLE{0.686f, 0.38f, 0.941f, 0.92f};
  static constexpr eng::Color ACCENT_TEAL{0.11f, 0.78f, 0.82f, 1.0f};
  static constexpr eng::Color ACCENT_CYAN{0.26f, 0.86f, 0.96f, 1.0f};
  static constexpr eng::Color ACCENT_RED{0.937f, 0.227f, 0.267f, 1.0f};
  static constexpr eng::Color ACCENT_RED_DARK{0.62f, 0.09f, 0.125f, 1.0f};
  static constexpr eng::Color ACCENT_GOLD{0.973f, 0.761f, 0.227f, 1.0f};
  static constexpr eng::Color ACCENT_GREEN{0.18f, 0.82f, 0.49f, 1.0f};
  static constexpr eng::Color ACCENT_BLUE{0.22f, 0.545f, 0.96f, 1.0f};
  static constexpr eng::Color ACCENT_ORANGE{0.965f, 0.553f, 0.18f, 1.0f};
  static constexpr eng::Color ACCENT_PURPLE{0.69f, 0.388f, 0.949f, 1.0f};
  static constexpr eng::Color TEXT_PRIMARY{0.945f, 0.969f, 0.992f, 1.0f};
  static constexpr eng::Color TEXT_SECONDARY{0.682f, 0.773f, 0.875f, 1.0f};
  static constexpr eng::Color TEXT_MUTED{0.478f, 0.576f, 0.69f, 1.0f};
  static constexpr eng::Color TEXT_DARK{0.055f, 0.086f, 0.145f, 1.0f};
  static constexpr eng::Color WHITE{1, 1, 1, 1};
  static constexpr eng::Color CLEAR{0, 0, 0, 0};

  // ---- colour operations ---------------------------------------------------------------
  static constexpr eng::Color lighten(eng::Color c, float a) { return c.lightened(a); }
  static constexpr eng::Color darken(eng::Color c, float a) { return c.darkened(a); }
  static constexpr eng::Color blend(eng::Color from, eng::Color to, float p) { return from.lerp(to, p); }
  static constexpr eng::Color with_alpha(eng::Color c, float a) { return c.with_alpha(a); }

  // ---- lookup tables -------------------------------------------------------------------
  static constexpr std::array<std::pair<std::string_view, eng::Color>, 3> RARITY_COLORS{{
      {"SSR", ACCENT_GOLD}, {"SR", ACCENT_PURPLE}, {"R", ACCENT_TEAL}}};
  static constexpr std::array<eng::Color, 4> RISK_COLORS{ACCENT_GREEN, ACCENT_GOLD, ACCENT_ORANGE, ACCENT_RED};
  static constexpr std::array<std::pair<std::string_view, eng::Color>, 5> RES_COLORS{{
      {"budget", ACCENT_GOLD}, {"medicine", ACCENT_GREEN}, {"energy", ACCENT_CYAN},
      {"research", ACCENT_PURPLE}, {"zodazev", ACCENT_ORANGE}}};
  // The resource keys in the order screens list them.
  static constexpr std::array<std::string_view, 5> RESOURCE_KEYS{"budget", "medicine", "energy", "research",
                                                                 "zodazev"};
  // Hero key -> packaged portrait: the six role keys, then one key per hero formed
  // from the display name of the hero catalog (same image as the hero's role key).
  static const std::vector<std::pair<std::string, std::string>>& PORTRAIT_MAP();
  static constexpr std::string_view THEME_PATH = "assets/ui/quorvane_theme.json";

  static eng::Color rarity_color(std::string_view code);
  static eng::Color risk_color(std::int64_t tier);
  // The resource's colour; TEXT_PRIMARY for keys that are not resources.
  static eng::Color res_color(std::string_view key);

  // ---- styles and theme ----------------------------------------------------------------
  // The interface theme: cached in the context after the first call; the packaged theme
  // resource when it exists and reads as one, else the fallback theme.
  static std::shared_ptr<const eng::ui::Theme> get_theme(const Services* services);
  static std::shared_ptr<eng::ui::Theme> fallback_theme();
  static eng::BoxStyle box(eng::Color background, eng::Color border = BORDER_SUBTLE, float radius = 12,
                           float border_width = 2, float h_margin = 12, float v_margin = 10, bool shadow = false);
  static eng::BoxStyle pill_box(eng::Color background, eng::Color border = BORDER_TEAL, float radius = 999,
                                float border_width = 2);
  static void style_button(eng::ui::Button& button, eng::Color background, eng::Color border,
                           eng::Color text = TEXT_PRIMARY, float radius = 12, float font_size = 22);
  static void style_progress(eng::ui::ProgressBar& bar, eng::Color fill,
                             eng::Color background = {0.04f, 0.06f, 0.1f, 0.92f}, float radius = 8);
  // A dark track filled in the accent up to the value, with a light round grabber ringed
  // in the accent (brighter while hovered or dragged).
  static void style_slider(eng::ui::Slider& slider, eng::Color fill = ACCENT_TEAL);
  // The input field look: BG_INPUT with a quiet border, the accent border while focused,
  // TEXT_PRIMARY text, TEXT_MUTED placeholder and an ACCENT_CYAN caret.
  static void style_text_input(eng::ui::TextInput& input, eng::Color focus = ACCENT_TEAL, float font_size = 24);

  // ---- builders ------------------------------------------------------------------------
  static std::unique_ptr<eng::ui::Label> make_label(std::string text, float font_size = 22,
                                                    eng::Color color = TEXT_PRIMARY,
                                                    eng::ui::HAlign align = eng::ui::HAlign::Left, bool wrap = false);
  static std::unique_ptr<eng::ui::PanelContainer> make_badge(std::string text, eng::Color background,
                                                             eng::Color border = CLEAR,
                                                             eng::Color text_color = TEXT_PRIMARY,
                                                             float font_size = 18);
  static std::unique_ptr<eng::ui::PanelContainer> make_card(eng::Color background = BG_CARD,
                                                            eng::Color border = BORDER_SUBTLE, float radius = 14,
                                                            float h_margin = 14, float v_margin = 12);
  // The portrait covering `size`, or a lettered placeholder when there is no image.
  static std::unique_ptr<eng::ui::Control> make_portrait_rect(const Services* services, std::string_view key_or_path,
                                                              eng::Vec2 size, std::string_view fallback_letters = "M",
                                                              eng::Color fallback_color = ACCENT_TEAL);
  static std::unique_ptr<eng::ui::VBox> make_kv_bar(std::string label, std::string value, double ratio,
                                                    eng::Color fill, float bar_height = 20.0f);
  static std::unique_ptr<eng::ui::ColorStrip> make_divider(eng::Color color = {0.24f, 0.36f, 0.5f, 0.38f});
  static std::unique_ptr<eng::ui::PanelContainer> make_empty_note(std::string message);
  // A button in an accent colour: the accent darkened as its face and the accent as its
  // border (style_button), white text.
  static std::unique_ptr<eng::ui::Button> make_accent_button(const eng::ui::Button::Settings& settings,
                                                             eng::Color accent, float font_size = 21);
  // A slider over min..max in steps, at the value, styled by style_slider; it takes the
  // free width of a row.
  static std::unique_ptr<eng::ui::Slider> make_slider(double min, double max, double step, double value,
                                                      eng::Color fill = ACCENT_TEAL);
  // A single-line field styled by style_text_input, at least 72 high.
  static std::unique_ptr<eng::ui::TextInput> make_text_input(std::string placeholder, float font_size = 24);

  // ---- formatters and utilities --------------------------------------------------------
  // Resolves a hero key or packaged path and returns the decoded image, cached by path;
  // nullptr when there is none (not cached, so a later call tries again).
  static std::shared_ptr<const eng::Image> load_portrait(const Services* services, std::string_view key_or_path);
  // The packaged path a hero key or path resolves to; empty when the argument cannot
  // name a portrait.
  static std::string resolve_portrait_path(std::string_view key_or_path);

  // Every formatter fits a few characters whatever the value: huge magnitudes and times
  // leave the ordinary units (see NumberText.hpp).
  static std::string fmt_compact(double value);
  // A whole number (levels, counts) as digits below 100,000, else as fmt_compact.
  static std::string fmt_whole(double value);
  static std::string fmt_time(std::int64_t seconds);
  static std::string tr_text(const eng::Translations* table, std::string_view key, std::string_view tr_fallback,
                             std::string_view en_fallback = {});
  // Whole seconds until a timestamp (seconds, or milliseconds above 10^10) by the device
  // clock (the wall clock when `clock` is null); never negative.
  static std::int64_t remaining_sec(double stamp, const eng::Clock* clock = nullptr);
  static std::int64_t remaining_sec(const eng::Json& stamp, const eng::Clock* clock = nullptr);

  // The first of `keys` that the record holds with a value other than null.
  static const eng::Json* pick(const eng::Json& record, std::initializer_list<std::string_view> keys);
  static eng::Json pick(const eng::Json& record, std::initializer_list<std::string_view> keys, eng::Json def);
  static double pick_real(const eng::Json& record, std::initializer_list<std::string_view> keys, double def = 0);
  static std::int64_t pick_int(const eng::Json& record, std::initializer_list<std::string_view> keys,
                               std::int64_t def = 0);
  static std::string pick_text(const eng::Json& record, std::initializer_list<std::string_view> keys,
                               std::string_view def = {});
  static bool pick_flag(const eng::Json& record, std::initializer_list<std::string_view> keys, bool def = false);
  // Like pick_text, but only a text or a number counts: a value of another kind (a record,
  // a list, a flag) gives the default, as a missing one does.
  static std::string pick_string(const eng::Json& record, std::initializer_list<std::string_view> keys,
                                 std::string_view def = {});

  // The text in capitals for the current display language: in Turkish "i" becomes "İ"
  // and "ı" becomes "I" ("kritik" → "KRİTİK"), in English "i" becomes "I".
  static std::string upper(const eng::Translations* table, std::string_view text);
  // The first `count` characters of a text (never half a letter, nor a letter without its
  // combining dot).
  static std::string first_chars(std::string_view text, std::size_t count);
  // The text without blanks at either end.
  static std::string trim(std::string_view text);

  static std::string res_label_short(const eng::Translations* table, std::string_view key);
  static std::string_view res_emoji(std::string_view key);
  // "budget_extra" -> "Budget Extra", "hq" -> "Hq", "t1_paramedic" -> "T 1 Paramedic".
  static std::string capitalize(std::string_view text);
  static std::string normalize_hero_id(std::string_view id);
  static std::string format_cost_line(const eng::Json& cost);

  static int get_safe_top_padding(const eng::DisplayInfo& display);
  static int get_safe_bottom_padding(const eng::DisplayInfo& display);

  // ---- services ------------------------------------------------------------------------
  // The service of type T from the context; nullptr when the context or the service is
  // missing (T: GameConfig, GameState, DataRegistry, ApiClient, WsClient, AudioManager).
  template <class T>
  static T* safe_service(const Services* services);
  static void play_sfx(const Services* services, std::string_view cue);
  static void toast(const Services* services, std::string_view message, std::string_view kind = "info");
};

template <>
inline GameConfig* UiStyle::safe_service<GameConfig>(const Services* s) { return s ? s->config : nullptr; }
template <>
inline GameState* UiStyle::safe_service<GameState>(const Services* s) { return s ? s->state : nullptr; }
template <>
inline DataRegistry* UiStyle::safe_service<DataRegistry>(const Services* s) { return s ? s->registry : nullptr; }
template <>
inline ApiClient* UiStyle::safe_service<ApiClient>(const Services* s) { return s ? s->api : nullptr; }
template <>
inline WsClient* UiStyle::safe_service<WsClient>(const Services* s) { return s ? s->ws : nullptr; }
template <>
inline AudioManager* UiStyle::safe_service<AudioManager>(const Services* s) { return s ? s->audio : nullptr; }

}  // namespace game
