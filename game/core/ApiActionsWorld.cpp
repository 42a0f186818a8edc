// Scouting, marches and rallies on the world map.

#include "engine/core/PercentEncoding.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/OfflineSimulation.hpp"

namespace game {

namespace {
using eng::HttpMethod;
using eng::Json;
using eng::JsonObject;

// A march payload is an object; anything else goes out as an empty one.
JsonObject payload_object(const Json& payload) {
  const auto* o = payload.if_object();
  // The payload is copied, so keys can be added without touching the caller's Json.
  return o ? *o : JsonObject{};
}
}  // namespace

void ApiClient::scout_node(std::string_view target_id, ApiCallback callback) {
  // Without work, the answer is left to the callback, apart from the shared keys every 2xx answer
  // folds in.
  _action(HttpMethod::Post, "/world/scout", JsonObject{{"targetId", target_id}}, nullptr, std::move(callback));
}

void ApiClient::dispatch_march(const eng::Json& payload, ApiCallback callback) {
  JsonObject body = payload_object(payload);
  // body is copied here, not moved, because sent needs its own copy for the local march. The order
  // in which arguments are evaluated is not fixed, so a move could leave sent empty.
  _action(HttpMethod::Post, "/world/march", body,
          [this, sent = Json(body)](bool ok, const Json& answer) {
            if (refused(ok, answer)) return;
            // Cue and toast come for a local march as well as for one the server took.
            _play("siren_short");
            _toast("TOAST_MARCH_SENT", "success");
            if (ok) {
              _apply_units(answer);
              fetch_world_map();
            } else {
              _simulate([&](OfflineSimulation& sim) { sim.offline_dispatch_march(sent); });
            }
          },
          std::move(callback));
}

void ApiClient::create_rally(std::string_view target_id, const eng::Json& payload, ApiCallback callback) {
  JsonObject body = payload_object(payload);
  // Set after the copy, so target_id wins over a targetId in the payload.
  body["targetId"] = target_id;
  _action(HttpMethod::Post, "/world/rally/create", std::move(body),
          [this](bool ok, const Json&) {
            if (ok) fetch_world_map();
          },
          std::move(callback));
}

void ApiClient::join_rally(std::string_view rally_id, const eng::Json& payload, ApiCallback callback) {
  // The path alone names the rally; nothing is added to the payload.
  _action(HttpMethod::Post, "/world/rally/" + eng::path_segment(rally_id) + "/join", payload_object(payload),
          [this](bool ok, const Json&) {
            if (ok) fetch_world_map();
          },
          std::move(callback));
}

}  // namespace game
