#pragma once
// Keeps the content up to date without a new app install. At creation it mounts the
// resource pack kept from an earlier run; check_and_apply() fetches the update manifest,
// announces a forced app update when the installed app is too old, and otherwise
// downloads a newer pack, checks its SHA-256 digest and mounts it in front of the
// packaged resources. A pack carries data only.
//
// The working pack is never put at risk: a download goes to a temporary file beside it
// and replaces "patch.pck" (atomic rename) only once its digest matched; only then is the
// old pack unmounted and the new one mounted. Any failure leaves the previous pack file
// and mount as they were, and a new pack that will not mount is swapped back out again.
//
// Everything runs on the main thread: the answers and the per-frame download progress
// arrive inside HttpClient::poll().

#include "engine/core/Signal.hpp"
#include "game/core/GameConfig.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class HttpClient;
class ResourceFs;
class Translations;
class UserFiles;
struct HttpProgress;
struct HttpResponse;
}  // namespace eng

namespace game {

struct Services;

inline constexpr std::string_view OTA_DIR = "ota";
inline constexpr std::string_view PATCH_PATH = "ota/patch.pck";
inline constexpr std::string_view STATE_PATH = "ota/state.json";
inline constexpr double MANIFEST_TIMEOUT_SEC = 4.0;
inline constexpr double DOWNLOAD_TIMEOUT_SEC = 25.0;

struct OtaSettings {
  std::string manifest_url{};  // empty: the configuration's ota_manifest_url
  double manifest_timeout_sec = MANIFEST_TIMEOUT_SEC;
  double download_timeout_sec = DOWNLOAD_TIMEOUT_SEC;
  std::string ca_file{};  // extra trust anchors (PEM) for the update host; empty: system store
};

class OtaUpdater {
 public:
  // Uses config, files, resources and translations of `services` (each may be null and
  // is then skipped); `http` carries the requests and must outlive any running check.
  // Creates the "ota" folder, reads the state file and mounts a stored pack that is not
  // older than the installed app.
  OtaUpdater(const Services& services, eng::HttpClient* http, OtaSettings settings = {});
  ~OtaUpdater();
  OtaUpdater(const OtaUpdater&) = delete;
  OtaUpdater& operator=(const OtaUpdater&) = delete;

  // Runs the update check; ignored while one is running.
  void check_and_apply();
  const std::string& get_active_pck_version() const { return active_version_; }
  bool is_checking() const { return running_; }
  // The translation key of the last status text announced, so that a screen can show it
  // again in another language; empty when the text was a fixed one ("SHA-256 mismatch").
  const std::string& status_key() const { return status_key_; }

  eng::Signal<double, const std::string&> ota_progress;              // percentage, status text
  eng::Signal<bool, const std::string&> ota_completed;               // applied, message
  eng::Signal<const std::string&, const std::string&> force_apk_update_required;  // store, version

 private:
  struct Offer {
    std::string pck_version;
    std::string sha256;
  };

  void _load_state();
  void _mount_stored_pack();
  void _remove_leftovers() const;
  void _on_manifest(const eng::HttpResponse& response);
  void _start_download(const std::string& url, Offer offer);
  void _on_download_progress(const eng::HttpProgress& progress);
  void _on_download_done(const eng::HttpResponse& response, const Offer& offer);
  bool _install_download();
  void _announce(double percent, std::string_view key);
  void _finish(bool applied, const std::string& message);
  void _finish_with(bool applied, std::string_view key);
  std::string _text(std::string_view key) const;
  std::filesystem::path _path(std::string_view rel) const;

  GameConfig* config_;
  const eng::UserFiles* files_;
  eng::ResourceFs* resources_;
  eng::Translations* translations_;
  eng::HttpClient* http_;
  OtaSettings settings_;
  std::string active_version_ = "1.0.0";
  bool running_ = false;
  std::string status_key_;
  // Answers that arrive after this service is gone are dropped.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
