#pragma once
// Owns the window, the global services, the interface and the current screen for the
// whole run, and runs the frame loop: events -> interface (what it does not take goes to
// the screen's view) -> network polling -> per-frame updates -> layout -> render -> frees.
//
// The run starts on the boot screen, or with --scene=PATH straight on the packaged scene
// at PATH (the main scene, or a 3D view shown alone) on the demonstration state. The
// screens' 3D views get from here: the packaged models, the viewport and its resizes,
// the command line, and frame captures and quitting after the frame.

#include "app/DisplayOptions.hpp"
#include "game/core/ServiceHost.hpp"
#include "engine/core/Args.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/CanvasRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/InputScript.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/core/Viewport.hpp"
#include "game/campus/CampusKit.hpp"
#include "game/core/Screen.hpp"
#include "game/core/ViewContext.hpp"
#include "game/ui/PanelRegistry.hpp"
#include "game/ui/UiStyleContext.hpp"
#include "game/world/WorldStyleContext.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

class Application {
 public:
  explicit Application(eng::Args args);
  ~Application();
  int run();

  // The packaged 3D scenes, registered by each module at construction; a registration
  // made before run() replaces the packaged one under the same path.
  game::ModelRegistry& models() { return models_; }

  // After each frame has been shown, with its index from 0: for measuring a run.
  eng::Signal<long> frame_shown;

 private:
  bool start();
  void register_screens();
  void handle_events();
  void update(double dt);
  void render();
  void end_frame();
  bool change_screen(std::string_view path);
  void open_pending_screen();
  void capture(const std::string& path);
  void finish_frame_requests();
  bool load_input_script();
  eng::DisplayInfo display() const;

  eng::Args args_;
  DisplayOptions display_options_;
  game::UiStyleContext ui_style_;  // outlives the services that point at it
  game::CampusKit campus_kit_;     // likewise
  game::WorldStyleContext world_style_;  // likewise
  std::unique_ptr<game::ServiceHost> host_;
  std::unique_ptr<eng::Window> window_;
  std::unique_ptr<eng::FrameLoop> loop_;
  std::unique_ptr<eng::TextEngine> text_;
  std::unique_ptr<eng::ui::UiRoot> ui_;
  std::unique_ptr<eng::CanvasRenderer> canvas_;
  std::unique_ptr<eng::Renderer> renderer_;
  eng::DrawList draw_list_;
  std::vector<eng::InputEvent> events_;

  game::ScreenRegistry screens_;
  game::ModelRegistry models_;
  game::PanelRegistry panels_;
  eng::Viewport viewport_;
  std::unique_ptr<game::Screen> screen_;
  std::unique_ptr<game::Screen> pending_screen_;
  eng::ui::Control* screen_layer_ = nullptr;
  game::HeldToasts held_toasts_;
  eng::Connection toast_hold_;
  eng::Connection locale_changed_;

  std::unique_ptr<eng::ui::InputScriptPlayer> script_;
  // Asked for during the frame (input script, views); carried out once it is drawn.
  std::vector<std::string> frame_captures_;
  bool quit_after_frame_ = false;
  double last_dt_ = 1.0 / 60.0;
  long max_frames_ = -1;
  bool capture_ok_ = true;
};

}  // namespace app
