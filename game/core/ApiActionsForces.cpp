// Heroes and recruitment, unit training and healing, research.

#include "engine/core/PercentEncoding.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/GameState.hpp"
#include "game/core/OfflineSimulation.hpp"
#include "game/core/Services.hpp"

namespace game {

namespace {
using eng::HttpMethod;
using eng::Json;
using eng::JsonObject;
namespace js = eng::js;
}  // namespace

void ApiClient::upgrade_hero(std::string_view hero_id, std::string_view mode, ApiCallback callback) {
  _action(HttpMethod::Post, "/heroes/" + eng::path_segment(hero_id) + "/upgrade", JsonObject{{"mode", mode}},
          _or_stand_in([this](const Json&) { _refresh(); },
                       [hero_id = std::string(hero_id), mode = std::string(mode)](OfflineSimulation& sim) {
                         sim.offline_upgrade_hero(hero_id, mode);
                       }),
          std::move(callback));
}

void ApiClient::pull_gacha(std::int64_t count, bool use_tickets, ApiCallback callback) {
  request(HttpMethod::Post, "/gacha/pull", JsonObject{{"count", count}, {"useTickets", use_tickets}}, true,
          [this, count, callback = std::move(callback)](bool ok, const Json& answer, const std::string& error) {
            GameState* state = services_.state;
            if (ok) {
              _play("gacha_reveal");
              // Only an answer that carries heroes or gacha is applied as a snapshot; the callback
              // gets the answer either way.
              if (state && (js::has(answer, "heroes") || js::has(answer, "gacha"))) state->apply_snapshot(answer);
              if (callback) callback(true, answer, {});
              return;
            }
            // refused needs an error object with a message. Offline mode answers {"offline":
            // true}, which has none, so the draw goes on locally.
            if (!state || refused(ok, answer)) {
              // No store, or the server said no: no local draw, the failure stands.
              if (callback) callback(false, answer, error);
              return;
            }
            Json result;
            // _simulate runs the lambda before it returns, so result, captured by reference, is
            // filled before the callback gets it.
            _simulate([&](OfflineSimulation& sim) { result = sim.offline_pull_gacha(count); });
            _play("gacha_reveal");
            // Reports true with the text "offline", so a caller that must tell a local draw from
            // the server's has to look at the error string.
            if (callback) callback(true, result, "offline");
          });
}

void ApiClient::train_units(std::string_view unit_type, std::int64_t quantity, ApiCallback callback) {
  // _apply_units reads only the answer's units key; without it the units in the store stay as they
  // were.
  _action(HttpMethod::Post, "/units/train", JsonObject{{"unitType", unit_type}, {"quantity", quantity}},
          _or_stand_in([this](const Json& answer) { _apply_units(answer); },
                       [unit_type = std::string(unit_type), quantity](OfflineSimulation& sim) {
                         sim.offline_train_units(unit_type, quantity);
                       }),
          std::move(callback));
}

void ApiClient::heal_wounded(const eng::Json& units_map, ApiCallback callback) {
  _action(HttpMethod::Post, "/units/heal", JsonObject{{"units", units_map}},
          _or_stand_in([this](const Json& answer) { _apply_units(answer); },
                       [units_map](OfflineSimulation& sim) { sim.offline_heal_wounded(units_map); }),
          std::move(callback));
}

void ApiClient::speedup_units(std::string_view queue_id, std::string_view queue_type, std::string_view item_id,
                              ApiCallback callback) {
  _action(HttpMethod::Post, "/units/speedup",
          JsonObject{{"queueId", queue_id}, {"queueType", queue_type}, {"itemId", item_id}},
          [this](bool ok, const Json& answer) {
            if (ok) _apply_units(answer);
          },
          std::move(callback));
}

void ApiClient::start_research(std::string_view research_id, ApiCallback callback) {
  _action(HttpMethod::Post, "/research/start", JsonObject{{"researchId", research_id}},
          _or_stand_in([this](const Json& answer) { _apply_part(answer, "research"); },
                       [research_id = std::string(research_id)](OfflineSimulation& sim) {
                         sim.offline_start_research(research_id);
                       }),
          std::move(callback));
}

void ApiClient::speedup_research(std::string_view research_id, std::string_view item_id, ApiCallback callback) {
  _action(HttpMethod::Post, "/research/speedup", JsonObject{{"researchId", research_id}, {"itemId", item_id}},
          nullptr, std::move(callback));
}

}  // namespace game
