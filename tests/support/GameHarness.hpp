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
#include "game/ui/UiStyleContext.hpp"
#include "tests/support/TempDir.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class GameHarness {
 public:
  // `server_base` is written into client_config.json; `manifest_url` is the update check's.
  // A non-empty `session_token` starts the run signed in, as a stored session does.
  GameHarness(const std::string& server_base, const std::string& manifest_url, const std::string& locale = "tr",
              const std::string& session_token = {});
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  static eng::DisplayInfo phone();

  game::ServiceHost& host() { return *host_; }
  eng::ui::UiRoot& ui() { return *ui_; }
  eng::TextEngine& text() { return text_; }
  eng::Viewport& viewport() { return viewport_; }
  // The command line the screens' views see (the program name aside).
  void set_args(std::vector<std::string> args) { args_ = eng::Args(std::move(args)); }
  const std::filesystem::path& user_dir() const { return dir_.path(); }

  // A context for a screen built into a fresh full-window layer; screen changes are
  // recorded instead of carried out.
  game::ScreenContext context(std::vector<std::string>* changes, game::HeldToasts* held = nullptr);

  // One frame without a window: network, services, interface.
  void frame(double dt = 1.0 / 60.0);
  // Runs frames until `done` holds or about `seconds` of wall time passed.
  bool run_until(const std::function<bool()>& done, double seconds = 5);

  // A finger tap at the centre of the named control, through the input router.
  bool tap(std::string_view name);

 private:
  TempDir dir_;
  game::UiStyleContext ui_style_;
  eng::DeferredFree bin_;
  eng::TextEngine text_;
  eng::Viewport viewport_{{540.f, 960.f}};
  eng::Args args_;
  std::unique_ptr<game::ServiceHost> host_;
  std::unique_ptr<eng::ui::UiRoot> ui_;
};

}  // namespace testing_support
