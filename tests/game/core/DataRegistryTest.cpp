/*
 * Pins the lookup rules and the number formats of the data registry. A lookup takes an id or an
 * alias and gives back a reference to the catalogue's own record, or an empty object when there is
 * none, so the tests compare addresses as well as contents. The format functions are static and
 * need no registry.
 */
#include "game/core/DataRegistry.hpp"

#include "game/data/CatalogData.hpp"

#include <gtest/gtest.h>

#include <string>

using game::DataRegistry;
namespace js = eng::js;

TEST(DataRegistry, LookupsFindIdsAndAliasesExactly) {
  DataRegistry reg;
  struct Case {
    const eng::JsonObject& (DataRegistry::*lookup)(std::string_view) const;
    const char* key;
    const char* expected_id;  // empty: no record
  };
  // Matching is exact, so Triage and HQ find nothing. An alias need not resemble its target:
  // chief_office leads to lab_bench.
  const Case cases[] = {
      {&DataRegistry::get_room_def, "triage", "triage_desk"},
      {&DataRegistry::get_room_def, "triage_desk", "triage_desk"},
      {&DataRegistry::get_room_def, "Triage", ""},
      {&DataRegistry::get_room_def, "chief_office", "lab_bench"},
      {&DataRegistry::get_room_def, "", ""},
      {&DataRegistry::get_building_def, "er", "emergency_room"},
      {&DataRegistry::get_building_def, "garage", "ambulance_bay"},
      {&DataRegistry::get_building_def, "energy", "power_plant"},
      {&DataRegistry::get_building_def, "HQ", ""},
      {&DataRegistry::get_unit_def, "t3_air_ambulance", "air_ambulance"},
      {&DataRegistry::get_unit_def, "cbrn_unit", "cbrn_unit"},
      {&DataRegistry::get_unit_def, "t5_tank", ""},
      {&DataRegistry::get_hero_def, "hero_cbrn", "hero_cbrn"},
      {&DataRegistry::get_hero_def, "hero_nobody", ""},
      {&DataRegistry::get_research_def, "ops_air_1", "ops_air_1"},
      {&DataRegistry::get_research_def, "clinical", ""},
  };
  for (const auto& c : cases) {
    const eng::JsonObject& record = (reg.*c.lookup)(c.key);
    const auto* id = record.if_contains("id");
    EXPECT_EQ(id ? js::to_text(*id) : std::string(), c.expected_id) << c.key;
    // A record that merely lacked an id would give the same empty text, so the object itself has
    // to be empty too.
    if (!*c.expected_id) {
      EXPECT_TRUE(record.empty()) << c.key;
    }
  }
  // An alias hands out the very record, not a copy.
  EXPECT_EQ(&reg.get_room_def("triage"), &reg.get_room_def("triage_desk"));
}

TEST(DataRegistry, NoTwoKeysOfAnIndexCollide) {
  // Every id and alias must find its own record; a collision would hand out another one.
  DataRegistry reg;
  struct Table {
    const eng::JsonArray& records;
    const eng::JsonObject& (DataRegistry::*lookup)(std::string_view) const;
  };
  const Table tables[] = {{game::CatalogData::BUILDINGS(), &DataRegistry::get_building_def},
                          {game::CatalogData::ROOMS(), &DataRegistry::get_room_def},
                          {game::CatalogData::HEROES(), &DataRegistry::get_hero_def},
                          {game::CatalogData::UNITS(), &DataRegistry::get_unit_def},
                          {game::CatalogData::RESEARCH(), &DataRegistry::get_research_def}};
  for (const auto& t : tables) {
    for (const auto& r : t.records) {
      const std::string id = js::get_text(r, "id");
      // The address is compared with the catalogue's array, so the registry has to index those
      // records and not copies. If two records claimed one key, at least one of them would get the
      // other's address here.
      EXPECT_EQ(&(reg.*t.lookup)(id), &r.get_object()) << id;
      if (const auto* aliases = js::find_array(r, "aliases")) {
        for (const auto& a : *aliases) EXPECT_EQ(&(reg.*t.lookup)(js::to_text(a)), &r.get_object()) << a;
      }
    }
  }
}

TEST(DataRegistry, ResearchByBranchKeepsChainOrder) {
  DataRegistry reg;
  auto rd = reg.get_research_by_branch("rd");
  ASSERT_EQ(rd.size(), 3u);
  EXPECT_EQ(js::to_text(rd[0]->at("id")), "rd_vaccine_1");
  EXPECT_EQ(js::to_text(rd[1]->at("id")), "rd_telemetry_1");
  EXPECT_EQ(js::to_text(rd[2]->at("id")), "rd_cbrn_1");
  EXPECT_EQ(reg.get_research_by_branch("operations").size(), 3u);
  // Branch names are matched with letter case, and an unknown one gives an empty list.
  EXPECT_TRUE(reg.get_research_by_branch("RD").empty());
  EXPECT_TRUE(reg.get_research_by_branch("").empty());
}

TEST(DataRegistry, FormatCompact) {
  struct Case {
    double value;
    const char* text;
  };
  // The unit is chosen before rounding, so 999.6 becomes 1000 and not 1.0K. Halves go away from
  // zero (2.5 gives 3), and -0.4 keeps its sign. Thousands show one decimal, millions to trillions
  // two, and huge values switch to an exponent.
  const Case cases[] = {
      {0, "0"},           {999, "999"},          {999.6, "1000"},        {0.5, "1"},
      {2.5, "3"},         {-0.4, "-0"},          {1000, "1.0K"},         {1500, "1.5K"},
      {-1500, "-1.5K"},   {148500, "148.5K"},    {1234567, "1.23M"},     {2500000000.0, "2.50B"},
      {-2500000000.0, "-2.50B"}, {2.5e12, "2.50T"}, {1e300, "1.0e300"}, {-1.7976931348623157e308, "-1.8e308"},
  };
  for (const auto& c : cases) EXPECT_EQ(DataRegistry::format_compact(c.value), c.text) << c.value;
}

TEST(DataRegistry, FormatDuration) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  // Under an hour the form is minutes and seconds, then hours and minutes, then days and hours:
  // 36,000,000 s is 416 days of 86,400 s plus 57,600 s, which is 16 h. The switch to days lies
  // above 100 h. Negative input reads as zero, and the largest is capped.
  const Case cases[] = {
      {0, "00:00"},      {59, "00:59"},       {249, "04:09"},   {3599, "59:59"},
      {3600, "1h 00m"},  {7500, "2h 05m"},    {-5, "00:00"},    {360000, "100h 00m"},
      {INT64_MIN, "00:00"}, {36'000'000, "416d 16h"}, {INT64_MAX, "99999d+"},
  };
  for (const auto& c : cases) EXPECT_EQ(DataRegistry::format_duration(c.seconds), c.text) << c.seconds;
}
