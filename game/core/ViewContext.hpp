#pragma once
// What a 3D view (the campus, the world map) and the packaged 3D models it instantiates
// are built with, beside the services. The screen that mounts the view fills it:
//
//   services  the global services (null pointers are missing services)
//   models    packaged 3D models by resource path ("scenes/campus/prefabs/BuildingHQ",
//             "scenes/campus/InteriorGrid3D", "scenes/world/prefabs/MapOutbreakZone", ...);
//             instantiate them with instantiate_model
//   overlay   the view's own 2D layer (badges, bubbles), drawn above the 3D picture and
//             below the HUD, full-window, letting presses through where it has no
//             control; the screen shows it exactly while the view is shown
//   ui        the interface root: converts window pixels to design units (to_design)
//   text      the text engine (measuring, 3D label meshes)
//   viewport  the 3D picture's size in window pixels and its `resized` notification;
//             the free part the screen's interface leaves of it (`free_area_changed`)
//   args      the application's own command-line arguments ("--mode=", "--shot=", ...)
//   capture_frame(path)  saves the frame being drawn as a PNG at `path` once it is
//             rendered, printing "SCREENSHOT_SAVED:path" when it could be saved
//   quit()    ends the run after the frame being drawn (and its captures)
//
// A model gets the context of the view that instantiates it.

#include "engine/core/FactoryRegistry.hpp"
#include "engine/scene/Node3D.hpp"
#include "game/core/Services.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Args;
class TextEngine;
class Viewport;
namespace ui {
class Control;
class UiRoot;
}  // namespace ui
}  // namespace eng

namespace game {

struct ViewContext;

// Packaged 3D scenes by resource path. Each module registers its own in a function the
// application calls at start (register_campus_models, register_world_models); a path
// with no factory is a packaged scene that is missing.
using ModelRegistry = eng::FactoryRegistry<eng::Node3D, const ViewContext&>;

struct ViewContext {
  Services services{};
  const ModelRegistry* models = nullptr;
  eng::ui::Control* overlay = nullptr;
  eng::ui::UiRoot* ui = nullptr;
  eng::TextEngine* text = nullptr;
  eng::Viewport* viewport = nullptr;
  const eng::Args* args = nullptr;
  std::function<void(const std::string& path)> capture_frame{};
  std::function<void()> quit{};
};

// A fresh instance of the packaged model at `path` as a T, built with `context`; null
// when the path has no factory, there is no registry, or the scene is not a T (a
// packaged scene that is missing or unusable: the caller leaves it out and goes on).
template <class T>
std::unique_ptr<T> instantiate_model(const ViewContext& context, std::string_view path) {
  if (!context.models) return nullptr;
  std::unique_ptr<eng::Node3D> node = context.models->instantiate(path, context);
  T* typed = dynamic_cast<T*>(node.get());
  if (!typed) return nullptr;
  node.release();
  return std::unique_ptr<T>(typed);
}

}  // namespace game
