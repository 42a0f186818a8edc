#pragma once
// The emergency fleet's four unit tiers. "train": one card per tier with a quantity
// slider, the live total price and time and a train button; "heal": the hospital's beds
// against the wounded and a heal button per tier. Above either tab stand the running
// orders: the store's training and healing queues counting down, and the panel's own
// timers for orders the server has not (or, offline, will never have) confirmed.
//
// Prices and times per unit are the unit catalog's (what the server charges), else the
// panel's table. A slider offers no more units than the store's resources pay for; an
// order the store cannot pay for, or one more than the queue holds, is refused with a
// toast and nothing is sent.

#include "game/ui/UiBasePanel.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TrainingFleetPanel : public UiBasePanel {
 public:
  struct UnitRow {
    std::string_view id, api_key;
    std::int64_t tier;
    std::string_view name_key;
    std::int64_t power;
    std::string_view icon;
    std::int64_t owned, wounded;
    double budget, medicine;  // per unit
    std::int64_t seconds;     // per unit
  };
  static const std::array<UnitRow, 4> UNIT_DEFS;
  static constexpr std::int64_t MAX_PER_ORDER = 100;
  // Orders the server keeps queued at once.
  static constexpr std::size_t QUEUE_LIMIT = 5;

  struct LocalTimer {
    std::uint64_t id = 0;
    std::string label;
    std::int64_t seconds = 0;
  };

  explicit TrainingFleetPanel(const Services* services);
  std::string_view kind() const override { return "TrainingFleetPanel"; }

  static eng::Color tier_color(std::int64_t tier);
  // Per-unit training and healing prices of a row.
  eng::Json train_cost(const UnitRow& row) const;
  eng::Json heal_cost(const UnitRow& row) const;
  // Seconds to train or heal `n` units of a row, research bonuses taken off.
  std::int64_t train_seconds(const UnitRow& row, std::int64_t n) const;
  std::int64_t heal_seconds(const UnitRow& row, std::int64_t n) const;
  // Units of a row the store's resources pay for, 1..MAX_PER_ORDER (1 when none).
  std::int64_t slider_max(const UnitRow& row) const;
  std::int64_t owned(const UnitRow& row) const;
  std::int64_t wounded(const UnitRow& row) const;
  std::int64_t capacity() const;
  std::int64_t amount(const UnitRow& row) const;
  const std::vector<LocalTimer>& local_timers() const { return _timers; }

  // "₺ 800   •   ✚ 300   •   ⏱ 01:20": every resource of the price, then the time.
  static std::string cost_line(const eng::Json& cost, std::int64_t seconds);
  static eng::Json times(const eng::Json& cost, double n);

 protected:
  void _on_panel_ready() override;
  void refresh_panel() override;

 private:
  // ---- timers (TrainingFleetPanel.cpp) -----------------------------------------------------
  void draw_timers();
  void draw_queue_timer(const eng::Json& entry, std::string_view queue_type);
  void draw_local_timer(std::size_t index);
  void speed_up_queue(const std::string& id, const std::string& queue_type);
  void speed_up_local();

  // ---- the two tabs (TrainingFleetPanelTabs.cpp) ----------------------------------------
  void draw_train_tab();
  void draw_train_card(const UnitRow& row);
  void draw_heal_tab();
  void draw_heal_card(const UnitRow& row);
  void train(const UnitRow& row);
  void heal(const UnitRow& row);
  std::string unit_name(const UnitRow& row) const;
  const UnitRow* row_of(std::string_view unit) const;

  // A field of the unit catalog's record for the row; nullptr without a catalog or field.
  const eng::Json* catalog_field(const UnitRow& row, std::string_view field) const;
  // Seconds per unit before research bonuses: the catalog's, else the row's.
  double base_seconds(const UnitRow& row) const;
  double buff(std::string_view key) const;

  std::map<std::string, std::int64_t, std::less<>> _amounts;
  std::vector<LocalTimer> _timers;
  std::uint64_t _next_timer = 0;
  // Queue entries already past their end, for which a fresh state was asked once.
  std::vector<std::string> _asked;
};

}  // namespace game
