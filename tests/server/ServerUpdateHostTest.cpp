// The update host: the manifest names the pack with its real SHA-256, the pack downloads
// byte for byte, and nothing else in or around the folder can be fetched.

#include "engine/platform/Sha256.hpp"
#include "tests/server/support/ServerHarness.hpp"
#include "tests/support/ZipWriter.hpp"

#include <fstream>

namespace testing_support {
namespace {

// Replaces the whole file. Binary mode keeps the bytes unchanged on every platform, which the
// digest checks need, and the temporary stream closes at the end of the statement, so the data is
// on file before the next line runs.
void write(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Lays out a served folder `ota` with a manifest and a pack, and puts a file that must stay
// private one level above it. The tests start their own servers, because the folder is an option
// fixed at construction; being locals, those servers are gone before the fixture's members are
// destroyed.
class ServerUpdateHost : public ::testing::Test {
 protected:
  ServerUpdateHost() {
    std::filesystem::create_directories(dir / "ota");
    // The digest is deliberately wrong: a server that merely passed the manifest on would fail the
    // comparison with the pack's real hash.
    write(dir / "ota" / "manifest.json",
          R"({"min_apk_version":"1.0.0","apk_version":"1.0.2","pck_version":"1.0.1","pck_file":"patch.pck","sha256":"forged"})");
    pack = testing_support::make_zip({{"assets/i18n/extra.json", "{\"HELLO\":{\"tr\":\"Merhaba\"}}"}});
    write(dir / "ota" / "patch.pck", pack);
    write(dir / "secret.txt", "not for download");
  }
  // Default options with only the update folder set; a server built without this has no folder to
  // serve from.
  static srv::ServerOptions with_folder(const std::filesystem::path& folder) {
    srv::ServerOptions o;
    o.ota_dir = folder;
    return o;
  }
  testing_support::TempDir dir;
  TestClock clock;
  std::string pack;
};

TEST_F(ServerUpdateHost, ManifestCarriesThePacksRealDigestAndAddress) {
  TestServer server(dir / "game.db", clock, with_folder(dir / "ota"));
  auto m = request(server.port(), http::verb::get, "/ota/manifest.json", {});
  ASSERT_EQ(m.status, 200u) << m.text;
  EXPECT_EQ(eng::js::get_text(m.body, "pck_version"), "1.0.1");
  EXPECT_EQ(eng::js::get_text(m.body, "apk_version"), "1.0.2");
  EXPECT_EQ(eng::js::get_text(m.body, "sha256"), eng::sha256_hex(pack));
  // The file name on disk is not passed on; the client gets a full `pck_url` in its place.
  EXPECT_FALSE(m.body.get_object().contains("pck_file"));
  auto url = eng::js::get_text(m.body, "pck_url");
  auto prefix = "http://127.0.0.1:" + std::to_string(server.port());
  // Must be an ASSERT, because the `substr` below cuts off this prefix and throws if the address
  // is shorter.
  ASSERT_TRUE(url.starts_with(prefix)) << url;

  auto download = request(server.port(), http::verb::get, url.substr(prefix.size()), {});
  ASSERT_EQ(download.status, 200u);
  // Compared with the bytes held in memory, not with the file read back.
  EXPECT_EQ(download.text, pack);

  // A new pack in the folder is served with its own digest.
  auto newer = testing_support::make_zip({{"assets/i18n/extra.json", "{}"}});
  write(dir / "ota" / "patch.pck", newer);
  // Moves the modification time on by five seconds, so the change shows even if both writes fall
  // within one tick of the file system's clock.
  std::filesystem::last_write_time(dir / "ota" / "patch.pck",
                                   std::filesystem::last_write_time(dir / "ota" / "patch.pck") + std::chrono::seconds(5));
  // The same server is still running, so the new digest must appear without a restart.
  auto again = request(server.port(), http::verb::get, "/ota/manifest.json", {});
  EXPECT_EQ(eng::js::get_text(again.body, "sha256"), eng::sha256_hex(newer));
}

TEST_F(ServerUpdateHost, OnlyTheManifestAndThePackAreServed) {
  TestServer server(dir / "game.db", clock, with_folder(dir / "ota"));
  // The paths try plain parent steps, an encoded slash, encoded dots, names that are not in the
  // folder, the bare folder and a trailing slash. Both secret.txt and game.db do exist, one level
  // up.
  for (const auto* path : {"/ota/manifest.json/..", "/ota/../secret.txt", "/ota/..%2Fsecret.txt", "/ota/%2e%2e/secret.txt",
                           "/ota/secret.txt", "/ota/", "/ota/patch.pck/", "/ota/game.db"}) {
    auto a = request(server.port(), http::verb::get, path, {});
    EXPECT_EQ(a.status, 404u) << path;
    // Checked apart from the status, since an error reply could still carry the file's text.
    EXPECT_EQ(a.text.find("not for download"), std::string::npos) << path;
  }
  EXPECT_EQ(request(server.port(), http::verb::post, "/ota/manifest.json", "{}").status, 405u);
}

TEST_F(ServerUpdateHost, WithoutAFolderNoUpdateIsOffered) {
  TestServer server(dir / "game.db", clock);
  auto m = request(server.port(), http::verb::get, "/ota/manifest.json", {});
  // No update is an ordinary answer, 200 with an empty object, so a client needs no error path for
  // it.
  ASSERT_EQ(m.status, 200u);
  EXPECT_TRUE(m.body.is_object());
  EXPECT_TRUE(m.body.get_object().empty());
  // A manifest that names a file outside the folder offers no pack.
  write(dir / "ota" / "manifest.json", R"({"pck_version":"2.0.0","pck_file":"../secret.txt"})");
  // The first server is still running, so this one gets its own database file. The target
  // "../secret.txt" does exist, so the missing `pck_url` comes from where the file lies and not
  // from its absence.
  TestServer other(dir / "other.db", clock, with_folder(dir / "ota"));
  auto bad = request(other.port(), http::verb::get, "/ota/manifest.json", {});
  EXPECT_FALSE(bad.body.get_object().contains("pck_url"));
}

}  // namespace
}  // namespace testing_support
