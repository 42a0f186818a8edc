/*
 * Holds the hero table, lays the store's records over it, rolls local draws and switches between
 * the roster and recruitment tabs. The table feeds both sides: merged_heroes() uses it as
 * defaults, and local_draw() picks from it by position. A change of the store's heroes triggers a
 * redraw, and refresh_panel() empties body and footer before it draws the active tab from current
 * data. The guarantee counter has two sources, the store's and the panel's own, and pity_shown()
 * chooses between them.
 */
#include "game/ui/panels/HeroesGachaPanel.hpp"

#include "game/data/CatalogData.hpp"

#include <algorithm>

namespace game {

namespace js = eng::js;

// The order matters: local_draw() picks by index, 0 to 2 for SSR, 3 and 4 for SR and 5 for R,
// without looking at the rarity text. The numbers are the values shown for a hero the store has no
// record of.
const std::array<HeroesGachaPanel::HeroRow, 6> HeroesGachaPanel::HERO_CATALOG{{
    {"hero_chief", "HERO_TITLE_CHIEF", "SSR", "Command", 12, 3, 2, 6400, 15},
    {"hero_surgeon", "HERO_TITLE_SURGEON", "SSR", "Trauma", 10, 2, 2, 5850, 10},
    {"hero_epidemiologist", "HERO_TITLE_EPIDEMIO", "SSR", "Bio", 8, 2, 1, 5120, 5},
    {"hero_paramedic", "HERO_TITLE_PARAMEDIC", "SR", "EMS", 9, 3, 1, 4200, 22},
    {"hero_air_rescue", "HERO_TITLE_AIR", "SR", "Air", 7, 2, 1, 3890, 12},
    {"hero_cbrn", "HERO_TITLE_CBRN", "R", "CBRN", 6, 2, 1, 2760, 30},
}};

namespace {

// The display name of the hero catalog; the id for a hero it does not hold.
std::string hero_catalog_name(std::string_view id) {
  for (const auto& hero : CatalogData::HEROES()) {
    if (js::get_text(hero, "id") == id) return js::get_text(hero, "name", id);
  }
  return std::string(id);
}

// A missing or non-numeric field yields def, so a partial record keeps the table's value for that
// field.
std::int64_t number_or(const eng::Json& record, std::initializer_list<std::string_view> keys, std::int64_t def) {
  const eng::Json* v = UiStyle::pick(record, keys);
  return v && v->is_number() ? js::to_int(*v, def) : def;
}

// Uses the keys that show_reveal() also reads from the client's answer, so a local roll and an
// answer go through the same drawing code.
eng::Json draw_result(const HeroesGachaPanel::HeroRow& row) {
  const std::string id(row.id);
  return eng::JsonObject{{"heroId", id},
                         {"name", hero_catalog_name(id)},
                         {"rarity", row.rarity},
                         {"portrait", "assets/portraits/" + id + ".png"}};
}

}  // namespace

HeroesGachaPanel::HeroesGachaPanel(const Services* services) : UiBasePanel(services) {}

// The result has one entry per table row in table order, whatever the store holds. A stored hero
// whose id isn't in the table is left out.
std::vector<HeroesGachaPanel::Hero> HeroesGachaPanel::merged_heroes() const {
  std::vector<Hero> out;
  const eng::Json& records = state_array("heroes");
  for (const auto& row : HERO_CATALOG) {
    Hero h{.id = std::string(row.id),
           .name = hero_catalog_name(row.id),
           .title_key = std::string(row.title_key),
           .rarity = std::string(row.rarity),
           .hero_class = std::string(row.hero_class),
           .portrait = "assets/portraits/" + std::string(row.id) + ".png",
           .level = row.level,
           .stars = row.stars,
           .gear_level = row.gear_level,
           .power = row.power,
           .shards = row.shards};
    const auto& list = records.get_array();
    const auto found = std::find_if(list.begin(), list.end(), [&](const eng::Json& r) {
      const eng::Json* id = js::find(r, "id");
      return id && id->is_string() && id->get_string() == row.id;
    });
    if (found != list.end()) {
      const eng::Json& r = *found;
      h.level = number_or(r, {"level"}, h.level);
      h.stars = number_or(r, {"stars"}, h.stars);
      h.power = number_or(r, {"power"}, h.power);
      h.shards = number_or(r, {"shards"}, h.shards);
      h.gear_level = number_or(r, {"gear_level", "gearLevel"}, h.gear_level);
      const eng::Json* unlocked = js::find(r, "unlocked");
      // Just an explicit false locks a hero. Without a record, or without a boolean in it, the
      // hero counts as recruited.
      h.locked = unlocked && unlocked->is_bool() && !unlocked->get_bool();
    }
    out.push_back(std::move(h));
  }
  return out;
}

// The caller's counter is changed in place and carries over between calls. Starting from 18, 31
// draws without an SSR bring it to 49, and the next one reaches 50 and is guaranteed.
eng::JsonArray HeroesGachaPanel::local_draw(std::int64_t count, std::int64_t& pity, eng::Random& random) {
  const auto ssr = [&] { return HERO_CATALOG[static_cast<std::size_t>(random.range_int(0, 2))]; };
  eng::JsonArray results;
  for (std::int64_t i = 0; i < count; ++i) {
    ++pity;
    // Applies to a call for exactly ten draws. A tenth draw that misses the 0.45 chance still
    // takes the normal roll below, so its SSR chance is 0.45 + 0.55 × 0.08 = 0.494.
    const bool tenth = count == 10 && i == 9;
    // The limit is checked first, so a guaranteed draw spends no roll.
    if (pity >= PITY_LIMIT || (tenth && random.randf() < 0.45)) {
      results.emplace_back(draw_result(ssr()));
      pity = 0;
      continue;
    }
    // One roll decides the rarity through cumulative limits: 0.05 gives an SSR, 0.20 an SR and
    // 0.70 the R hero. SR and R leave the counter raised.
    const double r = random.randf();
    if (r < 0.08) {
      results.emplace_back(draw_result(ssr()));
      pity = 0;
    } else if (r < 0.35) {
      results.emplace_back(draw_result(HERO_CATALOG[static_cast<std::size_t>(3 + random.range_int(0, 1))]));
    } else {
      results.emplace_back(draw_result(HERO_CATALOG[5]));
    }
  }
  return results;
}

std::string HeroesGachaPanel::portrait_mark(std::string_view hero_id, std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> kMarks[] = {
      {"hero_chief", "👩‍⚕️"},      {"hero_surgeon", "👨‍⚕️"},    {"hero_epidemiologist", "👩‍🔬"},
      {"hero_paramedic", "🧑‍🚒"}, {"hero_air_rescue", "👨‍✈️"}, {"hero_cbrn", "🧑‍🚀"},
  };
  for (const auto& [id, mark] : kMarks) {
    if (id == hero_id) return std::string(mark);
  }
  return std::string(name);
}

std::int64_t HeroesGachaPanel::pity_shown() const {
  const GameState* state = get_game_state();
  return state ? state->gacha_pity : _local_pity;
}

// ---- hooks ------------------------------------------------------------------------------------

void HeroesGachaPanel::_on_panel_ready() {
  configure_header(tr("PANEL_HEROES_TITLE", "Kahraman Doktorlar & Gacha", "Heroes & Recruitment"),
                   tr("HERO_SUB", "112 Komuta kadrosu ve özel istihdam", "112 Command roster & recruitment"),
                   UiStyle::ACCENT_GOLD);
  set_tabs({{"roster", "★ " + tr("HERO_TAB_ROSTER", "Kadro", "Roster")},
            {"gacha", "✦ " + tr("HERO_TAB_GACHA", "İstihdam (Gacha)", "Recruit (Gacha)")}},
           "roster");
  redraw_on(&GameState::heroes_changed);
}

void HeroesGachaPanel::_on_context_set(const eng::Json& context) { select_context_tab(context); }

void HeroesGachaPanel::refresh_panel() {
  // A refresh can be asked for before the panel is built, and then there is nothing to fill yet.
  if (!_is_built) return;
  clear_body();
  clear_footer();
  if (_active_tab_id == "gacha") {
    draw_banner();
    draw_pool();
  } else {
    draw_roster();
  }
}

}  // namespace game
