/*
 * Drives game::BootScene from outside: a local HTTP server answers the manifest, sign-in and state
 * requests, taps and texts go in through the UI, and results are read from named controls, the
 * recorded scene changes and the host's config, state and session. The usual path is to set the
 * server's answers, build the fixture, which opens the scene, wait for the update check to end,
 * act, and run until a result shows. Answers are set before the fixture is built, since requests
 * can start from then on. For a game server that is down, the API base points at a closed port
 * while the manifest is still served.
 */
#include "game/boot/BootScene.hpp"

#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/TextInput.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/core/StateCache.hpp"
#include "game/core/WsClient.hpp"
#include "game/ui/UiStyle.hpp"
#include "tests/support/GameHarness.hpp"
#include "tests/support/HttpTestServer.hpp"
#include "tests/support/InputEvents.hpp"
#include "tests/support/NetTestTools.hpp"
#include "tests/support/UiShot.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::GameHarness;
using testing_support::HttpTestServer;

namespace {

// Both versions equal the 1.0.0 that the version line shows, so this manifest forces no update and
// the way in opens.
const char* kManifest = R"({"pck_version":"1.0.0","min_apk_version":"1.0.0"})";

// The server of a test: the update manifest, and sign-in and state answers the case chooses.
struct BootServer {
  HttpTestServer http;
  // The handler reads these fields when a request arrives, not when it is installed, so a test may
  // set them after constructing the server.
  int auth_status = 200;
  std::string auth_body = R"({"token":"tok-123","player":{"id":"p1","username":"selin"}})";
  int state_status = 200;
  std::string state_body = "{}";
  std::string manifest = kManifest;

  BootServer() {
    // The handler keeps the address of this object, so a BootServer has to stay where it was built
    // and must not be copied or moved.
    http.set_handler([this](const httplib::Request& req, httplib::Response& res) {
      if (req.path == "/ota/manifest.json") {
        res.set_content(manifest, "application/json");
      } else if (req.path.rfind("/api/v1/auth/", 0) == 0) {
        // The condition is a prefix test, so guest start and login share one answer; tests tell
        // them apart with count().
        res.status = auth_status;
        res.set_content(auth_body, "application/json");
      } else if (req.path == "/api/v1/state") {
        res.status = state_status;
        res.set_content(state_body, "application/json");
      } else {
        // Any other path gets an empty object, so a request that a test is not about does not turn
        // into an error.
        res.set_content("{}", "application/json");
      }
    });
  }
  std::size_t count(const std::string& path) const {
    // Each comparison adds 0 or 1. The whole target has to match, so counting logins leaves guest
    // starts out.
    std::size_t n = 0;
    for (const auto& r : http.requests()) n += r.target == path;
    return n;
  }
};

// Hidden controls too: the tests look at what is not shown.
const eng::ui::Control* find_any(const eng::ui::Control& c, std::string_view name) {
  // Depth first, parent before children, and the first match wins: a name used twice would hide
  // the later control. The result is null for an unknown name, which control() turns into an
  // exception, while direct callers dereference it at once.
  if (c.name() == name) return &c;
  for (const auto& child : c.children()) {
    if (const auto* hit = find_any(*child, name)) return hit;
  }
  return nullptr;
}

template <class T>
T& control(GameHarness& h, std::string_view name) {
  // The const_cast gives tests write access to what find_any returns. A control of another type
  // makes dynamic_cast yield null, so a wrong T ends in the same exception as a missing name.
  auto* c = dynamic_cast<T*>(const_cast<eng::ui::Control*>(find_any(h.ui().root(), name)));
  if (!c) throw std::runtime_error("no control " + std::string(name));
  return *c;
}

struct BootFixture {
  // An empty base means the test server. The manifest address ignores base, so the update check
  // can end even when a test points the API at a closed port.
  explicit BootFixture(BootServer& server, const std::string& locale = "tr", std::string base = {},
                       const eng::DisplayInfo& display = GameHarness::phone(), const std::string& session = {})
      : harness(base.empty() ? server.http.base_url() : base, server.http.base_url() + "/ota/manifest.json", locale,
                session) {
    // Set before the scene opens, so that it opens on the display the test asked for.
    harness.ui().set_display(display);
    boot.open(harness.context(&changes));
  }
  // False when the wait runs out first, so callers assert it before they touch the way in.
  bool check_done() {
    return harness.run_until([&] { return boot.check_ended(); });
  }
  // Sets the text directly, with no key events and no focus. A test that needs a focused field has
  // to tap it first.
  void type(std::string_view field, std::string text) { control<eng::ui::TextInput>(harness, field).set_text(std::move(text)); }

  // Members are destroyed in reverse order, so the scene goes before the harness whose context it
  // was opened with.
  GameHarness harness;
  game::BootScene boot;
  std::vector<std::string> changes;
};

}  // namespace

TEST(BootScene, WayInAppearsOnlyAfterTheUpdateCheck) {
  BootServer server;
  BootFixture f(server);
  auto& actions = control<eng::ui::VBox>(f.harness, "ActionsBox");
  EXPECT_FALSE(actions.visible());
  EXPECT_FALSE(f.harness.tap("GuestButton"));  // hidden: not reachable by a finger
  // Read before the check is awaited: the version line must not have to wait for the server's
  // answer.
  EXPECT_EQ(control<eng::ui::Label>(f.harness, "VersionLabel").text(), "Sürüm 1.0.0  |  PCK 1.0.0");
  ASSERT_TRUE(f.check_done());
  EXPECT_TRUE(actions.visible());
  // The manifest gives no download address, yet the bar has to end full.
  EXPECT_DOUBLE_EQ(control<eng::ui::ProgressBar>(f.harness, "OtaProgressBar").value(), 100.0);
  EXPECT_FALSE(control<eng::ui::Label>(f.harness, "StatusLabel").text().empty());
}

TEST(BootScene, ValidationNeverReachesTheServerAndFollowsTheLanguage) {
  struct Case {
    const char* locale;
    const char* username;
    const char* password;
    const char* error;  // nullptr: accepted
  };
  // " ab  " has five characters but only two once the blanks around it are dropped, so it is
  // refused. "12345" is one short of six. The last row shows that the password is not trimmed: six
  // blanks would otherwise count as none.
  const Case cases[] = {
      {"tr", " ab  ", "secret1", "Kullanıcı adı >=3, şifre >=6 karakter olmalı."},
      {"en", "selin", "12345", "Username >=3 chars, password >=6 chars."},
      {"en", "şüğ", "      ", nullptr},  // three letters; six blanks are a password
  };
  for (const auto& c : cases) {
    BootServer server;
    // The refusal keeps an accepted case in the dialog, as the test only asks whether a login
    // request was sent.
    server.auth_status = 401;
    server.auth_body = R"({"error":{"message":"nope"}})";
    BootFixture f(server, c.locale);
    ASSERT_TRUE(f.check_done());
    ASSERT_TRUE(f.harness.tap("LoginOpenButton"));
    f.type("UsernameEdit", c.username);
    f.type("PasswordEdit", c.password);
    ASSERT_TRUE(f.harness.tap("SubmitButton"));
    // The result is left unasserted because a rejected case is expected to time out. Its short
    // wait gives a wrongly sent request the chance to arrive; an accepted case may take longer but
    // stops as soon as the login is counted.
    f.harness.run_until([&] { return server.count("/api/v1/auth/login") > 0; }, c.error ? 0.3 : 5);
    EXPECT_EQ(server.count("/api/v1/auth/login"), c.error ? 0u : 1u) << c.username;
    if (c.error) {
      EXPECT_EQ(control<eng::ui::Label>(f.harness, "ErrorLabel").text(), c.error);
    }
  }
}

TEST(BootScene, SwitchingLanguageKeepsTheDialogAndTheNextMessageFollows) {
  BootServer server;
  BootFixture f(server);
  ASSERT_TRUE(f.check_done());
  ASSERT_TRUE(f.harness.tap("LoginOpenButton"));
  ASSERT_TRUE(f.harness.tap("RegisterTabButton"));
  // One letter is below the minimum of three, so the later submit fails in local validation and no
  // server answer plays a part.
  f.type("UsernameEdit", "x");
  ASSERT_TRUE(f.harness.tap("LocaleButton"));
  EXPECT_EQ(f.harness.host().config().locale, "en");
  EXPECT_TRUE(f.boot.register_mode());
  EXPECT_EQ(control<eng::ui::TextInput>(f.harness, "UsernameEdit").text(), "x");
  // The button names the language that a tap would switch to, not the current one.
  EXPECT_EQ(control<eng::ui::Button>(f.harness, "LocaleButton").text(), "TR");
  // The tab in use is the disabled one, so this confirms that the register tab is still selected
  // after the switch.
  EXPECT_TRUE(control<eng::ui::Button>(f.harness, "RegisterTabButton").disabled());
  EXPECT_TRUE(control<eng::ui::TextInput>(f.harness, "DisplayNameEdit").visible());
  ASSERT_TRUE(f.harness.tap("SubmitButton"));
  EXPECT_EQ(control<eng::ui::Label>(f.harness, "ErrorLabel").text(), "Username >=3 chars, password >=6 chars.");
}

TEST(BootScene, GuestStartTwiceSendsOneRequestAndEntersTheGame) {
  BootServer server;
  BootFixture f(server);
  ASSERT_TRUE(f.check_done());
  ASSERT_TRUE(f.harness.tap("GuestButton"));
  // Sent without waiting for the first answer. The tap itself succeeds again, so the single
  // request counted below means that the repeated press had no effect.
  ASSERT_TRUE(f.harness.tap("GuestButton"));
  ASSERT_TRUE(f.harness.run_until([&] { return !f.changes.empty(); }));
  EXPECT_EQ(server.count("/api/v1/auth/guest"), 1u);
  // Comparing the whole list also catches a scene that is entered twice.
  EXPECT_EQ(f.changes, (std::vector<std::string>{"scenes/main/Main"}));
  EXPECT_TRUE(f.harness.host().api().has_session());
  EXPECT_FALSE(f.harness.host().config().offline_mode);
}

TEST(BootScene, RefusedLoginStaysInTheDialogWithTheServersMessage) {
  BootServer server;
  server.auth_status = 401;
  server.auth_body = R"({"error":{"message":"Şifre hatalı"}})";
  BootFixture f(server);
  ASSERT_TRUE(f.check_done());
  ASSERT_TRUE(f.harness.tap("LoginOpenButton"));
  f.type("UsernameEdit", "selin");
  f.type("PasswordEdit", "wrong-password");
  ASSERT_TRUE(f.harness.tap("SubmitButton"));
  ASSERT_TRUE(f.harness.run_until([&] { return !control<eng::ui::Label>(f.harness, "ErrorLabel").text().empty(); }));
  EXPECT_EQ(control<eng::ui::Label>(f.harness, "ErrorLabel").text(), "Şifre hatalı");
  EXPECT_TRUE(control<eng::ui::Control>(f.harness, "AuthModal").visible());
  // The button has to be usable again after a refusal, or the player could not try another
  // password without leaving the dialog.
  EXPECT_FALSE(control<eng::ui::Button>(f.harness, "SubmitButton").disabled());
  EXPECT_TRUE(f.changes.empty());
}

TEST(BootScene, SignInFailuresWithoutAMessageExplainThemselvesInTheDialog) {
  struct Case {
    int status;
    std::string body;
    const char* shown;
  };
  // The rows are a refusal without a body, one with an empty message, a success whose token is
  // null, and an oversized success. The padding alone is 16 * 1024 * 1024 = 16,777,216 characters,
  // so the last body ends up just above 16 MiB.
  const Case cases[] = {
      {401, "", "Sunucu girişi reddetti (HTTP 401)"},
      {400, R"({"error":{"message":""}})", "Sunucu girişi reddetti (HTTP 400)"},
      {200, R"({"token":null})", "Sunucunun giriş yanıtı kullanılamadı. Lütfen tekrar deneyin."},
      {200, R"({"token":"x","pad":")" + std::string(16u * 1024u * 1024u, 'x') + R"("})",
       "Sunucunun yanıtı çok büyük."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    BootServer server;
    server.auth_status = c.status;
    server.auth_body = c.body;
    BootFixture f(server);
    ASSERT_TRUE(f.check_done());
    ASSERT_TRUE(f.harness.tap("LoginOpenButton"));
    f.type("UsernameEdit", "selin");
    f.type("PasswordEdit", "secret-pass");
    ASSERT_TRUE(f.harness.tap("SubmitButton"));
    auto& error = control<eng::ui::Label>(f.harness, "ErrorLabel");
    // The limit of 10 leaves room for the oversized body to be built, sent and turned down.
    ASSERT_TRUE(f.harness.run_until([&] { return !error.text().empty(); }, 10));
    EXPECT_EQ(error.text(), c.shown);
    EXPECT_TRUE(control<eng::ui::Control>(f.harness, "AuthModal").visible());
    EXPECT_TRUE(f.changes.empty());
    // Holds for the rows with status 200 as well: an answer that cannot be used must not leave a
    // session behind.
    EXPECT_FALSE(f.harness.host().api().has_session());
  }
}

TEST(BootScene, EscapeAndTheBackKeyCloseTheSignInDialog) {
  BootServer server;
  BootFixture f(server);
  ASSERT_TRUE(f.check_done());
  const auto& modal = control<eng::ui::Control>(f.harness, "AuthModal");
  // Both keys are tried in the same scene, so the second round also proves that a dialog closed by
  // a key can be opened again.
  for (const eng::Key key : {eng::Key::Back, eng::Key::Escape}) {
    ASSERT_TRUE(f.harness.tap("LoginOpenButton"));
    ASSERT_TRUE(modal.visible());
    // While typing: the field lets go of the focus and the key still reaches the screen.
    ASSERT_TRUE(f.harness.tap("UsernameEdit"));
    ASSERT_TRUE(control<eng::ui::TextInput>(f.harness, "UsernameEdit").has_focus());
    const eng::InputEvent down = testing_support::key_down(key);
    // False means that the UI did not consume the key. The test then hands the same event to the
    // scene itself, which is what closes the dialog.
    EXPECT_FALSE(f.harness.ui().handle_input(down)) << "not used up by the field";
    f.boot.view_input(down);
    EXPECT_FALSE(modal.visible());
    EXPECT_FALSE(f.harness.ui().wants_text_input());  // the keyboard goes with the dialog
    f.boot.view_input(down);  // nothing left to close: the way in stays
    EXPECT_TRUE(control<eng::ui::Button>(f.harness, "GuestButton").visible_in_tree());
  }
  EXPECT_TRUE(f.changes.empty());
}

// A player who signed in before starts the app and is in the game, unless the server no
// longer knows the session or cannot be reached.
TEST(BootScene, AStoredSessionResumesWhenTheServerStillKnowsIt) {
  struct Case {
    const char* name;
    int state_status;
    bool reachable;
    bool enters;
    bool keeps_session;
    const char* status;  // the status line once the way in shows; nullptr when it does not
  };
  // Only a refusal drops the stored session. An unreachable server says nothing about whether the
  // session still holds, so it is kept although the player is not let in.
  const Case cases[] = {
      {"accepted", 200, true, true, true, nullptr},
      {"refused", 401, true, false, false, "Oturumunuz sona erdi, lütfen yeniden giriş yapın"},
      {"unreachable", 200, false, false, true, "Sunucuya ulaşılamadı, çevrimdışı mod"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BootServer server;
    server.state_status = c.state_status;
    // The budget of 777 is a marker: finding it in the game state later shows that this answer was
    // applied.
    server.state_body = c.state_status == 200 ? R"({"player":{"id":"p1"},"resources":{"budget":777}})"
                                              : R"({"error":{"message":"Oturum geçersiz"}})";
    // An empty string makes the fixture fall back to the test server; the other address points at
    // a local port where nothing answers.
    const std::string base =
        c.reachable ? std::string() : "http://127.0.0.1:" + std::to_string(testing_support::closed_port());
    BootFixture f(server, "tr", base, GameHarness::phone(), "tok-stored");
    ASSERT_TRUE(f.check_done());
    auto& actions = control<eng::ui::VBox>(f.harness, "ActionsBox");
    // The end of the update check does not settle this case, because the stored session still has
    // to be tried. The wait therefore ends on either outcome, a scene change or the way in.
    ASSERT_TRUE(f.harness.run_until([&] { return !f.changes.empty() || actions.visible(); }));
    EXPECT_EQ(!f.changes.empty(), c.enters);
    EXPECT_EQ(f.harness.host().api().has_session(), c.keeps_session);
    if (c.enters) {
      EXPECT_EQ(f.harness.host().state().get_resource("budget"), 777);
      // Anything but Closed will do, since the connection may still be in progress at this moment.
      EXPECT_NE(f.harness.host().services().ws->connection_state(), eng::WebSocketClient::State::Closed)
          << "the realtime channel opens as after a sign-in";
      // A resumed player must not be signed in a second time as a guest.
      EXPECT_EQ(server.count("/api/v1/auth/guest"), 0u);
    } else {
      EXPECT_TRUE(actions.visible());
      EXPECT_FALSE(control<eng::ui::Button>(f.harness, "GuestButton").disabled());
      EXPECT_EQ(control<eng::ui::Label>(f.harness, "StatusLabel").text(), c.status);
    }
  }
}

// Offline after a sign-in: the player's own last state, not the demonstration.
TEST(BootScene, AnOfflineStartAfterASignInShowsTheLastKeptState) {
  BootServer server;
  BootFixture f(server, "tr", "http://127.0.0.1:" + std::to_string(testing_support::closed_port()));
  ASSERT_TRUE(f.check_done());
  // Written after the check has ended, in place of an earlier sign-in. The scene must therefore
  // look for the kept state when the guest start fails, not when it opens.
  game::StateCache(f.harness.host().services().files)
      .save(*eng::parse_json(R"({"player":{"id":"p1","displayName":"Selin"},"resources":{"budget":31337}})"));
  ASSERT_TRUE(f.harness.tap("GuestButton"));
  ASSERT_TRUE(f.harness.run_until([&] { return !f.changes.empty(); }));
  EXPECT_TRUE(f.harness.host().config().offline_mode);
  EXPECT_EQ(f.harness.host().state().get_resource("budget"), 31337);
  // Saved as "displayName" but read as "display_name": the kept state has to pass through the same
  // change of key names before it becomes the player's state.
  EXPECT_EQ(eng::js::get_text(f.harness.host().state().player, "display_name"), "Selin");
}

TEST(BootScene, ServerDownGoesStraightIntoTheGameOffline) {
  BootServer server;  // still serves the manifest; the game server is a closed port
  BootFixture f(server, "tr", "http://127.0.0.1:" + std::to_string(testing_support::closed_port()));
  ASSERT_TRUE(f.check_done());
  auto& state = f.harness.host().state();
  state.resources.as_object()["budget"] = 1;  // the demonstration state must come back
  ASSERT_TRUE(f.harness.tap("LoginOpenButton"));
  f.type("UsernameEdit", "selin");
  f.type("PasswordEdit", "secret-pass");
  ASSERT_TRUE(f.harness.tap("SubmitButton"));
  ASSERT_TRUE(f.harness.run_until([&] { return !f.changes.empty(); }));
  EXPECT_EQ(f.changes, (std::vector<std::string>{"scenes/main/Main"}));
  EXPECT_TRUE(f.harness.host().config().offline_mode);
  // Only a replaced state can exceed the 1 written above, so the test does not depend on the
  // demonstration's exact amount.
  EXPECT_GT(state.get_resource("budget"), 1.0);
  EXPECT_FALSE(control<eng::ui::Control>(f.harness, "AuthModal").visible());
}

TEST(BootScene, FailedGuestStartHoldsTheOfflineToastForTheGame) {
  BootServer server;
  BootFixture f(server, "en", "http://127.0.0.1:" + std::to_string(testing_support::closed_port()));
  std::vector<std::pair<std::string, std::string>> toasts;
  // Connected before the guest start, so a toast sent at any point up to the scene change is
  // recorded.
  auto c = f.harness.host().state().toast_requested.connect(
      [&](const std::string& t, const std::string& k) { toasts.emplace_back(t, k); });
  ASSERT_TRUE(f.check_done());
  ASSERT_TRUE(f.harness.tap("GuestButton"));
  ASSERT_TRUE(f.harness.run_until([&] { return !f.changes.empty(); }));
  // Must be an ASSERT because toasts[0] is read next; it also rules out a second toast for the
  // same failure.
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].second, "warning");
  EXPECT_EQ(toasts[0].first, f.harness.host().services().translations->translate("BOOT_OTA_OFFLINE"));
}

TEST(BootScene, ForcedUpdateLeavesNoWayIn) {
  BootServer server;
  // The minimum of 9.0.0 lies above the running 1.0.0, which forces the update. The offered 9.1.0
  // differs from the minimum so that the status text shows which of the two it uses.
  server.manifest = R"({"min_apk_version":"9.0.0","apk_version":"9.1.0","apk_url":"https://store.example/q"})";
  BootFixture f(server, "en");
  ASSERT_TRUE(f.harness.run_until([&] { return f.boot.forced_update(); }));
  // The condition is never true, so this just keeps the scene running for a moment, time in which
  // a way in could wrongly appear.
  f.harness.run_until([] { return false; }, 0.2);
  const std::string status = control<eng::ui::Label>(f.harness, "StatusLabel").text();
  const std::string forced = f.harness.host().services().translations->translate("BOOT_OTA_FORCE_APK");
  EXPECT_EQ(status, forced + " (v9.1.0)");
  EXPECT_FALSE(f.harness.tap("GuestButton"));
  EXPECT_FALSE(f.harness.tap("LoginOpenButton"));
  f.boot.on_guest_pressed();  // even a direct call finds no way in
  EXPECT_EQ(server.count("/api/v1/auth/guest"), 0u);
  EXPECT_TRUE(f.changes.empty());
}

// Pictures of the boot screen for a person to judge (<temp>/shots/boot_*.png): the way in
// in both languages, the dialog, and the final state after a forced update. The checks
// make sure each picture shows what it should where it should.
TEST(BootScene, ScreenshotsShowEachState) {
  testing_support::UiShot shot(540, 960);
  ASSERT_TRUE(shot.ok());
  auto pixel_of = [](const eng::Image& img, GameHarness& h, std::string_view name) {
    // The centre is in design units and has to be converted to window pixels before the image is
    // read. The returned pointer refers to the image's data, so img must outlive it, and the name
    // has to exist because the lookup is not checked.
    const eng::Vec2 px = h.ui().to_window(find_any(h.ui().root(), name)->global_rect().center());
    return img.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
  };
  for (const char* locale : {"tr", "en"}) {
    BootServer server;
    BootFixture f(server, locale);
    ASSERT_TRUE(f.check_done());
    eng::Image img = shot.shoot(f.harness.ui(), f.harness.text());
    testing_support::UiShot::save(img, std::string("boot_") + locale + ".png");
    const std::uint8_t* guest = pixel_of(img, f.harness, "GuestButton");
    // Index 1 is green and index 0 red: with a red of 20, green has to be at least 61. A grey or
    // white pixel has equal channels and fails.
    EXPECT_GT(guest[1], guest[0] + 40);  // the teal guest button is there

    if (std::string(locale) == "tr") {
      ASSERT_TRUE(f.harness.tap("LoginOpenButton"));
      ASSERT_TRUE(f.harness.tap("RegisterTabButton"));
      f.type("UsernameEdit", "dr.selin");
      f.type("PasswordEdit", "gizli-şifre");
      eng::Image dialog = shot.shoot(f.harness.ui(), f.harness.text());
      testing_support::UiShot::save(dialog, "boot_dialog.png");
      // The same control's centre is sampled in both pictures, so the two green values can be
      // compared directly.
      const std::uint8_t* under = pixel_of(dialog, f.harness, "GuestButton");
      EXPECT_LT(under[1], guest[1]);  // the dialog's shade dims what lies behind it
    }
  }
  BootServer server;
  // A minimum of 2.0.0 is enough to force the update on version 1.0.0, this time for the Turkish
  // picture.
  server.manifest = R"({"min_apk_version":"2.0.0","apk_version":"2.0.1"})";
  BootFixture f(server, "tr");
  ASSERT_TRUE(f.harness.run_until([&] { return f.boot.forced_update(); }));
  eng::Image forced = shot.shoot(f.harness.ui(), f.harness.text());
  testing_support::UiShot::save(forced, "boot_forced_update.png");
  EXPECT_FALSE(find_any(f.harness.ui().root(), "ActionsBox")->visible());
  EXPECT_FALSE(find_any(f.harness.ui().root(), "FloorGlow")->visible());  // no lit floor without buttons
}

// Phones from 16:9 to 20:9, with and without a notch: the dialog, the way-in buttons, the
// language button and the version line stay on the screen and clear of the insets. The
// tallest is kept as <temp>/shots/boot_dialog_tall.png.
TEST(BootScene, LayoutFitsPhonesFromWideToTall) {
  // 1170 / 540 is 19.5:9 and 1200 / 540 is 20:9; both carry insets at the top and the bottom.
  const eng::DisplayInfo phones[] = {
      GameHarness::phone(),
      {.width = 540, .height = 1170, .safe_top = 47, .safe_bottom = 34, .mobile = true},
      {.width = 540, .height = 1200, .safe_top = 50, .safe_bottom = 30, .mobile = true},
  };
  for (const auto& d : phones) {
    BootServer server;
    BootFixture f(server, "en", {}, d);
    ASSERT_TRUE(f.check_done());
    ASSERT_TRUE(f.harness.tap("LoginOpenButton"));
    // Register mode shows the additional display name field, which makes it the more demanding
    // form to fit.
    ASSERT_TRUE(f.harness.tap("RegisterTabButton"));
    // One more frame, so that the rectangles read below belong to the form as it now stands.
    f.harness.frame();
    const eng::Vec2 screen = f.harness.ui().design_size();
    // The limits come from UiStyle and not from safe_top and safe_bottom directly, so the test
    // follows the padding rule if that changes.
    const auto top = static_cast<float>(game::UiStyle::get_safe_top_padding(d));
    const auto bottom = static_cast<float>(game::UiStyle::get_safe_bottom_padding(d));
    for (const char* name : {"AuthCard", "GuestButton", "LocaleButton", "VersionLabel"}) {
      // The guest button is measured while the dialog is open; find_any reaches it all the same.
      const eng::Rect r = find_any(f.harness.ui().root(), name)->global_rect();
      EXPECT_GE(r.x, 0) << name << " at " << d.height;
      EXPECT_LE(r.x + r.w, screen.x) << name << " at " << d.height;
      EXPECT_GE(r.y, top) << name << " at " << d.height;
      EXPECT_LE(r.y + r.h, screen.y - bottom) << name << " at " << d.height;
    }
    // Compares addresses, which works only because d is a reference into the array; a copy made by
    // the loop would never match.
    if (&d == &phones[2]) {
      testing_support::UiShot shot(d.width, d.height);
      ASSERT_TRUE(shot.ok());
      testing_support::UiShot::save(shot.shoot(f.harness.ui(), f.harness.text()), "boot_dialog_tall.png");
    }
  }
}
