#pragma once
// Owns the window, the global services, the interface and the current screen for the
// whole run, and runs the frame loop: events -> interface (what it does not take goes to
// the screen's view) -> network polling -> per-frame updates -> layout -> render -> frees.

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
#include "game/campus/CampusView.hpp"
#include "game/core/Screen.hpp"
#include "game/ui/PanelRegistry.hpp"
#include "game/world/WorldView.hpp"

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

 private:
  bool start();
  void register_scenes();
  void handle_events();
  void update(double dt);
  void render();
  void end_frame();
  bool change_screen(std::string_view path);
  void open_pending_screen();
  void capture(const std::string& path);
  bool load_input_script();

  eng::Args args_;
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
  game::CampusRegistry campus_views_;
  game::WorldRegistry world_views_;
  game::PanelRegistry panels_;
  std::unique_ptr<game::Screen> screen_;
  std::unique_ptr<game::Screen> pending_screen_;
  eng::ui::Control* screen_layer_ = nullptr;
  game::HeldToasts held_toasts_;
  eng::Connection toast_hold_;
  eng::Connection locale_changed_;

  std::unique_ptr<eng::ui::InputScriptPlayer> script_;
  std::optional<std::string> script_capture_;
  bool script_quit_ = false;
  double last_dt_ = 1.0 / 60.0;
  long max_frames_ = -1;
  bool capture_ok_ = true;
};

}  // namespace app
