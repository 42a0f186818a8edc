// The alliance: lists, membership, help and donations.

#include "engine/core/PercentEncoding.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/GameState.hpp"
#include "game/core/Services.hpp"

namespace game {

namespace {
using eng::HttpMethod;
using eng::Json;
using eng::JsonObject;
namespace js = eng::js;

// An answer "alliance" becomes the player's alliance.
void take_alliance(GameState* state, const Json& answer) {
  // An answer without an "alliance" object changes nothing and emits nothing; otherwise the stored
  // alliance is replaced whole, not merged.
  if (!state) return;
  if (const JsonObject* alliance = js::find_object(answer, "alliance")) {
    state->alliance = *alliance;
    state->alliance_updated.emit(state->alliance);
  }
}
}  // namespace

void ApiClient::fetch_alliances(ApiCallback callback) {
  _action(HttpMethod::Get, "/alliances", nullptr,
          [this](bool ok, const Json& answer) {
            GameState* state = services_.state;
            if (!ok || !state) return;
            if (const eng::JsonArray* list = js::find_array(answer, "alliances")) {
              state->alliance_list = *list;
              // The player's own alliance has not changed here; the signal tells listeners that
              // alliance_list has.
              state->alliance_updated.emit(state->alliance);
            }
          },
          std::move(callback));
}

void ApiClient::fetch_alliance_members(ApiCallback callback) {
  _action(HttpMethod::Get, "/alliances/members", nullptr,
          [this](bool ok, const Json& answer) {
            GameState* state = services_.state;
            if (!ok || !state) return;
            // Either part may be absent from the answer, and the stored one then stays. The signal
            // goes out once, after both are stored, so listeners don't see new alliance data
            // beside old members.
            if (const JsonObject* alliance = js::find_object(answer, "alliance")) state->alliance = *alliance;
            if (const eng::JsonArray* members = js::find_array(answer, "members")) state->alliance_members = *members;
            state->alliance_updated.emit(state->alliance);
          },
          std::move(callback));
}

void ApiClient::create_alliance(std::string_view a_name, std::string_view tag, std::string_view desc,
                                ApiCallback callback) {
  // The stored alliance comes from the server's answer, not from the values sent, so nothing
  // changes before the server accepts.
  _action(HttpMethod::Post, "/alliances/create", JsonObject{{"name", a_name}, {"tag", tag}, {"description", desc}},
          [this](bool ok, const Json& answer) {
            if (ok) take_alliance(services_.state, answer);
          },
          std::move(callback));
}

void ApiClient::join_alliance(std::string_view alliance_id, ApiCallback callback) {
  // The id is encoded as a single path segment, so that a character such as "/" in it doesn't
  // alter the route.
  _action(HttpMethod::Post, "/alliances/" + eng::path_segment(alliance_id) + "/join", JsonObject{},
          [this](bool ok, const Json& answer) {
            if (ok) take_alliance(services_.state, answer);
          },
          std::move(callback));
}

// The player's "alliance_id" and "alliance_tag" stay until the next snapshot.
void ApiClient::leave_alliance(ApiCallback callback) {
  _action(HttpMethod::Post, "/alliances/leave", JsonObject{},
          [this](bool ok, const Json&) {
            GameState* state = services_.state;
            if (!ok || !state) return;
            // Success alone clears the alliance, as the answer's content is not read; listeners
            // receive an empty object, which stands for having no alliance.
            state->alliance = JsonObject{};
            state->alliance_updated.emit(state->alliance);
          },
          std::move(callback));
}

// Thanks only for help the server took; a refusal shows its message.
void ApiClient::send_alliance_help(std::string_view mode, std::string_view timer_id, ApiCallback callback) {
  JsonObject body{{"mode", mode}};
  // The field is left out entirely when no timer is given, rather than sent as an empty string.
  if (!timer_id.empty()) body["timerId"] = timer_id;
  // Uses request directly instead of _action, because this handler gives its own toast and sound
  // for both outcomes.
  request(HttpMethod::Post, "/alliances/help", std::move(body), true,
          [this, callback = std::move(callback)](bool ok, const Json& answer, const std::string& error) {
            if (ok) {
              _toast("TOAST_HELP_SENT", "success");
              _play("collect");
            } else {
              // The error toast needs the game state, but the sound plays without it.
              if (services_.state) services_.state->request_toast(failure_text(error), "error");
              _play("error");
            }
            // Runs last and for both outcomes, so the caller gets the error as well; the callback
            // may be empty.
            if (callback) callback(ok, answer, error);
          });
}

void ApiClient::donate_alliance(std::string_view resource, std::int64_t amount, ApiCallback callback) {
  // The null handler means a donation updates no stored state here: neither the alliance nor the
  // player's resources change from this answer, and just the caller's callback is handed on.
  _action(HttpMethod::Post, "/alliances/donate", JsonObject{{"resource", resource}, {"amount", amount}}, nullptr,
          std::move(callback));
}

}  // namespace game
