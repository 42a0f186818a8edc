#pragma once
// The construction panel. "exterior": the eight campus buildings with level, production,
// the next level's price and time, and focus / collect / upgrade / speed-up. "interior":
// the eight interior rooms with their effect and price, each sending the player into
// placement on the 3D grid. Opened for a building or room tapped in a 3D view, a banner
// above the list offers rotate, move and upgrade for that one item.
//
// Rows are the panel's own (DEMO_BUILDINGS, DEMO_ROOMS); live records fill in id, level,
// timers, ready amounts and the server's price, matched by type through the catalog's
// aliases ("er" is the catalog's "emergency_room").

#include "game/ui/UiBasePanel.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class BuildRoomPanel : public UiBasePanel {
 public:
  struct Amount {
    std::string_view resource;
    double amount = 0;
  };
  struct BuildingRow {
    std::string_view id, type, name_key;
    std::int64_t level;
    std::string_view produces;  // empty: produces nothing
    std::array<Amount, 2> cost;  // at level 1
    std::int64_t seconds;        // at level 1
    std::string_view about_tr, about_en;
  };
  struct RoomRow {
    std::string_view type, name_key, size;
    double budget, medicine, energy;
    std::string_view effect_tr, effect_en;
  };
  static const std::array<BuildingRow, 8> DEMO_BUILDINGS;
  static const std::array<RoomRow, 8> DEMO_ROOMS;
  // Each level above the first multiplies the row's price by this.
  static constexpr double COST_GROWTH = 1.22;

  // One building row as drawn: the row's defaults with the live record's values over them.
  struct BuildingView {
    std::string id;
    std::int64_t level = 1;
    eng::Json ends_at;           // upgrade end stamp (0: none)
    std::int64_t remaining = 0;  // whole seconds
    double ready = 0;
    eng::Json cost;              // the next level's price
    std::int64_t seconds = 0;    // the next level's time
    bool upgrading() const { return remaining > 0; }
  };
  BuildingView view_of(const BuildingRow& row, const eng::Json* record) const;
  // The price of a new room of the row's type.
  static eng::Json room_cost(const RoomRow& row);

  explicit BuildRoomPanel(const Services* services);
  std::string_view kind() const override { return "BuildRoomPanel"; }

  std::int64_t rotation_preview() const { return _rotation_preview; }
  const eng::Json& selected_context() const { return _selected_context; }

 protected:
  void _on_panel_ready() override;
  void _on_context_set(const eng::Json& context) override;
  void refresh_panel() override;

 private:
  // ---- banner and actions (BuildRoomPanel.cpp) -------------------------------------------
  void draw_banner(const eng::Json& item, bool is_room);
  void rotate(const eng::Json& item, bool is_room);
  void move(const eng::Json& item, bool is_room);
  void upgrade(const std::string& id, bool is_room, const eng::Json& cost);
  void collect(const std::string& id);
  void speed_up(const std::string& id);
  void place(const RoomRow& row);
  // The item as the store has it now (same id), else as the context gave it.
  const eng::Json& live(const eng::Json& item, bool is_room) const;

  // ---- the two lists (BuildRoomPanelRows.cpp) ---------------------------------------------
  void draw_buildings();
  void draw_building(const BuildingRow& row, const eng::Json* record);
  void draw_rooms();
  void draw_room(eng::ui::Control& grid, const RoomRow& row, std::int64_t placed);
  // The catalog's id for a building or room type given by id or alias; the type itself
  // when the catalog does not know it.
  std::string building_kind(std::string_view type) const;
  std::string room_kind(std::string_view type) const;
  const BuildingRow* building_row_of(std::string_view type) const;
  std::string building_name(const BuildingRow& row) const;
  std::string room_name(const RoomRow& row) const;

  eng::Json _selected_context = eng::JsonObject{};
  std::int64_t _rotation_preview = 0;
};

}  // namespace game
