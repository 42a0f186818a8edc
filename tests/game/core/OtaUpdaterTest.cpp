/*
 * Runs the updater against a local HTTP server and a temporary folder, with real resource, user
 * file, translation and configuration services. A test prepares the user folder and the manifest,
 * calls start() to build the services, and lets run_check() poll the HTTP client until the updater
 * reports its end. The server answers through route(), which reads the manifest and the serving
 * mode from the fixture, so these must be set before a check begins. The updater's signals land in
 * three lists, and the title in the served translation table tells which pack is mounted.
 */
#include "game/core/OtaUpdater.hpp"

#include "engine/core/Json.hpp"
#include "engine/i18n/Translations.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/ResourceFs.hpp"
#include "engine/platform/Sha256.hpp"
#include "engine/platform/UserFiles.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/Services.hpp"
#include "tests/support/HttpTestServer.hpp"
#include "tests/support/NetTestTools.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/support/ZipWriter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>

namespace fs = std::filesystem;
using testing_support::HttpTestServer;
using testing_support::pump_until;
using testing_support::TempDir;

namespace {

// Status texts of the test's translation table, so every announced text shows that its
// key was looked up.
const std::pair<const char*, const char*> kStatusTexts[] = {
    {"BOOT_OTA_CHECKING", "denetleniyor"}, {"BOOT_OTA_DOWNLOADING", "indiriliyor"},
    {"BOOT_OTA_VERIFYING", "doğrulanıyor"}, {"BOOT_OTA_APPLYING", "uygulanıyor"},
    {"BOOT_OTA_APPLIED", "uygulandı"},      {"BOOT_OTA_READY", "hazır"},
    {"BOOT_OTA_OFFLINE", "çevrimdışı"},     {"BOOT_OTA_FORCE_APK", "zorunlu güncelleme"},
};

// A key that isn't in the table comes back unchanged, so a mistyped key shows up as a failed
// comparison.
std::string text_of(std::string_view key) {
  for (const auto& [k, t] : kStatusTexts) {
    if (key == k) return t;
  }
  return std::string(key);
}

// A translation table whose APP_TITLE tells which copy of it was loaded.
std::string table_json(const std::string& title) {
  eng::JsonObject table;
  // The English text is the key itself, so an announcement in the wrong language differs from the
  // Turkish text the tests expect.
  for (const auto& [key, text] : kStatusTexts) table[key] = eng::JsonObject{{"tr", text}, {"en", key}};
  table["APP_TITLE"] = eng::JsonObject{{"tr", title}, {"en", title}};
  return eng::dump_json(table);
}

std::string pack_bytes(const std::string& title) {
  // Padding makes the download long enough to be seen in several frames.
  std::string padding(120'000, '\0');
  // The cast keeps the low byte, which gives a varying pattern of 7, 38, 69 and so on that is the
  // same in each run.
  for (std::size_t i = 0; i < padding.size(); ++i) padding[i] = static_cast<char>(i * 31 + 7);
  return testing_support::make_zip({{"assets/i18n/translations.json", table_json(title)},
                                    {"assets/ui/padding.bin", padding}});
}

std::string read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold.
std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// How the server hands out a pack: with its length, in chunks without a length, with a length but
// broken off in the middle, with two bytes and then silence, or not at all with a 404.
enum class Serve { Sized, Chunked, HalfWay, Stall, Missing };

struct Progress {
  double percent;
  std::string text;
};

class OtaUpdaterTest : public ::testing::Test {
 protected:
  // Each copy of the translation table has its own title: the one in the app's assets, the one in
  // a stored pack and the one in the offered pack.
  static constexpr const char* kPackaged = "paketli";
  static constexpr const char* kEarlier = "eski paket";
  static constexpr const char* kNewer = "yeni paket";

  // Writes the packaged table that is served while no pack is mounted. The new pack is built
  // before the handler is installed, because the handler serves it by pointer.
  void SetUp() override {
    fs::create_directories(dir_ / "assets/i18n");
    write_bytes(dir_ / "assets/i18n/translations.json", table_json(kPackaged));
    new_pack_ = pack_bytes(kNewer);
    server_.set_handler([this](const httplib::Request& req, httplib::Response& res) { route(req, res); });
  }

  void TearDown() override { stop(); }

  // ---- the services, as the app creates them; start() again is a restart ---------------
  // `address_from_config`: the manifest's address is the one client_config.json names.
  void start(game::OtaSettings settings = {}, bool address_from_config = false) {
    // Taking down the old services first makes a second start() behave like a restart on the same
    // folder: only what is on disk carries over.
    stop();
    if (address_from_config) {
      // The file has to exist before the services that may read it are created below.
      fs::create_directories(dir_ / "user");
      write_bytes(dir_ / "user/client_config.json", R"({"ota_manifest_url":")" + manifest_url() + R"("})");
    }
    resources_ = std::make_unique<eng::ResourceFs>(dir_ / "assets");
    files_ = std::make_unique<eng::UserFiles>(dir_ / "user");
    translations_ = std::make_unique<eng::Translations>();
    config_ = std::make_unique<game::GameConfig>(files_.get(), translations_.get());
    // Loads the packaged table before the updater exists, so that status texts can be looked up
    // from the start.
    reload_table();
    game::Services s;
    s.translations = translations_.get();
    s.files = files_.get();
    s.resources = resources_.get();
    s.config = config_.get();
    // With address_from_config the setting stays empty on purpose, so the updater has to take the
    // address from the configuration.
    if (settings.manifest_url.empty() && !address_from_config) settings.manifest_url = manifest_url();
    updater_ = std::make_unique<game::OtaUpdater>(s, &http_, settings);
    // Connected after the updater is built, so the lists hold only what later calls announce and
    // nothing from the constructor.
    subs_ += updater_->ota_progress.connect(
        [this](double p, const std::string& t) { progress_.push_back({p, t}); });
    subs_ += updater_->ota_completed.connect(
        [this](bool applied, const std::string& m) { completed_.emplace_back(applied, m); });
    subs_ += updater_->force_apk_update_required.connect(
        [this](const std::string& url, const std::string& v) { forced_.emplace_back(url, v); });
  }

  void stop() {
    // The order runs from the users to what they use: connections first, then the updater, then
    // the configuration, and last the services they were given pointers to. The HTTP client isn't
    // reset here and is shared by each start.
    subs_.clear();
    updater_.reset();
    config_.reset();
    translations_.reset();
    files_.reset();
    resources_.reset();
  }

  // An unreadable table is passed on as an empty text.
  void reload_table() { translations_->load_json(resources_->read("assets/i18n/translations.json").value_or("")); }

  // The title of the translation table the resource tree serves now.
  std::string served_title() {
    // Reads the file through the resource tree each time, so the answer follows the mount and not
    // an earlier load.
    reload_table();
    return translations_->translate("APP_TITLE");
  }

  // A pack of version 1.1.0 kept from an earlier run.
  void install_earlier_pack() {
    // Must run before start(), as stored packs are mounted when the updater is created. Version
    // 1.1.0 is newer than the app's 1.0.0, so this pack is accepted.
    fs::create_directories(dir_ / "user/ota");
    earlier_pack_ = pack_bytes(kEarlier);
    write_bytes(patch_path(), earlier_pack_);
    write_bytes(dir_ / "user/ota/state.json", R"({"pck_version":"1.1.0"})");
  }

  // Runs one check to its end through the per-frame poll.
  void run_check() {
    // Cleared before the call, because the updater may already announce something while
    // check_and_apply() runs.
    progress_.clear();
    completed_.clear();
    forced_.clear();
    updater_->check_and_apply();
    // The answers arrive through poll(), so nothing moves on without this loop. A failed ASSERT
    // only leaves this helper and not the test, which is why tests check the size of completed_
    // again before they read it.
    ASSERT_TRUE(pump_until([&] { http_.poll(); }, [&] { return !completed_.empty(); }));
    // Lets leftover transfers end, so that a late answer can't reach the next case.
    pump_until([&] { http_.poll(); }, [&] { return http_.active_count() == 0; });
  }

  void offer(const std::string& version, const std::optional<std::string>& digest,
             const std::string& pack_path = "/packs/new.pck") {
    eng::JsonObject m;
    m["pck_version"] = version;
    m["pck_url"] = server_.base_url() + pack_path;
    // Leaves the key out when there is no digest, which is a different case from a digest that is
    // present but blank.
    if (digest) m["sha256"] = *digest;
    set_manifest(eng::dump_json(m));
  }

  void set_manifest(std::string body, int status = 200, int delay_ms = 0) {
    // Each call also puts status and delay back to their defaults unless they are given, so one
    // case can't pass them on to the next.
    manifest_ = std::move(body);
    manifest_status_ = status;
    manifest_delay_ms_ = delay_ms;
  }

  std::string manifest_url() const { return server_.base_url() + "/ota/manifest.json"; }
  fs::path patch_path() const { return dir_ / "user/ota/patch.pck"; }

  std::set<std::string> ota_files() const {
    // The iterator throws if the folder is missing, so call this only after start() has made it.
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_ / "user/ota")) out.insert(e.path().filename().string());
    return out;
  }

  std::size_t pack_requests() const {
    std::size_t n = 0;
    // Counts requests for any pack, also those answered with 404, which makes 0 proof that no
    // download was tried.
    for (const auto& r : server_.requests()) n += r.target.starts_with("/packs/") ? 1 : 0;
    return n;
  }

  void route(const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/ota/manifest.json") {
      // The delay holds back the whole answer, which lets a test run into the manifest time-out.
      if (manifest_delay_ms_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(manifest_delay_ms_));
      res.status = manifest_status_;
      res.set_content(manifest_, "application/json");
      return;
    }
    // A pointer to a fixture member, because httplib calls the content providers below after this
    // function has returned. A local copy would be gone by then.
    const std::string* body = &new_pack_;
    if (req.path == "/packs/other.pck") body = &other_body_;
    const bool known = req.path == "/packs/new.pck" || req.path == "/packs/other.pck";
    // A path that isn't known gives a 404 whatever mode is set, which is how "/packs/gone.pck"
    // fails.
    const Serve mode = known ? serve_ : Serve::Missing;
    const std::size_t size = body->size();
    switch (mode) {
      case Serve::Sized:
      case Serve::HalfWay: {
        const bool half = mode == Serve::HalfWay;
        res.set_content_provider(size, "application/octet-stream",
                                 [body, half, size](size_t offset, size_t length, httplib::DataSink& sink) {
                                   // The full length was announced, so ending the transfer at the
                                   // half leaves the client with fewer bytes than promised.
                                   if (half && offset >= size / 2) return false;
                                   // Sends at most 8192 bytes and then pauses, so 120000 bytes of
                                   // padding need about 15 writes and the client sees several
                                   // steps of progress.
                                   sink.write(body->data() + offset, std::min<size_t>(length, 8192));
                                   std::this_thread::sleep_for(std::chrono::milliseconds(3));
                                   return true;
                                 });
        break;
      }
      case Serve::Chunked:
        res.set_chunked_content_provider("application/octet-stream",
                                         [body, size](size_t offset, httplib::DataSink& sink) {
                                           // Without an announced length the end has to be
                                           // signalled by done(), or the client would wait for
                                           // more.
                                           if (offset >= size) {
                                             sink.done();
                                             return true;
                                           }
                                           sink.write(body->data() + offset, std::min<size_t>(size - offset, 8192));
                                           std::this_thread::sleep_for(std::chrono::milliseconds(3));
                                           return true;
                                         });
        break;
      case Serve::Stall:
        res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
          // Only the first call sends anything. The offset stays at 2 afterwards, so each later
          // call just waits.
          if (offset == 0) {
            sink.write("PK", 2);
          } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          }
          // Ends the provider once the client has hung up, so a stalled transfer doesn't keep a
          // server thread busy for good.
          return sink.is_writable();
        });
        break;
      case Serve::Missing:
        res.status = 404;
        res.set_content("missing", "text/plain");
        break;
    }
  }

  // Members are destroyed in reverse order, so the folder outlives the services that use it, and
  // the bodies outlive the server that sends them. The lists at the end go before subs_, which is
  // why TearDown() drops the connections first.
  TempDir dir_;
  std::string new_pack_;
  std::string earlier_pack_;
  std::string other_body_ = "this is not a zip archive";
  std::string manifest_ = "{}";
  int manifest_status_ = 200;
  int manifest_delay_ms_ = 0;
  Serve serve_ = Serve::Sized;
  HttpTestServer server_;
  eng::HttpClient http_;
  std::unique_ptr<eng::ResourceFs> resources_;
  std::unique_ptr<eng::UserFiles> files_;
  std::unique_ptr<eng::Translations> translations_;
  std::unique_ptr<game::GameConfig> config_;
  std::unique_ptr<game::OtaUpdater> updater_;
  eng::Connections subs_;
  std::vector<Progress> progress_;
  std::vector<std::pair<bool, std::string>> completed_;
  std::vector<std::pair<std::string, std::string>> forced_;
};

std::vector<double> percents(const std::vector<Progress>& p) {
  std::vector<double> out;
  for (const auto& e : p) out.push_back(e.percent);
  return out;
}

// ---- creation -----------------------------------------------------------------------

TEST_F(OtaUpdaterTest, CreationMountsAStoredPackThatIsNotOlderThanTheApp) {
  enum class Pack { None, Valid, Broken };
  struct Case {
    const char* name;
    std::optional<std::string> state;  // nullopt: no state file
    bool state_unreadable;
    Pack pack;
    const char* active;
    bool mounted;
  };
  const std::string app(game::APP_VERSION);
  const Case cases[] = {
      {"newer pack", R"({"pck_version":"1.3"})", false, Pack::Valid, "1.3", true},
      {"pack older than the app", R"({"pck_version":"0.9.0"})", false, Pack::Valid, "0.9.0", false},
      {"no state file", std::nullopt, false, Pack::Valid, game::APP_VERSION.data(), true},
      {"unreadable state file", std::nullopt, true, Pack::Valid, "1.0.0", true},
      {"state not json", "{oops", false, Pack::Valid, "1.0.0", true},
      {"state without version", R"({"other":"7.0"})", false, Pack::Valid, "1.0.0", true},
      {"numeric version", R"({"pck_version":2})", false, Pack::Valid, "2", true},
      {"broken pack", R"({"pck_version":"1.3"})", false, Pack::Broken, "1.3", false},
      {"no pack", R"({"pck_version":"1.3"})", false, Pack::None, "1.3", false},
  };
  // The stored version counts as the active one even when its pack can't be used. A missing,
  // unreadable or incomplete state file means the app's own version, which isn't older than the
  // app, so the pack is mounted.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stop();
    fs::remove_all(dir_ / "user");
    fs::create_directories(dir_ / "user/ota");
    if (c.state) write_bytes(dir_ / "user/ota/state.json", *c.state);
    // A folder with the name of the state file makes reading it fail on any platform, without a
    // need for file permissions.
    if (c.state_unreadable) fs::create_directories(dir_ / "user/ota/state.json");
    if (c.pack == Pack::Valid) write_bytes(patch_path(), pack_bytes(kEarlier));
    if (c.pack == Pack::Broken) write_bytes(patch_path(), other_body_);
    start();
    EXPECT_EQ(updater_->get_active_pck_version(), c.active);
    EXPECT_EQ(resources_->is_mounted(patch_path()), c.mounted);
    EXPECT_EQ(served_title(), c.mounted ? kEarlier : kPackaged);
    // The configuration takes the pack's version only when the pack is mounted. An unused pack
    // with version 1.3 leaves it at 1.0.0.
    EXPECT_EQ(config_->pck_version, c.mounted ? std::string(c.active) : "1.0.0");
    EXPECT_EQ(fs::exists(patch_path()), c.pack != Pack::None) << "a stored pack is never deleted";
    EXPECT_FALSE(updater_->is_checking());
  }
}

TEST_F(OtaUpdaterTest, CreationMakesTheFolderAndClearsWhatAnInterruptedRunLeft) {
  start();
  EXPECT_TRUE(fs::is_directory(dir_ / "user/ota"));
  EXPECT_EQ(updater_->get_active_pck_version(), game::APP_VERSION);

  // A run that died mid-download or mid-replacement leaves these beside the pack.
  install_earlier_pack();
  // Three kinds of leftovers: a partial transfer, a finished download not yet put in place, and
  // the old pack set aside during a replacement.
  write_bytes(dir_ / "user/ota/patch.pck.download.7.part", new_pack_.substr(0, 1000));
  write_bytes(dir_ / "user/ota/patch.pck.download", new_pack_);
  write_bytes(dir_ / "user/ota/patch.pck.previous", earlier_pack_);
  start();
  EXPECT_TRUE(resources_->is_mounted(patch_path()));
  EXPECT_EQ(served_title(), kEarlier);
  EXPECT_EQ(read_bytes(patch_path()), earlier_pack_);
  // The leftovers are gone, while the pack and its state file stay as they were.
  EXPECT_EQ(ota_files(), (std::set<std::string>{"patch.pck", "state.json"}));
}

// ---- the check ----------------------------------------------------------------------

TEST_F(OtaUpdaterTest, NothingToDoEndsReadyWithoutADownload) {
  struct Case {
    const char* name;
    std::string manifest;
    std::vector<double> percents;
    int status = 200;
  };
  // Only the key and its value, without braces or a comma, so the cases below can build it into
  // different manifests.
  const std::string url = "\"pck_url\":\"" + server_.base_url() + "/packs/new.pck\"";
  const Case cases[] = {
      {"no pack offered", R"({"pck_version":"9.0.0"})", {5, 100, 100}},
      {"empty pack address", R"({"pck_version":"9.0.0","pck_url":""})", {5, 100, 100}},
      {"same version", "{\"pck_version\":\"1.1\"," + url + "}", {5, 100, 100}},
      {"older version", "{\"pck_version\":\"1.0.9\"," + url + "}", {5, 100, 100}},
      {"no version means the active one", "{" + url + "}", {5, 100, 100}},
      {"minimum app equals the app", "{\"min_apk_version\":\"1.0\"}", {5, 100, 100}},
      {"not an object", "[1,2,3]", {5, 100}},
      {"not json", "<html>", {5, 100}},
      // a server that answers but has no manifest offers nothing: up to date, not unreachable
      {"no manifest", "<html>not found</html>", {5, 100, 100}, 404},
      {"manifest gone", "", {5, 100, 100}, 410},
  };
  install_earlier_pack();
  start();
  // One updater serves all the cases, so each round also shows that it is free again after the one
  // before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_manifest(c.manifest, c.status);
    run_check();
    // A manifest that can be read but offers nothing new reports 100 twice, one that isn't an
    // object only once. Versions are compared by number with missing parts as zero, so "1.1"
    // equals the active 1.1.0 and "1.0.9" is older.
    EXPECT_EQ(percents(progress_), c.percents);
    EXPECT_EQ(progress_.front().text, text_of("BOOT_OTA_CHECKING"));
    EXPECT_EQ(progress_.back().text, text_of("BOOT_OTA_READY"));
    ASSERT_EQ(completed_.size(), 1u);
    EXPECT_EQ(completed_[0], std::make_pair(false, text_of("BOOT_OTA_READY")));
    EXPECT_TRUE(forced_.empty());
    EXPECT_FALSE(updater_->is_checking());
  }
  EXPECT_EQ(pack_requests(), 0u);
  EXPECT_EQ(served_title(), kEarlier);
  EXPECT_EQ(updater_->get_active_pck_version(), "1.1.0");
  const auto reqs = server_.requests();
  ASSERT_FALSE(reqs.empty());
  EXPECT_EQ(reqs[0].method, "GET");
  EXPECT_EQ(reqs[0].target, "/ota/manifest.json");
}

TEST_F(OtaUpdaterTest, TheManifestAddressIsTheSettingOfTheConfigurationFile) {
  set_manifest(R"({"pck_version":"1.0.0"})");
  // The empty settings leave the address in client_config.json as the only way to reach the test
  // server.
  start({}, true);
  run_check();
  ASSERT_EQ(server_.request_count(), 1u);
  EXPECT_EQ(server_.requests()[0].target, "/ota/manifest.json");
  EXPECT_EQ(completed_.at(0), std::make_pair(false, text_of("BOOT_OTA_READY")));
}

TEST_F(OtaUpdaterTest, AnUnreachableOrFailingManifestEndsOffline) {
  struct Case {
    const char* name;
    std::string url;  // empty: the test server
    int status;
    int delay_ms;
  };
  const Case cases[] = {
      {"error status", "", 503, 0},
      {"refused", "", 403, 0},
      {"time-out", "", 200, 800},
      {"nobody listening", "http://127.0.0.1:" + std::to_string(testing_support::closed_port()) + "/ota/manifest.json", 200, 0},
      {"cannot start", "ftp://127.0.0.1/ota/manifest.json", 200, 0},
  };
  install_earlier_pack();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::OtaSettings settings;
    settings.manifest_url = c.url.empty() ? manifest_url() : c.url;
    // Shorter than the 800 ms delay of the time-out case, while the cases without a delay can
    // answer well before it.
    settings.manifest_timeout_sec = 0.3;
    // Offers a valid newer pack, so it is only the failed manifest request that prevents an
    // update.
    offer("2.0.0", eng::sha256_hex(new_pack_));
    // offer() has just set the status to 200 and the delay to 0, so both are put in again here.
    // The text is passed by value, so handing over manifest_ itself is fine.
    set_manifest(manifest_, c.status, c.delay_ms);
    // A new updater for each case, because the address and the time-out are given when it is
    // created.
    start(settings);
    run_check();
    EXPECT_EQ(percents(progress_), (std::vector<double>{5, 100}));
    EXPECT_EQ(progress_.back().text, text_of("BOOT_OTA_OFFLINE"));
    ASSERT_EQ(completed_.size(), 1u);
    EXPECT_EQ(completed_[0], std::make_pair(false, text_of("BOOT_OTA_OFFLINE")));
    EXPECT_EQ(served_title(), kEarlier);
    EXPECT_EQ(updater_->get_active_pck_version(), "1.1.0");
  }
  EXPECT_EQ(pack_requests(), 0u);
}

TEST_F(OtaUpdaterTest, AFullUpdateDownloadsChecksMountsAndRecordsThePack) {
  struct Case {
    const char* name;
    Serve serve;
    bool length_known;
  };
  for (const Case c : {Case{"length known", Serve::Sized, true}, Case{"no length", Serve::Chunked, false}}) {
    SCOPED_TRACE(c.name);
    stop();
    fs::remove_all(dir_ / "user");
    install_earlier_pack();
    serve_ = c.serve;
    offer("1.2.0", eng::sha256_hex(new_pack_));
    start();
    // Makes sure the earlier pack is served before the check, so the new title afterwards really
    // comes from the update.
    ASSERT_EQ(served_title(), kEarlier);
    run_check();

    // The shortest run has six reports: 5, 20, 80, 92, 100 and 100. A known length adds more
    // between 20 and 80.
    ASSERT_GE(progress_.size(), 6u);
    EXPECT_EQ(progress_[0].percent, 5);
    EXPECT_EQ(progress_[0].text, text_of("BOOT_OTA_CHECKING"));
    EXPECT_EQ(progress_[1].percent, 20);
    std::size_t i = 1;
    bool moved = false;
    // Walks over the reports of the download and stops at the first with another text, so i marks
    // where the verifying step begins. Only values strictly between 20 and 78 count as movement.
    for (; i < progress_.size() && progress_[i].text == text_of("BOOT_OTA_DOWNLOADING"); ++i) {
      EXPECT_GE(progress_[i].percent, 20);
      EXPECT_LE(progress_[i].percent, 78);
      if (i > 1) {
        EXPECT_GE(progress_[i].percent, progress_[i - 1].percent);
      }
      moved = moved || (progress_[i].percent > 20 && progress_[i].percent < 78);
    }
    EXPECT_EQ(moved, c.length_known) << "the bar moves between 20 and 78 only with a known length";
    if (!c.length_known) {
      // Index 0 is the check and index 1 the single 20 of the download, so the tail starts at 2.
      EXPECT_EQ(i, 2u) << "nothing between 20 and 80 without a length";
    }
    const std::vector<Progress> tail(progress_.begin() + static_cast<std::ptrdiff_t>(i), progress_.end());
    ASSERT_EQ(tail.size(), 4u);
    EXPECT_EQ(percents(tail), (std::vector<double>{80, 92, 100, 100}));
    EXPECT_EQ(tail[0].text, text_of("BOOT_OTA_VERIFYING"));
    EXPECT_EQ(tail[1].text, text_of("BOOT_OTA_APPLYING"));
    EXPECT_EQ(tail[2].text, text_of("BOOT_OTA_APPLIED"));
    ASSERT_EQ(completed_.size(), 1u);
    EXPECT_EQ(completed_[0], std::make_pair(true, text_of("BOOT_OTA_APPLIED")));

    EXPECT_EQ(served_title(), kNewer);
    EXPECT_EQ(updater_->get_active_pck_version(), "1.2.0");
    EXPECT_EQ(config_->pck_version, "1.2.0");
    EXPECT_EQ(read_bytes(patch_path()), new_pack_);
    EXPECT_EQ(read_bytes(dir_ / "user/ota/state.json"), R"({"pck_version":"1.2.0"})");
    // No temporary or set-aside file may be left once the new pack is in place.
    EXPECT_EQ(ota_files(), (std::set<std::string>{"patch.pck", "state.json"}));

    // The next start mounts the stored pack at once.
    start();
    EXPECT_EQ(updater_->get_active_pck_version(), "1.2.0");
    EXPECT_EQ(config_->pck_version, "1.2.0");
    EXPECT_EQ(served_title(), kNewer);
  }
}

TEST_F(OtaUpdaterTest, TheDigestIsComparedWithoutCaseAndSurroundingBlanks) {
  const std::string digest = eng::sha256_hex(new_pack_);
  // Upper case with a trailing blank, blanks on both sides with a line end, and upper case alone.
  // Each form must lead to a full update on an empty user folder.
  for (const std::string& given : {upper(digest) + " ", " \t" + digest + "\n", upper(digest)}) {
    SCOPED_TRACE(given);
    stop();
    fs::remove_all(dir_ / "user");
    offer("1.2.0", given);
    start();
    run_check();
    ASSERT_EQ(completed_.size(), 1u);
    EXPECT_TRUE(completed_[0].first);
    EXPECT_EQ(served_title(), kNewer);
    EXPECT_EQ(updater_->get_active_pck_version(), "1.2.0");
  }
}

// Every way a download can go wrong leaves the previous pack file and mount as they were,
// whether there was a pack before or not.
TEST_F(OtaUpdaterTest, ARejectedDownloadLeavesThePreviousPackAsItWas) {
  struct Case {
    const char* name;
    Serve serve;
    const char* path;
    std::optional<std::string> digest;
    std::string message;
    std::vector<double> percents;  // after the first three (5, 20, 20..78)
  };
  // The cases differ in how far they get. A broken transfer goes straight to 100, a digest that
  // doesn't match stops after 80, and a body with the right digest that isn't an archive gets to
  // 92 before mounting fails.
  const std::string good = eng::sha256_hex(new_pack_);
  const std::string offline = text_of("BOOT_OTA_OFFLINE");
  const Case cases[] = {
      {"digest mismatch", Serve::Sized, "/packs/new.pck", eng::sha256_hex("something else"),
       "SHA-256 mismatch", {80, 100}},
      {"no digest", Serve::Sized, "/packs/new.pck", std::nullopt, "SHA-256 mismatch", {80, 100}},
      {"empty digest", Serve::Sized, "/packs/new.pck", "  ", "SHA-256 mismatch", {80, 100}},
      {"stops half way", Serve::HalfWay, "/packs/new.pck", good, offline, {100}},
      {"error status", Serve::Missing, "/packs/gone.pck", good, offline, {100}},
      {"download time-out", Serve::Stall, "/packs/new.pck", good, offline, {100}},
      {"not a pack", Serve::Sized, "/packs/other.pck", eng::sha256_hex(other_body_),
       "Failed to mount patch.pck", {80, 92, 100}},
  };
  // The fresh install matters as well: with no earlier pack to return to, the folder has to end up
  // empty.
  for (const bool earlier : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (earlier ? " over an earlier pack" : " on a fresh install"));
      stop();
      fs::remove_all(dir_ / "user");
      if (earlier) install_earlier_pack();
      serve_ = c.serve;
      offer("2.0.0", c.digest, c.path);
      game::OtaSettings settings;
      // Stops the stalled transfer soon, but has to leave time for the whole packs in the other
      // cases, whose pauses add up to about 45 ms.
      settings.download_timeout_sec = 0.4;
      start(settings);
      const std::string version_before = updater_->get_active_pck_version();
      run_check();

      ASSERT_EQ(completed_.size(), 1u);
      EXPECT_EQ(completed_[0], std::make_pair(false, c.message));
      std::vector<double> after_download;
      for (const auto& p : progress_) {
        // Leaves out the download steps, whose number depends on timing. What remains is the 5 of
        // the check, removed below, and the fixed steps after the download.
        if (p.percent > 78 || p.text != text_of("BOOT_OTA_DOWNLOADING")) after_download.push_back(p.percent);
      }
      after_download.erase(after_download.begin());  // the 5 of the start
      EXPECT_EQ(after_download, c.percents);
      EXPECT_EQ(progress_.back().text, c.message);

      EXPECT_EQ(updater_->get_active_pck_version(), version_before);
      EXPECT_EQ(served_title(), earlier ? kEarlier : kPackaged);
      EXPECT_EQ(resources_->is_mounted(patch_path()), earlier);
      if (earlier) {
        EXPECT_EQ(read_bytes(patch_path()), earlier_pack_);
        // The state file must still name the old version, or the next start would report a pack
        // that was never put in place.
        EXPECT_EQ(read_bytes(dir_ / "user/ota/state.json"), R"({"pck_version":"1.1.0"})");
        EXPECT_EQ(ota_files(), (std::set<std::string>{"patch.pck", "state.json"}));
        EXPECT_EQ(config_->pck_version, "1.1.0");
      } else {
        // The folder exists, but a failed update on a fresh install writes neither a pack nor a
        // state file.
        EXPECT_TRUE(ota_files().empty());
        EXPECT_EQ(config_->pck_version, "1.0.0");
      }
    }
  }
}

TEST_F(OtaUpdaterTest, AnAppOlderThanTheMinimumIsToldToUpdate) {
  struct Case {
    const char* name;
    std::string extra;
    const char* store;
    const char* newest;
  };
  const Case cases[] = {
      {"app address", R"("apk_version":"99.1.0","apk_url":"https://store.example/app")",
       "https://store.example/app", "99.1.0"},
      {"store address", R"("apk_version":"99.1.0","store_url":"https://store.example/s")",
       "https://store.example/s", "99.1.0"},
      {"both addresses", R"("apk_url":"https://a.example","store_url":"https://s.example")",
       "https://a.example", game::APP_VERSION.data()},
      {"no address", R"("apk_version":"99.2")", "", "99.2"},
  };
  start();
  const std::string url = server_.base_url() + "/packs/new.pck";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A valid newer pack is offered too, which shows that the minimum app version is checked
    // first. The extra text follows a comma, so it must not be empty or the manifest wouldn't be
    // valid JSON.
    set_manifest("{\"min_apk_version\":\"99.0.0\",\"pck_version\":\"5.0\",\"pck_url\":\"" + url +
                 "\",\"sha256\":\"" + eng::sha256_hex(new_pack_) + "\"," + c.extra + "}");
    run_check();
    ASSERT_EQ(forced_.size(), 1u);
    // The app address is preferred to the store address, and without either the text is empty.
    // Without apk_version the app's own version is reported.
    EXPECT_EQ(forced_[0], std::make_pair(std::string(c.store), std::string(c.newest)));
    ASSERT_EQ(completed_.size(), 1u);
    EXPECT_EQ(completed_[0], std::make_pair(false, text_of("BOOT_OTA_FORCE_APK")));
    EXPECT_EQ(percents(progress_), (std::vector<double>{5})) << "no 100 after a forced update";
    EXPECT_FALSE(updater_->is_checking());
  }
  EXPECT_EQ(pack_requests(), 0u);
  // One manifest request for each case, so a forced update doesn't lock the updater against later
  // checks.
  EXPECT_EQ(server_.request_count(), std::size(cases));
  EXPECT_EQ(served_title(), kPackaged);
}

TEST_F(OtaUpdaterTest, ASecondCallDuringACheckIsIgnored) {
  offer("1.2.0", eng::sha256_hex(new_pack_));
  start();
  updater_->check_and_apply();
  // Already true when the call returns, as the answer can only arrive through a later poll().
  EXPECT_TRUE(updater_->is_checking());
  updater_->check_and_apply();
  ASSERT_TRUE(pump_until([&] { http_.poll(); }, [&] { return !completed_.empty(); }));
  EXPECT_EQ(completed_.size(), 1u);
  // The starting report appears once, so the second call neither restarted the check nor announced
  // anything.
  EXPECT_EQ(std::count_if(progress_.begin(), progress_.end(), [](const Progress& p) { return p.percent == 5; }), 1);
  EXPECT_EQ(server_.request_count(), 2u);  // one manifest, one pack
  EXPECT_FALSE(updater_->is_checking());
}

TEST_F(OtaUpdaterTest, AnUpdaterGoneBeforeTheAnswerIsLeftAlone) {
  install_earlier_pack();
  offer("1.2.0", eng::sha256_hex(new_pack_));
  start();
  updater_->check_and_apply();
  // Wait for the download to begin, then drop the service mid-transfer.
  ASSERT_TRUE(pump_until([&] { http_.poll(); }, [&] { return progress_.size() >= 2; }));
  updater_.reset();
  // Goes on polling after the updater is gone, so an answer that still called into it would show
  // up here.
  ASSERT_TRUE(pump_until([&] { http_.poll(); }, [&] { return http_.active_count() == 0; }));
  EXPECT_TRUE(completed_.empty());
  EXPECT_EQ(read_bytes(patch_path()), earlier_pack_);
  // The resource tree outlives the updater, and the earlier pack stays mounted in it.
  EXPECT_EQ(served_title(), kEarlier);
}

}  // namespace
