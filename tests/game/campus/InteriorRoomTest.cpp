/*
 * Builds interior rooms in memory and checks the nodes they produce: shell size, bounds, sign
 * text, pulse lights and the materials those lights show. Rooms come either from the fixture,
 * which calls rebuild() by hand, or from a scene tree, where changing a property is enough. Meshes
 * and labels are then gathered by walking the room's nodes, and materials are compared with the
 * palette's own objects. The code blue check steps rooms and a local clock by equal amounts, so
 * the colour due in a frame can be worked out independently.
 */
#include "engine/scene/SceneTree.hpp"
#include "game/campus/CampusKit.hpp"
#include "game/campus/InteriorRoomVisual.hpp"
#include "tests/game/campus/ModelParts.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::InteriorRoomVisual;
using testing_support::bounds_under;
using testing_support::label_texts;

// Rooms made in a test body are destroyed before the fixture, so the kit and palette they were
// built from outlive them.
struct RoomTest : testing::Test {
  game::CampusKit campus;

  std::unique_ptr<InteriorRoomVisual> make(std::string_view type) {
    auto r = std::make_unique<InteriorRoomVisual>(campus.kit, type);
    // The room is not in a scene tree here, so it is built explicitly before it is inspected.
    r->rebuild();
    return r;
  }
  const eng::MaterialPtr& mat(std::string_view key) { return campus.palette.get_mat(key); }
};

// Every room fits its 2 x 2 footprint, carries its sign and the pulse lights the grid's
// code blue drives.
TEST_F(RoomTest, EachTypeFitsItsTilesWithItsSignAndPulseLights) {
  struct Case {
    const char* type;
    const char* sign;
    // Compared with the label's local y position.
    float sign_height;
    // Names in the order pulse_lights() returns them; empty means the room has none.
    std::vector<std::string> pulses;
  } cases[] = {
      {"triage", "TRİYAJ", 2.08f, {}},
      {"er_bay", "ACİL ODA", 2.08f, {}},
      {"or", "AMELİYATHANE", 2.28f, {}},
      {"icu", "YBÜ / ICU", 2.15f, {"StatusBar"}},
      {"quarantine_cell", "KARANTİNA", 2.25f, {"amber_beacon"}},
      {"pharmacy", "ECZANE", 2.08f, {}},
      {"lounge", "DİNLENME", 2.04f, {}},
      {"chief_office", "BAŞHEKİM", 2.26f, {}},
      {"storage_closet", "TRİYAJ", 2.08f, {}},
  };
  // The last row uses a type without a look of its own and expects the triage sign at the triage
  // height.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto room = make(c.type);
    EXPECT_NEAR(room->shell_size().x, 5.06f, 1e-5f);
    EXPECT_NEAR(room->shell_size().y, 5.06f, 1e-5f);
    const eng::Aabb box = bounds_under(*room);
    // Half of 5.06 is 2.53, so the room is centred on its origin and no mesh reaches past the
    // shell.
    EXPECT_NEAR(box.min.x, -2.53f, 1e-4f);
    EXPECT_NEAR(box.max.x, 2.53f, 1e-4f);
    EXPECT_NEAR(box.min.z, -2.53f, 1e-4f);
    EXPECT_NEAR(box.max.z, 2.53f, 1e-4f);
    EXPECT_NEAR(box.min.y, 0.f, 1e-4f);
    EXPECT_LT(box.max.y, 2.6f);
    EXPECT_EQ(testing_support::coplanar_faces(*room), std::vector<std::string>{});
    const auto labels = testing_support::labels_under(*room);
    // Fatal, because labels[0] is read next.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, c.sign);
    EXPECT_TRUE(labels[0]->billboard);
    EXPECT_FLOAT_EQ(labels[0]->position().y, c.sign_height);
    std::vector<std::string> names;
    for (const auto* p : room->pulse_lights()) names.push_back(p->name());
    EXPECT_EQ(names, c.pulses);
    for (const auto& n : c.pulses) EXPECT_TRUE(room->find_child(n, true));
  }
}

TEST_F(RoomTest, TheShellFollowsTheGridSize) {
  // Declared before the tree, so it is destroyed after it.
  eng::DeferredFree bin;
  eng::SceneTree tree(bin);
  auto* room = tree.root().emplace_child<InteriorRoomVisual>(campus.kit, "lounge");
  room->set_grid_size({3, 2});
  // Two tiles give 5.06 and three give 7.66: each further tile adds 2.6, which leaves 0.14 off the
  // full tile span (3 x 2.6 - 0.14).
  EXPECT_NEAR(room->shell_size().x, 7.66f, 1e-5f);
  const eng::Aabb box = bounds_under(*room);
  EXPECT_NEAR(box.max.x - box.min.x, 7.66f, 1e-4f);
  EXPECT_NEAR(box.max.z - box.min.z, 5.06f, 1e-4f);
  room->set_room_type("pharmacy");
  EXPECT_EQ(label_texts(*room), std::vector<std::string>{"ECZANE"});
}

TEST_F(RoomTest, CodeBlueAlternatesRedAndAmberThenTheSteadyLooksReturn) {
  auto icu = make("icu");
  auto cell = make("quarantine_cell");
  auto lounge = make("lounge");
  const std::size_t made = campus.palette.created();
  // These pointers are read again at the end, so the test depends on code blue leaving the room's
  // meshes in place.
  const auto lounge_before = testing_support::meshes_under(*lounge);
  std::vector<eng::MaterialPtr> lounge_looks;
  for (const auto* m : lounge_before) lounge_looks.push_back(m->material());

  for (auto* r : {icu.get(), cell.get(), lounge.get()}) r->set_code_blue(true);
  double t = 0;
  for (int frame = 0; frame < 120; ++frame) {
    for (auto* r : {icu.get(), cell.get(), lounge.get()}) r->update(1.0 / 60);
    t += 1.0 / 60;
    // The sine changes sign every pi / 9.5, about 0.33 s. Frames 0 to 18 are red, and frame 19 (t
    // = 0.333) is the first amber one.
    const auto& want = std::sin(9.5 * t) > 0 ? mat("emissive_red") : mat("emissive_amber");
    ASSERT_EQ(icu->pulse_lights()[0]->material(), want) << frame;
    ASSERT_EQ(cell->pulse_lights()[0]->material(), want) << frame;
  }
  for (auto* r : {icu.get(), cell.get(), lounge.get()}) {
    r->set_code_blue(false);
    r->update(1.0 / 60);
  }
  EXPECT_EQ(icu->pulse_lights()[0]->material(), mat("neon_teal"));
  EXPECT_EQ(cell->pulse_lights()[0]->material(), mat("emissive_amber"));
  // The lounge has no pulse lights: nothing changed there.
  for (std::size_t i = 0; i < lounge_before.size(); ++i) EXPECT_EQ(lounge_before[i]->material(), lounge_looks[i]);
  // Counted after the rooms were built, so an equal number means flashing reused palette
  // materials.
  EXPECT_EQ(campus.palette.created(), made);
}

TEST_F(RoomTest, AnAuthoredModelHasNoPulseLights) {
  InteriorRoomVisual room(campus.kit, "icu");
  // The authored child must be in the slot before rebuild(), which then adds no meshes of its own.
  room.emplace_child<eng::Node3D>("ModelSlot")->emplace_child<eng::Node3D>("Authored");
  room.rebuild();
  room.set_code_blue(true);
  room.update(0.2);
  EXPECT_TRUE(room.pulse_lights().empty());
  EXPECT_TRUE(testing_support::meshes_under(room).empty());
}

}  // namespace
