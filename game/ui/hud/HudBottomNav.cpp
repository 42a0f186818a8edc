/*
 * Builds the bottom navigation bar, a row with one button per entry of IDS, and keeps its
 * captions, count badges and highlights up to date. The constructor creates the buttons with empty
 * labels, fills in the fixed faces and ends with update_highlights, which supplies the "world"
 * face and the first colours. Later calls name a button by id; index() turns the id into the
 * position shared by the button, icon, caption and badge arrays. Badges are created on first use,
 * so their entries may be null, unlike the other three.
 */
#include "game/ui/hud/HudBottomNav.hpp"

#include "engine/ui/BoxContainer.hpp"
#include "game/ui/UiStyle.hpp"

namespace game {

namespace ui = eng::ui;

namespace {

constexpr float kRadius = 16;
constexpr float kIconFont = 34;
constexpr float kCaptionFont = 19;
constexpr float kQuietFont = 16;  // the caption of a button that is not highlighted

}  // namespace

HudBottomNav::HudBottomNav(const Services* services)
    : PanelContainer(UiStyle::box(UiStyle::BG_NAVY, UiStyle::BORDER_SUBTLE, 26, 2, 10, 8, true)),
      services_(services) {
  set_name("bottom_nav");
  auto* row = add<ui::HBox>({.name = "row", .separation = 8, .press = ui::PressMode::Ignore});
  for (std::size_t i = 0; i < IDS.size(); ++i) {
    // The "world" button is taller, 102 against 88, and centring vertically lets each keep its own
    // height instead of being stretched to the row's.
    auto* b = row->add<ui::Button>({.name = "nav_" + std::string(IDS[i]),
                                    .focusable = false,
                                    .min_size = {0, IDS[i] == "world" ? 102.0f : 88.0f},
                                    .h_size = ui::SizeFlags::expand_fill(),
                                    .v_size = ui::SizeFlags::center()});
    auto* face = b->add<ui::VBox>(
        {.name = "face", .separation = 0, .alignment = ui::BoxAlign::Center, .press = ui::PressMode::Ignore});
    // The face covers the whole button, so it has to ignore presses; otherwise it would take them
    // before the button does.
    face->set_preset(ui::Preset::FullRect);
    icons_[i] = face->add<ui::Label>(
        {.name = "icon", .font_size = kIconFont, .color = UiStyle::WHITE, .align = ui::HAlign::Center});
    // Five equal shares, whatever the caption's length.
    captions_[i] = face->add<ui::Label>({.name = "caption",
                                         .font_size = kCaptionFont,
                                         .color = UiStyle::WHITE,
                                         .align = ui::HAlign::Center,
                                         .ellipsis = true});
    buttons_[i] = b;
  }
  // "world" is left out here because its face depends on the view and is set by update_highlights.
  set_face("campus", "🏥", tr("NAV_CAMPUS", "Kampüs", "Campus"));
  set_face("heroes", "★", tr("NAV_HEROES", "Kahraman", "Heroes"));
  set_face("alliance", "🤝", tr("NAV_ALLIANCE", "İttifak", "Alliance"));
  set_face("comms", "✉", tr("NAV_MAIL_BAG", "Posta/Çanta", "Mail/Bag"));
  // Any view but "world" with no open panel gives the starting state: campus lit, the others
  // quiet.
  update_highlights("exterior", "");
}

std::string HudBottomNav::tr(std::string_view key, std::string_view tr_text, std::string_view en_text) const {
  return UiStyle::tr_text(services_ ? services_->translations : nullptr, key, tr_text, en_text);
}

// An unknown id yields IDS.size(), one past the last valid position, so callers compare with it
// before they use an array.
std::size_t HudBottomNav::index(std::string_view id) const {
  for (std::size_t i = 0; i < IDS.size(); ++i) {
    if (IDS[i] == id) return i;
  }
  return IDS.size();
}

ui::Button* HudBottomNav::button(std::string_view id) const {
  const std::size_t i = index(id);
  return i < IDS.size() ? buttons_[i] : nullptr;
}

// Unknown ids are ignored. The first call for a button creates its badge, even with a count of 0;
// later calls reuse it.
void HudBottomNav::set_badge(std::string_view id, std::int64_t count) {
  const std::size_t i = index(id);
  if (i >= IDS.size()) return;
  if (!badges_[i]) {
    badges_[i] = buttons_[i]->add(UiStyle::make_badge({}, UiStyle::ACCENT_RED, UiStyle::WHITE.with_alpha(0.9f),
                                                      UiStyle::WHITE, 17));
    badges_[i]->set_name("badge");
    badges_[i]->set_press_mode(ui::PressMode::Ignore);
    // All anchors sit on the button's top right corner. The badge grows left and down from there,
    // so "99+" widens inwards and not over the neighbouring button.
    badges_[i]->set_anchors({1, 0, 1, 0});
    badges_[i]->set_offsets({-8, -6, -8, -6});
    badges_[i]->set_grow(ui::Grow::Begin, ui::Grow::End);
  }
  // Zero and negative counts hide the badge but keep it for the next count. 99 is shown as it is,
  // 100 becomes "99+".
  badges_[i]->set_visible(count > 0);
  if (auto* text = dynamic_cast<ui::Label*>(badges_[i]->find("text"))) {
    text->set_text(count > 99 ? "99+" : std::to_string(count));
  }
}

std::string HudBottomNav::badge_text(std::string_view id) const {
  const std::size_t i = index(id);
  // A hidden badge still holds its last text, such as "0", so visibility is tested before the text
  // is read.
  if (i >= IDS.size() || !badges_[i] || !badges_[i]->visible()) return {};
  const auto* text = dynamic_cast<const ui::Label*>(badges_[i]->find("text"));
  return text ? text->text() : std::string();
}

std::string HudBottomNav::button_text(std::string_view id) const {
  const std::size_t i = index(id);
  return i < IDS.size() ? icons_[i]->text() + "\n" + captions_[i]->text() : std::string();
}

// The id must be one of IDS: the position is used without a range check, as in style().
void HudBottomNav::set_face(std::string_view id, std::string icon, std::string caption) {
  const std::size_t i = index(id);
  icons_[i]->set_text(std::move(icon));
  captions_[i]->set_text(std::move(caption));
}

// The two colours count only when lit is true; a quiet button is drawn clear whatever is passed.
void HudBottomNav::style(std::string_view id, bool lit, eng::Color background, eng::Color border) {
  const std::size_t i = index(id);
  const eng::Color text = lit ? UiStyle::WHITE : UiStyle::TEXT_SECONDARY;
  const float font = lit ? kCaptionFont : kQuietFont;
  if (lit) {
    UiStyle::style_button(*buttons_[i], background, border, text, kRadius, font);
  } else {
    UiStyle::style_button(*buttons_[i], UiStyle::CLEAR, UiStyle::CLEAR, text, kRadius, font);
  }
  // The visible text lives in separate labels, which the button's own text colour and font size do
  // not reach. The icon keeps its size; only the caption shrinks from 19 to 16 when quiet.
  icons_[i]->set_color(text);
  captions_[i]->set_color(text);
  captions_[i]->set_font_size(font);
}

void HudBottomNav::update_highlights(std::string_view view, std::string_view open_panel) {
  // On the map the middle button leads back and is the lit one; elsewhere it stays quiet,
  // so that the campus button alone shows where the player is.
  if (view == "world") {
    set_face("world", "🏥", tr("NAV_CAMPUS", "Kampüs", "Campus"));
    style("world", true, UiStyle::ACCENT_RED, UiStyle::ACCENT_GOLD);
  } else {
    set_face("world", "🌐", tr("NAV_WORLD", "Harita", "Map"));
    style("world", false);
  }

  // Campus is lit only off the map and with no panel open. A panel without a button here therefore
  // leaves the whole bar quiet outside the map.
  const bool campus_lit = view != "world" && open_panel.empty();
  style("campus", campus_lit, UiStyle::darken(UiStyle::ACCENT_TEAL, 0.62f), UiStyle::ACCENT_TEAL);

  // Pairs a button id with the panel that lights it; they differ for "comms", whose panel is
  // "chat_mail". The view plays no part, so on the map with "heroes" open both "world" and
  // "heroes" are lit.
  const std::pair<std::string_view, std::string_view> panel_buttons[] = {
      {"heroes", "heroes"}, {"alliance", "alliance"}, {"comms", "chat_mail"}};
  for (const auto& [id, panel] : panel_buttons) {
    style(id, open_panel == panel, UiStyle::darken(UiStyle::ACCENT_GOLD, 0.62f), UiStyle::ACCENT_GOLD);
  }
}

}  // namespace game
