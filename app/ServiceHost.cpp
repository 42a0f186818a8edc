/*
 * Creates the services in dependency order and shares them as plain pointers, mostly through
 * services_, while keeping ownership. A constructor that is handed services_ finds only the
 * entries filled in before it, so the order of the lines matters. After that, poll() drives http_
 * and update() drives ws_.
 */
#include "app/ServiceHost.hpp"

namespace app {

ServiceHost::ServiceHost(const ServiceSettings& settings) {
  services_.clock = &clock_;
  services_.random = &random_;
  services_.translations = &translations_;

  files_ = std::make_unique<eng::UserFiles>(settings.user_dir);
  resources_ = std::make_unique<eng::ResourceFs>(settings.assets_dir);
  credentials_ = std::make_unique<eng::CredentialStore>(std::string(game::PACKAGE_NAME));
  http_ = std::make_unique<eng::HttpClient>();
  services_.files = files_.get();
  services_.resources = resources_.get();
  services_.credentials = credentials_.get();

  config_ = std::make_unique<game::GameConfig>(files_.get(), &translations_);
  services_.config = config_.get();

  ota_ = std::make_unique<game::OtaUpdater>(services_, http_.get());
  services_.ota = ota_.get();
  reload_translations();

  registry_ = std::make_unique<game::DataRegistry>();
  services_.registry = registry_.get();
  state_ = std::make_unique<game::GameState>(clock_, registry_.get(), &translations_);
  services_.state = state_.get();
  api_ = std::make_unique<game::ApiClient>(services_, http_.get());
  services_.api = api_.get();

  if (settings.audio) audio_device_ = std::make_unique<eng::AudioDevice>(game::SAMPLE_RATE, game::POOL_SIZE);
  // Made even without a device, from a null pointer, so services_.audio is set in runs without
  // sound too.
  audio_ = std::make_unique<game::AudioManager>(audio_device_.get());
  services_.audio = audio_.get();
  ws_ = std::make_unique<game::WsClient>(services_);
  services_.ws = ws_.get();
}

ServiceHost::~ServiceHost() {
  // Consumers first, so nothing outlives what it points at.
  ws_.reset();
  services_.ws = nullptr;
  audio_.reset();
  api_.reset();
  state_.reset();
  ota_.reset();
  http_.reset();
}

// Needs resources_ and config_ to exist. A table that cannot be read is skipped, and the language
// is set either way.
void ServiceHost::reload_translations() {
  if (auto table = resources_->read("assets/i18n/translations.json")) translations_.load_json(*table);
  translations_.set_language(config_->locale);
}

void ServiceHost::poll() { http_->poll(); }

void ServiceHost::update(double dt) { ws_->update(dt); }

}  // namespace app
