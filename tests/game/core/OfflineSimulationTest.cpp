/*
 * Runs the offline versions of the player's actions one call at a time and checks what each call
 * changes in the game state and what it announces. A test starts from a fresh fixture with the
 * demonstration records, a clock that stands still and a generator with a known seed, so amounts,
 * ids and draws can be written as exact values. The simulation writes into the shared GameState,
 * while the recorder turns state signals, toasts and sound cues into one ordered list of strings.
 * Tests act, read the state, compare that list, and clear it before a second round.
 */
#include "game/core/OfflineSimulation.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/Random.hpp"
#include "engine/i18n/Translations.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/DataRegistry.hpp"
#include "game/core/GameState.hpp"
#include "tests/support/StoreRecorder.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using game::GameState;
using game::OfflineSimulation;
namespace js = eng::js;
using V = std::vector<std::string>;

namespace {

// Both the fixture's generator and picks_of start from this value, which is how a test can predict
// the draws of the simulation.
constexpr std::uint64_t SEED = 1234;

// Gives the toast keys Turkish texts that differ from the keys, so a log entry such as
// "toast:Toplandı:success" shows that TOAST_COLLECTED went through the table.
eng::Translations toast_texts() {
  eng::Translations t;
  t.set_entry("TOAST_COLLECTED", "tr", "Toplandı");
  t.set_entry("TOAST_BUILD_STARTED", "tr", "İnşaat başladı");
  t.set_entry("TOAST_OFFLINE_SAVED", "tr", "Çevrimdışı kaydedildi");
  return t;
}

// The order of the members matters, because C++ builds them as declared: state takes the clock,
// the registry and the translations, sim takes state, random and audio, and rec takes state and
// audio. Moving a user above what it refers to would hand out an object that is not built yet.
class OfflineSimulationTest : public ::testing::Test {
 protected:
  // No test moves this clock, so two actions in a row fall in the same millisecond and the tests
  // for distinct ids really meet a clash.
  eng::ManualClock clock{1'720'000'000.5};
  game::DataRegistry registry;
  eng::Translations translations = toast_texts();
  GameState state{clock, &registry, &translations};
  game::AudioManager audio{nullptr};
  eng::Random random{SEED};
  OfflineSimulation sim{state, random, &audio};
  testing_support::StoreRecorder rec{state, &audio};

  // Returns a reference into the list itself, so a caller can change the record or watch it
  // change. Don't keep it across a call that appends to the list. An unknown id marks the test as
  // failed and yields one shared empty value, which lets the remaining checks run without a null
  // access.
  eng::Json& by_id(eng::Json& list, std::string_view id) {
    for (auto& e : list.get_array()) {
      if (js::get_text(e, "id") == id) return e;
    }
    ADD_FAILURE() << "no record " << id;
    static eng::Json none;
    return none;
  }
  // The entries stay until rec.clear(), so a test may call this repeatedly and index into the same
  // list.
  const std::vector<std::string>& log() { return rec.flush(); }
};

}  // namespace

// ---- buildings and rooms ----------------------------------------------------------------

TEST_F(OfflineSimulationTest, CollectingAddsTheReadyAmountOnce) {
  sim.offline_collect_building("b_hq_1");
  EXPECT_EQ(state.get_resource("budget"), 148500 + 2400);
  // The fallback of -1 makes a missing key fail, since the amount has to be present and set back
  // to 0.
  EXPECT_EQ(js::get_real(by_id(state.buildings, "b_hq_1"), "ready_amount", -1), 0);
  EXPECT_EQ(log(), (V{"resources_changed", "buildings_changed", "toast:Toplandı:success", "sound:collect"}));

  rec.clear();
  const eng::Json before = state.resources;
  // Three ways to have nothing to collect: a building emptied by the call above, one with no
  // amount ready, and an id that doesn't exist.
  for (const char* id : {"b_hq_1", "b_gar_1", "no_such_building"}) sim.offline_collect_building(id);
  EXPECT_EQ(state.resources, before);
  EXPECT_TRUE(log().empty()) << "nothing to collect shows no toast and plays nothing";

  sim.offline_collect_building("b_icu_1");
  EXPECT_EQ(state.get_resource("medicine"), 76200 + 720);
}

TEST_F(OfflineSimulationTest, BuildingAppendsAnIdleRecordWithAServerTimedId) {
  state.server_time_offset_ms = 4000;
  // Read after the offset is set, so the ids expected below are built from the same shifted time
  // that the simulation sees.
  const std::int64_t now = state.now_ms();
  const auto count = state.buildings.get_array().size();
  sim.offline_build_building("helipad", -7, 3);
  sim.offline_build_building("helipad", 8, 8);  // same millisecond

  const auto& list = state.buildings.get_array();
  ASSERT_EQ(list.size(), count + 2);
  // Taken after both builds, because an append may move the records that a reference points to.
  const auto& b = list[count];
  EXPECT_EQ(js::get_text(b, "id"), "b_local_" + std::to_string(now));
  // The second building would get the same id as the first, so its number goes up by one: now,
  // then now + 1.
  EXPECT_EQ(js::get_text(list[count + 1], "id"), "b_local_" + std::to_string(now + 1));
  EXPECT_EQ(js::get_text(b, "type"), "helipad");
  EXPECT_EQ(js::get_int(b, "level"), 1);
  // Each coordinate is stored under two keys, x with gridX and y with gridZ. Both have to agree,
  // and the negative -7 must come through unchanged.
  for (const char* key : {"x", "gridX"}) EXPECT_EQ(js::get_int(b, key), -7) << key;
  for (const char* key : {"y", "gridZ"}) EXPECT_EQ(js::get_int(b, key), 3) << key;
  EXPECT_EQ(js::get_text(b, "status"), "idle");
  EXPECT_EQ(js::get_int(b, "timer_end", -1), 0);
  EXPECT_EQ(js::get_text(b, "ready_resource", "?"), "");
  EXPECT_EQ(js::get_real(b, "ready_amount", -1), 0);
  EXPECT_EQ(state.get_resource("budget"), 148500) << "building costs nothing offline";
  // Only the first three entries are compared, which are those of the first build; the second
  // build adds its own after them.
  EXPECT_EQ(log()[0], "buildings_changed");
  EXPECT_EQ(log()[1], "sound:build");
  EXPECT_EQ(log()[2], "toast:İnşaat başladı:info");
}

TEST_F(OfflineSimulationTest, UpgradingRaisesTheFirstMatchingBuildingByOne) {
  sim.offline_upgrade_building("b_hq_1");
  EXPECT_EQ(js::get_int(by_id(state.buildings, "b_hq_1"), "level"), 6);
  EXPECT_EQ(log(), (V{"buildings_changed", "sound:build", "toast:Çevrimdışı kaydedildi:info"}));

  rec.clear();
  // An id without a building changes nothing and stays silent, with neither a signal nor a sound.
  sim.offline_upgrade_building("b_nowhere");
  EXPECT_TRUE(log().empty());
}

TEST_F(OfflineSimulationTest, PlacedRoomsTakeTheCatalogFootprint) {
  struct Case {
    const char* type;
    std::int64_t w, h;
  };
  // Three types have a footprint in the catalog. The last one is unknown and must still be placed,
  // with a size of 1 by 1.
  const Case cases[] = {{"icu", 2, 1}, {"trauma_or", 2, 2}, {"triage", 1, 1}, {"no_such_room", 1, 1}};
  for (const auto& c : cases) {
    sim.offline_place_room(c.type, 6, 5, 1);
    // Looked up again in each round, since placing a room appends to the list and the newest room
    // is the last one.
    const auto& r = state.rooms.get_array().back();
    EXPECT_EQ(js::get_int(r, "w"), c.w) << c.type;
    EXPECT_EQ(js::get_int(r, "h"), c.h) << c.type;
    EXPECT_EQ(js::get_text(r, "type"), c.type);
  }
  // This is the room of unknown type from the last round, so the checks below also show that such
  // a room gets a complete record.
  const auto& r = state.rooms.get_array().back();
  EXPECT_TRUE(js::get_text(r, "id").starts_with("r_local_"));
  // The arguments 6, 5 and 1 are the two grid coordinates and the rotation, each stored under two
  // names. Level is 1 for a new room.
  for (const char* key : {"gx", "gridX"}) EXPECT_EQ(js::get_int(r, key), 6) << key;
  for (const char* key : {"gy", "gridZ"}) EXPECT_EQ(js::get_int(r, key), 5) << key;
  for (const char* key : {"rot", "rotation", "level"}) EXPECT_EQ(js::get_int(r, key), 1) << key;
  EXPECT_EQ(js::get_text(r, "status"), "idle");
  EXPECT_EQ(log()[0], "rooms_changed");
  EXPECT_EQ(log()[1], "sound:build");
}

// ---- quarantine and triage --------------------------------------------------------------

TEST_F(OfflineSimulationTest, AdmissionsNumberPatientsAfterTheOnesInTheWard) {
  sim.offline_admit_patient();
  sim.offline_admit_patient();
  // Looked up after both admissions. The ward starts with three patients, so the new ones are at
  // index 3 and 4.
  const auto& patients = js::find_array(state.quarantine, "patients");
  ASSERT_EQ(patients->size(), 5u);
  struct Expect {
    const char* name;
    std::int64_t risk;
  };
  // The number in the name is 120 plus the patients already there: 120 + 3 = 123, then 120 + 4 =
  // 124. The risk fits the count modulo 4, plus 1: 3 gives 4, and 4 wraps round to 1.
  const Expect expected[] = {{"Hasta #123", 4}, {"Hasta #124", 1}};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& p = (*patients)[3 + i];
    EXPECT_EQ(js::get_text(p, "name"), expected[i].name);
    EXPECT_EQ(js::get_int(p, "reportedRisk"), expected[i].risk);
    EXPECT_EQ(js::get_int(p, "risk_tier"), expected[i].risk);
    EXPECT_EQ(js::get_text(p, "condition"), "Gözlem Vakası");
    EXPECT_EQ(js::get_text(p, "status"), "pending");
    EXPECT_FALSE(js::get_flag(p, "classified", true));
  }
  EXPECT_TRUE(js::get_text((*patients)[3], "id").starts_with("qp_local_"));
  EXPECT_NE(js::get_text((*patients)[3], "id"), js::get_text((*patients)[4], "id"));
  // An admission announces the ward only, without a toast or a sound.
  EXPECT_EQ(log(), (V{"quarantine_changed", "quarantine_changed"}));

  state.quarantine = eng::JsonObject{};  // a ward without a patient list
  sim.offline_admit_patient();
  // The list has to be looked up again, because replacing the ward above destroyed the one that
  // patients points to. With no patients before it, the new one is 120 + 0 with risk 0 + 1.
  const auto& fresh = js::find_array(state.quarantine, "patients");
  ASSERT_TRUE(fresh && fresh->size() == 1);
  EXPECT_EQ(js::get_text((*fresh)[0], "name"), "Hasta #120");
  EXPECT_EQ(js::get_int((*fresh)[0], "reportedRisk"), 1);
}

TEST_F(OfflineSimulationTest, TheGrantIsClaimedOnce) {
  sim.offline_claim_grant();
  EXPECT_EQ(state.get_resource("budget"), 148500 + 9500);
  // Two spellings of the flag are kept and both must be cleared. The fallback is true, so a flag
  // that was removed instead of set to false would fail.
  EXPECT_FALSE(js::get_flag(state.quarantine, "grant_ready", true));
  EXPECT_FALSE(js::get_flag(state.quarantine, "grantReady", true));
  EXPECT_EQ(log(), (V{"resources_changed", "quarantine_changed", "sound:collect"}));

  rec.clear();
  // The cleared flag is what blocks the second claim: the budget stays at 158000 and nothing is
  // announced.
  sim.offline_claim_grant();
  EXPECT_EQ(state.get_resource("budget"), 148500 + 9500);
  EXPECT_TRUE(log().empty());
}

TEST_F(OfflineSimulationTest, MaintenanceAddsFifteenUpToAHundred) {
  struct Case {
    const char* action;
    const char* key;
    std::int64_t expected;
  };
  // Demonstration ward: hygiene 84, energy 79.
  const Case cases[] = {
      {"sanitize", "hygiene", 99}, {"sanitize", "hygiene", 100}, {"power_boost", "energy", 94},
      {"anything_else", "energy", 100},
  };
  // The cases build on each other in one ward. Hygiene goes 84 + 15 = 99, then 114 is cut to 100;
  // energy goes 79 + 15 = 94, then 109 is cut to 100. An action other than "sanitize" counts as
  // energy.
  for (const auto& c : cases) {
    sim.offline_maintain_quarantine(c.action);
    EXPECT_EQ(js::get_int(state.quarantine, c.key), c.expected) << c.action;
  }
  EXPECT_EQ(js::get_int(state.quarantine, "energyLevel"), 100);
  // One notice for each of the four calls, even where the cap leaves less than fifteen to add.
  EXPECT_EQ(log(), V(4, "quarantine_changed"));

  state.quarantine = eng::JsonObject{};  // defaults of 80
  // With neither value in the ward, each one starts from 80, so 80 + 15 = 95.
  sim.offline_maintain_quarantine("sanitize");
  sim.offline_maintain_quarantine("power_boost");
  EXPECT_EQ(js::get_int(state.quarantine, "hygiene"), 95);
  EXPECT_EQ(js::get_int(state.quarantine, "energy"), 95);
}

TEST_F(OfflineSimulationTest, ResolvingACasePaysOnce) {
  sim.offline_resolve_triage("tc_2");
  const auto& c = by_id(state.triage_cases, "tc_2");
  EXPECT_EQ(js::get_text(c, "status"), "resolved");
  EXPECT_TRUE(js::get_flag(c, "resolved"));
  EXPECT_EQ(state.get_resource("budget"), 148500 + 3200);
  // A neighbouring case must stay open, which shows that only the record with the given id is
  // touched.
  EXPECT_EQ(js::get_text(by_id(state.triage_cases, "tc_1"), "status"), "active");
  EXPECT_EQ(log(), (V{"resources_changed", "triage_changed", "sound:victory"}));

  rec.clear();
  // A resolved case and an unknown one are both ignored, so the budget stays at 148500 + 3200 =
  // 151700.
  sim.offline_resolve_triage("tc_2");
  sim.offline_resolve_triage("tc_none");
  EXPECT_EQ(state.get_resource("budget"), 148500 + 3200);
  EXPECT_TRUE(log().empty());
}

// ---- heroes -----------------------------------------------------------------------------

TEST_F(OfflineSimulationTest, HeroUpgradesByMode) {
  struct Case {
    const char* hero;
    const char* mode;
    const char* key;
    std::int64_t before, after;
  };
  // Demonstration heroes: chief level 18, stars 4, gear 3; surgeon stars 3.
  const Case cases[] = {
      {"hero_chief", "star", "stars", 4, 5},
      {"hero_chief", "star", "stars", 5, 5},  // at the cap, power still rises
      {"hero_chief", "gear", "gearLevel", 3, 4},
      {"hero_chief", "level", "level", 18, 19},
      {"hero_surgeon", "whatever", "level", 14, 15},
  };
  // The order of the cases matters, as the second one needs the five stars left by the first. A
  // mode that isn't known raises the level, as the surgeon's case shows.
  for (const auto& c : cases) {
    // The reference is held across the upgrade, so the checks rely on the hero's record being
    // changed in place.
    auto& h = by_id(state.heroes, c.hero);
    EXPECT_EQ(js::get_int(h, c.key), c.before) << c.mode;
    const std::int64_t power = js::get_int(h, "power");
    sim.offline_upgrade_hero(c.hero, c.mode);
    EXPECT_EQ(js::get_int(h, c.key), c.after) << c.mode;
    EXPECT_EQ(js::get_int(h, "power"), power + 350) << c.mode;
  }
  EXPECT_EQ(js::get_int(by_id(state.heroes, "hero_chief"), "gear_level"), 4);
  // Five upgrades with two entries each make ten. The 22 in the first entry is the demonstration
  // pity counter, which an upgrade leaves alone.
  EXPECT_EQ(log().size(), 10u);
  EXPECT_EQ(log()[0], "heroes_changed:22");
  EXPECT_EQ(log()[1], "sound:collect");

  auto& cbrn = by_id(state.heroes, "hero_cbrn");
  // A hero without a power value counts as having 3000, hence 3000 + 350 = 3350.
  cbrn.get_object().erase("power");
  sim.offline_upgrade_hero("hero_cbrn", "level");
  EXPECT_EQ(js::get_int(cbrn, "power"), 3350);
}

// ---- recruitment ------------------------------------------------------------------------

namespace {

// The catalog indices a generator with `seed` picks in `n` draws from six heroes.
std::vector<std::int64_t> picks_of(std::uint64_t seed, int n) {
  // Repeats the simulation's draws with a generator of its own. This works only while the
  // simulation takes one range_int(0, 5) for each draw and nothing else in between; another random
  // call there would shift the later picks.
  eng::Random r(seed);
  std::vector<std::int64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.range_int(0, 5));
  return out;
}

// The index is a position in the registry's hero list, so a change in the order of that list
// changes which picks count as top rarity.
bool top_rarity(const game::DataRegistry& reg, std::int64_t index) {
  return js::get_text(reg.get_all_heroes()[static_cast<std::size_t>(index)], "rarity") == "SSR";
}

}  // namespace

// The counter starts at 22 and ten draws raise it to 32 at most, below the 49 at which the next
// draw is forced. So the random picks have to come through unchanged.
TEST_F(OfflineSimulationTest, ATenDrawFromTheDemoCounterCannotReachTheGuarantee) {
  const eng::Json heroes_before = state.heroes;
  const eng::Json info_before = state.gacha_info;
  const eng::Json result = sim.offline_pull_gacha(10);

  // Holds only because the pull above is the first use of the fixture's generator, which starts
  // from SEED as well.
  const auto picks = picks_of(SEED, 10);
  const auto& results = js::find_array(result, "results");
  ASSERT_TRUE(results && results->size() == 10);
  std::int64_t pity = 22;
  for (std::size_t i = 0; i < 10; ++i) {
    const auto& def = registry.get_all_heroes()[static_cast<std::size_t>(picks[i])];
    const auto& r = (*results)[i];
    EXPECT_EQ(js::get_text(r, "heroId"), js::get_text(def, "id")) << "draw " << i << " is the random pick";
    EXPECT_EQ(js::get_text(r, "name"), js::get_text(def, "name"));
    EXPECT_EQ(js::get_text(r, "rarity"), js::get_text(def, "rarity"));
    EXPECT_FALSE(js::get_flag(r, "isNew", true));
    EXPECT_EQ(js::get_int(r, "shardsGained"), 10);
    // Follows the counter by hand: a top hero sets it to 0, another hero adds 1. Without a top
    // hero it would end at 32.
    pity = top_rarity(registry, picks[i]) ? 0 : pity + 1;
  }
  EXPECT_EQ(state.gacha_pity, pity);
  EXPECT_TRUE(js::get_flag(result, "ok"));
  // The answer carries the counter too, and it has to match the one in the state.
  EXPECT_EQ(js::get_int(*js::find(result, "gacha"), "pityCounter"), pity);
  EXPECT_EQ(js::get_int(*js::find(result, "gacha"), "pityMax"), 50);
  // Each result names ten shards, yet the hero records must be equal to the copy taken before the
  // pull.
  EXPECT_EQ(state.heroes, heroes_before) << "no shards, no unlocks";
  EXPECT_EQ(state.gacha_info, info_before);
  EXPECT_EQ(log(), (V{"heroes_changed:" + std::to_string(pity)})) << "one notice after all draws, no cue";
}

TEST_F(OfflineSimulationTest, TwentyEightDrawsWithoutATopHeroEndWithTheChief) {
  // A seed whose first 27 picks are all below top rarity.
  constexpr std::uint64_t DRY_SEED = 7222300;
  // Guards the premise of the test. If the generator or the hero order changes, the run stops here
  // and names the pick, and a new seed is needed.
  const auto picks = picks_of(DRY_SEED, 28);
  for (int i = 0; i < 27; ++i) ASSERT_FALSE(top_rarity(registry, picks[i])) << "seed no longer dry at " << i;

  // As the screen draws them: two ten-draws and eight single draws.
  random.seed(DRY_SEED);
  eng::JsonArray results;
  // Declared outside the loop so that the answer to the last single draw is still there for the
  // counter check at the end.
  eng::Json result;
  for (const std::int64_t count : {10, 10, 1, 1, 1, 1, 1, 1, 1, 1}) {
    result = sim.offline_pull_gacha(count);
    for (const auto& r : *js::find_array(result, "results")) results.push_back(r);
  }
  ASSERT_EQ(results.size(), 28u);
  // Draw 27 is still an ordinary pick and raises the counter to 22 + 27 = 49. Draw 28 is then the
  // fiftieth since the last top hero and must give the chief.
  EXPECT_NE(js::get_text(results[26], "rarity"), "SSR");
  EXPECT_EQ(js::get_text(results[27], "heroId"), "hero_chief");
  EXPECT_EQ(js::get_text(results[27], "rarity"), "SSR");
  EXPECT_EQ(state.gacha_pity, 0);
  EXPECT_EQ(js::get_int(*js::find(result, "gacha"), "pityCounter"), 0);
}

TEST_F(OfflineSimulationTest, OnlyTheDrawsTheGameOffersAreDrawn) {
  for (const std::int64_t count : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{2}, std::int64_t{11},
                                   std::int64_t{1'000'000'000'000}}) {
    SCOPED_TRACE(count);
    const std::int64_t pity = state.gacha_pity;
    const eng::Json result = sim.offline_pull_gacha(count);
    // A refused count returns ok as false with an empty result list and leaves the counter alone.
    // The list itself must exist, since the next check reads through it.
    EXPECT_FALSE(js::get_flag(result, "ok"));
    EXPECT_TRUE(js::find_array(result, "results")->empty());
    EXPECT_EQ(state.gacha_pity, pity);
  }
  // Together with the ten-draw above this fixes the accepted counts as 1 and 10.
  EXPECT_EQ(js::find_array(sim.offline_pull_gacha(1), "results")->size(), 1u);
}

TEST_F(OfflineSimulationTest, AmountsStayFiniteWhateverTheRewards) {
  // The largest double plus 1.7e308 would overflow to infinity. The amount has to stay at the
  // largest finite value instead.
  state.resources.as_object()["budget"] = std::numeric_limits<double>::max();
  state.mail = *eng::parse_json(R"([{"id":"m_big","rewards":{"budget":1.7e308}}])");
  sim.offline_claim_mail("m_big");
  EXPECT_EQ(state.get_resource("budget"), std::numeric_limits<double>::max());
}

TEST_F(OfflineSimulationTest, TheGuaranteeOverridesAnyPick) {
  for (std::uint64_t seed = 0; seed < 12; ++seed) {
    random.seed(seed);
    // At 49 the next draw is the guaranteed one. Twelve seeds give different random picks, and
    // each time the chief must come out and the counter fall back to 0.
    state.gacha_pity = 49;
    const eng::Json result = sim.offline_pull_gacha(1);
    EXPECT_EQ(js::get_text(js::find_array(result, "results")->at(0), "heroId"), "hero_chief") << seed;
    EXPECT_EQ(state.gacha_pity, 0);
  }
  EXPECT_TRUE(js::find_array(sim.offline_pull_gacha(0), "results")->empty());
}

// ---- units and research -----------------------------------------------------------------

TEST_F(OfflineSimulationTest, TrainingAddsUnitsUnderTheCatalogKey) {
  struct Case {
    const char* sent;
    std::int64_t quantity;
    const char* key;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"paramedic", 25, "paramedic", 205},
      {"t1_paramedic", 5, "paramedic", 210},  // the training screen names tiers by alias
      {"t4_cbrn", 2, "cbrn_unit", 12},
  };
  for (const auto& c : cases) {
    // The amounts add up over the cases: 180 + 25 = 205, then 5 more through the alias make 210.
    // The alias t4_cbrn leads to cbrn_unit, so a lookup is needed and cutting off the prefix isn't
    // enough.
    sim.offline_train_units(c.sent, c.quantity);
    EXPECT_EQ(js::get_int(state.units, c.key), c.expected) << c.sent;
  }
  EXPECT_FALSE(js::has(state.units, "t1_paramedic"));
  EXPECT_EQ(log().size(), 6u);
  EXPECT_EQ(state.get_resource("budget"), 148500);
  EXPECT_EQ(log()[0], "units_changed");
  EXPECT_EQ(log()[1], "sound:build");

  // Only units are trained: not other keys of the units record, not unknown kinds.
  rec.clear();
  // Comparing the whole record as text also catches a new key that a rejected call might add.
  const std::string before = eng::dump_json(state.units);
  sim.offline_train_units("paramedic", 0);
  sim.offline_train_units("paramedic", -40);
  // This key lies in the units record beside the real units, so finding the key there is not
  // enough to accept it for training.
  sim.offline_train_units("hospital_capacity", 500);
  sim.offline_train_units("drone", 3);
  sim.offline_train_units("", 3);
  EXPECT_EQ(eng::dump_json(state.units), before);
  EXPECT_TRUE(log().empty());
}

TEST_F(OfflineSimulationTest, HealingHealsAtMostTheWounded) {
  // Demonstration: units 180 / 64 / 18, wounded 16 / 5 / 1.
  state.wounded.as_object()["hospital_capacity"] = 600;
  // Remembered before the call, since the request also asks for this key and the number of beds
  // must not move.
  const std::int64_t beds = js::get_int(state.units, "hospital_capacity");
  auto request = eng::parse_json(
      R"({"paramedic": 100, "t2_ambulance": 2, "air_ambulance": -3, "cbrn_unit": 4, "hospital_capacity": 50})");
  // The request covers one case each: 100 asked with 16 wounded heals 16, the alias heals 2 of 5,
  // a negative number heals none, and cbrn_unit has no wounded to heal.
  sim.offline_heal_wounded(*request);
  struct Expect {
    const char* key;
    std::int64_t units, wounded;
  };
  const Expect expected[] = {
      {"paramedic", 196, 0}, {"ambulance", 66, 3}, {"air_ambulance", 18, 1}, {"cbrn_unit", 10, 0}};
  for (const auto& e : expected) {
    EXPECT_EQ(js::get_int(state.units, e.key), e.units) << e.key;
    EXPECT_EQ(js::get_int(state.wounded, e.key), e.wounded) << e.key;
  }
  EXPECT_EQ(js::get_int(state.wounded, "hospital_capacity"), 600) << "not a unit: nothing healed";
  EXPECT_EQ(js::get_int(state.units, "hospital_capacity"), beds);
  // One notice and one sound for the whole request, not one for each kind of unit.
  EXPECT_EQ(log(), (V{"units_changed", "sound:collect"}));
}

TEST_F(OfflineSimulationTest, ResearchRisesToItsMaximumAndAlwaysAnnounces) {
  // Reads the separate table of levels. The fallback -1 tells a node that has no entry from one at
  // level 0.
  auto level_of = [&](std::string_view id) {
    return js::get_int(*js::find(state.research, "levels"), id, -1);
  };
  auto& items = state.research.get_object()["items"];
  sim.offline_start_research("clin_icu_1");
  EXPECT_EQ(level_of("clin_icu_1"), 1);
  EXPECT_EQ(js::get_int(by_id(items, "clin_icu_1"), "level"), 1);

  // Sets the item to 5 by hand and leaves the table alone, so the 5 expected below shows that the
  // item's level is carried over and not raised to 6.
  by_id(items, "clin_triage_1").get_object()["level"] = 5;
  sim.offline_start_research("clin_triage_1");
  EXPECT_EQ(level_of("clin_triage_1"), 5);

  // An unknown node still announces itself, so three calls leave six entries.
  sim.offline_start_research("no_such_node");
  EXPECT_EQ(log(), (V{"research_changed", "sound:collect", "research_changed", "sound:collect", "research_changed",
                      "sound:collect"}));
}

// ---- marches ----------------------------------------------------------------------------

TEST_F(OfflineSimulationTest, ALocalMarchTakesThirtySecondsEachWay) {
  struct Case {
    const char* payload;
    double to_x, to_y;
    const char* name;
    const char* type;
  };
  const Case cases[] = {
      {R"({"type":"rally","targetId":"boss_earthquake","heroIds":["hero_chief"],"units":{"paramedic":30}})", 19, 13,
       "Deprem Afet Bölgesi", "rally"},
      {R"({"targetId":"nowhere"})", 20, 20, "nowhere", "pve"},
  };
  // The clock stands still, so this one reading serves for both marches: arrival is t + 30000 and
  // the return t + 60000.
  const std::int64_t t = state.now_ms();
  for (const auto& c : cases) {
    const auto payload = eng::parse_json(c.payload);
    sim.offline_dispatch_march(*payload);
    // A known target supplies its position and name. For an unknown one the march goes to 20, 20,
    // uses the id as its name and falls back to the type "pve".
    const auto& m = state.marches.get_array().back();
    EXPECT_EQ(js::get_real(m, "to_x"), c.to_x) << c.payload;
    EXPECT_EQ(js::get_real(m, "to_y"), c.to_y);
    EXPECT_EQ(js::get_text(m, "targetName"), c.name);
    EXPECT_EQ(js::get_text(m, "type"), c.type);
    for (const char* key : {"targetId", "target_node_id"}) {
      EXPECT_EQ(js::get_text(m, key), js::get_text(*payload, "targetId")) << key;
    }
    EXPECT_EQ(js::get_real(m, "from_x"), 12);
    EXPECT_EQ(js::get_real(m, "from_y"), 16);
    EXPECT_EQ(js::get_text(m, "playerId"), "p_demo_local");
    EXPECT_EQ(js::get_text(m, "faction"), "own");
    EXPECT_EQ(js::get_text(m, "status"), "marching");
    EXPECT_EQ(js::get_int(m, "depart_at"), t);
    EXPECT_EQ(js::get_int(m, "arrive_at"), t + 30000);
    EXPECT_EQ(js::get_int(m, "return_at"), t + 60000);
    EXPECT_TRUE(js::get_text(m, "id").starts_with("m_local_"));
  }
  const auto& marches = state.marches.get_array();
  // Both marches start in the same millisecond, so their ids must be kept apart.
  EXPECT_NE(js::get_text(marches[marches.size() - 1], "id"), js::get_text(marches[marches.size() - 2], "id"));
  EXPECT_EQ(*js::find(marches[marches.size() - 2], "hero_ids"), eng::Json(eng::JsonArray{"hero_chief"}));
  EXPECT_EQ(js::get_int(*js::find(marches[marches.size() - 2], "units"), "paramedic"), 30);
  // A payload without heroes and units must still give a march with both containers present but
  // empty.
  EXPECT_TRUE(js::find_array(marches.back(), "hero_ids")->empty());
  EXPECT_TRUE(js::find_object(marches.back(), "units")->empty());
  EXPECT_EQ(js::get_int(state.units, "paramedic"), 180) << "units are not taken";
  EXPECT_EQ(log(), (V{"marches_updated", "marches_updated"}));
}

// ---- mail and quests --------------------------------------------------------------------

TEST_F(OfflineSimulationTest, ClaimingMailAddsItsRewardsOnce) {
  sim.offline_claim_mail("mail_1");
  EXPECT_EQ(state.get_resource("budget"), 148500 + 15000);
  EXPECT_EQ(state.get_resource("medicine"), 76200 + 5000);
  EXPECT_EQ(state.get_resource("zodazev"), 2850 + 150);
  const auto& m = by_id(state.mail, "mail_1");
  EXPECT_TRUE(js::get_flag(m, "read"));
  EXPECT_TRUE(js::get_flag(m, "claimed"));
  EXPECT_EQ(state.unread_mail_count, 0);
  // One other mail is still unread in the records, so the getter returns 1 although the stored
  // count is 0.
  EXPECT_EQ(state.get_unread_mail_count(), 1) << "counted from the records from now on";
  EXPECT_EQ(log(), (V{"resources_changed", "mail_updated", "sound:collect"}));

  rec.clear();
  // Neither a claimed mail nor an unknown id pays anything, but both are still announced. This
  // differs from quests, which stay silent in that case.
  sim.offline_claim_mail("mail_1");
  sim.offline_claim_mail("mail_unknown");
  EXPECT_EQ(state.get_resource("budget"), 148500 + 15000);
  EXPECT_EQ(log(), (V{"resources_changed", "mail_updated", "sound:collect", "resources_changed", "mail_updated",
                      "sound:collect"}));
}

TEST_F(OfflineSimulationTest, OnlyAClaimableQuestPaysOut) {
  sim.offline_claim_quest("q_ch_1");
  EXPECT_EQ(js::get_text(by_id(state.quests, "q_ch_1"), "status"), "claimed");
  EXPECT_EQ(state.get_resource("budget"), 148500 + 8000);
  EXPECT_EQ(state.get_resource("zodazev"), 2850 + 100);
  EXPECT_EQ(log(), (V{"resources_changed", "quests_updated", "sound:collect"}));

  rec.clear();
  // A quest already claimed, one still active and one that doesn't exist: none of them may pay or
  // announce anything.
  for (const char* id : {"q_ch_1", "q_ch_2", "q_none"}) sim.offline_claim_quest(id);
  EXPECT_EQ(state.get_resource("budget"), 148500 + 8000);
  EXPECT_EQ(js::get_text(by_id(state.quests, "q_ch_2"), "status"), "active");
  EXPECT_TRUE(log().empty());
}

// ---- chat -------------------------------------------------------------------------------

TEST_F(OfflineSimulationTest, AnUnsentChatMessageIsFiledAsThePlayersOwn) {
  const std::int64_t t = state.now_ms();
  sim.offline_file_chat_message("alliance", "Yardım lazım");
  sim.offline_file_chat_message("alliance", "Tekrar");  // same millisecond, distinct id
  const auto& list = js::find_array(state.chat_messages, "alliance");
  ASSERT_TRUE(list && list->size() == 3);
  // The channel already holds one message, so the two new ones are at index 1 and 2.
  const auto& m = (*list)[1];
  EXPECT_EQ(js::get_text(m, "id"), "local_" + std::to_string(t));
  EXPECT_EQ(js::get_text((*list)[2], "id"), "local_" + std::to_string(t + 1));
  EXPECT_EQ(js::get_text(m, "channel"), "alliance");
  EXPECT_EQ(js::get_text(m, "senderId"), "p_demo_local");
  EXPECT_EQ(js::get_text(m, "senderName"), "Dr. Commander");
  EXPECT_EQ(js::get_text(m, "allianceTag"), "TR112");
  EXPECT_EQ(js::get_text(m, "text"), "Yardım lazım");
  EXPECT_EQ(js::get_int(m, "createdAt"), t);
  EXPECT_EQ(log()[0], "chat_message_received:local_" + std::to_string(t));

  state.player = eng::JsonObject{};  // no profile: the stand-in names
  // With an empty profile the sender id becomes "local", while the name and the tag have fallbacks
  // of their own.
  sim.offline_file_chat_message("global", "x");
  const auto& fresh = js::find_array(state.chat_messages, "global")->back();
  EXPECT_EQ(js::get_text(fresh, "senderId"), "local");
  EXPECT_EQ(js::get_text(fresh, "senderName"), "Dr. Commander");
  EXPECT_EQ(js::get_text(fresh, "allianceTag"), "TR112");
}
