#include "game/main/Main.hpp"

#include "engine/scene/Camera.hpp"
#include "engine/scene/Node3D.hpp"
#include "engine/ui/Control.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/ui/HudOverlay.hpp"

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
  if (ctx_.held_toasts && hud_) {
    for (const auto& [text, kind] : *ctx_.held_toasts) hud_->show_toast(text, kind);
    ctx_.held_toasts->clear();
  }
  auto* api = ctx_.services.api;
  const bool offline = ctx_.services.config && ctx_.services.config->offline_mode;
  if (api && !offline && api->has_session()) {
    api->fetch_state();
    api->fetch_world_map();
  }
}

void Main::mount_views() {
  tree_ = std::make_unique<eng::SceneTree>(*ctx_.services.deferred);
  campus_mount_ = tree_->root().emplace_child<eng::Node3D>("CampusMount");
  world_mount_ = tree_->root().emplace_child<eng::Node3D>("WorldMount");
  if (parts_.campus) {
    if (auto view = parts_.campus->instantiate(CAMPUS_SCENE_PATH, ctx_.services)) {
      campus_ = campus_mount_->add_child(std::move(view));
    }
  }
  if (parts_.world) {
    if (auto view = parts_.world->instantiate(WORLD_SCENE_PATH, ctx_.services)) {
      world_ = world_mount_->add_child(std::move(view));
    }
  }
  if (ctx_.layer) {
    auto mount = std::make_unique<eng::ui::Control>();
    mount->set_name("HudMount");
    mount->set_preset(eng::ui::Preset::FullRect);
    mount->set_press_mode(eng::ui::PressMode::Ignore);
    hud_mount_ = ctx_.layer->add(std::move(mount));
    if (parts_.hud) {
      auto hud = std::make_unique<HudOverlay>(&ctx_.services, parts_.panels);
      hud->set_preset(eng::ui::Preset::FullRect);
      hud_ = hud_mount_->add(std::move(hud));
    }
  }
}

void Main::wire() {
  auto* api = ctx_.services.api;
  if (campus_) {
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
    connections_ += campus_->resource_collected.connect(
        [api](const std::string& id, const std::string&, double) {
          if (api) api->collect_building(id);
        });
  }
  if (world_) {
    connections_ += world_->node_selected.connect([this](const eng::Json& node) {
      play("click");
      if (hud_) hud_->on_world_node_selected(node);
    });
  }
  if (hud_) {
    connections_ += hud_->view_mode_changed.connect([this](const std::string& mode) { set_view_mode(mode); });
    connections_ += hud_->focus_red_zone_requested.connect([this] {
      set_view_mode("world");
      if (world_) world_->focus_red_zone();
    });
    connections_ += hud_->room_build_mode_requested.connect([this](const std::string& type) {
      set_view_mode("interior");
      if (campus_) campus_->start_room_placement(type);
    });
    connections_ += hud_->building_focus_requested.connect([this](const std::string& id) {
      if (mode_ == "world") set_view_mode("exterior");
      if (campus_) campus_->focus_building(id);
    });
  }
  if (auto* state = ctx_.services.state) {
    connections_ += state->code_blue_changed.connect([this](bool active) {
      if (campus_) campus_->set_code_blue(active);
    });
    connections_ += state->view_mode_changed_external.connect(
        [this](const std::string& mode) { set_view_mode(mode); });
  }
}

void Main::set_view_mode(std::string_view mode) {
  const std::string target = (mode == "exterior" || mode == "interior" || mode == "world") ? std::string(mode)
                                                                                          : std::string("exterior");
  mode_ = target;
  campus_mount_->set_visible(target != "world");
  world_mount_->set_visible(target == "world");
  if (target != "world") {
    if (campus_) campus_->set_mode(target);
  } else {
    if (world_) world_->refresh_from_state();
    const bool offline = ctx_.services.config && ctx_.services.config->offline_mode;
    if (!offline && ctx_.services.api) ctx_.services.api->fetch_world_map();
  }
  if (hud_) hud_->set_active_view(target);
}

void Main::update(double dt) {
  if (tree_) tree_->update(dt);
}

void Main::view_input(const eng::InputEvent& event) {
  if (mode_ == "world") {
    if (world_) world_->handle_input(event);
  } else if (campus_) {
    campus_->handle_input(event);
  }
}

eng::Node* Main::scene_root() { return tree_ ? &tree_->root() : nullptr; }

const eng::Camera* Main::camera() const { return tree_ ? tree_->current_camera() : nullptr; }

}  // namespace game
