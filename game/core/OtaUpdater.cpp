/*
 * Drives a pack update as a chain of callbacks: the manifest answer leads to a download, the
 * finished download to a digest check, and that to the swap of the pack file and its mount. Each
 * way out clears running_ and emits ota_completed, so a later check can start. active_version_
 * ties the runs together: it is read from the state file before the stored pack is mounted,
 * compared with each offer, and rewritten only after a new pack has mounted. Paths are relative to
 * the user files and need files_ to be present.
 */
#include "game/core/OtaUpdater.hpp"

#include "engine/core/Json.hpp"
#include "engine/i18n/Translations.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/ResourceFs.hpp"
#include "engine/platform/Sha256.hpp"
#include "engine/platform/UserFiles.hpp"
#include "game/core/Services.hpp"
#include "game/core/VersionText.hpp"

#include <algorithm>
#include <cctype>

namespace fs = std::filesystem;

namespace game {

namespace {

// Beside the pack: the finished download waiting for its digest check, and the previous
// pack kept until the new one is mounted.
constexpr std::string_view DOWNLOAD_PATH = "ota/patch.pck.download";
// Both temporary names extend "patch.pck" with a dot and a suffix, the pattern _remove_leftovers()
// deletes at the next start.
constexpr std::string_view PREVIOUS_PATH = "ota/patch.pck.previous";
constexpr std::string_view PATCH_FILE_NAME = "patch.pck";

// These two texts go out untranslated through _finish(), which leaves no status key behind.
constexpr std::string_view MISMATCH_TEXT = "SHA-256 mismatch";
constexpr std::string_view MOUNT_FAILED_TEXT = "Failed to mount patch.pck";

// Trims white space at both ends and lowers the case, so " AB12" and "ab12" compare equal. The
// casts to unsigned char matter because the cctype functions are undefined for negative values.
std::string normalised_digest(std::string_view digest) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!digest.empty() && blank(digest.front())) digest.remove_prefix(1);
  while (!digest.empty() && blank(digest.back())) digest.remove_suffix(1);
  std::string out(digest);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// An empty expected digest never matches, so an unsigned pack is never mounted.
bool digest_matches(const std::optional<std::string>& actual, std::string_view expected) {
  // Only the expected side is normalised; the computed digest has to be lowercase hex already to
  // match.
  const std::string want = normalised_digest(expected);
  return actual && !want.empty() && *actual == want;
}

}  // namespace

OtaUpdater::OtaUpdater(const Services& services, eng::HttpClient* http, OtaSettings settings)
    : config_(services.config),
      files_(services.files),
      resources_(services.resources),
      translations_(services.translations),
      http_(http),
      settings_(std::move(settings)) {
  // Without user files there is no pack or state to look at, and active_version_ keeps its initial
  // value.
  if (!files_) return;
  files_->make_dirs(OTA_DIR);
  _remove_leftovers();
  // The state has to be loaded before the mount, which compares active_version_ with the app's
  // version.
  _load_state();
  _mount_stored_pack();
}

OtaUpdater::~OtaUpdater() = default;

fs::path OtaUpdater::_path(std::string_view rel) const { return files_->full_path(rel); }

// Files an interrupted run may have left: partial or unchecked downloads and the copy of
// a pack that was being replaced. "patch.pck" itself is always a whole, checked pack.
void OtaUpdater::_remove_leftovers() const {
  std::error_code ec;
  // The trailing dot keeps "patch.pck" itself out of the match.
  const std::string prefix = std::string(PATCH_FILE_NAME) + ".";
  for (fs::directory_iterator it(_path(OTA_DIR), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && it->is_regular_file(ec)) fs::remove(it->path(), ec);
  }
}

// With no state file the app's own version is the baseline for offers. A file that cannot be read
// or parsed, or has no "pck_version", leaves the initial value of active_version_.
void OtaUpdater::_load_state() {
  if (!files_->exists(STATE_PATH)) {
    active_version_ = std::string(APP_VERSION);
    return;
  }
  const auto text = files_->read_text(STATE_PATH);
  if (!text) return;
  const auto doc = eng::parse_json(*text);
  if (!doc || !doc->is_object()) return;
  if (const eng::Json* version = eng::js::find(*doc, "pck_version")) {
    active_version_ = eng::js::to_text(*version, active_version_);
  }
}

void OtaUpdater::_mount_stored_pack() {
  if (!files_->exists(PATCH_PATH)) return;
  // A pack older than the installed app stays on disk but is not used.
  if (compare_versions(active_version_, APP_VERSION) < 0) return;
  if (resources_ && resources_->mount_pack(_path(PATCH_PATH))) {
    // The configuration learns the pack version only once the mount succeeded, so it does not
    // report content that is not in use.
    if (config_) config_->set_pck_version(active_version_);
  }
}

std::string OtaUpdater::_text(std::string_view key) const {
  return translations_ ? translations_->translate(key) : std::string(key);
}

void OtaUpdater::_announce(double percent, std::string_view key) {
  status_key_ = std::string(key);
  ota_progress.emit(percent, _text(key));
}

void OtaUpdater::_finish(bool applied, const std::string& message) {
  // A fixed message has no translation key, so an older key must not stay for a screen to show
  // again.
  status_key_.clear();
  running_ = false;
  ota_progress.emit(100.0, message);
  ota_completed.emit(applied, message);
}

void OtaUpdater::_finish_with(bool applied, std::string_view key) {
  const std::string message = _text(key);
  // Cleared before the signals go out, so a listener already sees the check as over and may start
  // another.
  running_ = false;
  status_key_ = std::string(key);
  ota_progress.emit(100.0, message);
  ota_completed.emit(applied, message);
}

void OtaUpdater::check_and_apply() {
  if (running_) return;
  running_ = true;
  _announce(5.0, "BOOT_OTA_CHECKING");
  eng::HttpClient::Id id = 0;
  if (http_) {
    // The callback holds a bare this; the weak pointer expires with the updater's alive_ member
    // and tells a late answer not to touch it.
    std::weak_ptr<int> alive = alive_;
    // A URL in the settings wins, then the configuration's, and the built-in one serves only when
    // there is no configuration.
    const std::string url = !settings_.manifest_url.empty() ? settings_.manifest_url
                            : config_                        ? config_->ota_manifest_url
                                                             : std::string(OTA_MANIFEST_URL);
    id = http_->send({.method = eng::HttpMethod::Get,
                      .url = url,
                      .timeout_sec = settings_.manifest_timeout_sec,
                      .ca_file = settings_.ca_file},
                     [this, alive](const eng::HttpResponse& r) {
                       if (!alive.expired()) _on_manifest(r);
                     });
  }
  // Zero covers both a missing client and a request that got no id. Ending here keeps running_
  // from staying set and blocking later checks.
  if (id == 0) _finish_with(false, "BOOT_OTA_OFFLINE");
}

void OtaUpdater::_on_manifest(const eng::HttpResponse& response) {
  // A server that answers that it has no manifest offers no update: the game is up to date.
  if (response.answered() && (response.status == 404 || response.status == 410)) {
    _announce(100.0, "BOOT_OTA_READY");
    _finish_with(false, "BOOT_OTA_READY");
    return;
  }
  if (!response.ok()) {
    _finish_with(false, "BOOT_OTA_OFFLINE");
    return;
  }
  const auto doc = eng::parse_json(response.body);
  // A body that is not a JSON object counts as nothing to update, unlike a failed request, which
  // reports offline.
  if (!doc || !doc->is_object()) {
    _finish_with(false, "BOOT_OTA_READY");
    return;
  }
  const eng::Json& manifest = *doc;
  using eng::js::get_text;

  // A manifest without a minimum yields the app's own version, which forces nothing.
  const std::string min_apk = get_text(manifest, "min_apk_version", APP_VERSION);
  if (compare_versions(APP_VERSION, min_apk) < 0) {
    const eng::Json* store = eng::js::first_present(manifest, {"apk_url", "store_url"});
    const std::string store_url = store ? eng::js::to_text(*store) : std::string();
    const std::string newest = get_text(manifest, "apk_version", APP_VERSION);
    // This exit bypasses _finish_with(): it emits no 100 percent progress, and the forced update
    // signal comes before ota_completed.
    running_ = false;
    status_key_ = "BOOT_OTA_FORCE_APK";
    force_apk_update_required.emit(store_url, newest);
    ota_completed.emit(false, _text("BOOT_OTA_FORCE_APK"));
    return;
  }

  const std::string pck_url = get_text(manifest, "pck_url");
  // When "pck_version" is absent the active version stands in, so the offer is not newer and
  // nothing is downloaded.
  Offer offer{.pck_version = get_text(manifest, "pck_version", active_version_),
              .sha256 = get_text(manifest, "sha256")};
  if (pck_url.empty() || !is_newer_version(offer.pck_version, active_version_)) {
    _announce(100.0, "BOOT_OTA_READY");
    _finish_with(false, "BOOT_OTA_READY");
    return;
  }
  _start_download(pck_url, std::move(offer));
}

void OtaUpdater::_start_download(const std::string& url, Offer offer) {
  _announce(20.0, "BOOT_OTA_DOWNLOADING");
  eng::HttpClient::Id id = 0;
  if (http_ && files_) {
    std::weak_ptr<int> alive = alive_;
    id = http_->download(
        {.url = url,
         .target = _path(DOWNLOAD_PATH),
         .timeout_sec = settings_.download_timeout_sec,
         .ca_file = settings_.ca_file},
        [this, alive](const eng::HttpProgress& p) {
          if (!alive.expired()) _on_download_progress(p);
        },
        [this, alive, offer = std::move(offer)](const eng::HttpResponse& r) {
          if (!alive.expired()) _on_download_done(r, offer);
        });
  }
  if (id == 0) _finish_with(false, "BOOT_OTA_OFFLINE");
}

void OtaUpdater::_on_download_progress(const eng::HttpProgress& progress) {
  // Without a known total there is no ratio to show, so the last percentage stays.
  if (progress.total <= 0) return;
  const double ratio = std::clamp(static_cast<double>(progress.received) /
                                      static_cast<double>(progress.total),
                                  0.0, 1.0);
  // The download fills the range from 20 to 78: half received gives 20 + 58 * 0.5 = 49. The clamp
  // keeps it below the 80 of the verifying step even if more arrives than announced.
  _announce(20.0 + 58.0 * ratio, "BOOT_OTA_DOWNLOADING");
}

void OtaUpdater::_on_download_done(const eng::HttpResponse& response, const Offer& offer) {
  if (!response.ok()) {
    // The client has already removed whatever part of the answer arrived.
    _finish_with(false, "BOOT_OTA_OFFLINE");
    return;
  }
  _announce(80.0, "BOOT_OTA_VERIFYING");
  if (!digest_matches(eng::sha256_file_hex(_path(DOWNLOAD_PATH)), offer.sha256)) {
    files_->remove(DOWNLOAD_PATH);
    _finish(false, std::string(MISMATCH_TEXT));
    return;
  }
  _announce(92.0, "BOOT_OTA_APPLYING");
  if (!_install_download()) {
    _finish(false, std::string(MOUNT_FAILED_TEXT));
    return;
  }
  // Reached only with the new pack mounted. After a failure the old version stays active, so the
  // next check can take up the same offer again.
  active_version_ = offer.pck_version;
  if (config_) config_->set_pck_version(active_version_);
  eng::JsonObject state;
  state["pck_version"] = active_version_;
  // The next start reads this back in _load_state() to decide whether the stored pack is still
  // usable.
  files_->write_text(STATE_PATH, eng::dump_json(state));
  _announce(100.0, "BOOT_OTA_APPLIED");
  _finish_with(true, "BOOT_OTA_APPLIED");
}

// Puts the checked download in place of "patch.pck" and mounts it. On any failure the
// previous file and mount are restored and the download is gone.
bool OtaUpdater::_install_download() {
  const fs::path download = _path(DOWNLOAD_PATH);
  const fs::path patch = _path(PATCH_PATH);
  const fs::path previous = _path(PREVIOUS_PATH);
  std::error_code ec;
  // Both facts are taken before the rename, since afterwards "patch.pck" exists either way and the
  // rollback could not tell what to restore.
  const bool had_pack = fs::exists(patch, ec);
  const bool was_mounted = resources_ && resources_->is_mounted(patch);

  if (had_pack) {
    // A second name for the working pack, so it can come back if the new one fails.
    fs::remove(previous, ec);
    // A hard link copies no data; where the link cannot be made, a full copy does the same job.
    fs::create_hard_link(patch, previous, ec);
    if (ec) fs::copy_file(patch, previous, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      fs::remove(download, ec);
      fs::remove(previous, ec);
      return false;
    }
  }
  fs::rename(download, patch, ec);
  // A failed rename leaves the old pack in place and mounted, so only the temporary files need
  // clearing.
  if (ec) {
    fs::remove(download, ec);
    fs::remove(previous, ec);
    return false;
  }
  // Unmounting goes by name and the mounted archive still reads the old file's data,
  // so the old pack keeps serving until it is unmounted here.
  const bool unmounted = !was_mounted || resources_->unmount_pack(patch);
  // Without a resource service this fails too, and the swap is rolled back below.
  if (unmounted && resources_ && resources_->mount_pack(patch)) {
    fs::remove(previous, ec);
    return true;
  }
  if (had_pack) {
    // Renaming the kept copy over the new file brings the old pack back; with no earlier pack the
    // new file is just deleted.
    fs::rename(previous, patch, ec);
  } else {
    fs::remove(patch, ec);
  }
  // If unmounting had failed, the old mount is still serving and must not be added a second time.
  if (was_mounted && unmounted) resources_->mount_pack(patch);
  return false;
}

}  // namespace game
