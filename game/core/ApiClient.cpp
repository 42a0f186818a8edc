#include "game/core/ApiClient.hpp"

#include "engine/core/Clock.hpp"
#include "engine/i18n/Translations.hpp"
#include "engine/platform/CredentialStore.hpp"
#include "engine/platform/UserFiles.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/core/Services.hpp"
#include "game/core/StateCache.hpp"
#include "game/core/WsClient.hpp"

#include <algorithm>

namespace game {

namespace {

// Any body that is not a JSON object reads as an empty object.
eng::Json decode_answer(const std::string& body, const eng::JsonStorage& storage) {
  if (auto doc = eng::parse_json(body, {}, storage); doc && doc->is_object()) return std::move(*doc);
  return eng::JsonObject(storage);
}

// The server's message when it sent one that says something, else the status.
std::string error_text(long status, const eng::Json& answer) {
  if (const eng::JsonObject* error = eng::js::find_object(answer, "error")) {
    if (const eng::Json* message = error->if_contains("message")) {
      std::string text = eng::js::to_text(*message);
      if (text.find_first_not_of(" \t\r\n") != std::string::npos) return text;
    }
  }
  return "HTTP " + std::to_string(status);
}

}  // namespace

bool usable_token(std::string_view token) {
  if (token.empty() || token.size() > MAX_TOKEN_BYTES) return false;
  return std::none_of(token.begin(), token.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

bool usable_token(const eng::Json* token) {
  return token && token->is_string() && usable_token(std::string_view(token->get_string()));
}

ApiClient::ApiClient(const Services& services, eng::HttpClient* http, ApiSettings settings)
    : services_(services), http_(http), settings_(std::move(settings)) {
  _load_session();
  if (device_id_.empty()) {
    device_id_ = _make_device_id();
    // Only the file: the keyring's answer about a stored token is still to come.
    _write_session_file(false);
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
        // A token that could never be sent is no session.
        if (!usable_token(token_)) token_.clear();
      }
    }
  }
  eng::CredentialStore* store = services_.credentials;
  if (!store || store->known_available() == false) return;
  if (!token_.empty()) {
    // A token left in the file from a run without the store moves into the store.
    _save_session();
    return;
  }
  session_pending_ = true;
  store->load(SESSION_TOKEN_ACCOUNT, [this, alive = std::weak_ptr<bool>(alive_), generation = token_generation_](
                                         eng::CredentialStore::Result result, const std::string& stored) {
    if (alive.expired()) return;
    session_pending_ = false;
    // A sign-in or logout since the call started has the newer word.
    const bool found = result == eng::CredentialStore::Result::Ok && usable_token(stored);
    if (generation == token_generation_ && found) token_ = stored;
    session_loaded.emit(has_session());
  });
}

// The file is written at once; the keyring answers later. While the keyring is not known
// to work the file keeps the token (owner-only), and it is taken out of the file only
// once the keyring confirmed it holds it.
void ApiClient::_save_session() {
  eng::CredentialStore* store = services_.credentials;
  const bool keyring = store && store->known_available() != false;
  const bool trusted = store && store->known_available() == true;
  _write_session_file(keyring && (token_.empty() || trusted));
  if (!keyring) return;
  auto confirm = [this, alive = std::weak_ptr<bool>(alive_), saved = token_](eng::CredentialStore::Result result) {
    if (alive.expired() || saved != token_) return;  // a newer session is on its way
    _write_session_file(token_.empty() || result == eng::CredentialStore::Result::Ok);
  };
  if (token_.empty()) {
    store->erase(SESSION_TOKEN_ACCOUNT, confirm);
  } else {
    store->save(SESSION_TOKEN_ACCOUNT, token_, confirm);
  }
}

void ApiClient::_write_session_file(bool token_in_store) {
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

std::string ApiClient::_text(std::string_view key, std::string_view fallback) const {
  const eng::Translations* table = services_.translations;
  return table && table->has(key) ? table->translate(key) : std::string(fallback);
}

std::string ApiClient::failure_text(const std::string& error) const {
  if (error == OFFLINE_TEXT) return _text("ERR_OFFLINE", "You are playing offline.");
  if (error == SERVER_UNREACHABLE_TEXT) return _text("ERR_UNREACHABLE", "The server cannot be reached.");
  if (error == REQUEST_INIT_FAILED_TEXT) return _text("ERR_REQUEST_INIT", "The connection could not be started.");
  if (error == ANSWER_TOO_LARGE_TEXT) return _text("ERR_ANSWER_TOO_LARGE", "The server's answer was too large.");
  return error;
}

void ApiClient::logout() {
  token_.clear();
  ++token_generation_;
  StateCache(services_.files).forget();  // the next player must not see this one's game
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
  _send(method, path, std::move(body), needs_auth,
        [callback = std::move(callback)](long, bool ok, eng::Json& answer, const std::string& error) {
          if (callback) callback(ok, answer, error);
        });
}

void ApiClient::_send(eng::HttpMethod method, std::string_view path, eng::Json body, bool needs_auth,
                      StatusCallback callback) {
  if (services_.config && services_.config->offline_mode) {
    eng::Json offline = eng::JsonObject{{"offline", true}};
    if (callback) callback(0, false, offline, std::string(OFFLINE_TEXT));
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
  req.max_response_bytes = settings_.max_answer_bytes;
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
    eng::Json none = eng::JsonObject{};
    if (callback) callback(0, false, none, std::string(REQUEST_INIT_FAILED_TEXT));
  }
}

void ApiClient::_complete(const std::string& path, const eng::HttpResponse& response,
                          const StatusCallback& callback) {
  if (response.outcome == eng::HttpOutcome::TooLarge) {
    // The server did answer: this is its own failure, not an outage.
    const std::string error(ANSWER_TOO_LARGE_TEXT);
    _set_online(true);
    request_failed.emit(path, error);
    eng::Json none = eng::JsonObject{};
    if (callback) callback(0, false, none, error);
    return;
  }
  if (!response.answered() || response.status == 0) {
    const std::string error(SERVER_UNREACHABLE_TEXT);
    _set_online(false);
    request_failed.emit(path, error);
    eng::Json none = eng::JsonObject{};
    if (callback) callback(0, false, none, error);
    return;
  }
  _set_online(true);
  // Parsed where the store keeps its documents, so what goes into it moves.
  eng::Json answer = decode_answer(response.body, services_.state ? services_.state->storage() : eng::JsonStorage());
  if (response.status >= 200 && response.status <= 299) {
    _fold_shared_keys(answer);
    if (callback) callback(response.status, true, answer, std::string());
    return;
  }
  const std::string error = error_text(response.status, answer);
  request_failed.emit(path, error);
  if (callback) callback(response.status, false, answer, error);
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
            if (!ok || !usable_token(token)) {
              // An answer without a token that can be sent back is a failed sign-in too:
              // the stored session stays, and nothing goes out with the unusable token.
              const std::string message = ok ? _text("BOOT_AUTH_BAD_ANSWER", BAD_SIGN_IN_ANSWER_TEXT) : error;
              if (services_.config) services_.config->offline_mode = true;
              auth_completed.emit(false, message);
              if (callback) callback(false, answer, message);
              return;
            }
            token_ = std::string(token->get_string());
            ++token_generation_;
            _save_session();
            // Another account's kept state is not this player's.
            if (const eng::JsonObject* player = eng::js::find_object(answer, "player")) {
              const StateCache cache(services_.files);
              if (cache.player_id() != eng::js::get_text(*player, "id")) cache.forget();
            }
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
  _send(eng::HttpMethod::Get, "/state", nullptr, true,
        [this, callback = std::move(callback)](long, bool ok, eng::Json& answer, const std::string& error) {
          if (ok) _take_snapshot(answer, !callback);
          if (callback) callback(ok, answer, error);
        });
}

// A full state from the server: kept for an offline start, then applied. Moved into the
// store when nobody reads the answer afterwards.
void ApiClient::_take_snapshot(eng::Json& answer, bool move) {
  StateCache(services_.files).save(answer);
  if (!services_.state) return;
  if (move) {
    services_.state->apply_snapshot(std::move(answer));
  } else {
    services_.state->apply_snapshot(answer);
  }
}

// The stored session is tried by the state fetch a sign-in would end with: accepted, the
// game goes on from there (the channel opens); refused as unknown (401), it is forgotten.
void ApiClient::resume_session(ApiCallback callback) {
  if (!has_session()) {
    if (callback) callback(false, eng::JsonObject{}, "no session");
    return;
  }
  _send(eng::HttpMethod::Get, "/state", nullptr, true,
        [this, callback = std::move(callback), token = token_](long status, bool ok, eng::Json& answer,
                                                                const std::string& error) {
          if (ok) {
            _take_snapshot(answer, !callback);
            if (services_.ws && token == token_) services_.ws->connect_with_token(token_);
          } else if (status == 401 && token == token_) {
            logout();
          }
          if (callback) callback(ok, answer, error);
        });
}

bool ApiClient::restore_cached_state() {
  if (!services_.state) return false;
  auto cached = StateCache(services_.files).load();
  if (!cached) return false;
  // What the snapshot does not carry keeps the demonstration's content, as after any
  // snapshot; the cached part is the player's own.
  services_.state->load_offline_demo_state();
  services_.state->apply_snapshot(std::move(*cached));
  return true;
}

}  // namespace game
