// Buildings on the campus and rooms on the interior grid.

#include "engine/core/PercentEncoding.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/OfflineSimulation.hpp"

namespace game {

namespace {
using eng::HttpMethod;
using eng::Json;
using eng::JsonObject;

std::string building_path(std::string_view id, std::string_view verb) {
  return "/buildings/" + eng::path_segment(id) + "/" + std::string(verb);
}

std::string room_path(std::string_view id, std::string_view verb) {
  return "/rooms/" + eng::path_segment(id) + "/" + std::string(verb);
}
}  // namespace

void ApiClient::build_building(std::string_view type, std::int64_t grid_x, std::int64_t grid_z,
                               std::int64_t rotation, ApiCallback callback) {
  _action(HttpMethod::Post, "/buildings/build",
          JsonObject{{"type", type}, {"gridX", grid_x}, {"gridZ", grid_z}, {"rotation", rotation}},
          _or_stand_in([this](const Json&) { _refresh(); },
                       [type = std::string(type), grid_x, grid_z](OfflineSimulation& sim) {
                         sim.offline_build_building(type, grid_x, grid_z);
                       }),
          std::move(callback));
}

void ApiClient::move_building(std::string_view id, std::int64_t grid_x, std::int64_t grid_z, std::int64_t rotation,
                              ApiCallback callback) {
  _action(HttpMethod::Post, building_path(id, "move"),
          JsonObject{{"gridX", grid_x}, {"gridZ", grid_z}, {"rotation", rotation}}, nullptr, std::move(callback));
}

void ApiClient::upgrade_building(std::string_view id, ApiCallback callback) {
  // An empty object goes out as the body {}; a null body would send none.
  _action(HttpMethod::Post, building_path(id, "upgrade"), JsonObject{},
          _or_stand_in([this](const Json&) { _refresh(); },
                       [id = std::string(id)](OfflineSimulation& sim) { sim.offline_upgrade_building(id); }),
          std::move(callback));
}

void ApiClient::collect_building(std::string_view id, ApiCallback callback) {
  _action(HttpMethod::Post, building_path(id, "collect"), JsonObject{},
          _or_stand_in(
              [this](const Json&) {
                _toast("TOAST_COLLECTED", "success");
                _play("collect");
                _refresh();
              },
              [id = std::string(id)](OfflineSimulation& sim) { sim.offline_collect_building(id); }),
          std::move(callback));
}

void ApiClient::speedup_building(std::string_view id, std::string_view item_id, bool use_zodazev,
                                 ApiCallback callback) {
  _action(HttpMethod::Post, building_path(id, "speedup"), JsonObject{{"itemId", item_id}, {"useZodazev", use_zodazev}},
          [this](bool ok, const Json&) {
            // A failed speed-up leaves the store as it was, since nothing here simulates one.
            if (ok) _refresh();
          },
          std::move(callback));
}

void ApiClient::place_room(std::string_view type, std::int64_t gx, std::int64_t gy, std::int64_t rot,
                           std::int64_t floor_idx, ApiCallback callback) {
  // gy travels as gridZ and floor_idx as floor: gx 3, gy 5, rot 1, floor_idx 0 gives gridX 3,
  // gridZ 5, rotation 1, floor 0.
  _action(HttpMethod::Post, "/rooms/build",
          JsonObject{{"type", type}, {"floor", floor_idx}, {"gridX", gx}, {"gridZ", gy}, {"rotation", rot}},
          _or_stand_in([this](const Json&) { _refresh(); },
                       [type = std::string(type), gx, gy, rot](OfflineSimulation& sim) {
                         sim.offline_place_room(type, gx, gy, rot);
                       }),
          std::move(callback));
}

void ApiClient::move_room(std::string_view id, std::int64_t gx, std::int64_t gy, std::int64_t rot,
                          std::int64_t floor_idx, ApiCallback callback) {
  _action(HttpMethod::Post, room_path(id, "move"),
          JsonObject{{"gridX", gx}, {"gridZ", gy}, {"rotation", rot}, {"floor", floor_idx}},
          [this](bool ok, const Json&) {
            if (ok) _refresh();
          },
          std::move(callback));
}

void ApiClient::upgrade_room(std::string_view id, ApiCallback callback) {
  _action(HttpMethod::Post, room_path(id, "upgrade"), JsonObject{},
          [this](bool ok, const Json&) {
            if (ok) _refresh();
          },
          std::move(callback));
}

void ApiClient::speedup_room(std::string_view id, std::string_view item_id, bool use_zodazev,
                             ApiCallback callback) {
  // Success starts no refresh here, unlike speedup_building; the caller's callback learns the
  // outcome.
  _action(HttpMethod::Post, room_path(id, "speedup"), JsonObject{{"itemId", item_id}, {"useZodazev", use_zodazev}},
          nullptr, std::move(callback));
}

}  // namespace game
