#include "game/core/ApiClient.hpp"

#include "engine/core/Clock.hpp"
#include "engine/platform/CredentialStore.hpp"
#include "engine/platform/UserFiles.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/core/Services.hpp"
#include "game/core/WsClient.hpp"

#include <algorithm>

namespace game {

namespace {

// Any body that is not a JSON object reads as an empty object.
eng::Json decode_answer(const std::string& body) {
  if (auto doc = eng::parse_json(body); doc && doc->is_object()) return std::move(*doc);
  return eng::JsonObject{};
}

std::string error_text(long status, const eng::Json& answer) {
  if (const eng::JsonObject* error = eng::js::find_object(answer, "error")) {
    if (const eng::Json* message = error->if_contains("message")) return eng::js::to_text(*message);
  }
  return "HTTP " + std::to_string(status);
}

}  // namespace

ApiClient::ApiClient(const Services& services, eng::HttpClient* http, ApiSettings settings)
    : services_(services), http_(http), settings_(std::move(settings)) {
  _load_session();
  if (device_id_.empty()) {
    device_id_ = _make_device_id();
    _save_session();
  }
}

ApiClient::~ApiClient() { *alive_ = false; }

// ---- session -------------------------------------------------------------------------

void ApiClient::_load_session() {
  if (services_.files) {
    if (auto text = services_.files->read_text(SESSION_PATH)) {
      if (auto doc = eng::parse_json(*text); doc && doc->is_object()) {
        token_ = eng::js::get_text(*doc, "token");
        device_id_ = eng::js::get_text(*doc, "device_id");
      }
    }
  }
  eng::CredentialStore* store = services_.credentials;
  if (!store || !store->available()) return;
  if (!token_.empty()) {
    // A token left in the file from a run without the store moves into the store.
    if (store->save(SESSION_TOKEN_ACCOUNT, token_) == eng::CredentialStore::Result::Ok) _save_session();
    return;
  }
  std::string stored;
  if (store->load(SESSION_TOKEN_ACCOUNT, stored) == eng::CredentialStore::Result::Ok) token_ = std::move(stored);
}

void ApiClient::_save_session() {
  bool token_in_store = false;
  if (eng::CredentialStore* store = services_.credentials; store && store->available()) {
    const auto result = token_.empty() ? store->erase(SESSION_TOKEN_ACCOUNT)
                                       : store->save(SESSION_TOKEN_ACCOUNT, token_);
    token_in_store = token_.empty() || result == eng::CredentialStore::Result::Ok;
  }
  if (!services_.files) return;
  eng::JsonObject doc;
  doc["token"] = token_in_store ? std::string() : token_;
  doc["device_id"] = device_id_;
  services_.files->write_text(SESSION_PATH, eng::dump_json_pretty(doc), eng::FileAccess::OwnerOnly);
}

std::string ApiClient::_make_device_id() {
  const double now = services_.clock ? services_.clock->now() : eng::unix_time();
  std::string digits = eng::js::number_text(now);
  std::erase(digits, '.');
  eng::Random& random = services_.random ? *services_.random : fallback_random_;
  return "dev_" + digits + "_" + std::to_string(random.range_int(0, 99'998));
}

void ApiClient::logout() {
  token_.clear();
  _save_session();
  if (services_.ws) services_.ws->disconnect_ws();
}

// ---- the request envelope ------------------------------------------------------------

bool ApiClient::refused(bool ok, const eng::Json& answer) {
  if (ok) return false;
  const eng::JsonObject* error = eng::js::find_object(answer, "error");
  return error && error->contains("message");
}

void ApiClient::_set_online(bool online) {
  if (online_ == online) return;
  online_ = online;
  connection_status_changed.emit(online_);
}

void ApiClient::request(eng::HttpMethod method, std::string_view path, eng::Json body, bool needs_auth,
                        ApiCallback callback) {
  if (services_.config && services_.config->offline_mode) {
    if (callback) callback(false, eng::JsonObject{{"offline", true}}, "offline");
    return;
  }
  eng::HttpRequest req;
  req.method = method;
  req.url = services_.config ? services_.config->get_api_v1_url(path)
                             : std::string(DEFAULT_API_BASE_URL) + "/api/v1" + std::string(path);
  req.headers.emplace_back("Content-Type", "application/json");
  if (needs_auth && !token_.empty()) req.headers.emplace_back("Authorization", "Bearer " + token_);
  if (!body.is_null()) req.body = eng::dump_json(body);
  req.timeout_sec = settings_.timeout_sec;
  req.ca_file = settings_.ca_file;

  eng::HttpClient::Id id = 0;
  if (http_) {
    id = http_->send(std::move(req), [this, alive = std::weak_ptr<bool>(alive_), path = std::string(path),
                                      callback](const eng::HttpResponse& response) {
      if (alive.expired()) return;
      _complete(path, response, callback);
    });
  }
  if (id == 0) {
    _set_online(false);
    if (callback) callback(false, eng::JsonObject{}, "Request init failed");
  }
}

void ApiClient::_complete(const std::string& path, const eng::HttpResponse& response,
                          const ApiCallback& callback) {
  if (!response.answered() || response.status == 0) {
    const std::string error = "Server unreachable";
    _set_online(false);
    request_failed.emit(path, error);
    if (callback) callback(false, eng::JsonObject{}, error);
    return;
  }
  _set_online(true);
  const eng::Json answer = decode_answer(response.body);
  if (response.status >= 200 && response.status <= 299) {
    _fold_shared_keys(answer);
    if (callback) callback(true, answer, std::string());
    return;
  }
  const std::string error = error_text(response.status, answer);
  request_failed.emit(path, error);
  if (callback) callback(false, answer, error);
}

void ApiClient::_fold_shared_keys(const eng::Json& answer) {
  GameState* state = services_.state;
  if (!state) return;
  if (const eng::JsonObject* resources = eng::js::find_object(answer, "resources")) {
    state->resources = *resources;
    state->resources_changed.emit(state->resources);
  }
  if (const eng::JsonArray* bag = eng::js::find_array(answer, "bag")) state->bag = *bag;
  if (const eng::Json* power = eng::js::find(answer, "powerScore")) {
    const std::int64_t value = eng::js::to_int(*power);
    if (!state->player.is_object()) state->player = eng::JsonObject{};
    state->player.get_object()["powerScore"] = value;
    state->player.get_object()["power"] = value;
  }
}

// ---- sign-in and profile -------------------------------------------------------------

void ApiClient::check_health(ApiCallback callback) {
  request(eng::HttpMethod::Get, "/health", nullptr, false, std::move(callback));
}

void ApiClient::guest_login(std::string_view display_name, ApiCallback callback) {
  eng::JsonObject body;
  body["deviceId"] = device_id_;
  if (!display_name.empty()) body["displayName"] = display_name;
  _sign_in("/auth/guest", std::move(body), std::move(callback));
}

void ApiClient::register_account(std::string_view username, std::string_view password,
                                 std::string_view display_name, ApiCallback callback) {
  eng::JsonObject body;
  body["username"] = username;
  body["password"] = password;
  if (!display_name.empty()) body["displayName"] = display_name;
  _sign_in("/auth/register", std::move(body), std::move(callback));
}

void ApiClient::login(std::string_view username, std::string_view password, ApiCallback callback) {
  eng::JsonObject body;
  body["username"] = username;
  body["password"] = password;
  _sign_in("/auth/login", std::move(body), std::move(callback));
}

void ApiClient::_sign_in(std::string_view path, eng::Json body, ApiCallback callback) {
  if (services_.config) services_.config->offline_mode = false;
  request(eng::HttpMethod::Post, path, std::move(body), false,
          [this, callback = std::move(callback)](bool ok, const eng::Json& answer, const std::string& error) {
            const eng::Json* token = eng::js::find(answer, "token");
            if (!ok || !token) {
              if (services_.config) services_.config->offline_mode = true;
              auth_completed.emit(false, error);
              if (callback) callback(false, answer, error);
              return;
            }
            token_ = eng::js::to_text(*token);
            _save_session();
            if (services_.config) services_.config->offline_mode = false;
            if (services_.state) {
              if (const eng::JsonObject* player = eng::js::find_object(answer, "player")) {
                services_.state->apply_snapshot(eng::JsonObject{{"player", *player}});
              }
            }
            if (services_.ws) services_.ws->connect_with_token(token_);
            fetch_state();
            auth_completed.emit(true, "OK");
            if (callback) callback(true, answer, std::string());
          });
}

void ApiClient::fetch_me(ApiCallback callback) {
  request(eng::HttpMethod::Get, "/auth/me", nullptr, true, std::move(callback));
}

void ApiClient::fetch_state(ApiCallback callback) {
  request(eng::HttpMethod::Get, "/state", nullptr, true,
          [this, callback = std::move(callback)](bool ok, const eng::Json& answer, const std::string& error) {
            if (ok && services_.state) services_.state->apply_snapshot(answer);
            if (callback) callback(ok, answer, error);
          });
}

}  // namespace game
