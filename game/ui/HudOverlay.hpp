#pragma once
// The heads-up display over the campus and the world map: top bar, resource strip, code
// blue banner, tickers, side rails, bottom navigation and the world filter bar; above
// them the backdrop, the host of the one open feature panel, and the toast column.
//
// The HUD is built when it first enters an interface (UiRoot). It lets every press that
// none of its controls takes through to the 3D view. The main scene tells it the active
// view (set_active_view) and forwards 3D selections to it; the HUD asks the main scene,
// through its notifications, to change the view, focus the red zone, start placing a
// room or focus a building. Every service is optional: a missing one is skipped.
// Its buttons take no keyboard focus (touch first), so no focus ring stays after a tap.
// A change of the display language re-texts everything at once: the controls are built
// again in the new language and the open panel is opened again on its tab and scroll.

#include "engine/core/Json.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/Control.hpp"
#include "game/ui/PanelRegistry.hpp"

#include <array>
#include <set>
#include <string>
#include <string_view>

namespace eng::ui {
class ColorStrip;
class VBox;
}  // namespace eng::ui

namespace game {

class HudTopBar;
class HudResourceStrip;
class HudCodeBlueBanner;
class HudTickerRow;
class HudRail;
class HudBottomNav;
class HudWorldFilterBar;
class HudToastColumn;

class HudOverlay : public eng::ui::Control {
 public:
  // Every panel that can be opened, by name, with its packaged resource.
  static constexpr const auto& PANEL_SCENES = game::PANEL_SCENES;

  // `panels` names and creates the feature panels (null: the game's names, none
  // packaged); both must outlive the HUD.
  HudOverlay(const Services* services, const PanelRegistry* panels);
  ~HudOverlay() override;
  std::string_view kind() const override { return "HudOverlay"; }

  // ---- notifications for the main scene --------------------------------------------------
  eng::Signal<const std::string&> view_mode_changed;          // "exterior", "interior", "world"
  eng::Signal<> focus_red_zone_requested;
  eng::Signal<const std::string&> room_build_mode_requested;  // room type, from a panel
  eng::Signal<const std::string&> building_focus_requested;   // building id, from a panel

  // ---- entry points --------------------------------------------------------------------------
  // Stores the view and updates the navigation highlights; sends nothing.
  void set_active_view(std::string_view mode);
  void on_building_selected(std::string_view building_id, const eng::Json& building);
  void on_room_selected(const eng::Json& room);
  void on_world_node_selected(const eng::Json& node);
  void show_toast(std::string_view text, std::string_view kind = "info");
  void open_panel(std::string_view name, const eng::Json& context = eng::JsonObject{});
  void close_active_panel();

  // ---- state -----------------------------------------------------------------------------------
  const std::string& active_view() const { return _active_view; }
  const std::string& active_panel_name() const { return _active_panel_name; }
  // The open panel; nullptr when none is open (or it was already destroyed).
  UiBasePanel* active_panel() const;
  bool code_blue_active() const { return _code_blue_active; }
  double pulse_time() const;
  bool is_built() const { return built_; }

  // ---- parts, for the main scene's layout and for tests -----------------------------------------
  HudTopBar* top_bar() const { return top_bar_; }
  HudResourceStrip* resource_strip() const { return resources_; }
  HudCodeBlueBanner* code_blue_banner() const { return banner_; }
  HudTickerRow* ticker_row() const { return tickers_; }
  HudRail* left_rail() const { return left_rail_; }
  HudRail* right_rail() const { return right_rail_; }
  HudBottomNav* bottom_nav() const { return nav_; }
  HudWorldFilterBar* world_filter_bar() const { return filter_bar_; }
  eng::ui::ColorStrip* backdrop() const { return backdrop_; }
  eng::ui::Control* panel_host() const { return panel_host_; }
  HudToastColumn* toast_column() const { return toasts_; }

 protected:
  void on_root_changed() final;

 private:
  void build();
  void build_controls();
  void retext();
  void show_panel(std::string_view name, const eng::Json& context, bool animate);
  void subscribe();
  void refresh_top_bar();
  void refresh_tickers();
  // Unread mail on the comms button, claimable quests on the quests rail button.
  void refresh_badges();
  void update_nav_highlights();
  void change_view(std::string next);
  void on_nav(const std::string& id);
  void on_rail(const std::string& id);
  void on_filter(const std::string& id);
  void toggle_locale();
  void toggle_mute();
  void send_alliance_help();
  void on_code_blue_changed(bool active);
  void place_toasts();
  std::string tr(std::string_view key, std::string_view tr_text, std::string_view en_text) const;

  const Services* services_;
  PanelRegistry no_panels_;
  const PanelRegistry* panels_;
  bool built_ = false;

  std::string _active_view = "exterior";
  std::string _active_panel_name;
  eng::Json active_panel_context_;
  eng::ui::Control::Ref _active_panel_node;
  UiBasePanel* active_panel_ = nullptr;  // valid while _active_panel_node is alive
  bool _code_blue_active = false;
  bool muted_icon_ = false;  // the mute icon's state when there is no audio service
  // Mail that came unread and the mail tab has not shown yet, and mail it has shown. The
  // server marks the list read whenever it is fetched, so a letter's unread flag holds
  // only on its first fetch, while the store keeps a shown letter's flag as it came.
  std::set<std::string, std::less<>> unread_mail_;
  std::set<std::string, std::less<>> seen_mail_;

  eng::ui::Control* controls_ = nullptr;
  eng::ui::Control* top_group_ = nullptr;
  float safe_top_ = 0;
  HudTopBar* top_bar_ = nullptr;
  HudResourceStrip* resources_ = nullptr;
  HudCodeBlueBanner* banner_ = nullptr;
  HudTickerRow* tickers_ = nullptr;
  HudWorldFilterBar* filter_bar_ = nullptr;
  HudRail* left_rail_ = nullptr;
  HudRail* right_rail_ = nullptr;
  HudBottomNav* nav_ = nullptr;
  eng::ui::ColorStrip* backdrop_ = nullptr;
  eng::ui::Control* panel_host_ = nullptr;
  HudToastColumn* toasts_ = nullptr;

  eng::Connections store_connections_;
};

}  // namespace game
