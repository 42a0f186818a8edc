// Every building type rendered headless from the campus camera's angle at phone size, one
// picture each, a contact sheet of all eight, and the eight on their campus slots as the
// exterior view shows them; written to <temp>/shots/ to be looked at.

#include "game/campus/ExteriorBuildingVisual.hpp"
#include "tests/game/campus/CampusShot.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using game::ExteriorBuildingVisual;
using testing_support::CampusShot;

constexpr int kBuildingW = 540, kBuildingH = 960;

// How much of the picture differs from the empty lawn: the building's share of the frame.
double covered(const eng::Image& a, const eng::Image& empty) {
  std::size_t differ = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    const int d = std::abs(a.rgba[i] - empty.rgba[i]) + std::abs(a.rgba[i + 1] - empty.rgba[i + 1]) +
                  std::abs(a.rgba[i + 2] - empty.rgba[i + 2]);
    if (d > 30) ++differ;
  }
  return static_cast<double>(differ) / static_cast<double>(a.rgba.size() / 4);
}

eng::Image crop(const eng::Image& img, int y0, int h) {
  eng::Image out;
  out.width = img.width;
  out.height = h;
  out.rgba.assign(img.rgba.begin() + static_cast<std::ptrdiff_t>(y0) * img.width * 4,
                  img.rgba.begin() + static_cast<std::ptrdiff_t>(y0 + h) * img.width * 4);
  return out;
}

TEST(BuildingScreenshot, EachTypeFromTheCampusCameraAndAContactSheet) {
  CampusShot shot(kBuildingW, kBuildingH);
  ASSERT_TRUE(shot.ok());
  shot.add_lawn();
  const testing_support::CampusView view{.target = {0, 2.2f, 0}, .distance = 24.f};
  const eng::Image empty = shot.shoot(view);
  std::vector<eng::Image> cells;
  for (std::string_view type : ExteriorBuildingVisual::BUILDING_TYPES) {
    auto* b = shot.world().emplace_child<ExteriorBuildingVisual>(shot.kit().kit, type);
    b->rebuild();
    b->update(0.4);  // beacons lit (sin(3.2 * 0.4) > 0.1)
    const eng::Image img = shot.shoot(view);
    CampusShot::save(img, "building_" + std::string(type) + ".png");
    EXPECT_GT(covered(img, empty), 0.12) << type;
    cells.push_back(crop(img, 200, 560));
    b->queue_free();
  }
  CampusShot::save(CampusShot::contact_sheet(cells, 4), "buildings_sheet.png");
}

TEST(BuildingScreenshot, EightOnTheirSlotsInTheExteriorView) {
  CampusShot shot(kBuildingW, kBuildingH);
  ASSERT_TRUE(shot.ok());
  shot.add_lawn(90.f);
  for (auto* b : testing_support::place_eight_buildings(shot.world(), shot.kit().kit)) b->update(0.4);
  const eng::Image img = shot.shoot(testing_support::kExteriorView);
  CampusShot::save(img, "buildings_campus.png");
  EXPECT_GT(shot.stats().triangles, 10000);
}

}  // namespace
