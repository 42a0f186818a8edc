#pragma once
// The base of every feature panel: a full-screen element that takes every press, holding
// a framed card with an accent bar, a header (title, subtitle, extra controls, close
// button), an optional row of tabs, a scrolling body and a footer. The shell is built
// when the panel first enters an interface; then _on_panel_ready and refresh_panel run.
//
// A feature panel derives from it, overrides the hooks, and in refresh_panel clears and
// rebuilds the body and footer from the current state (redraws are complete rebuilds).
// Panels are created by the HUD from their registered resource path with the services
// context (PanelRegistry) and are never reused.

#include "engine/core/Json.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/MarginContainer.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/ScrollArea.hpp"
#include "game/ui/UiStyle.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct PanelTab {
  std::string id;
  std::string label;  // the id when empty
};

class UiBasePanel : public eng::ui::Control {
 public:
  explicit UiBasePanel(const Services* services);
  ~UiBasePanel() override;
  std::string_view kind() const override { return "UiBasePanel"; }

  // ---- notifications -------------------------------------------------------------------
  eng::Signal<> close_requested;
  eng::Signal<const std::string&, const std::string&> action_feedback;  // message, kind
  // Panels that send the player into a 3D view announce these; the HUD passes them on.
  eng::Signal<const std::string&> room_build_mode_requested;  // room type
  eng::Signal<const std::string&> building_focus_requested;   // building id

  // ---- operations ----------------------------------------------------------------------
  void configure_header(std::string title, std::string subtitle = {}, eng::Color accent = UiStyle::ACCENT_TEAL);
  void set_tabs(std::vector<PanelTab> tabs, std::string initial = {});
  void select_tab(const std::string& id);
  void clear_body();
  void clear_footer();
  void animate_open();
  void set_context(const eng::Json& context);
  void emit_toast(std::string_view message, std::string_view kind = "info");

  GameState* get_game_state() const { return UiStyle::safe_service<GameState>(services_); }
  ApiClient* get_api_client() const { return UiStyle::safe_service<ApiClient>(services_); }
  DataRegistry* get_data_registry() const { return UiStyle::safe_service<DataRegistry>(services_); }
  WsClient* get_ws_client() const { return UiStyle::safe_service<WsClient>(services_); }
  // The store's own record or list of that name (not a copy; read only), or the fallback
  // when the store is missing, has no such field or the field holds another kind. The
  // fallback must outlive the use of the result.
  const eng::Json& state_dict(std::string_view field, const eng::Json& fallback = empty_record()) const;
  const eng::Json& state_array(std::string_view field, const eng::Json& fallback = empty_list()) const;

  // ---- for subclasses and tests -----------------------------------------------------------
  const Services* services() const { return services_; }
  std::string tr(std::string_view key, std::string_view tr_fallback, std::string_view en_fallback = {}) const;
  void play_sfx(std::string_view cue) const { UiStyle::play_sfx(services_, cue); }
  bool is_built() const { return _is_built; }
  const std::string& active_tab_id() const { return _active_tab_id; }
  const std::vector<PanelTab>& tabs() const { return _tabs; }
  eng::Color panel_accent() const { return _panel_accent; }
  eng::ui::Button* tab_button(const std::string& id) const;
  eng::ui::VBox* body() const { return _body_vbox; }
  eng::ui::VBox* footer() const { return _footer_vbox; }

  static const eng::Json& empty_record();
  static const eng::Json& empty_list();

 protected:
  // ---- hooks (the base versions do nothing) ----------------------------------------------
  virtual void _on_panel_ready() {}
  virtual void _on_tab_changed(const std::string& /*tab_id*/) {}
  virtual void _on_context_set(const eng::Json& /*context*/) {}
  virtual void refresh_panel() {}

  // Selected tab drawn in the accent colour, the others in the quiet card style.
  void restyle_tabs();

  void on_root_changed() final;
  // A tap on the dimmed area around the frame (nothing above took it) closes the panel.
  void on_pointer_down(const eng::ui::PointerEvent& e) override;
  void on_pointer_up(const eng::ui::PointerEvent& e, bool inside) override;
  void on_pointer_cancel() override { outside_press_ = -2; }

  // ---- shell, shared with subclasses -------------------------------------------------------
  eng::ui::PanelContainer* _frame = nullptr;
  eng::ui::Label* _title_label = nullptr;
  eng::ui::Label* _subtitle_label = nullptr;
  eng::ui::Panel* _accent_bar = nullptr;
  eng::ui::HBox* _tab_row = nullptr;
  eng::ui::HBox* _header_extra = nullptr;
  eng::ui::ScrollArea* _body_scroll = nullptr;
  eng::ui::VBox* _body_vbox = nullptr;
  eng::ui::VBox* _footer_vbox = nullptr;
  bool _is_built = false;
  eng::Color _panel_accent = UiStyle::ACCENT_TEAL;
  std::vector<PanelTab> _tabs;
  std::string _active_tab_id;
  std::map<std::string, eng::ui::Button*> _tab_buttons;

 private:
  void build_shell();
  void apply_header_colours();

  const Services* services_;
  std::string title_ = "PANEL";
  std::string subtitle_;
  eng::ui::Control* tab_area_ = nullptr;
  eng::ui::ColorStrip* divider_ = nullptr;
  int outside_press_ = -2;  // pointer of a press on the area around the frame; -2: none
};

}  // namespace game
