#pragma once
// The client's side of the game server's JSON REST interface: the one request envelope
// every server operation goes through, the online flag, the stored session (token and
// device id) and sign-in. Requests run side by side on the shared HttpClient; answers,
// callbacks and notifications all arrive inside HttpClient::poll() on the main thread.
//
// The session token is a secret: it lives in the platform's credential store when one
// answers ("token" in session.json then stays empty), otherwise in session.json, which is
// written owner-only. It is never logged, shown or put into an error text.
//
// Ids that go into a path are encoded with eng::path_segment, so server-supplied text can
// never reach another endpoint.

#include "engine/core/Json.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Signal.hpp"
#include "engine/platform/HttpClient.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace game {

struct Services;

inline constexpr double DEFAULT_TIMEOUT_SEC = 6.0;
inline constexpr std::string_view SESSION_PATH = "session.json";
// Account name of the token in the credential store.
inline constexpr std::string_view SESSION_TOKEN_ACCOUNT = "session_token";

// Called exactly once per operation: success, answer object, error text (empty on success).
using ApiCallback = std::function<void(bool, const eng::Json&, const std::string&)>;

struct ApiSettings {
  double timeout_sec = DEFAULT_TIMEOUT_SEC;
  std::string ca_file{};  // trust anchors (PEM) for the game server; empty: system store
};

class ApiClient {
 public:
  // Uses config, state, files, credentials, clock, random and ws of `services`, looked up
  // when needed (each may be null and is then skipped); the context itself and `http`
  // must outlive this service. Reads session.json and makes the device id on a first run.
  ApiClient(const Services& services, eng::HttpClient* http, ApiSettings settings = {});
  ~ApiClient();
  ApiClient(const ApiClient&) = delete;
  ApiClient& operator=(const ApiClient&) = delete;

  // ---- session -----------------------------------------------------------------------
  bool has_session() const { return !token_.empty(); }
  const std::string& get_token() const { return token_; }
  const std::string& get_device_id() const { return device_id_; }
  bool is_online() const { return online_; }
  // Forgets the token (the device id stays), saves the session and closes the realtime channel.
  void logout();

  // ---- sign-in and profile -------------------------------------------------------------
  void check_health(ApiCallback callback = nullptr);
  void guest_login(std::string_view display_name = {}, ApiCallback callback = nullptr);
  void register_account(std::string_view username, std::string_view password,
                        std::string_view display_name = {}, ApiCallback callback = nullptr);
  void login(std::string_view username, std::string_view password, ApiCallback callback = nullptr);
  void fetch_me(ApiCallback callback = nullptr);
  // Applies the whole answer as a snapshot, then calls back.
  void fetch_state(ApiCallback callback = nullptr);

  // ---- the realtime channel's re-fetches -------------------------------------------------
  void fetch_world_map(double cx = 20.0, double cy = 20.0, double radius = 25.0,
                       ApiCallback callback = nullptr);
  void fetch_mail(ApiCallback callback = nullptr);

  // ---- the request envelope -------------------------------------------------------------
  // `path` is relative to "/api/v1" and may carry a query; a null `body` sends none.
  // With offline_mode set the callback runs before this returns, with
  // (false, {"offline": true}, "offline"). A successful answer's "resources", "bag" and
  // "powerScore" reach the store before the callback.
  void request(eng::HttpMethod method, std::string_view path, eng::Json body, bool needs_auth,
               ApiCallback callback);

  // ---- notifications -------------------------------------------------------------------
  eng::Signal<const std::string&, const std::string&> request_failed;  // endpoint, error text
  eng::Signal<bool> connection_status_changed;                          // online
  eng::Signal<bool, const std::string&> auth_completed;                 // success, message

 private:
  void _load_session();
  void _save_session();
  std::string _make_device_id();
  void _set_online(bool online);
  void _complete(const std::string& path, const eng::HttpResponse& response, const ApiCallback& callback);
  void _fold_shared_keys(const eng::Json& answer);
  void _sign_in(std::string_view path, eng::Json body, ApiCallback callback);

  const Services& services_;
  eng::HttpClient* http_;
  ApiSettings settings_;
  eng::Random fallback_random_;
  std::string token_;
  std::string device_id_;
  bool online_ = true;
  // Answers that arrive after this service is gone are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
