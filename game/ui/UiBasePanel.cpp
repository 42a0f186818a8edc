/*
 * Builds and runs the shell that feature panels share. On first entering an interface the panel
 * marks itself open, builds the shell, calls _on_panel_ready and draws; a header or tabs given
 * earlier wait in members and are applied at the end of the build. Later, select_tab and
 * set_context lead to refresh_panel, which subclasses override to redraw. Leaving the interface
 * drops open_ and the store connections, which silences callbacks wrapped by while_open. The panel
 * does not close itself: it emits close_requested and its owner acts on it.
 */
#include "game/ui/UiBasePanel.hpp"

#include "engine/ui/Panel.hpp"
#include "engine/ui/UiRoot.hpp"

#include <algorithm>

namespace game {

namespace ui = eng::ui;

namespace {

constexpr float kAccentBarHeight = 6;
constexpr float kFrameRadius = 18;
constexpr float kFrameBorder = 2;

// The content sits inside the border, and the frame clips it to the border's rounded
// inner edge, so the accent bar bends with the top corners instead of poking out.
eng::BoxStyle frame_style(eng::Color accent) {
  return UiStyle::box(UiStyle::BG_PANEL, UiStyle::with_alpha(accent, 0.55f), kFrameRadius, kFrameBorder,
                      kFrameBorder, kFrameBorder, true);
}

eng::BoxStyle accent_bar_style(eng::Color accent) { return eng::BoxStyle::flat(accent); }

// Searches a table that pairs names with GameState members. An unknown name gives null, which
// state_dict and state_array turn into their fallback, so a new store field can be read by name
// once it is listed here.
const eng::Json* state_field(const GameState& s, std::string_view name) {
  static constexpr std::pair<std::string_view, eng::Json GameState::*> kFields[] = {
      {"player", &GameState::player},
      {"resources", &GameState::resources},
      {"buildings", &GameState::buildings},
      {"rooms", &GameState::rooms},
      {"timers", &GameState::timers},
      {"quarantine", &GameState::quarantine},
      {"triage_cases", &GameState::triage_cases},
      {"heroes", &GameState::heroes},
      {"gacha_info", &GameState::gacha_info},
      {"units", &GameState::units},
      {"wounded", &GameState::wounded},
      {"training_queue", &GameState::training_queue},
      {"healing_queue", &GameState::healing_queue},
      {"research", &GameState::research},
      {"world_nodes", &GameState::world_nodes},
      {"red_zone", &GameState::red_zone},
      {"marches", &GameState::marches},
      {"rallies", &GameState::rallies},
      {"alliance", &GameState::alliance},
      {"alliance_members", &GameState::alliance_members},
      {"alliance_list", &GameState::alliance_list},
      {"chat_messages", &GameState::chat_messages},
      {"mail", &GameState::mail},
      {"quests", &GameState::quests},
      {"bag", &GameState::bag},
      {"shop_items", &GameState::shop_items},
      {"vip_info", &GameState::vip_info},
      {"leaderboards", &GameState::leaderboards},
  };
  for (const auto& [key, member] : kFields) {
    if (key == name) return &(s.*member);
  }
  return nullptr;
}

}  // namespace

UiBasePanel::UiBasePanel(const Services* services) : services_(services) {
  set_name("panel");
  set_preset(ui::Preset::FullRect);
  set_press_mode(ui::PressMode::Stop);
}

UiBasePanel::~UiBasePanel() = default;

// Static, because state_dict returns a reference to it as the default fallback and a temporary
// would be gone by the time the caller reads it.
const eng::Json& UiBasePanel::empty_record() {
  static const eng::Json empty = eng::JsonObject{};
  return empty;
}

const eng::Json& UiBasePanel::empty_list() {
  static const eng::Json empty = eng::JsonArray{};
  return empty;
}

// ---- life cycle -------------------------------------------------------------------------------

void UiBasePanel::on_root_changed() {
  if (!root()) {
    // Closed: answers, timers and store notifications that still come find it gone.
    open_.reset();
    // The reset above already turns the wrapped handlers into no-ops; this drops the subscriptions
    // themselves.
    store_connections_.clear();
    return;
  }
  // A panel that left and comes back stops here: open_ stays empty, so it still counts as closed
  // and its wrapped callbacks stay silent.
  if (_is_built) return;
  // Must come before the hooks: subscribe connects nothing while open_ is empty, and a callback
  // wrapped by while_open before this point would never run.
  open_ = std::make_shared<const bool>(true);
  // Repeats the constructor's settings, so changes made between creation and entry do not last.
  set_preset(ui::Preset::FullRect);
  set_press_mode(ui::PressMode::Stop);
  set_theme(UiStyle::get_theme(services_));
  build_shell();
  // Set before the hooks, since refresh_panel overrides that test _is_built would otherwise skip
  // the first draw.
  _is_built = true;
  _on_panel_ready();
  refresh_panel();
}

// Nests margin, frame and column; the column stacks accent bar, header, divider, tabs, body and
// footer. Of these the body scroll alone expands vertically, so it takes the height the others
// leave.
void UiBasePanel::build_shell() {
  const eng::DisplayInfo display = root() ? root()->display() : eng::DisplayInfo{};
  const auto safe_top = static_cast<float>(UiStyle::get_safe_top_padding(display));
  const auto safe_bottom = static_cast<float>(UiStyle::get_safe_bottom_padding(display));
  // Wider than a tablet (a landscape desktop), the frame keeps a tablet's width, centred:
  // rows and buttons stretched across the whole screen read badly.
  constexpr float kMargin = 24;
  constexpr float kWidest = 1280;
  const float design_width = root() ? root()->design_size().x : 0.f;
  // At a design width of 1080 the second value is -100, so the margin is 24 and the frame 1032
  // wide; at 1920 it is 320, which leaves exactly 1280. The 24 gives way above a width of 1328.
  const float side = std::max(kMargin, (design_width - kWidest) / 2);
  auto* outer =
      add<ui::MarginContainer>({.name = "margin", .margins = {side, safe_top + 104, side, safe_bottom + 148}});
  outer->set_preset(ui::Preset::FullRect);

  _frame = outer->add<ui::PanelContainer>({.name = "frame", .style = frame_style(_panel_accent), .clip_to_shape = true});
  auto* column = _frame->add<ui::VBox>({.name = "column", .separation = 0});
  _accent_bar = column->add<ui::Panel>({.name = "accent_bar",
                                        .style = accent_bar_style(_panel_accent),
                                        .min_size = {0, kAccentBarHeight},
                                        .press = ui::PressMode::Ignore});

  auto* header = column->add<ui::PanelContainer>(
      {.name = "header", .style = UiStyle::box(UiStyle::CLEAR, UiStyle::CLEAR, 0, 0, 22, 14)});
  auto* row = header->add<ui::HBox>({.name = "row", .separation = 12});
  auto* titles = row->add<ui::VBox>(
      {.name = "titles", .separation = 2, .h_size = ui::SizeFlags::expand_fill(), .v_size = ui::SizeFlags::center()});
  _title_label = titles->add<ui::Label>(
      {.name = "title", .text = title_, .font_size = 32, .color = UiStyle::TEXT_PRIMARY, .wrap = true});
  _subtitle_label = titles->add<ui::Label>(
      {.name = "subtitle", .font_size = 20, .color = UiStyle::TEXT_SECONDARY, .wrap = true, .visible = false});
  // The titles take the spare width, so controls that a subclass adds here sit at the right, just
  // before the close button.
  _header_extra = row->add<ui::HBox>({.name = "header_extra", .separation = 8, .v_size = ui::SizeFlags::center()});
  auto* close = row->add<ui::Button>({.name = "close", .text = "✕", .min_size = {58, 54}, .v_size = ui::SizeFlags::center()});
  UiStyle::style_button(*close, UiStyle::BG_CARD_ALT, UiStyle::BORDER_SUBTLE, UiStyle::TEXT_SECONDARY, 12, 26);
  close->keep(close->pressed.connect([this] {
    play_sfx("click");
    close_requested.emit();
  }));

  divider_ = column->add(UiStyle::make_divider(UiStyle::with_alpha(_panel_accent, 0.32f)));
  divider_->set_name("divider");

  tab_area_ = column->add<ui::MarginContainer>({.name = "tab_area", .margins = {16, 12, 16, 4}});
  _tab_row = tab_area_->add<ui::HBox>({.name = "tab_row", .separation = 8});

  _body_scroll = column->add<ui::ScrollArea>({.name = "body_scroll", .v_size = ui::SizeFlags::expand_fill()});
  auto* body_margin = _body_scroll->add<ui::MarginContainer>({.name = "body_margin", .margins = {18, 10, 18, 18}});
  _body_vbox = body_margin->add<ui::VBox>({.name = "body", .separation = 12});

  auto* footer_margin = column->add<ui::MarginContainer>({.name = "footer_margin", .margins = {18, 6, 18, 16}});
  _footer_vbox = footer_margin->add<ui::VBox>({.name = "footer", .separation = 8});

  // Header and tabs given before the shell existed.
  configure_header(title_, subtitle_, _panel_accent);
  std::vector<PanelTab> tabs = std::move(_tabs);
  // Handing the stored id back as the initial one keeps a tab chosen before the build; an empty id
  // makes set_tabs pick the first tab.
  const std::string active = _active_tab_id;
  set_tabs(std::move(tabs), active);
}

// ---- header and tabs ------------------------------------------------------------------------

void UiBasePanel::configure_header(std::string title, std::string subtitle, eng::Color accent) {
  _panel_accent = accent;
  title_ = std::move(title);
  subtitle_ = std::move(subtitle);
  // Before the build the values are just stored, and build_shell calls this again once its
  // controls exist. That is why one null test covers all the controls used below.
  if (!_title_label) return;
  _title_label->set_text(title_);
  _subtitle_label->set_text(subtitle_);
  _subtitle_label->set_visible(!subtitle_.empty());
  _accent_bar->set_style(accent_bar_style(accent));
  divider_->set_color(UiStyle::with_alpha(accent, 0.32f));
  _frame->set_style(frame_style(accent));
  restyle_tabs();
}

void UiBasePanel::set_tabs(std::vector<PanelTab> tabs, std::string initial) {
  _tabs = std::move(tabs);
  for (auto& t : _tabs) {
    if (t.label.empty()) t.label = t.id;
  }
  // An id that matches no tab is kept as given, and then no button is drawn as selected. Setting
  // tabs runs neither the hook, the redraw nor tab_selected, so a caller that needs new content
  // must refresh.
  _active_tab_id = initial.empty() && !_tabs.empty() ? _tabs.front().id : std::move(initial);
  if (!_tab_row) return;
  // The map holds bare pointers to the row's children, so it is emptied before they go.
  _tab_buttons.clear();
  _tab_row->clear_children();
  _tab_row->set_visible(!_tabs.empty());
  tab_area_->set_visible(!_tabs.empty());
  for (const auto& t : _tabs) {
    // Equal shares of the row, whatever the label's length.
    auto* b = _tab_row->add<ui::Button>({.name = "tab_" + t.id,
                                         .text = t.label,
                                         .ellipsis = true,
                                         .min_size = {0, 56},
                                         .h_size = ui::SizeFlags::expand_fill()});
    // The handler needs its own copy: t refers to an element of _tabs, which the next set_tabs
    // replaces.
    const std::string id = t.id;
    b->keep(b->pressed.connect([this, id] {
      play_sfx("click");
      select_tab(id);
    }));
    // Ids must be unique: for a duplicate the map keeps the later button, and restyle_tabs no
    // longer reaches the earlier one.
    _tab_buttons[t.id] = b;
  }
  restyle_tabs();
}

void UiBasePanel::select_tab(const std::string& id) {
  // Pressing the selected tab again causes no redraw and no signal. While there are no buttons, as
  // before the build, the call runs in full even for the same id.
  if (id == _active_tab_id && !_tab_buttons.empty()) {
    restyle_tabs();
    return;
  }
  _active_tab_id = id;
  restyle_tabs();
  // The hook runs first so that a subclass can adjust its per-tab state before the redraw reads
  // it. The signal comes last, when listeners find the new tab already drawn.
  _on_tab_changed(id);
  refresh_panel();
  tab_selected.emit(id);
}

void UiBasePanel::restyle_tabs() {
  for (auto& [id, button] : _tab_buttons) {
    if (id == _active_tab_id) {
      UiStyle::style_button(*button, UiStyle::darken(_panel_accent, 0.55f), _panel_accent, UiStyle::WHITE, 12, 21);
    } else {
      UiStyle::style_button(*button, UiStyle::BG_CARD_ALT, UiStyle::BORDER_SUBTLE, UiStyle::TEXT_SECONDARY, 12, 21);
    }
  }
}

bool UiBasePanel::select_context_tab(const eng::Json& context) {
  const eng::Json* tab = eng::js::find(context, "tab");
  // Tested against the buttons, so no tab matches before the shell is built. A missing key, a
  // value that is not a string or an unknown id leaves the selection alone.
  if (!tab || !tab->is_string() || !_tab_buttons.count(std::string(tab->get_string()))) return false;
  _active_tab_id = std::string(tab->get_string());
  restyle_tabs();
  // Here the signal precedes the redraw, the reverse of select_tab, because set_context refreshes
  // after its hook returns.
  tab_selected.emit(_active_tab_id);
  return true;
}

ui::Button* UiBasePanel::tab_button(const std::string& id) const {
  auto it = _tab_buttons.find(id);
  return it == _tab_buttons.end() ? nullptr : it->second;
}

void UiBasePanel::arrange() {
  // The shell fills the screen exactly: nothing inside can make it wider.
  for (const auto& c : children()) {
    if (c->visible()) place_child(*c, eng::Rect{0, 0, size().x, size().y});
  }
}

void UiBasePanel::on_pointer_down(const ui::PointerEvent& e) { outside_press_ = e.pointer; }

void UiBasePanel::on_pointer_up(const ui::PointerEvent& e, bool inside) {
  // The release must come from the pointer that pressed here. If pointer 0 presses and pointer 1
  // is released first, nothing closes, and the reset below makes the later release of 0 count for
  // nothing too.
  const bool mine = outside_press_ == e.pointer;
  outside_press_ = -2;
  if (mine && inside) close_requested.emit();  // may destroy this panel: nothing after
}

// ---- content --------------------------------------------------------------------------------

void UiBasePanel::clear_body() {
  // Null until the shell is built, so an early call does nothing.
  if (_body_vbox) _body_vbox->clear_children();
}

void UiBasePanel::clear_footer() {
  if (_footer_vbox) _footer_vbox->clear_children();
}

void UiBasePanel::animate_open() {
  // The animator belongs to the interface, so the panel must have been added before this call;
  // otherwise it simply appears without movement.
  if (!_is_built || !root()) return;
  // The starting values are set directly as well, so the panel is already transparent and shifted
  // before the tween takes its first step.
  set_opacity(0);
  _frame->set_translation({0, 48});
  auto t = root()->animator().tween(*this);
  t->fade(*this, 1.0f, 0.2, ui::Ease::CubicOut).from(0.0f);
  t->with().move(*_frame, {0, 0}, 0.24, ui::Ease::CubicOut).from(eng::Vec2{0, 48});
}

void UiBasePanel::set_context(const eng::Json& context) {
  // The hook stores what it needs before the redraw uses it. Before the build the hook runs alone,
  // and the first draw follows from on_root_changed.
  _on_context_set(context);
  if (_is_built) refresh_panel();
}

void UiBasePanel::emit_toast(std::string_view message, std::string_view kind) {
  // The signal passes strings by reference, so the views are copied once and serve both the
  // listeners and the toast.
  const std::string m(message), k(kind);
  action_feedback.emit(m, k);
  UiStyle::toast(services_, m, k);
}

std::string UiBasePanel::tr(std::string_view key, std::string_view tr_fallback, std::string_view en_fallback) const {
  return UiStyle::tr_text(services_ ? services_->translations : nullptr, key, tr_fallback, en_fallback);
}

// ---- store access ---------------------------------------------------------------------------

const eng::Json& UiBasePanel::state_dict(std::string_view field, const eng::Json& fallback) const {
  const GameState* s = get_game_state();
  const eng::Json* v = s ? state_field(*s, field) : nullptr;
  // The result is the live field, so pointers to its items should not be kept across a change of
  // the store.
  return v && v->is_object() ? *v : fallback;
}

const eng::Json& UiBasePanel::state_array(std::string_view field, const eng::Json& fallback) const {
  const GameState* s = get_game_state();
  const eng::Json* v = s ? state_field(*s, field) : nullptr;
  return v && v->is_array() ? *v : fallback;
}

}  // namespace game
