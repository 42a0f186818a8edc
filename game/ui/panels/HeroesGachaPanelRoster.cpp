// The roster tab: the selected hero's detail card with its upgrades, and the grid of all
// six heroes.
#include "engine/ui/CardGrid.hpp"
#include "engine/ui/ImageRect.hpp"
#include "game/ui/panels/HeroesGachaPanel.hpp"

#include <algorithm>

namespace game {

namespace ui = eng::ui;

namespace {

// Clamps the rating to 1..5 before repeating the glyph, so 0 or a negative value still shows one
// star and 9 shows five. The glyph is several bytes in UTF-8, which is why whole strings are
// appended rather than one repeated char.
std::string stars_text(std::int64_t stars) {
  std::string out;
  for (std::int64_t i = 0; i < std::clamp<std::int64_t>(stars, 1, 5); ++i) out += "★";
  return out;
}

// Hands ownership to the caller, which moves the badge into its own row. The detail card and the
// grid cards both use it, so a rarity has the same colours in both places.
std::unique_ptr<ui::PanelContainer> rarity_badge(const std::string& rarity) {
  const eng::Color c = UiStyle::rarity_color(rarity);
  auto badge = UiStyle::make_badge(rarity, UiStyle::darken(c, 0.35f), c, UiStyle::WHITE);
  badge->set_name("rarity");
  return badge;
}

std::unique_ptr<ui::PanelContainer> class_badge(const std::string& hero_class) {
  auto badge = UiStyle::make_badge(hero_class, UiStyle::BG_NAVY, UiStyle::BORDER_SUBTLE, UiStyle::TEXT_SECONDARY);
  badge->set_name("class");
  return badge;
}

// A frame around a portrait; `fit` keeps the whole picture inside instead of cropping it.
ui::PanelContainer* portrait_frame(ui::Control& parent, const Services* services, const HeroesGachaPanel::Hero& hero,
                                   eng::Vec2 size, bool fit) {
  const eng::Color c = UiStyle::rarity_color(hero.rarity);
  // The parent row or column takes the frame; the returned pointer is only for further setup, such
  // as the opacity both callers set for locked heroes.
  auto* frame = parent.add<ui::PanelContainer>(
      {.name = "portrait_frame", .style = UiStyle::box(UiStyle::BG_NAVY, UiStyle::with_alpha(c, 0.8f), 14, 2, 3, 3),
       .clip_to_shape = true});
  auto* portrait = frame->add(UiStyle::make_portrait_rect(services, hero.portrait, size,
                                                                  HeroesGachaPanel::portrait_mark(hero.id, hero.name), c));
  // The portrait is not necessarily an ImageRect, so the cast decides: the stretch mode is changed
  // only for a real image, and only when the caller asked for the whole picture.
  if (auto* image = dynamic_cast<ui::ImageRect*>(portrait); image && fit) image->set_stretch(ui::Stretch::KeepAspectCentered);
  return frame;
}

}  // namespace

void HeroesGachaPanel::draw_roster() {
  const std::vector<Hero> heroes = merged_heroes();
  // An empty id means nothing has been chosen yet, so the first hero becomes the selection. This
  // has to happen before the cards are drawn, because draw_hero_card() compares each hero with
  // _selected_id. The list must hold at least one hero, since front() is undefined on an empty
  // vector.
  if (_selected_id.empty()) _selected_id = heroes.front().id;
  const auto selected = std::find_if(heroes.begin(), heroes.end(), [&](const Hero& h) { return h.id == _selected_id; });
  // An id that matches no hero falls back to the first hero's details and leaves _selected_id as
  // it is.
  draw_detail(selected == heroes.end() ? heroes.front() : *selected);

  auto* grid = _body_vbox->add<ui::CardGrid>({.name = "hero_grid"});
  for (const Hero& hero : heroes) draw_hero_card(*grid, hero);
}

void HeroesGachaPanel::draw_detail(const Hero& hero) {
  const eng::Color c = UiStyle::rarity_color(hero.rarity);
  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::darken(c, 0.82f), UiStyle::with_alpha(c, 0.8f), 16, 16, 14));
  card->set_name("hero_detail");
  auto* row = card->add<ui::HBox>({.name = "row", .separation = 16});
  auto* portrait = portrait_frame(*row, services(), hero, {150, 195}, false);
  portrait->set_v_size(ui::SizeFlags::begin());
  // Only the portrait is faded for a locked hero; the badges, name and figures beside it keep full
  // strength and stay readable.
  portrait->set_opacity(hero.locked ? 0.4f : 1.0f);

  auto* info = row->add<ui::VBox>({.name = "info", .separation = 6, .h_size = ui::SizeFlags::expand_fill()});
  auto* badges = info->add<ui::HBox>({.name = "badges", .separation = 8});
  badges->add(rarity_badge(hero.rarity));
  badges->add(class_badge(hero.hero_class));
  info->add<ui::Label>({.name = "detail_name", .text = hero.name, .font_size = 28, .wrap = true});
  // The class serves as both the Turkish and the English text passed along with the title key.
  info->add<ui::Label>({.name = "detail_title",
                        .text = tr(hero.title_key, hero.hero_class, hero.hero_class),
                        .font_size = 20,
                        .color = UiStyle::TEXT_SECONDARY,
                        .wrap = true});
  // Three stars, level 12 and gear 4 read in English as "★★★   •   Lv. 12   •   ⚙ +4".
  info->add<ui::Label>({.name = "detail_stats",
                        .text = stars_text(hero.stars) + "   •   " + tr("HUD_LEVEL", "Sv.", "Lv.") + " " +
                                std::to_string(hero.level) + "   •   ⚙ +" + std::to_string(hero.gear_level),
                        .font_size = 20,
                        .color = c,
                        .wrap = true});
  info->add<ui::Label>({.name = "detail_power",
                        .text = tr("HUD_POWER", "Güç", "Power") + ": " + UiStyle::fmt_compact(static_cast<double>(hero.power)) +
                                "   •   Shards: " + std::to_string(hero.shards),
                        .font_size = 19,
                        .color = UiStyle::ACCENT_CYAN,
                        .wrap = true});
  if (hero.locked) {
    info->add<ui::Label>({.name = "detail_locked",
                          .text = "🔒 " + tr("HERO_LOCKED", "Henüz istihdam edilmedi", "Not recruited yet"),
                          .font_size = 19,
                          .color = UiStyle::TEXT_MUTED,
                          .wrap = true});
  }

  // One row per upgrade button: mode is the word upgrade() passes to the server and also ends the
  // button's name, as in "hero_level"; the other three are the translation key with its Turkish
  // and English texts. A new row adds a button, but its mode must be one the server understands.
  struct Upgrade {
    std::string_view mode, key, tr_text, en_text;
  };
  static constexpr Upgrade kUpgrades[] = {{"level", "HERO_LEVEL_UP", "Seviye", "Level"},
                                          {"star", "HERO_STAR_UP", "Yıldız", "Star"},
                                          {"gear", "HERO_GEAR_UP", "Ekipman", "Gear"}};
  auto* buttons = info->add<ui::HBox>({.name = "upgrades", .separation = 8});
  for (const auto& u : kUpgrades) {
    // A hero who is not recruited yet cannot be upgraded: the server would refuse.
    auto* b = buttons->add<ui::Button>({.name = "hero_" + std::string(u.mode),
                                        .text = tr(u.key, u.tr_text, u.en_text),
                                        .wrap = true,
                                        .disabled = hero.locked,
                                        .min_size = {0, 56},
                                        .h_size = ui::SizeFlags::expand_fill()});
    UiStyle::style_button(*b, UiStyle::darken(c, 0.55f), c, UiStyle::TEXT_PRIMARY, 12, 20);
    // The id and mode are copied into the handler because hero refers to a vector local to
    // draw_roster(), which is gone by the time the button is pressed.
    b->keep(b->pressed.connect([this, id = hero.id, mode = std::string(u.mode)] { upgrade(id, mode); }));
  }
}

void HeroesGachaPanel::draw_hero_card(ui::Control& grid, const Hero& hero) {
  const eng::Color c = UiStyle::rarity_color(hero.rarity);
  // Decides the card's fill, its border, and the caption and style of its button, so the hero
  // shown in the detail card stands out in the grid.
  const bool selected = hero.id == _selected_id;
  auto* card = grid.add(UiStyle::make_card(selected ? UiStyle::darken(c, 0.76f) : UiStyle::BG_CARD,
                                           selected ? c : UiStyle::with_alpha(c, 0.55f), 16, 10, 10));
  card->set_name("hero_" + hero.id);
  auto* column = card->add<ui::VBox>({.name = "column", .separation = 6});
  // A hero not yet recruited stands dimmed behind a lock.
  portrait_frame(*column, services(), hero, {0, 380}, true)->set_opacity(hero.locked ? 0.4f : 1.0f);

  auto* badges = column->add<ui::HBox>({.name = "badges", .separation = 6});
  badges->add(rarity_badge(hero.rarity));
  if (hero.locked) {
    badges->add(UiStyle::make_badge("🔒", UiStyle::BG_NAVY, UiStyle::BORDER_SUBTLE))->set_name("locked");
  }
  // An empty control that expands takes up the spare width, which pushes the class badge to the
  // far end of the row.
  badges->add<ui::Control>({.h_size = ui::SizeFlags::expand_fill()});
  badges->add(class_badge(hero.hero_class));

  column->add<ui::Label>({.name = "name", .text = hero.name, .font_size = 23, .wrap = true});
  column->add<ui::Label>({.name = "stats",
                          .text = stars_text(hero.stars) + "  •  " + tr("HUD_LEVEL", "Sv.", "Lv.") + " " +
                                  std::to_string(hero.level) + "  •  ⚔ " +
                                  UiStyle::fmt_compact(static_cast<double>(hero.power)),
                          .font_size = 18,
                          .color = c,
                          .wrap = true});
  // Stays enabled for a locked hero too: selecting one only shows its details, and the upgrade
  // buttons there are disabled separately.
  auto* b = column->add<ui::Button>(
      {.name = "select_" + hero.id,
       .text = selected ? "✓ " + tr("HERO_SELECTED", "Seçili", "Selected") : tr("HERO_VIEW", "İncele / Geliştir", "Inspect / Upgrade"),
       .wrap = true,
       .min_size = {0, 42}});
  if (selected) {
    UiStyle::style_button(*b, UiStyle::darken(c, 0.5f), c, UiStyle::WHITE, 12, 19);
  } else {
    UiStyle::style_button(*b, UiStyle::BG_CARD_ALT, UiStyle::BORDER_SUBTLE, UiStyle::TEXT_SECONDARY, 12, 19);
  }
  // The new id is stored before the refresh, since the redraw reads _selected_id to choose the
  // detail card and the highlighted one. The id is captured by value because the hero reference
  // does not outlive the drawing.
  b->keep(b->pressed.connect([this, id = hero.id] {
    play_sfx("click");
    _selected_id = id;
    refresh_panel();
  }));
}

void HeroesGachaPanel::upgrade(const std::string& hero_id, const std::string& mode) {
  // Plays on the press itself, before the server has answered.
  play_sfx("victory");
  // A toast key of its own: the button key's table text reads as a command, not a report.
  const std::string done = tr("TOAST_HERO_UPGRADED", "Geliştirildi!", "Upgraded!") + " (" +
                           UiStyle::upper(services() ? services()->translations : nullptr, mode) + ")";
  // The message for mode "level" reads "Upgraded! (LEVEL)" in English. The lambda refers to
  // hero_id and mode by reference, so act() has to run it before this method returns; only the
  // answer callback is moved on into the request.
  act([&](ApiClient& api, ApiCallback answer) { api.upgrade_hero(hero_id, mode, std::move(answer)); }, done);
}

}  // namespace game
