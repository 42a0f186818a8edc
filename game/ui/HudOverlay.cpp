// The HUD's own controls: layout, store subscriptions, top bar, navigation, rails,
// filters, language and sound buttons, alliance help and the code blue pulse.
#include "game/ui/HudOverlay.hpp"

#include "engine/i18n/Translations.hpp"
#include "engine/ui/ColorStrip.hpp"
#include "engine/ui/MarginContainer.hpp"
#include "engine/ui/ScrollArea.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/ui/UiBasePanel.hpp"
#include "game/ui/hud/HudBottomNav.hpp"
#include "game/ui/hud/HudCodeBlueBanner.hpp"
#include "game/ui/hud/HudRail.hpp"
#include "game/ui/hud/HudResourceStrip.hpp"
#include "game/ui/hud/HudTickerRow.hpp"
#include "game/ui/hud/HudToastColumn.hpp"
#include "game/ui/hud/HudTopBar.hpp"
#include "game/ui/hud/HudWorldFilterBar.hpp"

#include <algorithm>

namespace game {

namespace ui = eng::ui;

namespace {

// At 72% opacity the backdrop dims what lies behind a panel without hiding it.
constexpr eng::Color kBackdrop{0.015f, 0.024f, 0.047f, 0.72f};

eng::Json tab_context(std::string_view tab) { return eng::JsonObject{{"tab", tab}}; }

// A badge's count: none at 0, "99+" above 99.
std::string count_text(std::int64_t n) {
  // Zero and negative counts give an empty text; 99 stays "99" and 100 becomes "99+".
  if (n <= 0) return {};
  return n > 99 ? "99+" : std::to_string(n);
}

// Touches just the bytes from a to z, so multi-byte UTF-8 letters pass through unchanged; enough
// for language codes such as "tr".
std::string upper_ascii(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

}  // namespace

// A null registry is replaced by the address of the HUD's own no_panels_, so panels_ always points
// at a registry.
HudOverlay::HudOverlay(const Services* services, const PanelRegistry* panels)
    : services_(services), panels_(panels ? panels : &no_panels_) {
  set_name("hud");
  set_preset(ui::Preset::FullRect);
  set_press_mode(ui::PressMode::Ignore);
}

HudOverlay::~HudOverlay() = default;

void HudOverlay::on_root_changed() {
  // Leaving the interface also changes the root, to null, and a later entry finds the HUD built
  // already; both end here, so controls and subscriptions are not made twice.
  if (!root() || built_) return;
  set_preset(ui::Preset::FullRect);
  set_press_mode(ui::PressMode::Ignore);
  set_theme(UiStyle::get_theme(services_));
  build();
  // Set before subscribe, because retext does nothing until the HUD is built. The refreshes that
  // follow bring in what the store already held before the HUD began to listen.
  built_ = true;
  subscribe();
  refresh_top_bar();
  refresh_tickers();
  refresh_badges();
  update_nav_highlights();
}

std::string HudOverlay::tr(std::string_view key, std::string_view tr_text, std::string_view en_text) const {
  return UiStyle::tr_text(services_ ? services_->translations : nullptr, key, tr_text, en_text);
}

// ---- layout -------------------------------------------------------------------------------------

void HudOverlay::build() {
  // Parts added in this method are made once and outlive a language change; those that carry fixed
  // texts belong in build_controls, which runs again each time.
  const auto top = static_cast<float>(UiStyle::get_safe_top_padding(root()->display()));
  build_controls();

  // Above the controls: backdrop, panel host, toasts.
  backdrop_ = add<ui::ColorStrip>(
      {.name = "backdrop", .color = kBackdrop, .press = ui::PressMode::Stop, .visible = false});
  backdrop_->set_preset(ui::Preset::FullRect);
  backdrop_->keep(backdrop_->pointer_pressed.connect([this](const ui::PointerEvent&) { close_active_panel(); }));

  panel_host_ = add<ui::Control>({.name = "panel_host", .press = ui::PressMode::Ignore});
  panel_host_->set_preset(ui::Preset::FullRect);

  toasts_ = add_new<HudToastColumn>();
  toasts_->set_anchors({0, 0, 1, 0});
  toasts_->set_offsets({80, top + 170, -80, top + 170});

  // The callback reads banner_, tickers_ and top_group_ through the HUD on each frame, so after a
  // language change it drives the new controls without being registered again. The toasts are
  // placed here because the top group's height changes as its rows come and go.
  root()->animator().every_frame(*this, [this](double dt) {
    banner_->advance(dt);
    if (const GameState* state = UiStyle::safe_service<GameState>(services_)) tickers_->advance(*state);
    place_toasts();
    return true;
  });
}

// The HUD's own controls, in the current language, below the panel host and toasts.
void HudOverlay::build_controls() {
  const eng::DisplayInfo display = root()->display();
  const auto top = static_cast<float>(UiStyle::get_safe_top_padding(display));
  const auto bottom = static_cast<float>(UiStyle::get_safe_bottom_padding(display));
  const eng::Translations* table = services_ ? services_->translations : nullptr;

  auto* controls = add<ui::Control>({.name = "controls", .press = ui::PressMode::Ignore});
  controls->set_preset(ui::Preset::FullRect);
  // New children go on top. Without this move, controls rebuilt during a language change would
  // cover the backdrop, the open panel and the toasts.
  move_child(controls, 0);
  controls_ = controls;

  // Top group: top bar, resources, banner, tickers, world filters.
  safe_top_ = top;
  auto* group = controls->add<ui::VBox>({.name = "top_group", .separation = 8, .press = ui::PressMode::Ignore});
  top_group_ = group;
  group->set_anchors({0, 0, 1, 0});
  // Top and bottom offsets are equal, so the group's height comes from its visible rows;
  // place_toasts measures it.
  group->set_offsets({14, top, -14, top});

  top_bar_ = group->add_new<HudTopBar>(services_);
  // Connections to the controls' own signals are handed to the control that sends them, not to
  // store_connections_, so a rebuild does not pile up old entries there.
  top_bar_->avatar()->keep(top_bar_->avatar()->pressed.connect([this] {
    UiStyle::play_sfx(services_, "click");
    open_panel("quests_shop", tab_context("ranks"));
  }));
  top_bar_->vip_button()->keep(top_bar_->vip_button()->pressed.connect([this] {
    UiStyle::play_sfx(services_, "click");
    open_panel("quests_shop", tab_context("shop"));
  }));
  top_bar_->locale_button()->keep(top_bar_->locale_button()->pressed.connect([this] { toggle_locale(); }));
  top_bar_->mute_button()->keep(top_bar_->mute_button()->pressed.connect([this] { toggle_mute(); }));

  resources_ = group->add_new<HudResourceStrip>();
  for (const auto& pill : HudResourceStrip::PILLS) {
    ui::Button* plus = resources_->plus_button(pill.key);
    plus->keep(plus->pressed.connect([this] {
      UiStyle::play_sfx(services_, "click");
      open_panel("quests_shop", tab_context("shop"));
    }));
  }

  banner_ = group->add_new<HudCodeBlueBanner>(
      "🚨  " + tr("HUD_CODE_BLUE_BANNER", "KOD MAVİ KRİZİ! Müdahale Ekibi Gönder", "CODE BLUE CRISIS! Dispatch Rapid Response") +
      "  ▸");
  banner_->keep(banner_->pressed.connect([this] {
    UiStyle::play_sfx(services_, "code_blue_alarm");
    open_panel("quarantine");
  }));

  tickers_ = group->add_new<HudTickerRow>(services_);
  tickers_->keep(tickers_->open_requested.connect([this](const std::string& panel) { open_panel(panel); }));

  filter_bar_ = group->add_new<HudWorldFilterBar>(services_);
  filter_bar_->keep(filter_bar_->filter_pressed.connect([this](const std::string& id) { on_filter(id); }));

  // Side rails, placed from the screen's vertical middle.
  left_rail_ = controls->add_new<HudRail>("left_rail", HudRail::left_items(table), services_);
  left_rail_->set_anchors({0, 0.5f, 0, 0.5f});
  left_rail_->set_offsets({14, -180, 14, -180});
  left_rail_->keep(left_rail_->item_pressed.connect([this](const std::string& id) { on_rail(id); }));

  right_rail_ = controls->add_new<HudRail>("right_rail", HudRail::right_items(table), services_);
  right_rail_->set_anchors({1, 0.5f, 1, 0.5f});
  // The rail is 90 wide, from 104 to 14 left of the right edge, and starts 220 above the middle:
  // at y 260 on a screen 960 high.
  right_rail_->set_offsets({-104, -220, -14, -220});
  right_rail_->keep(right_rail_->item_pressed.connect([this](const std::string& id) { on_rail(id); }));

  // Bottom group: the navigation, 132 high, ending at the safe bottom inset.
  auto* bottom_group = controls->add<ui::MarginContainer>({.name = "bottom_group", .press = ui::PressMode::Ignore});
  bottom_group->set_anchors({0, 1, 1, 1});
  // With a bottom inset of 20 the group spans from 152 to 20 above the screen's lower edge.
  bottom_group->set_offsets({12, -bottom - 132, -12, -bottom});
  nav_ = bottom_group->add_new<HudBottomNav>(services_);
  for (auto id : HudBottomNav::IDS) {
    ui::Button* b = nav_->button(id);
    // Each handler captures a string of its own, as on_nav needs one and the loop variable is gone
    // by the time of the press.
    const std::string name(id);
    b->keep(b->pressed.connect([this, name] { on_nav(name); }));
  }
}

// Everything the HUD shows again in the new language: its controls built anew (the old
// ones go at the end of the frame, since the language button's own press may be running),
// the open panel opened again on the tab and at the scroll it had.
void HudOverlay::retext() {
  if (!built_) return;
  // From here until the end of the frame the old and the new controls both exist, but the members
  // point at the new ones as soon as build_controls returns.
  if (controls_) controls_->queue_free();
  build_controls();
  refresh_top_bar();
  refresh_tickers();
  refresh_badges();
  update_nav_highlights();
  const AudioManager* audio = UiStyle::safe_service<AudioManager>(services_);
  // A rebuilt button knows nothing of the sound state, so its icon is set again from the audio
  // service or, without one, from the HUD's own flag.
  top_bar_->mute_button()->set_text((audio ? audio->muted() : muted_icon_) ? "🔇" : "🔊");
  UiBasePanel* panel = active_panel();
  if (!panel) return;
  // Name, tab, context and scroll are copied before show_panel replaces the panel. The name in
  // particular is passed on as a string_view, which would dangle if it pointed into the member
  // while that changes.
  const std::string name = _active_panel_name;
  const std::string tab = panel->active_tab_id();
  // A context that is not an object could not take the "tab" entry, so an empty object stands in
  // for it.
  eng::Json context = active_panel_context_.is_object() ? active_panel_context_ : eng::Json(eng::JsonObject{});
  if (!tab.empty()) context.as_object()["tab"] = tab;
  const auto* old_scroll = dynamic_cast<const ui::ScrollArea*>(panel->find_named("body_scroll"));
  const float scroll = old_scroll ? old_scroll->scroll() : 0.0f;
  // Passing false for animate makes the change look like new text in the same panel, not like a
  // panel opening.
  show_panel(name, context, false);
  UiBasePanel* fresh = active_panel();
  if (!fresh) return;
  // Covers a panel that did not take its tab from the context.
  if (!tab.empty() && fresh->active_tab_id() != tab) fresh->select_tab(tab);
  if (scroll > 0) {
    // The fresh panel has not been laid out yet; its content needs a height before a scroll
    // position means anything.
    root()->update_layout();
    if (auto* area = dynamic_cast<ui::ScrollArea*>(fresh->find_named("body_scroll"))) area->set_scroll(scroll);
  }
}

// Toasts start 170 below the safe top inset, or below the top group when the banner,
// tickers and filters reach further, so that no toast hides the alarm or the filters.
void HudOverlay::place_toasts() {
  const eng::Rect g = top_group_->rect();
  // With a safe top of 40 the toasts start at 210. If the group grows to a height of 250 it ends
  // at 290, and they move down to 302.
  const float want = std::max(safe_top_ + 170, g.y + g.h + 12);
  // On a landscape desktop the cards keep a tablet's width, centred, like the panels.
  const float width = root() ? root()->design_size().x : 0.f;  // none while it leaves the tree
  // A width of 1920 gives sides of 320 and so cards 1280 wide; at 540 the formula turns negative
  // and the margin of 80 holds.
  const float side = std::max(80.f, (width - 1280.f) / 2);
  const eng::Sides& now = toasts_->offsets();
  // This runs every frame, so the offsets are written only when they differ, which spares a
  // needless layout.
  if (now.top != want || now.left != side) toasts_->set_offsets({side, want, -side, want});
}

void HudOverlay::subscribe() {
  // Connected before the check for the game state, so the language still switches the texts when
  // there is no state service.
  if (GameConfig* config = UiStyle::safe_service<GameConfig>(services_)) {
    store_connections_ += config->locale_changed.connect([this](const std::string&) { retext(); });
  }
  GameState* state = UiStyle::safe_service<GameState>(services_);
  if (!state) return;
  // The general update refreshes everything that shows store data, while the narrower signals
  // below redo just the part they concern.
  store_connections_ += state->state_updated.connect([this] {
    refresh_top_bar();
    refresh_tickers();
    refresh_badges();
  });
  store_connections_ += state->mail_updated.connect([this](const eng::Json&) { refresh_badges(); });
  store_connections_ += state->quests_updated.connect([this](const eng::Json&) { refresh_badges(); });
  store_connections_ += state->triage_changed.connect([this](const eng::Json&) { refresh_badges(); });
  store_connections_ += state->alliance_updated.connect([this](const eng::Json&) { refresh_badges(); });
  store_connections_ += state->marches_updated.connect([this](const eng::Json&) { refresh_tickers(); });
  store_connections_ += state->resources_changed.connect([this](const eng::Json&) { refresh_top_bar(); });
  store_connections_ += state->code_blue_changed.connect([this](bool active) { on_code_blue_changed(active); });
  store_connections_ += state->toast_requested.connect(
      [this](const std::string& text, const std::string& kind) { show_toast(text, kind); });
}

// ---- refreshes ----------------------------------------------------------------------------------

void HudOverlay::refresh_top_bar() {
  const GameState* state = UiStyle::safe_service<GameState>(services_);
  // One check on top_bar_ also covers resources_ and banner_, since build_controls creates all
  // three together.
  if (!state || !top_bar_) return;
  top_bar_->refresh(state->player);
  resources_->refresh(state->resources);
  // The alarm is read from the store here as well as from its signal, so the banner is right when
  // an alarm was already running as the HUD was built or rebuilt.
  _code_blue_active = state->code_blue_active;
  banner_->set_visible(_code_blue_active);
}

void HudOverlay::refresh_tickers() {
  const GameState* state = UiStyle::safe_service<GameState>(services_);
  if (state && tickers_) tickers_->refresh(*state);
}

void HudOverlay::refresh_badges() {
  const GameState* state = UiStyle::safe_service<GameState>(services_);
  if (!state || !nav_) return;
  // Mail counts as read once the mail tab showed it.
  const UiBasePanel* panel = active_panel();
  // A letter fetched unread enters unread_mail_ and counts. Fetched again with its read flag set,
  // it still counts, because it is still in the set. Once the mail tab is open it moves to
  // seen_mail_, and an old unread flag in the store can no longer bring it back.
  const bool reading = panel && _active_panel_name == "chat_mail" && panel->active_tab_id() == "mail";
  std::int64_t unread = 0;
  for (const auto& mail : state->mail.get_array()) {
    const std::string id = eng::js::get_text(mail, "id");
    if (reading) {
      unread_mail_.erase(id);
      seen_mail_.insert(id);
    } else if (!eng::js::get_flag(mail, "read") && !seen_mail_.count(id)) {
      unread_mail_.insert(id);
    }
    // Counted over the letters in the list and not by the set's size, so a letter that was deleted
    // unread stops counting.
    unread += unread_mail_.count(id) > 0;
  }
  nav_->set_badge("comms", unread);
  left_rail_->set_badge("quests", count_text(state->get_claimable_quests_count()));
  // What waits on the right: open triage cases, the alarm, help to give or ask for.
  std::int64_t open_cases = 0;
  if (const auto* cases = state->triage_cases.if_array()) {
    // Adds 1 for each unresolved case. Entries that are not objects are skipped before their flag
    // is read, and a value that is no array leaves the count at 0.
    for (const auto& c : *cases) open_cases += c.is_object() && !eng::js::get_flag(c, "resolved");
  }
  right_rail_->set_badge("triage", count_text(open_cases));
  right_rail_->set_badge("quarantine", state->code_blue_active ? "!" : "");
  right_rail_->set_badge("help", count_text(state->has_pending_help()));
}

void HudOverlay::on_code_blue_changed(bool active) {
  _code_blue_active = active;
  if (banner_) banner_->set_visible(active);
  // The quarantine badge takes the alarm from the store, not from the argument, so the store has
  // to hold the new value before it sends the signal.
  refresh_badges();
}

// Gives 0 before the HUD is built, when there is no banner to ask.
double HudOverlay::pulse_time() const { return banner_ ? banner_->phase() : 0.0; }

// ---- views and navigation -------------------------------------------------------------------

void HudOverlay::set_active_view(std::string_view mode) {
  _active_view = std::string(mode);
  update_nav_highlights();
}

void HudOverlay::update_nav_highlights() {
  // The main scene may set the view before the HUD is built; the mode is then just stored, and
  // on_root_changed applies it. The navigation is created last in build_controls, so once it
  // exists the filter bar does too.
  if (!nav_) return;
  nav_->update_highlights(_active_view, _active_panel_name);
  filter_bar_->set_visible(_active_view == "world");
}

void HudOverlay::change_view(std::string next) {
  // The view is stored before the signal goes out, so listeners that ask for active_view get the
  // new one. A listener may call set_active_view in return without a loop, as that sends nothing.
  set_active_view(next);
  view_mode_changed.emit(next);
}

void HudOverlay::on_nav(const std::string& id) {
  UiStyle::play_sfx(services_, "click");
  if (id == "campus") {
    close_active_panel();
    // The campus button leads back to the exterior from the world or the interior, and just from
    // the exterior goes inside.
    change_view(_active_view == "world" || _active_view == "interior" ? "exterior" : "interior");
  } else if (id == "world") {
    close_active_panel();
    // A second press on the world button returns to the exterior, not to the view shown before the
    // map.
    change_view(_active_view == "world" ? "exterior" : "world");
  } else if (id == "heroes") {
    open_panel("heroes");
  } else if (id == "alliance") {
    open_panel("alliance");
  } else if (id == "comms") {
    open_panel("chat_mail");
  }
}

void HudOverlay::on_rail(const std::string& id) {
  if (id == "quests") {
    open_panel("quests_shop", tab_context("quests"));
  } else if (id == "build") {
    open_panel("build_room", tab_context("exterior"));
  } else if (id == "fleet") {
    open_panel("training");
  } else if (id == "research") {
    open_panel("research");
  } else if (id == "triage") {
    open_panel("triage");
  } else if (id == "quarantine") {
    open_panel("quarantine");
  } else if (id == "interior") {
    // From the world map this goes straight inside, where the campus button would go to the
    // exterior first.
    change_view(_active_view == "interior" ? "exterior" : "interior");  // an open panel stays open
  } else if (id == "help") {
    send_alliance_help();
  }
}

void HudOverlay::on_filter(const std::string& id) {
  // The red zone is the one filter that also moves the view; for other ids the HUD itself has
  // nothing to do.
  if (id == "red_zone") focus_red_zone_requested.emit();
}

// ---- top bar buttons --------------------------------------------------------------------------

void HudOverlay::toggle_locale() {
  UiStyle::play_sfx(services_, "click");
  std::string locale;
  // With a config the rebuild comes through the locale_changed subscription. Without one the
  // translation table is switched directly, and since no signal is connected for that, retext is
  // called by hand.
  if (GameConfig* config = UiStyle::safe_service<GameConfig>(services_)) {
    locale = config->toggle_locale();
  } else if (eng::Translations* table = services_ ? services_->translations : nullptr) {
    std::string current = table->language();
    for (char& c : current) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // The code is lowered first, so "TR" and "tr-TR" both count as Turkish and switch to "en";
    // other languages switch to "tr".
    locale = current.starts_with("tr") ? "en" : "tr";
    table->set_language(locale);
    retext();
  } else {
    return;  // no language to switch
  }
  // Shown after the switch. The toast column is not among the rebuilt controls, so the card stays.
  show_toast("Dil / Language: " + upper_ascii(locale), "info");
}

void HudOverlay::toggle_mute() {
  bool muted = false;
  if (AudioManager* audio = UiStyle::safe_service<AudioManager>(services_)) {
    muted = audio->toggle_mute();
  } else {
    // Without audio this flag is the only record of the button's state, and retext reads it to
    // restore the icon.
    muted_icon_ = !muted_icon_;
    muted = muted_icon_;
  }
  top_bar_->mute_button()->set_text(muted ? "🔇" : "🔊");
}

// The client's help request announces its own outcome once it ends ("TOAST_HELP_SENT",
// or the reason it failed); the HUD shows the thanks itself only when there is no client,
// so one press always gives exactly one card. Help given closes requests that only the
// server's state shows, so the help badge waits for that state.
void HudOverlay::send_alliance_help() {
  if (ApiClient* api = UiStyle::safe_service<ApiClient>(services_)) {
    // The callback captures the client and not the HUD, so an answer that arrives after the HUD is
    // gone does not touch it. The state is fetched again only on success, as a failed request has
    // closed nothing.
    api->send_alliance_help("all", {}, [api](bool ok, const eng::Json&, const std::string&) {
      if (ok) api->fetch_state();
    });
    return;
  }
  show_toast(tr("TOAST_HELP_SENT", "İttifak yardımı gönderildi!", "Alliance help sent!"), "success");
}

}  // namespace game
