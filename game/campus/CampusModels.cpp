/*
 * Binds the campus scene paths to factories in the model registry. The prefabs come from two
 * tables and three single entries, which all pass through add_model. Registration builds no model:
 * a factory looks for the campus kit in the context only when it is called, and the kit it finds
 * supplies the palette and mesh cache that the models share.
 */
#include "game/campus/CampusModels.hpp"

#include "game/campus/AirAmbulance3D.hpp"
#include "game/campus/Ambulance3D.hpp"
#include "game/campus/CampusKit.hpp"
#include "game/campus/ExteriorBuildingVisual.hpp"
#include "game/campus/HospitalCampus3D.hpp"
#include "game/campus/InteriorGrid3D.hpp"
#include "game/campus/InteriorRoomVisual.hpp"
#include "game/campus/StaffNPC3D.hpp"

#include <string>

namespace game {

namespace {

constexpr std::string_view kPrefabs = "scenes/campus/prefabs/";

struct Prefab {
  std::string_view name;  // under kPrefabs
  std::string_view type;  // building or room type
};

// The names must match the prefab paths in BUILDING_SLOTS: "BuildingHQ" registers
// scenes/campus/prefabs/BuildingHQ, the path the hq slot names.
constexpr Prefab kBuildings[] = {
    {"BuildingHQ", "hq"},           {"BuildingORICU", "or_icu"},     {"BuildingQuarantine", "quarantine"},
    {"BuildingER", "er"},           {"BuildingResearch", "research"}, {"BuildingGarage", "garage"},
    {"BuildingHelipad", "helipad"}, {"BuildingEnergy", "energy"}};

constexpr Prefab kRooms[] = {
    {"RoomTriage", "triage"},   {"RoomERBay", "er_bay"},   {"RoomOR", "or"},
    {"RoomICU", "icu"},         {"RoomQuarantineCell", "quarantine_cell"},
    {"RoomPharmacy", "pharmacy"}, {"RoomLounge", "lounge"}, {"RoomChiefOffice", "chief_office"}};

std::string prefab_path(std::string_view name) { return std::string(kPrefabs) + std::string(name); }

// A factory for a model built with the application's campus kit; without one the prefab
// cannot be made, like a missing packaged scene.
template <class Make>
void add_model(ModelRegistry& models, std::string_view name, Make make) {
  // `make` is captured by value because the factory is called after add_model has returned.
  models.add(prefab_path(name), [make](const ViewContext& c) -> std::unique_ptr<eng::Node3D> {
    if (!c.services.campus_kit) return nullptr;
    return make(c.services.campus_kit->kit);
  });
}

}  // namespace

void register_campus_models(ModelRegistry& models) {
  models.add_type<HospitalCampus3D>(std::string(CAMPUS_SCENE_PATH));
  for (const Prefab& p : kBuildings) {
    // The row is copied into the lambda, which outlives the loop; its string views point at
    // literals and stay valid.
    add_model(models, p.name, [p](const MeshKit& kit) {
      return std::make_unique<ExteriorBuildingVisual>(kit, p.type, std::string(p.name));
    });
  }
  for (const Prefab& p : kRooms) {
    add_model(models, p.name, [p](const MeshKit& kit) {
      return std::make_unique<InteriorRoomVisual>(kit, p.type, std::string(p.name));
    });
  }
  add_model(models, "Ambulance3D", [](const MeshKit& kit) { return std::make_unique<Ambulance3D>(kit); });
  add_model(models, "AirAmbulance3D", [](const MeshKit& kit) { return std::make_unique<AirAmbulance3D>(kit); });
  add_model(models, "StaffNPC3D", [](const MeshKit& kit) { return std::make_unique<StaffNPC3D>(kit); });
  // This model needs the context as well as the kit, which add_model does not pass on, so the null
  // check is repeated here.
  models.add(std::string(INTERIOR_GRID_PATH), [](const ViewContext& c) -> std::unique_ptr<eng::Node3D> {
    if (!c.services.campus_kit) return nullptr;
    return std::make_unique<InteriorGrid3D>(c, c.services.campus_kit->kit);
  });
}

}  // namespace game
