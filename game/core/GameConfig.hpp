#pragma once
// What the client must know before it talks to anyone: version constants, the server
// address (REST base and the realtime address derived from it), the display language,
// the mounted pack's version and the run-wide offline flag. The address and the language
// are kept in client_config.json in the per-user data directory, and so is, when set
// there, the address of the update manifest (the build's address otherwise).

#include "engine/core/Signal.hpp"

#include <string>
#include <string_view>

namespace eng {
class UserFiles;
class Translations;
}  // namespace eng

namespace game {

inline constexpr std::string_view APP_VERSION = QV_APP_VERSION;
inline constexpr std::string_view PACKAGE_NAME = "com.harrowmellin.quorvane";
inline constexpr std::string_view OTA_MANIFEST_URL = QV_OTA_MANIFEST_URL;
inline constexpr std::string_view CONFIG_PATH = "client_config.json";
inline constexpr std::string_view DEFAULT_API_BASE_URL = "http://127.0.0.1:3001";

class GameConfig {
 public:
  // Reads client_config.json (when `files` is given) and switches `translations` (when
  // given) to the loaded language. Either may be null.
  GameConfig(const eng::UserFiles* files, eng::Translations* translations);

  std::string api_base_url = std::string(DEFAULT_API_BASE_URL);
  std::string ws_url = derive_ws_url(DEFAULT_API_BASE_URL);
  std::string locale = "tr";
  bool offline_mode = false;
  std::string pck_version = "1.0.0";
  // Where the update check fetches its manifest: "ota_manifest_url" of the file when it
  // names an http(s) address, else OTA_MANIFEST_URL.
  std::string ota_manifest_url = std::string(OTA_MANIFEST_URL);

  void set_api_base_url(std::string_view url);
  void set_locale(std::string_view new_locale);
  std::string toggle_locale();
  std::string get_api_v1_url(std::string_view path) const;
  void set_pck_version(std::string_view ver);

  static std::string derive_ws_url(std::string_view base);

  eng::Signal<const std::string&> locale_changed;
  eng::Signal<> config_changed;

 private:
  void load();
  void save() const;

  const eng::UserFiles* files_;
  eng::Translations* translations_;
};

}  // namespace game
