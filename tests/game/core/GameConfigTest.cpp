/*
 * Checks the client settings end to end: tests build a GameConfig over a temporary directory,
 * change it through its setters, then look at its public fields, the signals it emitted and
 * client_config.json. The constructor is what reads a saved file, so a test that needs one writes
 * it before creating the config. A second config over the same directory plays the part of the
 * next start. Either constructor pointer may be null, which leaves out storage or translations.
 */
#include "game/core/GameConfig.hpp"

#include "engine/core/Json.hpp"
#include "engine/i18n/Translations.hpp"
#include "engine/platform/UserFiles.hpp"
#include "tests/support/TempDir.hpp"

#include <gtest/gtest.h>

using game::GameConfig;
using testing_support::TempDir;

TEST(GameConfig, FreshInstallStartsInTurkishOnLoopbackAndWritesNothing) {
  TempDir dir;
  eng::UserFiles files(dir.path());
  eng::Translations tr;
  // Starting from "en" gives the later check on tr.language() its meaning: the constructor itself
  // has to push its "tr" default into the translations.
  tr.set_language("en");
  GameConfig cfg(&files, &tr);
  EXPECT_EQ(cfg.api_base_url, "http://127.0.0.1:3001");
  EXPECT_EQ(cfg.ws_url, "ws://127.0.0.1:3001/ws");
  EXPECT_EQ(cfg.locale, "tr");
  EXPECT_EQ(tr.language(), "tr");
  EXPECT_FALSE(cfg.offline_mode);
  EXPECT_EQ(cfg.pck_version, "1.0.0");
  EXPECT_FALSE(files.exists("client_config.json"));
}

TEST(GameConfig, ApiUrlJoinsPathsAndKeepsQueries) {
  GameConfig cfg(nullptr, nullptr);
  // A missing leading slash is supplied, so both spellings give the same address.
  EXPECT_EQ(cfg.get_api_v1_url("state"), cfg.get_api_v1_url("/state"));
  EXPECT_EQ(cfg.get_api_v1_url("/state"), "http://127.0.0.1:3001/api/v1/state");
  EXPECT_EQ(cfg.get_api_v1_url("/world/map?radius=16"),
            "http://127.0.0.1:3001/api/v1/world/map?radius=16");
}

TEST(GameConfig, BaseUrlIsCleanedDerivedSavedAndAnnounced) {
  TempDir dir;
  eng::UserFiles files(dir.path());
  GameConfig cfg(&files, nullptr);
  int changed = 0;
  auto c = cfg.config_changed.connect([&] { ++changed; });

  // Outer spaces and the trailing slash go first, then the socket address is derived from what is
  // left: https turns into wss and /ws is appended.
  cfg.set_api_base_url("  https://game.example:8443/  ");
  EXPECT_EQ(cfg.api_base_url, "https://game.example:8443");
  EXPECT_EQ(cfg.ws_url, "wss://game.example:8443/ws");
  EXPECT_EQ(changed, 1);

  // Both inputs are empty once cleaned, so they are refused: the count stays at 1 and the former
  // address stays in place.
  cfg.set_api_base_url("   ");
  cfg.set_api_base_url("/");
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(cfg.api_base_url, "https://game.example:8443");

  // An address without a scheme is stored as given, and the socket address uses plain ws.
  cfg.set_api_base_url("10.0.0.5:3001");
  EXPECT_EQ(cfg.ws_url, "ws://10.0.0.5:3001/ws");
  GameConfig again(&files, nullptr);
  EXPECT_EQ(again.api_base_url, "10.0.0.5:3001");
  EXPECT_EQ(again.ws_url, "ws://10.0.0.5:3001/ws");
}

TEST(GameConfig, LocaleRulesAndNotifications) {
  TempDir dir;
  eng::UserFiles files(dir.path());
  eng::Translations tr;
  GameConfig cfg(&files, &tr);
  std::vector<std::string> seen;
  auto c = cfg.locale_changed.connect([&](const std::string& l) { seen.push_back(l); });
  int config_changes = 0;
  auto c2 = cfg.config_changed.connect([&] { ++config_changes; });

  cfg.set_locale("tr");  // already current: nothing written, nothing announced
  EXPECT_FALSE(files.exists("client_config.json"));
  // An unsupported language becomes "en" instead of being refused, and because "tr" was current
  // this counts as a change.
  cfg.set_locale("de");
  EXPECT_EQ(cfg.locale, "en");
  EXPECT_EQ(tr.language(), "en");
  // The setter ignores case, unlike the loader, where a saved "TR" ends up as "en".
  cfg.set_locale("TR");
  EXPECT_EQ(cfg.locale, "tr");
  EXPECT_EQ(cfg.toggle_locale(), "en");
  EXPECT_EQ(cfg.toggle_locale(), "tr");
  // "de" is reported as the "en" it became, "TR" as "tr", and each toggle adds one more. Locale
  // changes travel on their own signal, so config_changed stays silent.
  EXPECT_EQ(seen, (std::vector<std::string>{"en", "tr", "en", "tr"}));
  EXPECT_EQ(config_changes, 0);

  auto saved = eng::parse_json(files.read_text("client_config.json").value_or(""));
  ASSERT_TRUE(saved);
  EXPECT_EQ(eng::js::get_text(*saved, "locale"), "tr");
  EXPECT_EQ(eng::js::get_text(*saved, "api_base_url"), "http://127.0.0.1:3001");
}

TEST(GameConfig, SavedFileIsReadWithItsOwnRules) {
  struct Case {
    const char* file;
    const char* base;
    const char* ws;
    const char* locale;
  };
  // The loader is less forgiving than the setter: it removes the trailing slash but keeps a
  // leading space, and it minds the case of the locale. A number is taken as text. Content that is
  // not a JSON object leaves all three fields at their defaults.
  const Case cases[] = {
      {R"({"locale":"TR"})", "http://127.0.0.1:3001", "ws://127.0.0.1:3001/ws", "en"},
      {R"({"locale":"en","api_base_url":"https://a.example/"})", "https://a.example",
       "wss://a.example/ws", "en"},
      {R"({"api_base_url":""})", "http://127.0.0.1:3001", "ws://127.0.0.1:3001/ws", "tr"},
      // Nothing is left once the slash is gone: as empty as the case above.
      {R"({"api_base_url":"/"})", "http://127.0.0.1:3001", "ws://127.0.0.1:3001/ws", "tr"},
      {R"({"api_base_url":8080})", "8080", "ws://8080/ws", "tr"},
      {R"({"api_base_url":" http://h:1/"})", " http://h:1", "ws:// http://h:1/ws", "tr"},
      {"[1,2]", "http://127.0.0.1:3001", "ws://127.0.0.1:3001/ws", "tr"},
      {"not json", "http://127.0.0.1:3001", "ws://127.0.0.1:3001/ws", "tr"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    eng::UserFiles files(dir.path());
    ASSERT_TRUE(files.write_text("client_config.json", c.file));
    GameConfig cfg(&files, nullptr);
    EXPECT_EQ(cfg.api_base_url, c.base) << c.file;
    EXPECT_EQ(cfg.ws_url, c.ws) << c.file;
    EXPECT_EQ(cfg.locale, c.locale) << c.file;
  }
}

TEST(GameConfig, PackVersionIsAnnouncedButNotSaved) {
  TempDir dir;
  eng::UserFiles files(dir.path());
  GameConfig cfg(&files, nullptr);
  int changed = 0;
  auto c = cfg.config_changed.connect([&] { ++changed; });
  cfg.set_pck_version("1.2.0");
  EXPECT_EQ(cfg.pck_version, "1.2.0");
  EXPECT_EQ(changed, 1);
  EXPECT_FALSE(files.exists("client_config.json"));
}

TEST(GameConfig, TheUpdateManifestAddressComesFromTheFileAndStaysThere) {
  struct Case {
    const char* file;
    std::string url;
  };
  const std::string build_default(game::OTA_MANIFEST_URL);
  // Outer spaces are trimmed; a file: address, an empty text or a number gives way to the build
  // default.
  const Case cases[] = {
      {R"({"ota_manifest_url":"http://127.0.0.1:3001/ota/manifest.json"})", "http://127.0.0.1:3001/ota/manifest.json"},
      {R"({"ota_manifest_url":" https://cdn.example/ota/manifest.json "})", "https://cdn.example/ota/manifest.json"},
      {R"({"ota_manifest_url":"file:///etc/passwd"})", build_default},
      {R"({"ota_manifest_url":""})", build_default},
      {R"({"ota_manifest_url":17})", build_default},
      {R"({})", build_default},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    eng::UserFiles files(dir.path());
    ASSERT_TRUE(files.write_text("client_config.json", c.file));
    GameConfig cfg(&files, nullptr);
    EXPECT_EQ(cfg.ota_manifest_url, c.url);
    cfg.set_locale("en");  // a save keeps the address the file named, and adds none
    const auto saved = eng::parse_json(files.read_text("client_config.json").value_or(""));
    ASSERT_TRUE(saved);
    // The fallback makes an absent key read as the default, so this holds for the refused
    // addresses too; the next check shows that the key really is absent then. The accepted
    // addresses must therefore differ from the build default.
    EXPECT_EQ(eng::js::get_text(*saved, "ota_manifest_url", build_default), c.url);
    EXPECT_EQ(eng::js::has(*saved, "ota_manifest_url"), c.url != build_default);
  }
}
