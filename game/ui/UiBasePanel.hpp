#pragma once
// The base of every feature panel: a full-screen element that takes every press, holding
// a framed card with an accent bar, a header (title, subtitle, extra controls, close
// button), an optional row of tabs, a scrolling body and a footer. The shell is built
// when the panel first enters an interface; then _on_panel_ready and refresh_panel run.
// Panels are created by the HUD from their registered resource path with the services
// context (PanelRegistry) and are never reused: every opening builds a new one.
//
// ---- Making a panel ---------------------------------------------------------------------
//
//   // game/ui/panels/ResearchPanel.hpp
//   class ResearchPanel : public UiBasePanel {
//    public:
//     using UiBasePanel::UiBasePanel;
//
//    protected:
//     void _on_panel_ready() override {
//       configure_header(tr("PANEL_RESEARCH_TITLE", "Tıbbi Teknoloji Ağacı", "Research Tree"),
//                        tr("TECH_SUB", "Klinik, Operasyon ve AR-GE", "Clinical, Operations & R&D"),
//                        UiStyle::ACCENT_PURPLE);
//       set_tabs({{"clinical", "✚ " + tr("TECH_BRANCH_CLINICAL", "Klinik", "Clinical")},
//                 {"rd", "◈ " + tr("TECH_BRANCH_RD", "AR-GE", "R&D")}});
//       redraw_on(&GameState::research_changed);  // ends when the panel closes
//     }
//
//     void refresh_panel() override {
//       if (!_is_built) return;
//       clear_body();
//       clear_footer();
//       auto* grid = _body_vbox->add<ui::CardGrid>({.name = "nodes", .columns = 2});
//       for (const Node& n : nodes_of(active_tab_id())) {
//         auto* card = grid->add(UiStyle::make_card());
//         auto* column = card->add<ui::VBox>({.separation = 8});
//         column->add<ui::Label>({.text = n.title, .font_size = 24, .wrap = true});
//         column->add<ui::Label>({.text = UiStyle::format_cost_line(n.cost), .font_size = 19,
//                                 .color = UiStyle::ACCENT_GOLD, .ellipsis = true});
//         auto* go = column->add<ui::Button>({.name = "research_" + n.id, .text = tr("BTN_RESEARCH", "Araştır"),
//                                             .wrap = true, .min_size = {0, 64}});
//         UiStyle::style_button(*go, UiStyle::darken(UiStyle::ACCENT_PURPLE, 0.55f), UiStyle::ACCENT_PURPLE);
//         go->keep(go->pressed.connect([this, id = n.id] { start(id); }));
//       }
//     }
//
//    private:
//     void start(const std::string& id) {
//       play_sfx("click");
//       // An answer that arrives after the panel closed does nothing.
//       if (ApiClient* api = get_api_client())
//         api->start_research(id, while_open([this](bool, const eng::Json&, const std::string&) { refresh_panel(); }));
//       emit_toast(tr("BTN_RESEARCH", "Araştırma başladı", "Research started"), "success");
//       refresh_panel();
//     }
//   };
//
//   // Registered at start, in game/ui/panels/FeaturePanels.cpp, under the path of its name
//   // in PANEL_SCENES, with the control names that scripts and other code look for:
//   panels.add_type<ResearchPanel>("scenes/ui/panels/ResearchPanel", {"research_clin_triage_1"});
//
// Registering it is also its first test: the panel table test opens every registered
// panel in Turkish and English, on the demonstration state and on an empty store, on
// screens 1080 and 864 units wide, checks that everything lies inside the frame and that
// the listed names are there, opens each tab and closes the panel; BM_OpenPanel/<name>
// measures its opening.
//
// Rules of thumb:
//   - Build trees from settings (`add<T>({...})`) and the style kit's builders; give every
//     control that a script, the HUD or a test presses or reads a stable name.
//   - The body is as wide as the frame and never wider: long texts wrap (`.wrap = true`)
//     or end in "…" (a single line that does not fit is shortened); CardGrid gives equal
//     columns; buttons with long captions wrap.
//   - Redraws rebuild the body and footer from the store (state_dict, state_array).
//   - Follow the store with subscribe / redraw_on and hand server answers and timers
//     over through while_open: both stop when the panel closes.
//   - Texts come from tr(key, turkish, english); capitals through UiStyle::upper, which
//     knows the Turkish dotted and dotless i.
//   - Actions: check the price first (`if (!afford(cost)) return;` toasts what is missing)
//     and send through the ApiClient with `on_answer(...)`, which shows the server's
//     message when it refuses; a refusal changes nothing in the store.
//   - Timer badges count down with count_down(label, end_stamp, format).

#include "engine/core/Json.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/MarginContainer.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/ScrollArea.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/GameState.hpp"
#include "game/ui/UiStyle.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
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
  // The selected tab changed (a press, code or the opening context).
  eng::Signal<const std::string&> tab_selected;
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
  // Content written in both languages (no translation key): the English text when the
  // display language begins with "en", else the Turkish one.
  std::string localized(std::string_view turkish, std::string_view english) const;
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

  // ---- lifetime --------------------------------------------------------------------------
  // Open from entering an interface until the HUD closes it (it leaves the interface) or
  // it is destroyed; a closed panel is never opened again.
  bool is_open() const { return open_ != nullptr; }
  // Wraps a callback (a server answer, a timer) so that it only runs while the panel is
  // open: after the panel closed, or once it is destroyed, calling it does nothing.
  template <class F>
  auto while_open(F f) const {
    return [open = std::weak_ptr<const bool>(open_), f = std::move(f)](auto&&... args) {
      if (open.lock()) f(std::forward<decltype(args)>(args)...);
    };
  }
  // Follows a store notification while the panel is open (nothing without a store):
  //   subscribe(&GameState::heroes_changed, [this](const eng::Json&, std::int64_t) { ... });
  template <class... A, class F>
  void subscribe(eng::Signal<A...> GameState::*notification, F handler) {
    GameState* state = get_game_state();
    if (state && open_) store_connections_ += (state->*notification).connect(while_open(std::move(handler)));
  }
  // Redraws the panel on each of these store notifications while it is open.
  template <class... N>
  void redraw_on(N... notifications) {
    (subscribe(notifications, [this](const auto&...) { refresh_panel(); }), ...);
  }

  // ---- actions -------------------------------------------------------------------------
  // The callback of an action sent through the ApiClient: while the panel is open it runs
  // `then` (if given) and, when the server refused the action, shows the server's message
  // as an error toast (with the cue "error"). Failures without the server's word (offline,
  // unreachable) stay quiet: the client's own stand-in answers them.
  ApiCallback on_answer(std::function<void(bool ok, const eng::Json& answer)> then = {});
  // The callback of an action that closes the panel: the server's refusal is still shown
  // (as an error toast with the cue "error") after the panel has gone.
  ApiCallback on_refusal() const;
  // Sends an action (`send` gets the client and the callback to pass on) and tells `done`
  // as a toast (of `kind`) once the client answered without a refusal (a refusal shows the
  // server's word instead); without a client `done` is told at once. `after`, when given,
  // runs first on the answer with its flag and whether the server refused. The panel
  // redraws at once and again on the answer.
  void act(const std::function<void(ApiClient&, ApiCallback)>& send, const std::string& done,
           std::function<void(bool ok, bool refused)> after = {}, std::string_view kind = "success");
  // act for something that is taken once (a claim): `id` joins `pending` while the action
  // is under way, so the caller can show its button off; a refusal or an answer without
  // the server's verdict (the offline stand-in answered) lets it go again, while after a
  // success it stays until the refreshed store shows the claim.
  void act_once(std::set<std::string, std::less<>>& pending, const std::string& id,
                const std::function<void(ApiClient&, ApiCallback)>& send, const std::string& done);
  // Whether the store holds every amount of `cost` (resource key -> amount). When it does
  // not, the cue "error" plays and a toast names what is missing; nothing is sent. Without
  // a store there is nothing to hold the price against, and it counts as affordable.
  bool afford(const eng::Json& cost);
  // What the store lacks of `cost`: resource key -> missing amount (empty when affordable).
  eng::Json missing(const eng::Json& cost) const;
  // How many of an item the store's bag holds (0 without a store).
  std::int64_t bag_quantity(std::string_view item_id) const;
  // Whether the bag holds a 5-minute speed-up, which timer speed-ups spend. When it does
  // not, the cue "error" plays and a toast says so. Without a store it counts as held.
  bool have_speedup();
  // Keeps `label` counting down to `stamp` (Unix seconds, or milliseconds above 10^10) on
  // the device clock: its text is `format` of the whole seconds left, renewed as they
  // change; when they reach 0 the panel redraws.
  void count_down(eng::ui::Label& label, const eng::Json& stamp, std::function<std::string(std::int64_t)> format);
  // Whole seconds left until `stamp` on the services' clock (the device clock).
  std::int64_t seconds_left(const eng::Json& stamp) const;

 protected:
  // ---- hooks (the base versions do nothing) ----------------------------------------------
  virtual void _on_panel_ready() {}
  virtual void _on_tab_changed(const std::string& /*tab_id*/) {}
  virtual void _on_context_set(const eng::Json& /*context*/) {}
  virtual void refresh_panel() {}

  // Selected tab drawn in the accent colour, the others in the quiet card style.
  void restyle_tabs();
  // Selects the context's "tab" when the panel has that tab, without _on_tab_changed (the
  // redraw follows from set_context); false when the context names none of its tabs.
  bool select_context_tab(const eng::Json& context);

  void on_root_changed() final;
  void arrange() override;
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

  const Services* services_;
  std::shared_ptr<const bool> open_;
  eng::Connections store_connections_;
  std::string title_ = "PANEL";
  std::string subtitle_;
  eng::ui::Control* tab_area_ = nullptr;
  eng::ui::ColorStrip* divider_ = nullptr;
  int outside_press_ = -2;  // pointer of a press on the area around the frame; -2: none
};

}  // namespace game
