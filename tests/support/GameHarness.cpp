/*
 * Writes the client's settings, and a session if a token is given, into a temporary folder, then
 * builds the service host and an interface root on top of it. A test takes a screen context from
 * context(), builds its screen into that layer, and advances everything by hand with frame() or
 * run_until(). The host and the frame loop share one deferred-free bin, which is emptied as the
 * last step of a frame.
 */
#include "tests/support/GameHarness.hpp"

#include "engine/platform/UserFiles.hpp"

#include <chrono>
#include <thread>

namespace testing_support {

GameHarness::GameHarness(const std::string& server_base, const std::string& manifest_url, const std::string& locale,
                         const std::string& session_token) {
  eng::UserFiles files(dir_.path());
  // The values are joined into the JSON unescaped, so they must hold no quotes or backslashes.
  files.write_text("client_config.json", "{\"api_base_url\":\"" + server_base + "\",\"locale\":\"" + locale + "\"}");
  if (!session_token.empty()) {
    files.write_text("session.json", "{\"token\":\"" + session_token + "\",\"device_id\":\"dev_test\"}",
                     eng::FileAccess::OwnerOnly);
  }
  game::ServiceSettings s;
  s.user_dir = dir_.path();
  s.assets_dir = QV_SOURCE_ASSETS_DIR;
  s.audio = false;
  s.keyring = false;
  s.deferred = &bin_;
  s.ota.manifest_url = manifest_url;
  s.ota.manifest_timeout_sec = 2;
  s.api.timeout_sec = 2;
  ui_style_.install_dir = s.assets_dir.parent_path();
  s.ui_style = &ui_style_;
  host_ = std::make_unique<game::ServiceHost>(s);
  ui_ = std::make_unique<eng::ui::UiRoot>(phone());
  ui_->set_text_engine(&text_);
}

GameHarness::~GameHarness() {
  // The interface goes while the host, text engine and bin still exist. Members then die in
  // reverse order of declaration, so host_ goes before bin_, to which its settings point.
  ui_.reset();
  bin_.flush();
}

eng::DisplayInfo GameHarness::phone() {
  eng::DisplayInfo d;
  d.width = 540;
  d.height = 960;
  return d;
}

game::ScreenContext GameHarness::context(std::vector<std::string>* changes, game::HeldToasts* held) {
  auto layer = std::make_unique<eng::ui::Control>();
  layer->set_name("Screen");
  layer->set_preset(eng::ui::Preset::FullRect);
  layer->set_press_mode(eng::ui::PressMode::Ignore);
  game::ScreenContext ctx;
  ctx.services = host_->services();
  ctx.ui = ui_.get();
  ctx.layer = ui_->add_layer(std::move(layer), 0);
  ctx.text = &text_;
  // Captures the caller's pointer, so the vector must outlive the context; with null the path is
  // dropped. Returning true tells the screen that the change was accepted.
  ctx.change_screen = [changes](std::string_view path) {
    if (changes) changes->emplace_back(path);
    return true;
  };
  ctx.held_toasts = held;
  ctx.viewport = &viewport_;
  ctx.args = &args_;
  return ctx;
}

void GameHarness::frame(double dt) {
  host_->poll();
  host_->update(dt);
  ui_->update(dt);
  ui_->update_layout();
  ui_->end_frame();
  bin_.flush();
}

// At least one frame runs before `done` is first asked, unless `seconds` is zero or less. Each
// frame advances the services by 1/60 s but sleeps only 2 ms, so simulated time does not follow
// wall time.
bool GameHarness::run_until(const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    frame();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

bool GameHarness::tap(std::string_view name) {
  // Layout is brought up to date first, or the centre could come from an old rectangle. True means
  // that the control was found, not that it reacted.
  ui_->update_layout();
  const eng::ui::Control* c = ui_->find_named(name);
  if (!c) return false;
  const eng::Vec2 px = ui_->to_window(c->global_rect().center());
  eng::InputEvent down;
  down.type = eng::InputType::TouchDown;
  down.x = px.x;
  down.y = px.y;
  down.pressed = true;
  eng::InputEvent up = down;
  up.type = eng::InputType::TouchUp;
  up.pressed = false;
  ui_->handle_input(down);
  ui_->handle_input(up);
  return true;
}

}  // namespace testing_support
