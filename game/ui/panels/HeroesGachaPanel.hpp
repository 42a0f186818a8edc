#pragma once
// The six hero doctors and the recruitment draw. "roster": a detail card for the selected
// hero with level, star and gear upgrades above a two-column grid of every hero.
// "gacha": the recruitment banner with the SSR guarantee counter and the one- and
// ten-draw. A draw is rolled locally at once and revealed over the whole panel; the
// client's answer (the server's draw, or the offline stand-in's) replaces the local roll
// when it arrives, and a refused draw takes the reveal away again.
//
// The hero table is the panel's own (HERO_CATALOG); the store's hero records fill in
// level, stars, gear, power, shards and whether the hero is recruited yet.

#include "engine/core/Random.hpp"
#include "engine/ui/Control.hpp"
#include "game/ui/UiBasePanel.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class HeroesGachaPanel : public UiBasePanel {
 public:
  struct HeroRow {
    std::string_view id, title_key, rarity, hero_class;
    std::int64_t level, stars, gear_level, power, shards;
  };
  // In draw order: positions 1-3 are the SSR pool, 4-5 the SR pool, 6 the R hero.
  static const std::array<HeroRow, 6> HERO_CATALOG;
  static constexpr std::int64_t PITY_LIMIT = 50;
  static constexpr std::int64_t LOCAL_PITY_START = 18;

  // A table row with the store's record over it.
  struct Hero {
    std::string id, name, title_key, rarity, hero_class, portrait;
    std::int64_t level = 1, stars = 1, gear_level = 1, power = 0, shards = 0;
    bool locked = false;  // the store says the hero is not recruited yet
  };
  std::vector<Hero> merged_heroes() const;
  // What a hero's portrait shows while the game ships no picture of them: a figure of
  // their role for the six heroes, else the first letters of the name.
  static std::string portrait_mark(std::string_view hero_id, std::string_view name);

  // `count` local draws with the guarantee counter `pity` (updated): a draw that brings
  // the counter to the limit, or the tenth of a ten-draw with a chance of 0.45, is one of
  // the SSR pool; otherwise 8 % SSR, 27 % SR, 65 % R. An SSR returns the counter to 0.
  static eng::JsonArray local_draw(std::int64_t count, std::int64_t& pity, eng::Random& random);

  explicit HeroesGachaPanel(const Services* services);
  std::string_view kind() const override { return "HeroesGachaPanel"; }

  const std::string& selected_hero() const { return _selected_id; }
  std::int64_t local_pity() const { return _local_pity; }
  // The guarantee counter shown: the store's when there is a store, else the local one.
  std::int64_t pity_shown() const;
  // The reveal while it is shown, else nullptr.
  eng::ui::Control* reveal() const { return _reveal.get(); }

 protected:
  void _on_panel_ready() override;
  void _on_context_set(const eng::Json& context) override;
  void refresh_panel() override;

 private:
  // ---- roster (HeroesGachaPanelRoster.cpp) ------------------------------------------------
  void draw_roster();
  void draw_detail(const Hero& hero);
  void draw_hero_card(eng::ui::Control& grid, const Hero& hero);
  void upgrade(const std::string& hero_id, const std::string& mode);

  // ---- recruitment (HeroesGachaPanelRecruit.cpp) -----------------------------------------
  void draw_banner();
  void draw_pool();
  void pull(std::int64_t count);
  void show_reveal(const eng::Json& results);
  void close_reveal();

  std::string _selected_id;
  std::int64_t _local_pity = LOCAL_PITY_START;
  eng::ui::Control::Ref _reveal;
  // Counts draws, so that only the answer to the newest one replaces its reveal.
  std::uint64_t _draws = 0;
  eng::Random _own_random;
};

}  // namespace game
