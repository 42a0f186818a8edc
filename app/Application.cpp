#include "app/Application.hpp"

#include "engine/platform/ImageCodec.hpp"

#include <GLES3/gl3.h>

#include <cstdio>

namespace app {

Application::Application(eng::Args args) : args_(std::move(args)) {}

int Application::run() {
  eng::WindowSettings ws;
  ws.headless = args_.has("headless");

  ServiceSettings ss;
  ss.user_dir = args_.value("user-dir").value_or(
      eng::UserFiles::default_root("harrowmellin", "quorvane").string());
  ss.assets_dir = args_.value("assets").value_or(eng::ResourceFs::locate_assets(args_.program()).string());
  ss.audio = !ws.headless;
  host_ = std::make_unique<ServiceHost>(ss);

  std::string error;
  window_ = eng::Window::create(ws, &error);
  if (!window_) {
    std::fprintf(stderr, "quorvane: %s\n", error.c_str());
    return 1;
  }
  eng::FrameLoopSettings fs;
  fs.max_frames = args_.int_value("frames").value_or(-1);
  if (ws.headless) {
    fs.fixed_dt = 1.0 / 60.0;
    fs.frame_cap_hz = 0;
  }
  loop_ = std::make_unique<eng::FrameLoop>(fs);

  eng::FrameHooks hooks;
  hooks.events = [this] { handle_events(); };
  hooks.poll = [this] { host_->poll(); };
  hooks.update = [this](double dt) { host_->update(dt); };
  hooks.render = [this] { render(); };
  loop_->run(hooks);
  return capture_ok_ ? 0 : 1;
}

void Application::handle_events() {
  events_.clear();
  window_->poll_events(events_);
  for (const auto& e : events_) {
    if (e.type == eng::InputType::Quit) loop_->request_quit();
  }
}

void Application::render() {
  glViewport(0, 0, window_->drawable_width(), window_->drawable_height());
  glClearColor(0.05f, 0.09f, 0.16f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The capture reads the last frame before the swap leaves the back buffer undefined.
  const long frames = args_.int_value("frames").value_or(-1);
  if (frames >= 0 && loop_->frame_index() + 1 >= frames) capture_if_asked();
  window_->swap_buffers();
}

void Application::capture_if_asked() {
  auto path = args_.value("capture");
  if (!path) return;
  eng::Image img = window_->read_framebuffer();
  capture_ok_ = eng::write_png(*path, img);
  if (capture_ok_) std::printf("SCREENSHOT_SAVED:%s\n", path->c_str());
}

}  // namespace app
