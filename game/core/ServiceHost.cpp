#include "game/core/ServiceHost.hpp"

namespace game {

ServiceHost::ServiceHost(const ServiceSettings& settings) {
  services_.clock = &clock_;
  services_.random = &random_;
  services_.translations = &translations_;
  services_.deferred = settings.deferred;
  services_.ui_style = settings.ui_style;
  services_.campus_kit = settings.campus_kit;
  services_.world_style = settings.world_style;

  files_ = std::make_unique<eng::UserFiles>(settings.user_dir);
  resources_ = std::make_unique<eng::ResourceFs>(settings.assets_dir);
  credentials_ = std::make_unique<eng::CredentialStore>(std::string(PACKAGE_NAME), settings.keyring);
  http_ = std::make_unique<eng::HttpClient>();
  services_.files = files_.get();
  services_.resources = resources_.get();
  services_.credentials = credentials_.get();

  config_ = std::make_unique<GameConfig>(files_.get(), &translations_);
  services_.config = config_.get();

  ota_ = std::make_unique<OtaUpdater>(services_, http_.get(), settings.ota);
  services_.ota = ota_.get();
  reload_translations();
  // A pack mounted during the run brings its own texts for the screens opened after it.
  ota_completed_ = ota_->ota_completed.connect([this](bool applied, const std::string&) {
    if (applied) reload_translations();
  });

  registry_ = std::make_unique<DataRegistry>();
  services_.registry = registry_.get();
  // The store and every answer and frame parsed for it share one pool: documents move in
  // whole, and a replaced collection goes back to the pool instead of the heap.
  state_ = std::make_unique<GameState>(clock_, registry_.get(), &translations_, eng::make_json_pool());
  services_.state = state_.get();

  api_ = std::make_unique<ApiClient>(services_, http_.get(), settings.api);
  services_.api = api_.get();

  if (settings.audio) audio_device_ = std::make_unique<eng::AudioDevice>(SAMPLE_RATE, POOL_SIZE);
  audio_ = std::make_unique<AudioManager>(audio_device_.get());
  services_.audio = audio_.get();

  ws_ = std::make_unique<WsClient>(services_);
  services_.ws = ws_.get();
}

ServiceHost::~ServiceHost() {
  // Consumers first, so nothing outlives what it points at.
  ws_.reset();
  services_.ws = nullptr;
  api_.reset();
  services_.api = nullptr;
  audio_.reset();
  services_.audio = nullptr;
  state_.reset();
  ota_.reset();
  http_.reset();
}

// The packaged table first, then a pack's entries over it: a pack whose table is broken,
// too long or incomplete still leaves every key with a text.
void ServiceHost::reload_translations() {
  if (auto packaged = resources_->read_packaged(TRANSLATIONS_PATH, MAX_TRANSLATIONS_BYTES)) {
    translations_.load_json(*packaged);
  }
  if (auto table = resources_->read(TRANSLATIONS_PATH, MAX_TRANSLATIONS_BYTES)) translations_.merge_json(*table);
  translations_.set_language(config_->locale);
}

std::string ServiceHost::sound_off_reason() const {
  return audio_device_ && !audio_device_->is_open() ? audio_device_->error() : std::string();
}

void ServiceHost::poll() {
  http_->poll();
  credentials_->poll();
}

void ServiceHost::update(double dt) { ws_->update(dt); }

}  // namespace game
