#pragma once
// The client's services as the application builds them, pointed at a loopback server,
// in a temporary user folder, with the packaged assets of the source tree, no sound and
// no keyring; plus an interface root with a text engine, a phone-sized viewport and a
// command line for screens.

#include "engine/core/Args.hpp"
#include "engine/core/DeferredFree.hpp"
#include "engine/core/Viewport.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/core/Screen.hpp"
#include "game/core/ServiceHost.hpp"
#include "tests/support/TempDir.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class GameHarness {
 public:
  // `server_base` is written into client_config.json; `manifest_url` is the update check's.
  // A non-empty `session_token` starts the run signed in, as a stored session does.
  GameHarness(const std::string& server_base, const std::string& manifest_url, const std::string& locale = "tr",
              const std::string& session_token = {}) {
    eng::UserFiles files(dir_.path());
    files.write_text("client_config.json",
                     "{\"api_base_url\":\"" + server_base + "\",\"locale\":\"" + locale + "\"}");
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
    host_ = std::make_unique<game::ServiceHost>(s);
    ui_ = std::make_unique<eng::ui::UiRoot>(phone());
    ui_->set_text_engine(&text_);
  }
  ~GameHarness() {
    ui_.reset();
    bin_.flush();
  }

  static eng::DisplayInfo phone() {
    eng::DisplayInfo d;
    d.width = 540;
    d.height = 960;
    return d;
  }

  game::ServiceHost& host() { return *host_; }
  eng::ui::UiRoot& ui() { return *ui_; }
  eng::TextEngine& text() { return text_; }
  eng::Viewport& viewport() { return viewport_; }
  // The command line the screens' views see (the program name aside).
  void set_args(std::vector<std::string> args) { args_ = eng::Args(std::move(args)); }
  const std::filesystem::path& user_dir() const { return dir_.path(); }

  // A context for a screen built into a fresh full-window layer; screen changes are
  // recorded instead of carried out.
  game::ScreenContext context(std::vector<std::string>* changes, game::HeldToasts* held = nullptr) {
    auto layer = std::make_unique<eng::ui::Control>();
    layer->set_name("Screen");
    layer->set_preset(eng::ui::Preset::FullRect);
    layer->set_press_mode(eng::ui::PressMode::Ignore);
    game::ScreenContext ctx;
    ctx.services = host_->services();
    ctx.ui = ui_.get();
    ctx.layer = ui_->add_layer(std::move(layer), 0);
    ctx.text = &text_;
    ctx.change_screen = [changes](std::string_view path) {
      if (changes) changes->emplace_back(path);
      return true;
    };
    ctx.held_toasts = held;
    ctx.viewport = &viewport_;
    ctx.args = &args_;
    return ctx;
  }

  // One frame without a window: network, services, interface.
  void frame(double dt = 1.0 / 60.0) {
    host_->poll();
    host_->update(dt);
    ui_->update(dt);
    ui_->update_layout();
    ui_->end_frame();
    bin_.flush();
  }
  // Runs frames until `done` holds or about `seconds` of wall time passed.
  bool run_until(const std::function<bool()>& done, double seconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  // A finger tap at the centre of the named control, through the input router.
  bool tap(std::string_view name) {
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

 private:
  TempDir dir_;
  eng::DeferredFree bin_;
  eng::TextEngine text_;
  eng::Viewport viewport_{{540.f, 960.f}};
  eng::Args args_;
  std::unique_ptr<game::ServiceHost> host_;
  std::unique_ptr<eng::ui::UiRoot> ui_;
};

}  // namespace testing_support
