/*
 * Checks how the campus turns loose data into what it shows: raw building types become canonical
 * ones, a list of records becomes one record per slot, and a resource key becomes a label and
 * colour. Unknown or missing input is expected to give a usable fallback in each of these steps.
 */
#include "game/campus/CampusSlots.hpp"

#include <gtest/gtest.h>

namespace {

using game::records_by_slot;
using game::resolve_building_type;

TEST(CampusSlots, TypesAndTheirAliasesResolveToTheirSlotAndAnythingElseToTheHq) {
  const struct {
    const char* raw;
    const char* type;
  } cases[] = {
      {"hq", "hq"},           {"or_icu", "or_icu"},         {"icu_wing", "or_icu"},
      {"quarantine", "quarantine"}, {"quarantine_wing", "quarantine"}, {"er", "er"},
      {"emergency_room", "er"}, {"research_lab", "research"}, {"ambulance_bay", "garage"},
      {"helipad", "helipad"}, {"power_plant", "energy"},    {"command_tower", "hq"},
      {"", "hq"},             {"ER", "hq"},
  };
  // The last two rows pin the fallback: an empty type gives the HQ, and so does "ER", because
  // matching is case-sensitive and only "er" is known.
  for (const auto& c : cases) EXPECT_EQ(resolve_building_type(c.raw), c.type) << c.raw;
  ASSERT_EQ(game::BUILDING_SLOTS.size(), 8u);
  EXPECT_EQ(game::building_slot("garage")->x, -8.6f);
  EXPECT_EQ(game::building_slot("ambulance_bay"), nullptr);  // slots know canonical types only
}

TEST(CampusSlots, TheLastRecordOfATypeHoldsItsSlotAndEmptySlotsTakeTheirDefault) {
  // Two records compete for the HQ and two for the ER, one of each pair under an alias, so the
  // later one wins only if aliases are resolved before slots are filled. The bare 7 is no record
  // and must be skipped without disturbing its neighbours.
  const eng::Json list = *eng::parse_json(R"([
    {"id":"b_hq_old","type":"hq","level":2},
    {"id":"b_er_a","type":"er","level":3},
    7,
    {"id":"b_er_b","type":"emergency_room","level":5},
    {"id":"b_tower","type":"command_tower","level":9,"ready_resource":"budget","ready_amount":12}
  ])");
  const auto slots = records_by_slot(list);
  // Slot order: hq, or_icu, quarantine, er, research, garage, helipad, energy.
  EXPECT_EQ(eng::js::get_text(slots[0], "id"), "b_tower");
  // The record came in as "command_tower"; its copy in the slot carries the canonical type.
  EXPECT_EQ(eng::js::get_text(slots[0], "type"), "hq");
  EXPECT_EQ(eng::js::get_int(slots[0], "level"), 9);
  EXPECT_EQ(eng::js::get_text(slots[3], "id"), "b_er_b");
  EXPECT_EQ(eng::js::get_text(slots[3], "type"), "er");
  EXPECT_EQ(slots[1], game::default_building_record("or_icu"));
  EXPECT_EQ(eng::js::get_text(slots[7], "id"), "bld_energy");
  EXPECT_EQ(eng::js::get_text(slots[7], "status"), "idle");
  // The fallback of -1 tells a stored 0 from a missing field.
  EXPECT_EQ(eng::js::get_real(slots[7], "ready_amount", -1), 0.0);
  // The collection itself is left as it was.
  EXPECT_EQ(eng::js::get_text(list.as_array()[3], "type"), "emergency_room");
  // Ids: their own, or "bld_" and the type when missing or empty.
  EXPECT_EQ(game::building_id(*eng::parse_json(R"({"id":""})"), "er"), "bld_er");
  EXPECT_EQ(game::building_id(*eng::parse_json(R"({"id":"b_9"})"), "er"), "b_9");
}

TEST(CampusSlots, BubblesTakeTheLookOfTheirResourceAndUnknownKeysShowTheirName) {
  EXPECT_EQ(game::resource_look("budget").label, "₺ Bütçe");
  EXPECT_EQ(game::resource_look("medicine").label, "+ İlaç");
  EXPECT_EQ(game::resource_look("energy").label, "⚡ Enerji");
  EXPECT_EQ(game::resource_look("research").label, "✦ AR-GE");
  EXPECT_EQ(game::resource_look("research").color, eng::Color(0.68f, 0.56f, 1.0f));
  // A key without a look of its own is used as its own label, with a default colour.
  const game::ResourceLook other = game::resource_look("zodazev");
  EXPECT_EQ(other.label, "zodazev");
  EXPECT_EQ(other.color, eng::Color(0.98f, 0.82f, 0.25f));
}

}  // namespace
