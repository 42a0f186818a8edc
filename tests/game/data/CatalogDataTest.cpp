/*
 * Pins the catalog tables to known contents: which records a table holds, in which order, and the
 * rules that tie the fields of one record, or of neighbouring records, to each other. The tests
 * read the JSON tables straight from CatalogData through the js accessors, so they need no running
 * game and share no state. Order counts, because some checks pick a record by its index and the
 * research check walks its table front to back. Adding, renaming or moving a record therefore
 * means changing the expected lists and possibly those indexes.
 */
#include "game/data/CatalogData.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using game::CatalogData;
namespace js = eng::js;

namespace {

// Keeps table order and does not drop duplicates, so one comparison with a literal list checks
// count, order and spelling together. The triage templates pass another key because they are
// identified by "templateId".
std::vector<std::string> ids(const eng::JsonArray& table, const char* key = "id") {
  std::vector<std::string> out;
  for (const auto& r : table) out.push_back(js::get_text(r, key));
  return out;
}

}  // namespace

TEST(CatalogData, TablesHoldTheirRecordsInCatalogOrder) {
  using Ids = std::vector<std::string>;
  EXPECT_EQ(ids(CatalogData::BUILDINGS()),
            (Ids{"hq", "emergency_room", "icu_wing", "quarantine_wing", "ambulance_bay", "helipad",
               "research_lab", "power_plant", "pharmacy_depot", "command_tower"}));
  EXPECT_EQ(ids(CatalogData::ROOMS()),
            (Ids{"triage_desk", "dispatch_console", "trauma_or", "icu_bed", "isolation_pod",
               "pharmacy_rack", "staff_lounge", "lab_bench", "decon_chamber"}));
  EXPECT_EQ(ids(CatalogData::HEROES()),
            (Ids{"hero_chief", "hero_surgeon", "hero_paramedic", "hero_epidemiologist",
               "hero_air_rescue", "hero_cbrn"}));
  EXPECT_EQ(ids(CatalogData::UNITS()), (Ids{"paramedic", "ambulance", "air_ambulance", "cbrn_unit"}));
  EXPECT_EQ(ids(CatalogData::SHOP_ITEMS()),
            (Ids{"shop_speedup_5m", "shop_speedup_15m", "shop_gacha_ticket", "shop_shield_8h",
               "shop_budget_pack", "shop_med_pack"}));
  EXPECT_EQ(ids(CatalogData::TRIAGE_TEMPLATES(), "templateId"), (Ids{"traffic_pileup", "port_chemical"}));
  // Only the count is checked here; the chain test below covers order. It allows at most three
  // nodes in a row per branch, so nine nodes need at least three runs.
  EXPECT_EQ(CatalogData::RESEARCH().size(), 9u);
}

TEST(CatalogData, BuildingRecordsCarryFootprintCostAndOutput) {
  const auto& hq = CatalogData::BUILDINGS()[0];
  EXPECT_EQ(js::get_text(hq, "prefab_path"), "scenes/campus/prefabs/BuildingHQ");
  EXPECT_EQ(eng::dump_json(*js::find(hq, "size")), "[3,3]");
  EXPECT_EQ(eng::dump_json(*js::find(hq, "base_cost")), R"({"budget":2000,"medicine":500})");
  EXPECT_EQ(js::get_text(hq, "produces"), "budget");
  for (const auto& b : CatalogData::BUILDINGS()) {
    const std::string id = js::get_text(b, "id");
    EXPECT_EQ(js::get_int(b, "max_level"), id == "helipad" ? 15 : 20) << id;
    // These two must read back an empty "produces", and the other buildings must name something
    // there.
    const bool produces_nothing = id == "ambulance_bay" || id == "helipad";
    EXPECT_EQ(js::get_text(b, "produces").empty(), produces_nothing) << id;
  }
  // Index 8 is pharmacy_depot in the order pinned above. Its name key is a ROOM_ key and its
  // prefab is the quarantine building's, and both are expected.
  const auto& depot = CatalogData::BUILDINGS()[8];
  EXPECT_EQ(js::get_text(depot, "name_key"), "ROOM_PHARMACY");
  EXPECT_EQ(js::get_text(depot, "prefab_path"), "scenes/campus/prefabs/BuildingQuarantine");
}

// Relies on the nodes of a branch standing next to each other. For nodes a, b, c of one branch, a
// must have no prerequisite, b must list just a, and c just b; a fourth would raise in_branch to 4
// and fail.
TEST(CatalogData, ResearchBranchesAreChainsOfThree) {
  std::string previous;
  std::string branch;
  int in_branch = 0;
  for (const auto& node : CatalogData::RESEARCH()) {
    const std::string b = js::get_text(node, "branch");
    // A new branch name restarts the chain, so a node of the previous branch is not expected as a
    // prerequisite.
    if (b != branch) {
      branch = b;
      in_branch = 0;
      previous.clear();
    }
    const auto* prereq = js::find_array(node, "prereq");
    ASSERT_NE(prereq, nullptr);
    if (in_branch == 0) {
      EXPECT_TRUE(prereq->empty()) << js::get_text(node, "id");
    } else {
      ASSERT_EQ(prereq->size(), 1u);
      EXPECT_EQ(js::to_text((*prereq)[0]), previous);
    }
    // Updated only after the checks, so that the next node is compared with this one's id.
    previous = js::get_text(node, "id");
    ++in_branch;
    EXPECT_LE(in_branch, 3);
  }
  EXPECT_EQ(js::get_real(CatalogData::RESEARCH()[0], "buff_per_level"), 0.08);
}

TEST(CatalogData, HeroesHaveRankedTurkishNamesAndPortraits) {
  const std::set<std::string> doctors = {"hero_chief", "hero_surgeon", "hero_epidemiologist", "hero_cbrn"};
  for (const auto& h : CatalogData::HEROES()) {
    const std::string id = js::get_text(h, "id");
    const std::string name = js::get_text(h, "name");
    if (doctors.count(id)) {
      // Searching backwards from position 0 can match only at the start, which makes this a
      // starts-with test.
      EXPECT_EQ(name.rfind("Dr. ", 0), 0u) << name;
    } else if (id == "hero_air_rescue") {
      EXPECT_EQ(name.rfind("Kpt. ", 0), 0u) << name;
    } else {
      // With the ids pinned above, only hero_paramedic gets here: a name without a title, so a
      // full stop anywhere in it fails.
      EXPECT_EQ(name.find('.'), std::string::npos) << name;
    }
    // The path is derived from the id: hero_chief needs assets/portraits/hero_chief.png. Renaming
    // a hero means changing both.
    EXPECT_EQ(js::get_text(h, "portrait_path"), "assets/portraits/" + id + ".png");
    const auto* stats = js::find_object(h, "base_stats");
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->size(), 4u);
  }
  EXPECT_EQ(js::get_text(CatalogData::HEROES()[0], "rarity"), "SSR");
}

TEST(CatalogData, ShopAndTriageFollowTheirPricingRules) {
  for (const auto& item : CatalogData::SHOP_ITEMS()) {
    const bool crate = js::get_text(item, "id") == "shop_med_pack";
    EXPECT_EQ(js::get_text(item, "priceType"), crate ? "budget" : "zodazev");
    EXPECT_FALSE(js::get_text(item, "description").empty());
  }
  for (const auto& t : CatalogData::TRIAGE_TEMPLATES()) {
    const auto* choices = js::find_array(t, "choices");
    ASSERT_NE(choices, nullptr);
    // Stops the test before indexes 0 and 2 are read from a shorter list.
    ASSERT_EQ(choices->size(), 3u);
    EXPECT_EQ(js::get_text((*choices)[0], "costType"), "energy");
    EXPECT_EQ(js::get_text((*choices)[2], "costType"), "budget");
    // Starts above any rate up to 1, so the first choice passes. After that the rates must
    // strictly fall: 0.9, 0.7, 0.5 would pass, while 0.9, 0.9 would fail.
    double last = 2.0;
    for (const auto& c : *choices) {
      EXPECT_LT(js::get_real(c, "successRate"), last);
      last = js::get_real(c, "successRate");
    }
  }
}
