/*
 * Runs the main screen: a campus view and a world view in one scene tree, with the HUD above them,
 * joined by signals to each other, the API client and the game state. Control starts in open,
 * which stores the context, mounts the views, wires them and picks the exterior mode; the order
 * matters because wiring skips views that are absent and the mode switch needs the mounts. After
 * that set_view_mode decides which view is visible, drawn and given input, and each update
 * advances the scene and reports the HUD's free area to the viewport.
 */
#include "game/main/Main.hpp"

#include "engine/core/Viewport.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Node3D.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/main/HudFreeArea.hpp"
#include "game/ui/HudOverlay.hpp"
#include "game/ui/hud/HudWorldFilterBar.hpp"

#include <array>

namespace game {

Main::Main(MainSceneParts parts) : parts_(parts) {}

Main::~Main() {
  // Subscriptions end before the views they point at go.
  connections_.clear();
}

void Main::play(std::string_view cue) const {
  if (ctx_.services.audio) ctx_.services.audio->play_sfx(cue);
}

void Main::open(const ScreenContext& context) {
  ctx_ = context;
  mount_views();
  wire();
  set_view_mode("exterior");
  // Laid out now, the HUD's free part frames the views from the first frame on.
  if (ctx_.ui && hud_) ctx_.ui->update_layout();
  publish_free_area();
  if (ctx_.held_toasts && hud_) {
    for (const auto& [text, kind] : *ctx_.held_toasts) hud_->show_toast(text, kind);
    // Cleared so the messages appear once; without a HUD they stay held.
    ctx_.held_toasts->clear();
  }
  auto* api = ctx_.services.api;
  const bool offline = ctx_.services.config && ctx_.services.config->offline_mode;
  if (api && !offline && api->has_session()) {
    api->fetch_state();
    api->fetch_world_map();
  }
}

// ---- mounting ----------------------------------------------------------------------------

void Main::mount_views() {
  // Without the frame loop's end-of-frame frees (a screen opened on its own), the scene
  // frees what it retires after its own update.
  tree_ = std::make_unique<eng::SceneTree>(ctx_.services.deferred ? *ctx_.services.deferred : own_deferred_);
  campus_mount_ = tree_->root().emplace_child<eng::Node3D>("CampusMount");
  world_mount_ = tree_->root().emplace_child<eng::Node3D>("WorldMount");
  // The views' overlays come first in the layer, so the HUD draws above them.
  campus_overlay_ = ctx_.add_overlay("CampusOverlay");
  world_overlay_ = ctx_.add_overlay("WorldOverlay");
  // If no view comes back, campus_ stays null and the campus is skipped wherever it is used. The
  // tree owns the view, and campus_ only points at it.
  if (auto view = instantiate_model<CampusView>(ctx_.view_context(campus_overlay_), CAMPUS_SCENE_PATH)) {
    campus_ = campus_mount_->add_child(std::move(view));
  }
  if (auto view = instantiate_model<WorldView>(ctx_.view_context(world_overlay_), WORLD_SCENE_PATH)) {
    world_ = world_mount_->add_child(std::move(view));
  }
  hud_mount_ = ctx_.add_overlay("HudMount");
  if (hud_mount_ && parts_.hud) {
    auto hud = std::make_unique<HudOverlay>(&ctx_.services, parts_.panels);
    hud->set_preset(eng::ui::Preset::FullRect);
    hud_ = hud_mount_->add(std::move(hud));
  }
}

// ---- wiring ------------------------------------------------------------------------------

void Main::wire() {
  wire_campus();
  wire_world();
  wire_hud();
  if (auto* state = ctx_.services.state) {
    connections_ += state->code_blue_changed.connect([this](bool active) {
      if (campus_) campus_->set_code_blue(active);
    });
    connections_ += state->view_mode_changed_external.connect(
        [this](const std::string& mode) { set_view_mode(mode); });
  }
}

void Main::wire_campus() {
  if (!campus_) return;
  // The placement and collect handlers copy this pointer, so they keep the client that was set at
  // wiring time.
  auto* api = ctx_.services.api;
  connections_ += campus_->building_selected.connect([this](const std::string& id, const eng::Json& building) {
    play("click");
    if (hud_) hud_->on_building_selected(id, building);
  });
  connections_ += campus_->room_selected.connect([this](const eng::Json& room) {
    play("click");
    if (hud_) hud_->on_room_selected(room);
  });
  connections_ += campus_->room_placement_confirmed.connect(
      [api](const std::string& type, int gx, int gy, int rotation) {
        if (api) api->place_room(type, gx, gy, rotation, 1);
      });
  connections_ += campus_->resource_collected.connect([api](const std::string& id, const std::string&, double) {
    if (api) api->collect_building(id);
  });
}

void Main::wire_world() {
  if (!world_) return;
  connections_ += world_->node_selected.connect([this](const eng::Json& node) {
    play("click");
    if (hud_) hud_->on_world_node_selected(node);
  });
}

void Main::wire_hud() {
  if (!hud_) return;
  connections_ += hud_->view_mode_changed.connect([this](const std::string& mode) { set_view_mode(mode); });
  connections_ += hud_->focus_red_zone_requested.connect([this] {
    // The switch comes first, so the world view has been refreshed from the state before it is
    // asked to focus.
    set_view_mode("world");
    if (world_) world_->focus_red_zone();
  });
  connections_ += hud_->room_build_mode_requested.connect([this](const std::string& type) {
    set_view_mode("interior");
    if (campus_) campus_->start_room_placement(type);
  });
  connections_ += hud_->building_focus_requested.connect([this](const std::string& id) {
    // Only the world is left for the exterior; a focus request from the interior keeps the
    // interior.
    if (mode_ == "world") set_view_mode("exterior");
    if (campus_) campus_->focus_building(id);
  });
  if (auto* bar = hud_->world_filter_bar()) {
    connections_ += bar->filter_pressed.connect([this](const std::string& id) { on_filter_pressed(id); });
  }
}

// A filter button shows only its zone; pressed again, everything comes back.
void Main::on_filter_pressed(const std::string& filter) {
  // Pressing the active filter again falls back to "all"; pressing a different one replaces it
  // directly.
  world_filter_ = world_filter_ == filter ? "all" : filter;
  if (world_) world_->set_filter(world_filter_);
  if (auto* bar = hud_ ? hud_->world_filter_bar() : nullptr) bar->set_active(world_filter_);
}

// ---- view modes --------------------------------------------------------------------------

void Main::set_view_mode(std::string_view mode) {
  // An unknown mode falls back to the exterior, so mode_ holds one of three values.
  const std::string target = (mode == "exterior" || mode == "interior" || mode == "world") ? std::string(mode)
                                                                                          : std::string("exterior");
  // Must be set before shown_view is called below, which chooses the view by mode_.
  mode_ = target;
  const bool world = target == "world";
  campus_mount_->set_visible(!world);
  world_mount_->set_visible(world);
  if (campus_overlay_) campus_overlay_->set_visible(!world);
  if (world_overlay_) world_overlay_->set_visible(world);
  // The shown view is drawn through its own camera, whichever view made its camera the
  // current one last.
  if (View3D* shown = shown_view()) {
    if (eng::Camera* camera = shown->view_camera()) camera->make_current();
  }
  if (!world) {
    if (campus_) campus_->set_mode(target);
  } else {
    // Shows what the state already holds at once; the newer map is requested afterwards, and only
    // when online.
    if (world_) world_->refresh_from_state();
    const bool offline = ctx_.services.config && ctx_.services.config->offline_mode;
    if (!offline && ctx_.services.api) ctx_.services.api->fetch_world_map();
  }
  if (hud_) hud_->set_active_view(target);
}

View3D* Main::shown_view() const {
  if (mode_ == "world") return world_;
  return campus_;
}

// ---- frame -------------------------------------------------------------------------------

void Main::update(double dt) {
  if (tree_) tree_->update(dt);
  // Flushed after the tree's update, so nothing is freed while the tree is still being walked.
  // With the frame loop's queue in use, the scene does not retire into this one.
  own_deferred_.flush();
  publish_free_area();
}

// As the HUD was last laid out (a banner shown, a rotated screen).
void Main::publish_free_area() const {
  if (!hud_ || !ctx_.viewport || !ctx_.ui) return;
  const HudFreeArea units = hud_free_area(*hud_);
  // Before the first layout there is no area to report, so the viewport keeps its earlier one.
  if (units.free.empty()) return;
  auto to_window = [this](const eng::Rect& r) {
    // Sizes go through the same mapping as positions, which relies on it being a pure scaling
    // without an offset.
    const eng::Vec2 at = ctx_.ui->to_window(r.position()), size = ctx_.ui->to_window(r.size());
    return eng::Rect{at.x, at.y, size.x, size.y};
  };
  std::array<eng::Rect, 2> covered{};
  for (std::size_t i = 0; i < units.rail_count; ++i) covered[i] = to_window(units.rails[i]);
  // The span refers to the local array, so it is valid only during this call.
  ctx_.viewport->set_free_area(to_window(units.free), std::span(covered).first(units.rail_count));
}

void Main::view_input(const eng::InputEvent& event) {
  // Escape and the back key close the open panel. With none open the main scene does
  // nothing with them (it is never left); the shown view gets them like any input.
  if (eng::is_back_press(event) && hud_ && hud_->active_panel()) {
    play("click");
    hud_->close_active_panel();
    return;
  }
  if (View3D* shown = shown_view()) shown->handle_input(event);
}

eng::Node* Main::scene_root() { return tree_ ? &tree_->root() : nullptr; }

const eng::Camera* Main::camera() const {
  View3D* shown = shown_view();
  return shown ? shown->view_camera() : nullptr;
}

}  // namespace game
