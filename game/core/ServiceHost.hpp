#pragma once
// Owns every global service for the whole run and hands out the context of pointers that
// screens and views use. Creation order: files and resources, configuration, the pack
// updater (which mounts a pack kept from an earlier run, so the translation table read
// next comes from it), translations, catalogs, the state store (which loads the
// demonstration state), the REST client, sounds, the realtime channel.

#include "engine/core/Clock.hpp"
#include "engine/core/DeferredFree.hpp"
#include "engine/core/Random.hpp"
#include "engine/i18n/Translations.hpp"
#include "engine/platform/AudioDevice.hpp"
#include "engine/platform/CredentialStore.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/ResourceFs.hpp"
#include "engine/platform/UserFiles.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/DataRegistry.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/core/OtaUpdater.hpp"
#include "game/core/Services.hpp"
#include "game/core/WsClient.hpp"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <memory>

namespace game {

inline constexpr std::string_view TRANSLATIONS_PATH = "assets/i18n/translations.json";
// The packaged table is about 20 KB; a pack's is read only up to this length.
inline constexpr std::size_t MAX_TRANSLATIONS_BYTES = 4u * 1024u * 1024u;

struct ServiceSettings {
  std::filesystem::path user_dir;
  std::filesystem::path assets_dir;
  bool audio = true;
  bool keyring = true;  // off: the token stays in the owner-only session file
  OtaSettings ota{};
  ApiSettings api{};
  eng::DeferredFree* deferred = nullptr;  // the frame loop's end-of-frame frees
  UiStyleContext* ui_style = nullptr;     // the interface's style memory, owned by the caller
  CampusKit* campus_kit = nullptr;        // the campus models' palette and meshes, owned by the caller
  WorldStyleContext* world_style = nullptr;  // the world map's style memory, owned by the caller
};

class ServiceHost {
 public:
  explicit ServiceHost(const ServiceSettings& settings);
  ~ServiceHost();
  ServiceHost(const ServiceHost&) = delete;
  ServiceHost& operator=(const ServiceHost&) = delete;

  const Services& services() const { return services_; }
  // Reads the translation table again (after a pack was mounted during the run).
  void reload_translations();
  // Polling, once per frame: REST answers, pack downloads and the keyring's answers run
  // their callbacks here.
  void poll();
  // Per-frame work of the services: the realtime channel's poll, ping and reconnects.
  void update(double dt);

  // Why the game runs without sound although sound was asked for; empty otherwise.
  std::string sound_off_reason() const;

  eng::HttpClient& http() { return *http_; }
  GameConfig& config() { return *config_; }
  GameState& state() { return *state_; }
  ApiClient& api() { return *api_; }
  OtaUpdater& ota() { return *ota_; }

 private:
  eng::Clock clock_;
  eng::Random random_;
  std::unique_ptr<eng::UserFiles> files_;
  std::unique_ptr<eng::ResourceFs> resources_;
  eng::Translations translations_;
  std::unique_ptr<eng::CredentialStore> credentials_;
  std::unique_ptr<eng::HttpClient> http_;
  std::unique_ptr<eng::AudioDevice> audio_device_;
  std::unique_ptr<GameConfig> config_;
  std::unique_ptr<OtaUpdater> ota_;
  std::unique_ptr<DataRegistry> registry_;
  std::unique_ptr<GameState> state_;
  std::unique_ptr<ApiClient> api_;
  std::unique_ptr<AudioManager> audio_;
  std::unique_ptr<WsClient> ws_;
  Services services_;
  eng::Connection ota_completed_;
};

}  // namespace game
