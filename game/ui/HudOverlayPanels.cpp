// The HUD's panel host and toasts: one feature panel open at a time, created from its
// registered resource and destroyed at the end of the frame in which it closes.
#include "engine/ui/ColorStrip.hpp"
#include "game/ui/HudOverlay.hpp"
#include "game/ui/hud/HudToastColumn.hpp"

namespace game {

namespace ui = eng::ui;

UiBasePanel* HudOverlay::active_panel() const { return _active_panel_node ? active_panel_ : nullptr; }

void HudOverlay::open_panel(std::string_view name, const eng::Json& context) { show_panel(name, context, true); }

void HudOverlay::show_panel(std::string_view name, const eng::Json& context, bool animate) {
  const PanelRegistry::Scene* scene = panels_->scene(name);
  if (!scene) {
    show_toast(tr("TOAST_PANEL_UNKNOWN", "Bilinmeyen panel", "Unknown panel") + ": " + std::string(name), "warning");
    return;
  }
  if (!panels_->exists(scene->path)) {
    const std::string title = scene->title_key.empty() ? scene->name : tr(scene->title_key, scene->name, scene->name);
    show_toast(tr("TOAST_PANEL_NOT_FOUND", "Panel bulunamadı", "Panel not found") + ": " + title, "error");
    return;
  }
  close_active_panel();
  std::unique_ptr<UiBasePanel> created = panels_->instantiate(scene->path, services_);
  if (!created || !panel_host_) return;

  UiBasePanel* panel = created.get();
  _active_panel_name = std::string(name);
  active_panel_context_ = context;
  _active_panel_node = panel->ref();
  active_panel_ = panel;
  backdrop_->set_visible(true);
  panel_host_->add(std::move(created));  // builds the shell and draws it the first time

  // A panel replaced earlier in the frame still exists until the frame ends; its late
  // request must not close the panel that took its place.
  panel->keep(panel->close_requested.connect([this, panel] {
    if (active_panel() == panel) close_active_panel();
  }));
  panel->keep(panel->room_build_mode_requested.connect(
      [this](const std::string& room_type) { room_build_mode_requested.emit(room_type); }));
  panel->keep(panel->building_focus_requested.connect(
      [this](const std::string& building_id) { building_focus_requested.emit(building_id); }));
  // The mail tab reads the mail: the comms badge follows what is shown.
  panel->keep(panel->tab_selected.connect([this](const std::string&) { refresh_badges(); }));

  const auto* ctx = context.if_object();
  if (ctx && !ctx->empty()) panel->set_context(context);
  if (animate) panel->animate_open();
  update_nav_highlights();
  refresh_badges();
}

void HudOverlay::close_active_panel() {
  if (ui::Control* panel = _active_panel_node.get(); panel && panel->parent()) panel->queue_free();
  _active_panel_node = {};
  active_panel_ = nullptr;
  _active_panel_name.clear();
  if (backdrop_) backdrop_->set_visible(false);
  update_nav_highlights();
}

void HudOverlay::on_building_selected(std::string_view building_id, const eng::Json& building) {
  open_panel("build_room", eng::JsonObject{{"tab", "exterior"}, {"building", building}, {"building_id", building_id}});
}

void HudOverlay::on_room_selected(const eng::Json& room) {
  open_panel("build_room", eng::JsonObject{{"tab", "interior"}, {"room", room}});
}

void HudOverlay::on_world_node_selected(const eng::Json& node) {
  open_panel("march", eng::JsonObject{{"node", node}});
}

void HudOverlay::show_toast(std::string_view text, std::string_view kind) {
  if (toasts_) toasts_->show(text, kind);
}

}  // namespace game
