/*
 * Builds the campus buildings, rooms, vehicles and staff figure by prefab path through one
 * registry and one view context, and checks the type or role the models report. The context is
 * shared by the whole test, so the kit is taken away only after the builds that need it.
 */
#include "game/campus/AirAmbulance3D.hpp"
#include "game/campus/Ambulance3D.hpp"
#include "game/campus/CampusKit.hpp"
#include "game/campus/CampusModels.hpp"
#include "game/campus/ExteriorBuildingVisual.hpp"
#include "game/campus/InteriorRoomVisual.hpp"
#include "game/campus/StaffNPC3D.hpp"

#include <gtest/gtest.h>

namespace {

// Every prefab path gives its model, of its type, built with the application's kit.
TEST(CampusModels, EveryPrefabIsRegisteredUnderItsPath) {
  game::ModelRegistry models;
  game::register_campus_models(models);
  game::CampusKit kit;
  game::ViewContext context;
  // The context holds plain pointers to the registry and the kit; both are declared before it and
  // so outlive it.
  context.models = &models;
  context.services.campus_kit = &kit;
  const std::string base = "scenes/campus/prefabs/";
  struct Building {
    const char* prefab;
    const char* type;
  } buildings[] = {{"BuildingHQ", "hq"},           {"BuildingORICU", "or_icu"},
                   {"BuildingQuarantine", "quarantine"}, {"BuildingER", "er"},
                   {"BuildingResearch", "research"}, {"BuildingGarage", "garage"},
                   {"BuildingHelipad", "helipad"}, {"BuildingEnergy", "energy"}};
  for (const auto& b : buildings) {
    auto m = game::instantiate_model<game::ExteriorBuildingVisual>(context, base + b.prefab);
    // Stops before the null model would be dereferenced below, and names the row that failed.
    ASSERT_TRUE(m) << b.prefab;
    EXPECT_EQ(m->building_type(), b.type);
    // Compares addresses, not contents: the building must refer to the very mesh kit inside the
    // CampusKit, not to a copy.
    EXPECT_EQ(&m->kit(), &kit.kit);
  }
  Building rooms[] = {{"RoomTriage", "triage"},   {"RoomERBay", "er_bay"},
                      {"RoomOR", "or"},           {"RoomICU", "icu"},
                      {"RoomQuarantineCell", "quarantine_cell"}, {"RoomPharmacy", "pharmacy"},
                      {"RoomLounge", "lounge"},   {"RoomChiefOffice", "chief_office"}};
  for (const auto& r : rooms) {
    auto m = game::instantiate_model<game::InteriorRoomVisual>(context, base + r.prefab);
    ASSERT_TRUE(m) << r.prefab;
    EXPECT_EQ(m->room_type(), r.type);
  }
  EXPECT_TRUE(game::instantiate_model<game::Ambulance3D>(context, base + "Ambulance3D"));
  EXPECT_TRUE(game::instantiate_model<game::AirAmbulance3D>(context, base + "AirAmbulance3D"));
  auto npc = game::instantiate_model<game::StaffNPC3D>(context, base + "StaffNPC3D");
  ASSERT_TRUE(npc);
  EXPECT_EQ(npc->role(), "doctor");
  // Without the kit the prefabs cannot be made, like missing scenes.
  context.services.campus_kit = nullptr;
  // The first loop built this same path, so within the context only the missing kit can explain
  // the empty result.
  EXPECT_FALSE(game::instantiate_model<eng::Node3D>(context, base + "BuildingHQ"));
}

}  // namespace
