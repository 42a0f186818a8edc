#pragma once
// Owns the window and the frame loop for the whole run.

#include "app/ServiceHost.hpp"
#include "engine/core/Args.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/platform/Window.hpp"

#include <memory>

namespace app {

class Application {
 public:
  explicit Application(eng::Args args);
  int run();

 private:
  void handle_events();
  void render();
  void capture_if_asked();

  eng::Args args_;
  std::unique_ptr<ServiceHost> host_;
  std::unique_ptr<eng::Window> window_;
  std::unique_ptr<eng::FrameLoop> loop_;
  std::vector<eng::InputEvent> events_;
  bool capture_ok_ = true;
};

}  // namespace app
