#pragma once
// The world map's packaged scenes: the map view (WORLD_SCENE_PATH), the six site markers
// and the march convoy, each under its resource path. The application calls this once
// at start.

#include "game/core/ViewContext.hpp"

#include <string_view>

namespace game {

inline constexpr std::string_view MAP_PLAYER_HOSPITAL_PATH = "scenes/world/prefabs/MapPlayerHospital";
inline constexpr std::string_view MAP_OUTBREAK_ZONE_PATH = "scenes/world/prefabs/MapOutbreakZone";
inline constexpr std::string_view MAP_ACCIDENT_SITE_PATH = "scenes/world/prefabs/MapAccidentSite";
inline constexpr std::string_view MAP_SUPPLY_DEPOT_PATH = "scenes/world/prefabs/MapSupplyDepot";
inline constexpr std::string_view MAP_DISASTER_BOSS_PATH = "scenes/world/prefabs/MapDisasterBoss";
inline constexpr std::string_view MAP_RED_ZONE_HUB_PATH = "scenes/world/prefabs/MapRedZoneHub";
inline constexpr std::string_view MAP_MARCH_CONVOY_PATH = "scenes/world/prefabs/MapMarchConvoy";

void register_world_models(ModelRegistry& models);

}  // namespace game
