/*
 * Holds the server address, language and manifest address, and keeps them in one JSON file. The
 * constructor reads the file over the defaults before it passes the language on, so translations
 * start in the stored one. The address and language setters change memory first, then save, then
 * emit, so a listener already sees the new state. ws_url is derived again wherever api_base_url is
 * assigned and is never stored.
 */
#include "game/core/GameConfig.hpp"

#include "engine/core/Json.hpp"
#include "engine/i18n/Translations.hpp"
#include "engine/platform/UserFiles.hpp"

#include <algorithm>
#include <cctype>

namespace game {

namespace {
// The result is a view into the caller's text and must not outlive it. The cast matters because
// isspace is undefined for negative char values.
std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view drop_one_trailing_slash(std::string_view s) {
  if (!s.empty() && s.back() == '/') s.remove_suffix(1);
  return s;
}
}  // namespace

GameConfig::GameConfig(const eng::UserFiles* files, eng::Translations* translations)
    : files_(files), translations_(translations) {
  load();
  if (translations_) translations_->set_language(locale);
}

std::string GameConfig::derive_ws_url(std::string_view base) {
  if (base.starts_with("https://")) return "wss://" + std::string(base.substr(8)) + "/ws";
  if (base.starts_with("http://")) return "ws://" + std::string(base.substr(7)) + "/ws";
  return "ws://" + std::string(base) + "/ws";
}

// A missing or unreadable file, or one that is not a JSON object, leaves the defaults in place.
void GameConfig::load() {
  if (!files_) return;
  auto text = files_->read_text(CONFIG_PATH);
  if (!text) return;
  auto doc = eng::parse_json(*text);
  if (!doc || !doc->is_object()) return;
  if (const eng::Json* url = eng::js::find(*doc, "api_base_url")) {
    // An address that is only "/" is as empty as "": neither can reach a server.
    const std::string value = eng::js::to_text(*url);
    const std::string_view base = drop_one_trailing_slash(value);
    if (!base.empty()) {
      api_base_url = std::string(base);
      ws_url = derive_ws_url(api_base_url);
    }
  }
  if (const eng::Json* loc = eng::js::find(*doc, "locale")) {
    locale = eng::js::to_text(*loc) == "tr" ? "tr" : "en";
  }
  if (const eng::Json* ota = eng::js::find(*doc, "ota_manifest_url"); ota && ota->is_string()) {
    const std::string_view url = trim(ota->get_string());
    if (url.starts_with("https://") || url.starts_with("http://")) ota_manifest_url = std::string(url);
  }
}

// Builds the object from nothing, so keys in the file that are not written here are lost.
void GameConfig::save() const {
  if (!files_) return;
  eng::JsonObject obj;
  obj["api_base_url"] = api_base_url;
  obj["locale"] = locale;
  // Kept when the file named one; a fresh file has only the two settings of the screens.
  if (ota_manifest_url != OTA_MANIFEST_URL) obj["ota_manifest_url"] = ota_manifest_url;
  files_->write_text(CONFIG_PATH, eng::dump_json_pretty(obj));
}

void GameConfig::set_api_base_url(std::string_view url) {
  const std::string_view cleaned = drop_one_trailing_slash(trim(url));
  if (cleaned.empty()) return;
  api_base_url = std::string(cleaned);
  ws_url = derive_ws_url(api_base_url);
  save();
  config_changed.emit();
}

// Upper case is accepted, so "TR" gives "tr"; other input such as "de" gives "en". An unchanged
// language neither saves nor emits.
void GameConfig::set_locale(std::string_view new_locale) {
  std::string lower(new_locale);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string target = lower == "tr" ? "tr" : "en";
  if (target == locale) return;
  locale = target;
  if (translations_) translations_->set_language(locale);
  save();
  locale_changed.emit(locale);
}

std::string GameConfig::toggle_locale() {
  set_locale(locale == "tr" ? "en" : "tr");
  return locale;
}

// The slash is added only if missing: "mail" and "/mail" both end in "/api/v1/mail".
std::string GameConfig::get_api_v1_url(std::string_view path) const {
  std::string out = api_base_url + "/api/v1";
  if (!path.starts_with('/')) out += '/';
  out += path;
  return out;
}

// Announced but not saved, so it lasts only as long as this object.
void GameConfig::set_pck_version(std::string_view ver) {
  pck_version = std::string(ver);
  config_changed.emit();
}

}  // namespace game
