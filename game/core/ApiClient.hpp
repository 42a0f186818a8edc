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

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class OfflineSimulation;
struct Services;

inline constexpr double DEFAULT_TIMEOUT_SEC = 6.0;
inline constexpr std::string_view SESSION_PATH = "session.json";
// Account name of the token in the credential store.
inline constexpr std::string_view SESSION_TOKEN_ACCOUNT = "session_token";

// Error texts of the envelope that callers compare with.
inline constexpr std::string_view OFFLINE_TEXT = "offline";
inline constexpr std::string_view SERVER_UNREACHABLE_TEXT = "Server unreachable";
inline constexpr std::string_view REQUEST_INIT_FAILED_TEXT = "Request init failed";
inline constexpr std::string_view ANSWER_TOO_LARGE_TEXT = "answer too large";
// Shown when a sign-in answer carries no token that could be used (without a table).
inline constexpr std::string_view BAD_SIGN_IN_ANSWER_TEXT = "The server's sign-in answer could not be used.";
// Longest token accepted; real ones are a few dozen characters.
inline constexpr std::size_t MAX_TOKEN_BYTES = 4096;

// A token can be sent as a header and a query: text, not empty, at most MAX_TOKEN_BYTES,
// without control characters.
bool usable_token(const eng::Json* token);
bool usable_token(std::string_view token);

// Called exactly once per operation: success, answer object, error text (empty on success).
using ApiCallback = std::function<void(bool, const eng::Json&, const std::string&)>;

struct ApiSettings {
  double timeout_sec = DEFAULT_TIMEOUT_SEC;
  std::size_t max_answer_bytes = 16u * 1024u * 1024u;  // a longer answer fails as ANSWER_TOO_LARGE_TEXT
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
  // True while the keyring has not yet said whether it holds a stored session; then
  // session_loaded follows (with has_session()).
  bool session_pending() const { return session_pending_; }
  const std::string& get_token() const { return token_; }
  const std::string& get_device_id() const { return device_id_; }
  bool is_online() const { return online_; }
  // The server answered and said no: an error status carrying the server's "error"
  // record. Such an answer is the server's word; a local stand-in never overrules it.
  static bool refused(bool ok, const eng::Json& answer);
  // Forgets the token (the device id stays), saves the session and closes the realtime channel.
  void logout();

  // ---- sign-in and profile -------------------------------------------------------------
  void check_health(ApiCallback callback = nullptr);
  void guest_login(std::string_view display_name = {}, ApiCallback callback = nullptr);
  void register_account(std::string_view username, std::string_view password,
                        std::string_view display_name = {}, ApiCallback callback = nullptr);
  void login(std::string_view username, std::string_view password, ApiCallback callback = nullptr);
  void fetch_me(ApiCallback callback = nullptr);
  // Applies the whole answer as a snapshot (and keeps it as the player's last state,
  // StateCache), then calls back.
  void fetch_state(ApiCallback callback = nullptr);
  // Tries the stored session: the state fetch succeeds (the snapshot is applied and the
  // realtime channel opens), or a 401 forgets the session; any other failure keeps it.
  void resume_session(ApiCallback callback);
  // Puts the player's last kept state into the store (over the demonstration state, for
  // what it does not carry); false when none is kept.
  bool restore_cached_state();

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

  // What to show a player for an error text: the server's message as it came, the
  // envelope's own texts as a sentence in the current language.
  std::string failure_text(const std::string& error) const;

  // ---- notifications -------------------------------------------------------------------
  eng::Signal<const std::string&, const std::string&> request_failed;  // endpoint, error text
  eng::Signal<bool> connection_status_changed;                          // online
  eng::Signal<bool, const std::string&> auth_completed;                 // success, message
  eng::Signal<bool> session_loaded;                                     // a stored session was found

 private:
  void _load_session();
  void _save_session();
  void _write_session_file(bool token_in_store);
  std::string _make_device_id();
  void _set_online(bool online);
  // The envelope, with the status of the answer (0 when none) for the few callers that
  // must tell statuses apart.
  // The answer is the envelope's own, so an internal caller may move it into the store.
  using StatusCallback = std::function<void(long status, bool, eng::Json&, const std::string&)>;
  void _send(eng::HttpMethod method, std::string_view path, eng::Json body, bool needs_auth, StatusCallback callback);
  void _complete(const std::string& path, const eng::HttpResponse& response, const StatusCallback& callback);
  void _fold_shared_keys(const eng::Json& answer);
  void _take_snapshot(eng::Json& answer, bool move);
  void _sign_in(std::string_view path, eng::Json body, ApiCallback callback);
  // The translation of `key` when the table has it, else `fallback`.
  std::string _text(std::string_view key, std::string_view fallback) const;

  const Services& services_;
  eng::HttpClient* http_;
  ApiSettings settings_;
  eng::Random fallback_random_;
  std::string token_;
  std::string device_id_;
  bool online_ = true;
  bool session_pending_ = false;
  // Counts sign-ins and logouts, so a late keyring answer cannot undo a newer session.
  std::uint64_t token_generation_ = 0;
  // Answers that arrive after this service is gone are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  // ---- game actions (ApiActions*.cpp) ---------------------------------------------------
  // Each sends one authenticated request through the envelope, folds a successful answer
  // into the store, and, where the action has a local stand-in (OfflineSimulation), runs
  // it when the server gave no verdict (offline, unreachable, an error without the
  // server's message); a refusal changes nothing locally. Store work, cues and toasts
  // come first, the callback last. Ids in paths are encoded as single path segments.
 public:
  // buildings and rooms
  void build_building(std::string_view type, std::int64_t grid_x, std::int64_t grid_z, std::int64_t rotation = 0,
                      ApiCallback callback = nullptr);
  void move_building(std::string_view id, std::int64_t grid_x, std::int64_t grid_z, std::int64_t rotation = 0,
                     ApiCallback callback = nullptr);
  void upgrade_building(std::string_view id, ApiCallback callback = nullptr);
  void collect_building(std::string_view id, ApiCallback callback = nullptr);
  void speedup_building(std::string_view id, std::string_view item_id = "speedup_5m", bool use_zodazev = false,
                        ApiCallback callback = nullptr);
  void place_room(std::string_view type, std::int64_t gx, std::int64_t gy, std::int64_t rot = 0,
                  std::int64_t floor_idx = 1, ApiCallback callback = nullptr);
  void move_room(std::string_view id, std::int64_t gx, std::int64_t gy, std::int64_t rot = 0,
                 std::int64_t floor_idx = 1, ApiCallback callback = nullptr);
  void upgrade_room(std::string_view id, ApiCallback callback = nullptr);
  void speedup_room(std::string_view id, std::string_view item_id = "speedup_5m", bool use_zodazev = false,
                    ApiCallback callback = nullptr);
  // quarantine, code blue and triage
  void admit_patient(ApiCallback callback = nullptr);
  void classify_patient(std::string_view patient_id, std::int64_t risk_tier, ApiCallback callback = nullptr);
  void claim_grant(ApiCallback callback = nullptr);
  // "sanitize" or "power_boost"
  void maintain_quarantine(std::string_view action_type, ApiCallback callback = nullptr);
  void trigger_code_blue(std::string_view reason = "Containment breach in Isolation Ward",
                         ApiCallback callback = nullptr);
  void suppress_code_blue(std::string_view hero_id = "hero_chief", ApiCallback callback = nullptr);
  void fetch_triage(ApiCallback callback = nullptr);
  void resolve_triage(std::string_view case_id, std::string_view choice_id, ApiCallback callback = nullptr);
  // heroes, units and research
  // mode: "level", "star" or "gear"
  void upgrade_hero(std::string_view hero_id, std::string_view mode, ApiCallback callback = nullptr);
  // A draw the server gave no verdict on still calls back as a success, with the local
  // draw and the text "offline"; a refused one calls back as the failure it is.
  void pull_gacha(std::int64_t count, bool use_tickets = true, ApiCallback callback = nullptr);
  void train_units(std::string_view unit_type, std::int64_t quantity, ApiCallback callback = nullptr);
  // units_map: unit key -> quantity
  void heal_wounded(const eng::Json& units_map, ApiCallback callback = nullptr);
  void speedup_units(std::string_view queue_id, std::string_view queue_type, std::string_view item_id = "speedup_5m",
                     ApiCallback callback = nullptr);
  void start_research(std::string_view research_id, ApiCallback callback = nullptr);
  void speedup_research(std::string_view research_id, std::string_view item_id = "speedup_5m",
                        ApiCallback callback = nullptr);
  // world map and marches; payload: "type", "targetId", "heroIds", "units"
  void scout_node(std::string_view target_id, ApiCallback callback = nullptr);
  void dispatch_march(const eng::Json& payload, ApiCallback callback = nullptr);
  void create_rally(std::string_view target_id, const eng::Json& payload, ApiCallback callback = nullptr);
  void join_rally(std::string_view rally_id, const eng::Json& payload, ApiCallback callback = nullptr);
  // alliance
  void fetch_alliances(ApiCallback callback = nullptr);
  void fetch_alliance_members(ApiCallback callback = nullptr);
  void create_alliance(std::string_view a_name, std::string_view tag, std::string_view desc,
                       ApiCallback callback = nullptr);
  void join_alliance(std::string_view alliance_id, ApiCallback callback = nullptr);
  void leave_alliance(ApiCallback callback = nullptr);
  void send_alliance_help(std::string_view mode = "assist", std::string_view timer_id = {},
                          ApiCallback callback = nullptr);
  void donate_alliance(std::string_view resource, std::int64_t amount, ApiCallback callback = nullptr);
  // chat, mail, quests, shop and rankings
  void fetch_chat(std::string_view channel, ApiCallback callback = nullptr);
  // Over the realtime channel when it is open (calls back at once), else over REST.
  void send_chat(std::string_view channel, std::string_view text, ApiCallback callback = nullptr);
  void claim_mail(std::string_view mail_id, ApiCallback callback = nullptr);
  void claim_all_mail(ApiCallback callback = nullptr);
  void claim_quest(std::string_view quest_id, ApiCallback callback = nullptr);
  void fetch_shop(ApiCallback callback = nullptr);
  void buy_shop_item(std::string_view shop_item_id, std::int64_t quantity = 1, ApiCallback callback = nullptr);
  void use_bag_item(std::string_view item_id, std::int64_t quantity = 1, ApiCallback callback = nullptr);
  // lb_type: "players" or "alliances"
  void fetch_leaderboards(std::string_view lb_type, ApiCallback callback = nullptr);

 private:
  // Store work of an action, given the envelope's success flag and answer.
  using ActionWork = std::function<void(bool ok, const eng::Json& answer)>;
  void _action(eng::HttpMethod method, std::string_view path, eng::Json body, ActionWork work, ApiCallback callback);
  // Runs a local stand-in when there is a store to run it on.
  void _simulate(const std::function<void(OfflineSimulation&)>& run);
  // Store work of an action with a local stand-in: `on_success` gets a successful answer,
  // a failure without a refusal runs `stand_in`.
  ActionWork _or_stand_in(std::function<void(const eng::Json& answer)> on_success,
                          std::function<void(OfflineSimulation&)> stand_in);
  // fetch_state without a callback.
  void _refresh();
  // Applies answer[key], when present, as a snapshot holding only it.
  void _apply_part(const eng::Json& answer, std::string_view key);
  // Passes answer["units"], when present, to the store's units payload.
  void _apply_units(const eng::Json& answer);
  void _toast(std::string_view key, std::string_view kind);
  void _play(std::string_view cue);
};

}  // namespace game
