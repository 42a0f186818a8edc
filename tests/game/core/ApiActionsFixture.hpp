/*
 * Wires one Services bundle to objects owned by the test class and builds an ApiClient on it, so a
 * test can change the configuration, the store or the server's answer between calls. An action's
 * callback passes through capture(), which files its arguments and adds a line to the same
 * recorder that hears the store and the audio, making their relative order testable. Network
 * replies arrive only while http.poll() runs, which run() and await_requests() do in a loop.
 * store_text() catches changes that send no notification.
 */
#pragma once
// A signed-in client against a real HTTP server on 127.0.0.1, over the demonstration
// store, with an ordered log of store notifications, toasts, cues and callbacks.

#include "engine/core/Clock.hpp"
#include "engine/core/Random.hpp"
#include "engine/i18n/Translations.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/UserFiles.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/DataRegistry.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/core/Services.hpp"
#include "tests/support/HttpTestServer.hpp"
#include "tests/support/NetTestTools.hpp"
#include "tests/support/StoreRecorder.hpp"
#include "tests/support/TempDir.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Written to the session file and then expected back in the Authorization header.
inline constexpr const char* TOKEN = "tok-7f3a";

// Copies of the callback's arguments, so that a test can examine them after the callback has
// returned.
struct Result {
  bool ok = false;
  eng::Json answer;
  std::string error;
};

// Each text is its own key with "tr:" in front, so a log line such as
// "toast:tr:TOAST_COLLECTED:success" proves which key was looked up.
inline eng::Translations toast_texts() {
  eng::Translations t;
  for (const char* key : {"TOAST_COLLECTED", "TOAST_BUILD_STARTED", "TOAST_OFFLINE_SAVED", "TOAST_MARCH_SENT",
                          "TOAST_HELP_SENT", "TOAST_CODE_BLUE_SUPPRESSED"}) {
    t.set_entry(key, "tr", std::string("tr:") + key);
  }
  return t;
}

// Bad JSON marks the test as failed but does not stop it; the caller goes on with a default value.
inline eng::Json parse(std::string_view text) {
  auto v = eng::parse_json(text);
  EXPECT_TRUE(v.has_value()) << text;
  return v ? std::move(*v) : eng::Json();
}

class ApiActionsTest : public ::testing::Test {
 protected:
  // The session file must exist before the client is built, because the token is handed over in no
  // other way.
  ApiActionsTest() {
    files.write_text(game::SESSION_PATH, std::string(R"({"token":")") + TOKEN + R"(","device_id":"dev_1"})");
    config.set_api_base_url(server.base_url());
    services.clock = &clock;
    services.random = &random;
    services.translations = &translations;
    services.files = &files;
    services.config = &config;
    services.registry = &registry;
    services.state = &state;
    services.audio = &audio;
    api = std::make_unique<game::ApiClient>(services, &http);
    services.api = api.get();
  }

  // A callback that files its result and a "callback" line in the log.
  game::ApiCallback capture(std::optional<Result>& into) {
    // Keeps a reference to the caller's optional, which must therefore outlive the pending
    // callback.
    return [this, &into](bool ok, const eng::Json& answer, const std::string& error) {
      rec.add(ok ? "callback:ok" : "callback:fail");
      into = Result{ok, answer, error};
    };
  }
  // Runs an operation and polls until its callback has run.
  Result run(const std::function<void(game::ApiCallback)>& op) {
    std::optional<Result> result;
    op(capture(result));
    const bool done = testing_support::pump_until([this] { http.poll(); }, [&] { return result.has_value(); });
    EXPECT_TRUE(done) << "no callback";
    // After a timeout this is a default Result: not ok, with an empty error.
    return result.value_or(Result{});
  }
  // Polls until the server has seen `count` requests in all.
  void await_requests(std::size_t count) {
    // Extra requests pass this check, so tests that forbid them compare the exact count
    // afterwards.
    EXPECT_TRUE(testing_support::pump_until([this] { http.poll(); },
                                            [&] { return server.request_count() >= count; }))
        << "expected " << count << " requests, saw " << server.request_count();
  }
  std::vector<std::string> log() { return rec.flush(); }

  // Declaration order matters from here on. The store is built from the clock, registry and
  // translations above it, and the client is destroyed before the services, HTTP client and store
  // it uses.
  testing_support::HttpTestServer server;
  testing_support::TempDir dir;
  eng::UserFiles files{dir.path()};
  eng::ManualClock clock{1'730'000'000.0};
  // A fixed seed makes local draws repeat from run to run.
  eng::Random random{99};
  eng::Translations translations = toast_texts();
  game::GameConfig config{nullptr, nullptr};
  game::DataRegistry registry;
  game::GameState state{clock, &registry, &translations};
  game::AudioManager audio{nullptr};
  eng::HttpClient http;
  game::Services services;
  std::unique_ptr<game::ApiClient> api;
  testing_support::StoreRecorder rec{state, &audio};
};

// The whole store as one text, to tell whether an operation changed anything in it.
inline std::string store_text(const game::GameState& s) {
  // A store field missing from this list can change without any "nothing changed" check noticing,
  // so new fields belong here too.
  eng::JsonObject all{{"player", s.player},         {"resources", s.resources},   {"buildings", s.buildings},
                      {"rooms", s.rooms},           {"quarantine", s.quarantine}, {"triage", s.triage_cases},
                      {"heroes", s.heroes},         {"pity", s.gacha_pity},       {"units", s.units},
                      {"wounded", s.wounded},       {"research", s.research},     {"marches", s.marches},
                      {"alliance", s.alliance},     {"members", s.alliance_members},
                      {"alliances", s.alliance_list}, {"chat", s.chat_messages},  {"mail", s.mail},
                      {"unread", s.unread_mail_count}, {"quests", s.quests},      {"bag", s.bag},
                      {"shop", s.shop_items},       {"boards", s.leaderboards},   {"code_blue", s.code_blue_active}};
  return eng::dump_json(all);
}

}  // namespace testing_support
