// The recruitment tab: the banner with the guarantee counter and the two draws, and the
// reveal that shows a draw's heroes over the whole panel.
#include "engine/ui/CardGrid.hpp"
#include "engine/ui/CenterContainer.hpp"
#include "engine/ui/GridContainer.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/ui/panels/HeroesGachaPanel.hpp"

#include <algorithm>

namespace game {

namespace ui = eng::ui;
namespace js = eng::js;

namespace {

constexpr eng::Color kRevealDim{0.02f, 0.03f, 0.08f, 0.88f};

// Adds up every matching entry, so tickets split over several stacks count together: stacks of 3
// and 2 give 5. An entry without a quantity adds nothing.
std::int64_t tickets_in(const eng::Json& bag) {
  std::int64_t n = 0;
  for (const auto& item : bag.get_array()) {
    if (UiStyle::pick_text(item, {"itemId", "item_id", "id"}) == "gacha_ticket") {
      n += UiStyle::pick_int(item, {"quantity", "qty", "count"}, 0);
    }
  }
  return n;
}

}  // namespace

// Controls are appended from top to bottom, so the order of the blocks below is the layout. The
// values are read once per call, and a changed counter or ticket count needs another
// refresh_panel() to show.
void HeroesGachaPanel::draw_banner() {
  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::darken(UiStyle::ACCENT_GOLD, 0.84f),
                                                  UiStyle::with_alpha(UiStyle::ACCENT_GOLD, 0.75f), 18, 18, 18));
  card->set_name("banner");
  auto* column = card->add<ui::VBox>({.name = "column", .separation = 12});
  column->add<ui::Label>({.name = "banner_title",
                          .text = "✦ 112 ELİT KOMUTA İSTİHDAMI ✦",
                          .font_size = 28,
                          .color = UiStyle::ACCENT_GOLD,
                          .align = ui::HAlign::Center,
                          .wrap = true});
  column->add<ui::Label>({.name = "banner_desc",
                          .text = tr("GACHA_DESC", "50 çekilişte garantili SSR Başhekim veya Cerrah!",
                                     "Guaranteed SSR Hero within 50 pulls!"),
                          .font_size = 22,
                          .align = ui::HAlign::Center,
                          .wrap = true});

  auto* portraits = column->add<ui::HBox>({.name = "featured", .separation = 14, .alignment = ui::BoxAlign::Center});
  // These are the first three table rows, the SSR pool, so reordering HERO_CATALOG also changes
  // who is featured.
  for (const auto& row : {HERO_CATALOG[0], HERO_CATALOG[1], HERO_CATALOG[2]}) {
    const std::string id(row.id);
    auto* frame = portraits->add<ui::PanelContainer>(
        {.name = "featured_" + id,
         .style = UiStyle::box(UiStyle::BG_NAVY, UiStyle::ACCENT_GOLD, 14, 2, 3, 3),
         .clip_to_shape = true});
    frame->add(UiStyle::make_portrait_rect(services(), id, {142, 188}, portrait_mark(id, id), UiStyle::ACCENT_GOLD));
  }

  // The bar takes the count as a fraction of the limit: 18 of 50 fills 0.36 of it.
  const std::int64_t pity = pity_shown();
  auto* bar = column->add(UiStyle::make_kv_bar("★ " + tr("HERO_PITY", "Garanti Sayacı (SSR)", "SSR Pity Counter"),
                                               std::to_string(pity) + " / " + std::to_string(PITY_LIMIT),
                                               static_cast<double>(pity) / static_cast<double>(PITY_LIMIT),
                                               UiStyle::ACCENT_GOLD));
  bar->set_name("pity");
  // The server also promises an SR or better within every ten draws; its counter shows
  // when the store has one.
  const eng::Json& counters = state_dict("gacha_info");
  if (const eng::Json* sr = UiStyle::pick(counters, {"srGuaranteeCounter"}); sr && sr->is_number()) {
    // A maximum of zero or less is raised to 1, because it is the divisor of the bar's fraction
    // below.
    const std::int64_t sr_max = std::max<std::int64_t>(UiStyle::pick_int(counters, {"srGuaranteeMax"}, 10), 1);
    // The clamp keeps text and bar within range: a counter of 12 with a maximum of 10 shows 10 /
    // 10 and a full bar.
    const std::int64_t n = std::clamp<std::int64_t>(eng::js::to_int(*sr), 0, sr_max);
    auto* sr_bar = column->add(UiStyle::make_kv_bar("✦ " + tr("HERO_SR_PITY", "SR Garantisi", "SR Guarantee"),
                                                    std::to_string(n) + " / " + std::to_string(sr_max),
                                                    static_cast<double>(n) / static_cast<double>(sr_max),
                                                    UiStyle::ACCENT_PURPLE, 14));
    sr_bar->set_name("sr_pity");
  }

  auto* buttons = column->add<ui::HBox>({.name = "pulls", .separation = 12});
  // The prices are label text, and pull() passes on just the count. The ten-draw's 1350 is ten
  // times 150 less 10 %, so a changed price has to be changed in both labels.
  const struct {
    std::int64_t count;
    std::string text;
  } pulls[] = {{1, tr("HERO_PULL_1", "1x İstihdam", "Recruit 1x") + "\n★ 150 ZodAzev"},
               {10, tr("HERO_PULL_10", "10x İstihdam", "Recruit 10x") + "\n★ 1350 ZodAzev (-10%)"}};
  for (const auto& p : pulls) {
    auto* b = buttons->add<ui::Button>({.name = "pull_" + std::to_string(p.count),
                                        .text = p.text,
                                        .wrap = true,
                                        .min_size = {0, 82},
                                        .h_size = ui::SizeFlags::expand_fill()});
    const eng::Color accent = p.count == 10 ? UiStyle::ACCENT_GOLD : UiStyle::ACCENT_PURPLE;
    UiStyle::style_button(*b, UiStyle::darken(accent, 0.55f), accent, UiStyle::TEXT_PRIMARY, 14, 21);
    // The count is copied into the handler because the array p refers to ends with this function.
    b->keep(b->pressed.connect([this, count = p.count] { pull(count); }));
  }

  // Draws are paid with tickets first, so the player should see how many there are.
  if (const std::int64_t tickets = tickets_in(state_array("bag")); tickets > 0) {
    column->add<ui::Label>({.name = "tickets",
                            .text = "🎟 " + tr("GACHA_TICKETS", "İstihdam Bileti", "Recruitment Tickets") + ": " +
                                    std::to_string(tickets),
                            .font_size = 19,
                            .color = UiStyle::ACCENT_CYAN,
                            .align = ui::HAlign::Center,
                            .wrap = true});
  }
  column->add<ui::Label>({.name = "rates",
                          .text = "SSR: %3.5   •   SR: %18.5   •   R: %78",
                          .font_size = 19,
                          .color = UiStyle::TEXT_SECONDARY,
                          .align = ui::HAlign::Center,
                          .wrap = true});
}

// Every hero a draw can bring, and whether the roster already has them.
void HeroesGachaPanel::draw_pool() {
  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD_ALT, UiStyle::BORDER_SUBTLE, 16, 16, 14));
  card->set_name("pool");
  auto* column = card->add<ui::VBox>({.name = "column", .separation = 10});
  column->add<ui::Label>({.name = "pool_title",
                          .text = "✦ " + tr("GACHA_POOL", "İstihdam Havuzu", "Recruitment Pool"),
                          .font_size = 24,
                          .color = UiStyle::ACCENT_GOLD,
                          .wrap = true});
  auto* grid = column->add<ui::CardGrid>({.name = "pool_grid", .columns = 3, .h_separation = 10, .v_separation = 10});
  // Uses the merged list, so the tiles keep the table's order, and a hero without a store record
  // shows as already in the roster.
  for (const Hero& hero : merged_heroes()) {
    const eng::Color c = UiStyle::rarity_color(hero.rarity);
    auto* tile = grid->add(UiStyle::make_card(UiStyle::darken(c, 0.82f), UiStyle::with_alpha(c, 0.6f), 12, 8, 8));
    tile->set_name("pool_" + hero.id);
    auto* stack = tile->add<ui::VBox>({.name = "stack", .separation = 4});
    stack->add(UiStyle::make_portrait_rect(services(), hero.portrait, {0, 150}, portrait_mark(hero.id, hero.name), c));
    stack->add<ui::Label>({.name = "pool_name",
                           .text = hero.name,
                           .font_size = 18,
                           .align = ui::HAlign::Center,
                           .wrap = true});
    stack->add<ui::Label>({.name = "pool_status",
                           .text = hero.rarity + "  •  " +
                                   (hero.locked ? tr("GACHA_NEW", "Yeni kahraman", "New hero")
                                                : tr("GACHA_OWNED", "Kadroda", "In roster")),
                           .font_size = 16,
                           .color = hero.locked ? UiStyle::ACCENT_CYAN : c,
                           .align = ui::HAlign::Center,
                           .wrap = true});
  }
}

// Runs in a fixed order: roll and reveal locally, number the draw, redraw, then ask the client.
// The number and the reveal must exist before the request, because the answer can arrive inside
// the pull_gacha() call.
void HeroesGachaPanel::pull(std::int64_t count) {
  play_sfx("gacha_reveal");
  // Saved before local_draw() changes _local_pity in place, so that a refusal can put it back.
  const std::int64_t pity_before = _local_pity;
  // The shared generator is preferred when the services supply one, and the panel's own is the
  // fallback.
  eng::Random& random = services() && services()->random ? *services()->random : _own_random;
  // The local roll shows at once; the client's answer replaces it (offline the stand-in
  // answers before this returns, so its draw, which moved the store's counter, is shown).
  show_reveal(local_draw(count, _local_pity, random));
  // The handler keeps this number and compares it with _draws. If draw 2 starts while draw 1 is
  // waiting, the answer to draw 1 finds 2 in _draws and leaves the newer reveal alone.
  const std::uint64_t draw = ++_draws;
  refresh_panel();
  ApiClient* api = get_api_client();
  // Without a client no answer will come, so the local roll and its counter stand.
  if (!api) return;
  api->pull_gacha(count, true, on_answer([this, draw, pity_before](bool ok, const eng::Json& answer) {
    if (draw != _draws) return;
    if (ApiClient::refused(ok, answer)) {
      // Nothing was drawn: no heroes to show, and the counter stays where it was.
      _local_pity = pity_before;
      // The local reveal is already on screen at this point, so it has to be taken down, and the
      // refresh after it redraws the counter.
      close_reveal();
      refresh_panel();
      return;
    }
    const eng::JsonArray* results = js::find_array(answer, "results");
    // An accepted answer without a list of results leaves the local roll on screen instead of
    // replacing it with an empty reveal.
    if (!results || results->empty()) return;
    // Builds a new reveal from the answer. show_reveal() removes the local one first, so the
    // opening animation plays again.
    show_reveal(*results);
    refresh_panel();
  }));
}

// Takes an array of results from local_draw() or from the client. Fields are read with fallbacks,
// so an incomplete result still gets a cell.
void HeroesGachaPanel::show_reveal(const eng::Json& results) {
  // Keeps to one reveal at a time. Without this, replacing the local roll would leave its overlay
  // behind with nothing pointing to it.
  close_reveal();
  const auto& list = results.get_array();
  const std::size_t n = list.size();
  const bool single = n == 1;

  // The overlay is a child of the panel itself and not of _body_vbox, because pull() calls
  // refresh_panel() right after showing it and that empties the body. It stops presses, so the
  // draw buttons underneath can't be pressed while it is open.
  auto* overlay = add<ui::Control>({.name = "reveal", .press = ui::PressMode::Stop});
  _reveal = overlay->ref();
  auto* dim = overlay->add<ui::Panel>({.name = "dim", .style = eng::BoxStyle::flat(kRevealDim)});
  dim->set_preset(ui::Preset::FullRect);
  auto* center = overlay->add<ui::CenterContainer>({.name = "center"});
  center->set_preset(ui::Preset::FullRect);
  auto* card = center->add(UiStyle::make_card(UiStyle::BG_PANEL, UiStyle::ACCENT_GOLD, 20, 20, 22));
  card->set_name("reveal_card");
  card->set_min_size({780, 0});
  auto* column = card->add<ui::VBox>({.name = "column", .separation = 16});
  column->add<ui::Label>({.name = "reveal_title",
                          .text = "✦ " + tr("GACHA_REVEAL", "YENİ KOMUTA ATAMASI!", "RECRUITMENT COMPLETE!") + " ✦",
                          .font_size = 30,
                          .color = UiStyle::ACCENT_GOLD,
                          .align = ui::HAlign::Center,
                          .wrap = true});

  // One result gets a single centred column, two to six get three columns, and more get five, so a
  // ten-draw fills two rows of five.
  auto* grid = column->add<ui::GridContainer>({.name = "reveal_grid",
                                               .columns = single ? 1 : n <= 6 ? 3 : 5,
                                               .h_separation = 10,
                                               .v_separation = 10,
                                               .equal_columns = !single,
                                               .h_size = single ? ui::SizeFlags::center() : ui::SizeFlags::fill()});
  // The smaller size lets five portraits fit side by side: 5 × 118 plus four gaps of 10 is 630,
  // within the card's minimum width of 780.
  const eng::Vec2 portrait = single ? eng::Vec2{220, 290} : eng::Vec2{118, 154};
  for (std::size_t i = 0; i < n; ++i) {
    const eng::Json& r = list[i];
    const std::string rarity = UiStyle::pick_text(r, {"rarity"}, "R");
    // Both spellings of the key are accepted. The id also stands in for a missing name and a
    // missing portrait below, so it must not be empty when the field is absent.
    const std::string hero_id = UiStyle::pick_text(r, {"heroId", "hero_id"}, "hero_chief");
    const std::string name = UiStyle::pick_text(r, {"name"}, hero_id);
    const eng::Color c = UiStyle::rarity_color(rarity);
    auto* cell = grid->add(UiStyle::make_card(UiStyle::darken(c, 0.8f), c, 14, 8, 10));
    cell->set_name("result_" + std::to_string(i));
    auto* stack = cell->add<ui::VBox>({.name = "stack", .separation = 4});
    // The mark gets its own fallback, "H", instead of the name above, so that a result with an
    // unknown hero and no name shows one letter and not a long id.
    auto* picture = stack->add(UiStyle::make_portrait_rect(services(), UiStyle::pick_text(r, {"portrait"}, hero_id),
                                                           portrait,
                                                           portrait_mark(hero_id, UiStyle::pick_text(r, {"name"}, "H")), c));
    picture->set_h_size(ui::SizeFlags::center());
    auto* badge = stack->add(
        UiStyle::make_badge(rarity, UiStyle::darken(c, 0.35f), c, UiStyle::WHITE, single ? 20.0f : 16.0f));
    badge->set_name("rarity");
    badge->set_h_size(ui::SizeFlags::center());
    stack->add<ui::Label>({.name = "result_name",
                           .text = name,
                           .font_size = single ? 24.0f : 15.0f,
                           .color = UiStyle::WHITE,
                           .align = ui::HAlign::Center,
                           .wrap = true});
  }

  auto* ok = column->add<ui::Button>({.name = "reveal_ok",
                                      .text = tr("BTN_OK", "Tamam", "OK"),
                                      .min_size = {240, 60},
                                      .h_size = ui::SizeFlags::center()});
  UiStyle::style_button(*ok, UiStyle::darken(UiStyle::ACCENT_GOLD, 0.5f), UiStyle::ACCENT_GOLD, UiStyle::WHITE, 14, 24);
  ok->keep(ok->pressed.connect([this] {
    play_sfx("click");
    close_reveal();
  }));

  // Without a root there is no animator. The card is shrunk inside this branch so that it keeps
  // its full size when nothing could scale it back up.
  if (root()) {
    card->set_scale({0.72f, 0.72f});
    // BackOut runs slightly past full size before it settles at 1, which gives the card a small
    // bounce.
    root()->animator().tween(*card)->scale(*card, {1, 1}, 0.3, ui::Ease::BackOut);
  }
}

// Does nothing harmful when no reveal is shown, so show_reveal() and the refusal path call it
// without checking first.
void HeroesGachaPanel::close_reveal() {
  // Freeing is queued because the OK button that calls this is inside the overlay, and deleting it
  // at once would destroy the button while its own pressed signal is still running.
  if (ui::Control* overlay = _reveal.get()) overlay->queue_free();
  // Cleared at once, so reveal() returns nullptr from here on even while the queued overlay still
  // exists.
  _reveal = {};
}

}  // namespace game
