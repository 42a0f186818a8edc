/*
 * Fills the registry with one factory per scene path; a factory builds a new object from the view
 * context when it is invoked, so registering creates no scene.
 */
#include "game/world/WorldModels.hpp"

#include "game/world/MapAccidentSite.hpp"
#include "game/world/MapDisasterBoss.hpp"
#include "game/world/MapMarchConvoy.hpp"
#include "game/world/MapOutbreakZone.hpp"
#include "game/world/MapPlayerHospital.hpp"
#include "game/world/MapRedZoneHub.hpp"
#include "game/world/MapSupplyDepot.hpp"
#include "game/world/WorldMap3D.hpp"

#include <memory>

namespace game {

namespace {

// For types constructed from the context's services alone. The lambda captures nothing, so the
// factory does not depend on `path` or `models` staying alive.
template <class T>
void add(ModelRegistry& models, std::string_view path) {
  models.add(std::string(path), [](const ViewContext& context) { return std::make_unique<T>(context.services); });
}

}  // namespace

void register_world_models(ModelRegistry& models) {
  // Registered directly because the map view is constructed from the whole context, which add<T>
  // does not pass on.
  models.add(std::string(WORLD_SCENE_PATH), [](const ViewContext& context) { return std::make_unique<WorldMap3D>(context); });
  add<MapPlayerHospital>(models, MAP_PLAYER_HOSPITAL_PATH);
  add<MapOutbreakZone>(models, MAP_OUTBREAK_ZONE_PATH);
  add<MapAccidentSite>(models, MAP_ACCIDENT_SITE_PATH);
  add<MapSupplyDepot>(models, MAP_SUPPLY_DEPOT_PATH);
  add<MapDisasterBoss>(models, MAP_DISASTER_BOSS_PATH);
  add<MapRedZoneHub>(models, MAP_RED_ZONE_HUB_PATH);
  add<MapMarchConvoy>(models, MAP_MARCH_CONVOY_PATH);
}

}  // namespace game
