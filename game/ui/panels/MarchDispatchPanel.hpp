#pragma once
// Composes a march against one map site: the target card, a lead and a support hero, the
// number of units of each of the four tiers, the march's power against the target's on a
// meter, an arrival estimate, and scout / rally / dispatch. Opened for a site tapped on
// the world map ({"node": site}), or without a context on a default target.
//
// Counts never exceed what the player has at home; a march without units, counts the
// store no longer holds, or a target gone from the map are explained and nothing is sent.

#include "game/ui/UiBasePanel.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng::ui {
class Label;
class ProgressBar;
}  // namespace eng::ui

namespace game {

class MarchDispatchPanel : public UiBasePanel {
 public:
  struct UnitRow {
    std::string_view id, server_key, name_key;
    std::int64_t power;
    std::int64_t demo_max;
    std::string_view icon;
  };
  struct HeroPick {
    std::string_view id;
    std::int64_t power;
  };
  static const std::array<UnitRow, 4> UNIT_ROWS;
  static const std::array<HeroPick, 5> HERO_PICKS;
  static eng::Json default_target();

  explicit MarchDispatchPanel(const Services* services);
  std::string_view kind() const override { return "MarchDispatchPanel"; }

  // ---- the composition, as drawn ---------------------------------------------------------
  // The target: the context's (or the default), as the store's map has it now when it does.
  const eng::Json& target() const;
  bool red_zone_target() const;
  std::int64_t target_power() const;
  const std::string& lead() const { return lead_; }
  const std::string& support() const { return support_; }
  std::int64_t selected(std::string_view row_id) const;
  // Units of the row at home; the row's demo maximum when the store holds no units at all.
  std::int64_t available(const UnitRow& row) const;
  std::int64_t march_power() const;
  std::int64_t arrival_seconds() const;
  // The heroes a slot cycles through: the picks the player has recruited (all of them when
  // the store lists no heroes).
  std::vector<const HeroPick*> hero_choices() const;
  // The request body of a march of this type.
  eng::Json march_body(std::string_view type) const;

 protected:
  void _on_panel_ready() override;
  void _on_context_set(const eng::Json& context) override;
  void refresh_panel() override;

 private:
  // ---- cards (MarchDispatchPanelCards.cpp) -------------------------------------------------
  void draw_target();
  void draw_heroes();
  void draw_hero_slot(eng::ui::Control& row, bool lead);
  void draw_power();
  void draw_units();
  void draw_footer();
  void update_power();
  std::string hero_name(std::string_view id) const;

  // ---- actions -------------------------------------------------------------------------------
  void next_hero(bool lead);
  void auto_fill();
  void scout();
  void send(const std::string& type);
  // Why a march cannot leave now (empty when it can).
  std::string refusal_before_sending() const;

  eng::Json target_;
  std::string lead_ = "hero_chief";
  std::string support_ = "hero_surgeon";
  std::map<std::string, std::int64_t, std::less<>> selected_;
  eng::ui::Label* power_label_ = nullptr;
  eng::ui::Label* arrival_label_ = nullptr;
  eng::ui::ProgressBar* power_meter_ = nullptr;
};

}  // namespace game
