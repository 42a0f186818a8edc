#pragma once
// The player's alliance ("health network"): the overview with help and donation and the
// red zone hubs, the members, the open rallies with join, and the find tab to create a
// network or join one. Lists come from the store (the map's hubs and rallies, the members
// and alliances the server sent); the panel's own rows stand in while it has none.

#include "game/ui/UiBasePanel.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class AlliancePanel : public UiBasePanel {
 public:
  // A hub is the player's when its owner tag is the player's alliance's (TR112 by default).
  struct HubRow {
    std::string_view name, tag, buff;
  };
  struct MemberRow {
    std::string_view name, role_tr, role_en;
    std::int64_t power;
    bool online;
  };
  struct RallyRow {
    std::string_view id, target, leader, starts_in, joined, reward;
  };
  struct AllianceRow {
    std::string_view id, tag, name;
    std::int64_t power;
    std::string_view members;
  };
  static const std::array<HubRow, 3> DEMO_HUBS;
  static const std::array<MemberRow, 5> DEMO_MEMBERS;
  static const std::array<RallyRow, 2> DEMO_RALLIES;
  static const std::array<AllianceRow, 3> DEMO_ALLIANCES;
  // The donation the technology button makes.
  static constexpr std::string_view DONATE_RESOURCE = "budget";
  static constexpr std::int64_t DONATE_AMOUNT = 2000;
  // Founding a network costs this much of the premium currency.
  static constexpr std::int64_t CREATE_PRICE = 500;

  // A red zone hub as the overview lists it.
  struct Hub {
    std::string name, tag, buff;
    bool ours;
  };
  // The map's hubs as the store has them, else the panel's own rows.
  std::vector<Hub> hubs() const;

  explicit AlliancePanel(const Services* services);
  std::string_view kind() const override { return "AlliancePanel"; }
  std::int64_t help_counter() const { return help_counter_; }

 protected:
  void _on_panel_ready() override;
  void _on_tab_changed(const std::string& tab_id) override;
  void refresh_panel() override;

 private:
  // ---- tabs (AlliancePanelTabs.cpp) --------------------------------------------------------
  void draw_home();
  void draw_hubs();
  void draw_members();
  void draw_rallies();
  void draw_find();
  void draw_create_card();

  // ---- actions -------------------------------------------------------------------------------
  void help_all();
  void donate();
  void join_rally(const std::string& id);
  void create();
  void join(const std::string& id, const std::string& tag);
  // After founding or joining: the player, the HUD and the map's relations follow.
  ApiCallback membership_answer(const std::string& done);
  std::string own_tag() const;

  std::int64_t help_counter_ = 3;
  // What the player typed in the find tab; kept across redraws.
  std::string typed_name_;
  std::string typed_tag_;
};

}  // namespace game
