/*
 * Puts a pack into a fresh temporary user directory, starts a whole service host on it and reads
 * two translated texts back. The pack has to be on disk before the host is constructed, because
 * the test expects it to be mounted as soon as the constructor returns. Each case has its own
 * directory and host, so nothing mounted for one case reaches the next.
 */
#include "game/core/ServiceHost.hpp"

#include "tests/support/TempDir.hpp"
#include "tests/support/ZipWriter.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

game::ServiceSettings settings_for(const fs::path& user_dir) {
  game::ServiceSettings s;
  s.user_dir = user_dir;
  // Assets come from the source tree, so the fallback texts are the ones in the project's own
  // table.
  s.assets_dir = QV_SOURCE_ASSETS_DIR;
  s.audio = false;
  s.keyring = false;
  return s;
}

}  // namespace

// A pack kept from an earlier run is mounted at start; whatever its table holds, every key
// still has a text, and the pack's own texts win where it has them.
TEST(ServiceHost, APacksBrokenOrHugeTranslationTableFallsBackToThePackagedOne) {
  const std::string table = std::string(game::TRANSLATIONS_PATH);
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> write_pack;
    const char* title;
  };
  const Case cases[] = {
      {"not json", [&](const fs::path& p) { testing_support::write_zip(p, {{table, "{ \"APP_TITLE\": "}}); },
       "Quorvane: 112 Acil Komuta"},
      {"inflates past the limit",
       [&](const fs::path& p) { testing_support::write_zero_bomb_zip(p, table, 64u * 1024u * 1024u); },
       "Quorvane: 112 Acil Komuta"},
      {"partial", [&](const fs::path& p) {
         testing_support::write_zip(p, {{table, R"({"APP_TITLE": {"tr": "Paket Başlığı"}})"}});
       },
       "Paket Başlığı"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    fs::create_directories(dir / "ota");
    c.write_pack(dir / "ota/patch.pck");
    game::ServiceHost host(settings_for(dir.path()));
    ASSERT_TRUE(host.services().resources->is_mounted(dir / "ota/patch.pck"));
    const eng::Translations& tr = *host.services().translations;
    EXPECT_EQ(tr.translate("APP_TITLE"), c.title);
    // No case's pack has this key, so its text must come from the packaged table, even where the
    // pack's own title wins.
    EXPECT_EQ(tr.translate("BOOT_GUEST_START"), "Misafir Olarak Başla");
  }
}
