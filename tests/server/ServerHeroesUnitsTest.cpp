// Heroes, recruitment, units and research on the real server.

#include "tests/server/support/ServerHarness.hpp"

namespace testing_support {
namespace {

using ServerHeroesUnits = ServerGame;

TEST_F(ServerHeroesUnits, RecruitmentPaysWithTicketsThenPremiumAndCountsPity) {
  auto a = api.post("/gacha/pull", eng::JsonObject{{"count", 3}}, me.token);
  ASSERT_EQ(a.status, 200u) << a.text;
  ASSERT_EQ(a["results"].get_array().size(), 3u);
  EXPECT_EQ(num(find_by(a["bag"], "itemId", "gacha_ticket"), "quantity"), 0);
  EXPECT_FALSE(a.body.get_object().contains("resources"));  // tickets paid, not currency
  EXPECT_EQ(num(a["gacha"], "totalPulls"), 3);
  for (const auto& r : a["results"].get_array()) {
    auto hero = find_by(a["heroes"], "id", eng::js::get_text(r, "heroId"));
    EXPECT_TRUE(eng::js::get_flag(hero, "unlocked"));
    // A new hero is recruited; a known one turns into shards.
    EXPECT_EQ(eng::js::get_flag(r, "isNew"), num(r, "shardsGained") == 0);
  }

  auto zodazev = resource("zodazev");
  auto b = api.post("/gacha/pull", eng::JsonObject{{"count", 1}}, me.token);
  ASSERT_EQ(b.status, 200u);
  EXPECT_EQ(num(b["resources"], "zodazev"), zodazev - 120);

  auto broke = api.post("/gacha/pull", eng::JsonObject{{"count", 10}}, me.token);
  EXPECT_EQ(broke.status, 409u);
  EXPECT_EQ(broke.error(), "Not enough zodazev: 1200 needed, " + std::to_string(zodazev - 120) + " available");
}

TEST_F(ServerHeroesUnits, TheFiftiethDrawWithoutTopRarityIsGuaranteed) {
  ASSERT_TRUE(sql(db, "UPDATE players SET gacha_pity = 49, gacha_sr_counter = 0"));
  auto a = api.post("/gacha/pull", eng::JsonObject{{"count", 1}}, me.token);
  ASSERT_EQ(a.status, 200u) << a.text;
  EXPECT_EQ(eng::js::get_text(a["results"].get_array()[0], "rarity"), "SSR");
  EXPECT_EQ(num(a["gacha"], "pityCounter"), 0);

  ASSERT_TRUE(sql(db, "UPDATE players SET gacha_pity = 10, gacha_sr_counter = 9"));
  auto b = api.post("/gacha/pull", eng::JsonObject{{"count", 1}}, me.token);
  ASSERT_EQ(b.status, 200u);
  EXPECT_NE(eng::js::get_text(b["results"].get_array()[0], "rarity"), "R");
  EXPECT_EQ(num(b["gacha"], "srGuaranteeCounter"), 0);
}

TEST_F(ServerHeroesUnits, HeroUpgradesCostAndRaisePower) {
  auto chief = find_by(at(state(), "heroes"), "id", "hero_chief");
  auto power = num(chief, "power");
  auto budget = resource("budget");
  auto a = api.post("/heroes/hero_chief/upgrade", eng::JsonObject{{"mode", "level"}}, me.token);
  ASSERT_EQ(a.status, 200u) << a.text;
  EXPECT_EQ(num(a["hero"], "level"), 2);
  EXPECT_GT(num(a["hero"], "power"), power);
  EXPECT_EQ(num(a["resources"], "budget"), budget - 400);
  EXPECT_GT(num(a.body, "powerScore"), 0);

  struct Case {
    const char* name;
    std::string hero;
    eng::Json body;
    unsigned status;
    std::string message;
  } cases[] = {
      {"no shards for a star", "hero_chief", eng::JsonObject{{"mode", "star"}}, 409,
       "Not enough shards: 10 needed, 0 held"},
      {"not recruited", "hero_cbrn", eng::JsonObject{{"mode", "level"}}, 409, "This hero is not recruited yet"},
      {"unknown hero", "hero_ghost", eng::JsonObject{{"mode", "level"}}, 404, "Unknown hero hero_ghost"},
      {"unknown mode", "hero_chief", eng::JsonObject{{"mode", "wings"}}, 400, "\"mode\" must be level, star or gear"},
  };
  for (const auto& c : cases) {
    auto r = api.post("/heroes/" + c.hero + "/upgrade", c.body, me.token);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.error(), c.message) << c.name;
  }
  ASSERT_TRUE(sql(db, "UPDATE heroes SET shards = 25 WHERE hero_id = 'hero_chief'"));
  auto star = api.post("/heroes/hero_chief/upgrade", eng::JsonObject{{"mode", "star"}}, me.token);
  ASSERT_EQ(star.status, 200u);
  EXPECT_EQ(num(star["hero"], "stars"), 2);
  EXPECT_EQ(num(star["hero"], "shards"), 15);
}

TEST_F(ServerHeroesUnits, TrainingQueuesRunOneAfterAnother) {
  auto budget = resource("budget");
  auto a = api.post("/units/train", eng::JsonObject{{"unitType", "t1_paramedic"}, {"quantity", 10}}, me.token);
  ASSERT_EQ(a.status, 200u) << a.text;
  EXPECT_EQ(num(a["resources"], "budget"), budget - 400);
  auto queue = at(a["units"], "trainingQueue").get_array();
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(num(queue[0], "endsAt"), clock.now_ms() + 30'000);  // 3 s each
  auto b = api.post("/units/train", eng::JsonObject{{"unitType", "ambulance"}, {"quantity", 2}}, me.token);
  ASSERT_EQ(b.status, 200u);
  auto second = at(b["units"], "trainingQueue").get_array()[1];
  EXPECT_EQ(num(second, "startedAt"), clock.now_ms() + 30'000);
  EXPECT_EQ(num(second, "endsAt"), clock.now_ms() + 44'000);

  auto heli = api.post("/units/train", eng::JsonObject{{"unitType", "air_ambulance"}, {"quantity", 1}}, me.token);
  EXPECT_EQ(heli.status, 409u);
  EXPECT_EQ(heli.error(), "Training air_ambulance needs helipad at level 1");

  advance(30);
  auto units = at(state(), "units");
  EXPECT_EQ(num(at(units, "counts"), "paramedic"), 70);
  EXPECT_EQ(num(at(units, "counts"), "ambulance"), 12);
  advance(14);
  EXPECT_EQ(num(at(at(state(), "units"), "counts"), "ambulance"), 14);
}

TEST_F(ServerHeroesUnits, HealingTakesOnlyTheWounded) {
  ASSERT_TRUE(sql(db, "UPDATE units SET wounded = 8 WHERE unit = 'paramedic'"));
  auto too_many = api.post("/units/heal", eng::JsonObject{{"units", eng::JsonObject{{"paramedic", 9}}}}, me.token);
  EXPECT_EQ(too_many.status, 409u);
  EXPECT_EQ(too_many.error(), "Only 8 wounded paramedic to heal");
  auto a = api.post("/units/heal", eng::JsonObject{{"units", eng::JsonObject{{"paramedic", 8}}}}, me.token);
  ASSERT_EQ(a.status, 200u) << a.text;
  EXPECT_EQ(num(at(a["units"], "wounded"), "paramedic"), 0);
  auto entry = at(a["units"], "healingQueue").get_array().at(0);
  EXPECT_EQ(num(entry, "quantity"), 8);
  auto queue_id = eng::js::get_text(entry, "id");
  // A speed-up on the healing entry brings the soldiers back at once.
  auto s = api.post("/units/speedup", eng::JsonObject{{"queueId", queue_id}, {"queueType", "healing"}}, me.token);
  ASSERT_EQ(s.status, 200u) << s.text;
  EXPECT_EQ(num(at(s["units"], "counts"), "paramedic"), 68);
}

TEST_F(ServerHeroesUnits, ResearchNeedsItsPrerequisiteAndRunsOneAtATime) {
  auto locked = api.post("/research/start", eng::JsonObject{{"researchId", "clin_icu_1"}}, me.token);
  EXPECT_EQ(locked.status, 409u);
  EXPECT_EQ(locked.error(), "Research clin_triage_1 first");
  auto a = api.post("/research/start", eng::JsonObject{{"researchId", "clin_triage_1"}}, me.token);
  ASSERT_EQ(a.status, 200u) << a.text;
  EXPECT_EQ(eng::js::get_text(at(a["research"], "active"), "id"), "clin_triage_1");
  EXPECT_EQ(num(a["resources"], "research"), 2000 - 400);
  EXPECT_EQ(api.post("/research/start", eng::JsonObject{{"researchId", "ops_fleet_1"}}, me.token).error(),
            "Another research is already running");
  EXPECT_EQ(api.post("/research/start", eng::JsonObject{{"researchId", "rd_ai_1"}}, me.token).status, 404u);
  advance(60);
  auto research = at(state(), "research");
  EXPECT_EQ(num(find_by(at(research, "items"), "id", "clin_triage_1"), "level"), 1);
  EXPECT_DOUBLE_EQ(eng::js::get_real(at(research, "activeBuffs"), "healing_speed"), 0.08);
  EXPECT_TRUE(at(research, "active").get_object().empty());
  EXPECT_EQ(api.post("/research/start", eng::JsonObject{{"researchId", "clin_icu_1"}}, me.token).status, 200u);
}

}  // namespace
}  // namespace testing_support
