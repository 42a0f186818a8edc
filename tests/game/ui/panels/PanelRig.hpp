#pragma once
// The feature panels as the player meets them: the HUD with the game's registered panels
// on the demonstration store, an ApiClient signed in against an HTTP server on 127.0.0.1
// that records every request, a phone-sized interface with a text engine, and a log of
// the store's notifications, toasts and cues. Panels are opened through the HUD and
// pressed through the input router like a finger would.

#include "engine/core/Clock.hpp"
#include "engine/core/Random.hpp"
#include "engine/i18n/Translations.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/DataRegistry.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/core/Services.hpp"
#include "game/core/WsClient.hpp"
#include "game/ui/HudOverlay.hpp"
#include "game/ui/PanelRegistry.hpp"
#include "game/ui/UiStyleContext.hpp"
#include "tests/support/HttpTestServer.hpp"
#include "tests/support/StoreRecorder.hpp"
#include "tests/support/TempDir.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A JSON text as a value (null when it does not parse).
eng::Json json(std::string_view text);
// The first record of a store list whose "id" is `id`; null when none.
const eng::Json& by_id(const eng::Json& list, std::string_view id);

struct PanelRigOptions {
  std::string locale = "tr";
  int width = 1080;  // window pixels; the interface is 1920 units tall
  int height = 1920;
  bool with_api = true;
  bool with_ws = false;  // a realtime channel beside the client (opened by a sign-in)
  std::string server_base{};  // empty: the rig's own recording server
  double start_time = 1'730'000'000.0;  // the device clock, Unix seconds
};

class PanelRig {
 public:
  explicit PanelRig(PanelRigOptions options = {});
  ~PanelRig();
  PanelRig(const PanelRig&) = delete;
  PanelRig& operator=(const PanelRig&) = delete;

  // Opens a panel through the HUD (with a context when given) and lets it settle.
  game::UiBasePanel* open(std::string_view name, const eng::Json& context = eng::JsonObject{});
  game::UiBasePanel* panel() const { return hud->active_panel(); }
  // The first visible control of that name in the open panel.
  eng::ui::Control* find(std::string_view name) const;
  std::string text_of(std::string_view name) const;
  // The named control as a button; nullptr when it is missing or no button.
  const eng::ui::Button* button(std::string_view name) const;
  // The border colour of the named card (a box-styled container); clear when missing.
  eng::Color border(std::string_view name) const;
  // Scrolls the open panel's body to its end.
  void scroll_to_end();
  // A finger tap on the named control of the open panel; false when it is not there.
  bool press(std::string_view name);
  // One poll of the network: answers, and the realtime channel's frames.
  void poll();
  // Interface frames of 1/30 s for about `seconds` (one frame for 0).
  void frame(double seconds = 0);
  // Moves the device clock and lets a frame run.
  void advance(double seconds);
  // Polls the network until the server saw `count` requests in all and every answer ran
  // (with the requests those answers sent in turn).
  bool await_requests(std::size_t count);
  std::vector<RecordedRequest> requests() const { return server.requests(); }
  // "METHOD /path body" of every request so far, the "/api/v1" prefix left out.
  std::vector<std::string> calls() const;
  // The log so far (store notifications, "toast:<text>:<kind>", "sound:<cue>"), then cleared.
  std::vector<std::string> take_log();
  // The toasts so far as "<text>:<kind>".
  std::vector<std::string> toasts();

  HttpTestServer server;
  TempDir dir;
  eng::UserFiles files{dir.path()};
  eng::ManualClock clock;
  eng::Random random{7};
  eng::Translations translations;
  game::GameConfig config{nullptr, &translations};
  game::DataRegistry registry;
  game::GameState state{clock, &registry, &translations};
  game::AudioManager audio{nullptr};
  game::UiStyleContext style;
  eng::HttpClient http;
  game::Services services;
  std::unique_ptr<game::WsClient> ws;
  std::unique_ptr<game::ApiClient> api;
  game::PanelRegistry panels;
  eng::TextEngine text;
  std::unique_ptr<eng::ui::UiRoot> ui;
  game::HudOverlay* hud = nullptr;
  StoreRecorder rec{state, &audio};
};

}  // namespace testing_support
