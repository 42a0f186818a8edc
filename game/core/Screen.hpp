#pragma once
// A whole-window screen (the boot screen, the main scene). The application keeps one at
// a time: it gives the screen a full-window interface layer to build into, forwards the
// input the interface did not take, updates it every frame and replaces it when the
// screen asks for another packaged scene.

#include "engine/core/FactoryRegistry.hpp"
#include "engine/core/InputEvent.hpp"
#include "game/core/Services.hpp"
#include "game/core/ViewContext.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Camera;
class Node;
}  // namespace eng

namespace game {

// Toasts requested while no screen could show them (the boot screen has no toast display);
// the next screen that can shows them once. Only the newest MAX_HELD_TOASTS are kept.
using HeldToasts = std::vector<std::pair<std::string, std::string>>;
inline constexpr std::size_t MAX_HELD_TOASTS = 20;

struct ScreenContext {
  Services services;
  eng::ui::UiRoot* ui = nullptr;
  eng::ui::Control* layer = nullptr;  // the screen's own full-window layer
  eng::TextEngine* text = nullptr;
  // Replaces the current screen by a fresh instance of the packaged scene at `path` at the
  // end of the frame; false (nothing changes) when no such scene is packaged.
  std::function<bool(std::string_view path)> change_screen;
  HeldToasts* held_toasts = nullptr;
  // What the screen's 3D views are built with (see ViewContext).
  const ModelRegistry* models = nullptr;
  eng::Viewport* viewport = nullptr;
  const eng::Args* args = nullptr;
  std::function<void(const std::string& path)> capture_frame;
  std::function<void()> quit;

  // A new full-window child of the screen's layer, above the ones before it, that lets
  // presses through where it has no control; null without a layer.
  eng::ui::Control* add_overlay(std::string name) const;
  // The context for a 3D view of this screen that draws its 2D parts into `overlay`.
  ViewContext view_context(eng::ui::Control* overlay) const {
    return {.services = services, .models = models, .overlay = overlay, .ui = ui, .text = text,
            .viewport = viewport, .args = args, .capture_frame = capture_frame, .quit = quit};
  }
};

class Screen {
 public:
  virtual ~Screen() = default;
  virtual void open(const ScreenContext& context) = 0;
  virtual void update(double /*dt*/) {}
  // Input the interface did not use (the active 3D view's own handling).
  virtual void view_input(const eng::InputEvent& /*event*/) {}
  // Whether toast requests reach the player while this screen is shown.
  virtual bool shows_toasts() const { return false; }
  // The 3D world drawn under the interface, and the camera it is seen through; nothing
  // is drawn in 3D while either is missing.
  virtual eng::Node* scene_root() { return nullptr; }
  virtual const eng::Camera* camera() const { return nullptr; }
};

using ScreenRegistry = eng::FactoryRegistry<Screen>;

inline constexpr std::string_view BOOT_SCENE_PATH = "scenes/boot/BootScene";
inline constexpr std::string_view MAIN_SCENE_PATH = "scenes/main/Main";

}  // namespace game
