// Campus buildings and interior rooms on the real server: costs, timers, the headquarters
// gate, production into "pendingResource", collection and speed-ups.

#include "tests/server/support/ServerHarness.hpp"

namespace testing_support {
namespace {

using ServerBuildings = ServerGame;

// Follows one headquarters upgrade from its price, through a running timer, to the new level.
TEST_F(ServerBuildings, UpgradeCostsResourcesAndFinishesOnItsTimer) {
  auto hq = building("hq");
  auto id = eng::js::get_text(hq, "id");
  // Balances are read before the upgrade so that the price can be checked as a difference.
  auto budget = resource("budget");
  auto medicine = resource("medicine");
  // The record names the price and time of its next level.
  EXPECT_EQ(num(at(hq, "upgradeCost"), "budget"), 3000);
  EXPECT_EQ(num(at(hq, "upgradeCost"), "medicine"), 750);
  // With the factors named below, the base values are 2000 budget, 500 medicine and 60 s: 2000 x
  // 1.5 = 3000, 500 x 1.5 = 750 and 60 x 1.3 = 78.
  EXPECT_EQ(num(hq, "upgradeSeconds"), 78);

  auto a = api.post("/buildings/" + id + "/upgrade", eng::JsonObject{}, me.token);
  ASSERT_EQ(a.status, 200u) << a.text;
  // Level 1 -> 2 costs the base cost x 1.5 and takes the base time x 1.3.
  EXPECT_EQ(num(a["resources"], "budget"), budget - 3000);
  EXPECT_EQ(num(a["resources"], "medicine"), medicine - 750);
  // End times are in milliseconds on the server clock, while upgradeSeconds is in seconds.
  EXPECT_EQ(num(a["building"], "upgradeEndsAt"), clock.now_ms() + 78'000);
  // The price is taken at once, but the level stays at 1 until the timer ends.
  EXPECT_EQ(num(a["building"], "level"), 1);

  // A second request while the timer runs is a conflict, so an upgrade cannot be queued or paid
  // for twice.
  auto again = api.post("/buildings/" + id + "/upgrade", eng::JsonObject{}, me.token);
  EXPECT_EQ(again.status, 409u);
  EXPECT_EQ(again.error(), "This building is already being upgraded");
  auto timer = find_by(at(state(), "timers"), "refId", id);
  EXPECT_EQ(eng::js::get_text(timer, "category"), "building");
  // The label names the level being built, not the current one.
  EXPECT_EQ(eng::js::get_text(timer, "label"), "Ana Komuta Sv.2");

  // Stops one second short of the 78, where the level must still be 1. The next step goes to 79 s,
  // past the end.
  advance(77);
  EXPECT_EQ(num(building("hq"), "level"), 1);
  advance(2);
  // One snapshot serves all the checks below, so they describe the same moment.
  auto s = state();
  EXPECT_EQ(num(find_by(at(s, "buildings"), "id", id), "level"), 2);
  // Zero stands for no upgrade running.
  EXPECT_EQ(num(find_by(at(s, "buildings"), "id", id), "upgradeEndsAt"), 0);
  EXPECT_EQ(num(at(s, "player"), "hqLevel"), 2);
  EXPECT_TRUE(at(s, "timers").get_array().empty());
  // Reaching level 2 also moves the quest on in the same step, without a separate request.
  EXPECT_EQ(eng::js::get_text(find_by(at(s, "quests"), "id", "q_ch_hq2"), "status"), "claimable");
}

// Each refused request must give its own reason and leave the database as it was.
TEST_F(ServerBuildings, RefusalsExplainThemselvesAndChangeNothing) {
  auto er = eng::js::get_text(building("emergency_room"), "id");
  auto hq = eng::js::get_text(building("hq"), "id");
  // Status 400 is for a type the game does not know, 404 for an id that does not exist, and 409
  // for a valid request the present state forbids. The emergency room is at level 1 like the
  // headquarters, so its step to level 2 has to wait.
  struct Case {
    const char* name;
    std::string path;
    eng::Json body;
    unsigned status;
    std::string message;
  } cases[] = {
      {"headquarters gate", "/buildings/" + er + "/upgrade", eng::JsonObject{}, 409,
       "Upgrade the headquarters to level 2 first"},
      {"unknown building", "/buildings/b_nope/upgrade", eng::JsonObject{}, 404, "Unknown building b_nope"},
      {"spot taken", "/buildings/build", eng::JsonObject{{"type", "helipad"}, {"gridX", 1}, {"gridZ", 1}}, 409,
       "That spot is taken by another building"},
      {"outside the campus", "/buildings/build", eng::JsonObject{{"type", "helipad"}, {"gridX", 12}, {"gridZ", 0}},
       409, "That spot lies outside the campus"},
      {"second headquarters", "/buildings/build", eng::JsonObject{{"type", "hq"}, {"gridX", 8}, {"gridZ", 8}}, 409,
       "The campus already has 1 of hq"},
      {"unknown type", "/buildings/build", eng::JsonObject{{"type", "casino"}, {"gridX", 8}, {"gridZ", 8}}, 400,
       "Unknown building type casino"},
      {"nothing to speed up", "/buildings/" + hq + "/speedup", eng::JsonObject{}, 409, "No timer is running there"},
  };
  auto before = fingerprint(db);
  for (const auto& c : cases) {
    auto a = api.post(c.path, c.body, me.token);
    EXPECT_EQ(a.status, c.status) << c.name;
    EXPECT_EQ(a.error(), c.message) << c.name;
  }
  // Compared before the budget is edited below, since that edit changes the database itself.
  EXPECT_EQ(fingerprint(db), before);

  // Writes the balance directly, the quickest way to a player who can pay 100 of the 3000 needed.
  ASSERT_TRUE(sql(db, "UPDATE resources SET amount = 100 WHERE key = 'budget'"));
  auto poor = api.post("/buildings/" + hq + "/upgrade", eng::JsonObject{}, me.token);
  EXPECT_EQ(poor.status, 409u);
  EXPECT_EQ(poor.error(), "Not enough budget: 3000 needed, 100 available");
  // Neither the budget nor the timer may be touched: the price is checked before any part of the
  // upgrade takes effect.
  EXPECT_EQ(resource("budget"), 100);
  EXPECT_EQ(num(building("hq"), "upgradeEndsAt"), 0);
}

// Production gathers in the building and reaches the player's balance only when it is collected.
TEST_F(ServerBuildings, ProductionAccumulatesUpToStorageAndIsCollected) {
  auto hq = eng::js::get_text(building("hq"), "id");
  EXPECT_EQ(num(at(building("hq"), "pendingResource"), "amount"), 0);
  EXPECT_EQ(api.post("/buildings/" + hq + "/collect", eng::JsonObject{}, me.token).error(), "Nothing to collect yet");

  advance(3600);  // one hour at level 1: 600 budget
  auto pending = at(building("hq"), "pendingResource");
  EXPECT_EQ(eng::js::get_text(pending, "type"), "budget");
  EXPECT_EQ(num(pending, "amount"), 600);
  // Read after the hour has passed, so the 600 gained below can only come from collecting.
  auto budget = resource("budget");
  auto a = api.post("/buildings/" + hq + "/collect", eng::JsonObject{}, me.token);
  ASSERT_EQ(a.status, 200u) << a.text;
  EXPECT_EQ(num(a["collected"], "amount"), 600);
  EXPECT_EQ(num(a["resources"], "budget"), budget + 600);
  EXPECT_EQ(num(at(a["building"], "pendingResource"), "amount"), 0);
  // The clock has not moved since the first collection, so there is nothing left to take.
  EXPECT_EQ(api.post("/buildings/" + hq + "/collect", eng::JsonObject{}, me.token).status, 409u);

  advance(20 * 3600);  // storage holds eight hours
  // Twenty hours at 600 would be 12000, but eight hours of storage stop it at 8 x 600 = 4800.
  EXPECT_EQ(num(at(building("hq"), "pendingResource"), "amount"), 4800);
  auto bay = eng::js::get_text(building("ambulance_bay"), "id");
  // A building that produces nothing has an empty object here, not an amount of zero, and refuses
  // collection.
  EXPECT_TRUE(at(building("ambulance_bay"), "pendingResource").get_object().empty());
  EXPECT_EQ(api.post("/buildings/" + bay + "/collect", eng::JsonObject{}, me.token).status, 409u);
}

// Ends one upgrade with a bag item and the next with premium currency.
TEST_F(ServerBuildings, SpeedUpsSpendBagItemsOrPremiumCurrency) {
  auto hq = eng::js::get_text(building("hq"), "id");
  ASSERT_EQ(api.post("/buildings/" + hq + "/upgrade", eng::JsonObject{}, me.token).status, 200u);
  auto items = bag("speedup_5m");
  auto a = api.post("/buildings/" + hq + "/speedup", eng::JsonObject{{"itemId", "speedup_5m"}}, me.token);
  ASSERT_EQ(a.status, 200u) << a.text;
  EXPECT_TRUE(eng::js::get_flag(a["speedup"], "finished"));
  // The item is worth 300 s, but only the 78 s still left are reported as reduced; the rest is not
  // carried over.
  EXPECT_EQ(num(a["speedup"], "reducedSeconds"), 78);
  EXPECT_EQ(num(a["building"], "level"), 2);
  EXPECT_EQ(num(find_by(a["bag"], "itemId", "speedup_5m"), "quantity"), items - 1);

  auto er = eng::js::get_text(building("emergency_room"), "id");
  // Allowed only because the headquarters has just reached level 2; the order of the two upgrades
  // matters.
  ASSERT_EQ(api.post("/buildings/" + er + "/upgrade", eng::JsonObject{}, me.token).status, 200u);
  auto zodazev = resource("zodazev");
  auto z = api.post("/buildings/" + er + "/speedup", eng::JsonObject{{"useZodazev", true}}, me.token);
  ASSERT_EQ(z.status, 200u) << z.text;
  // The price counts started minutes, so anything up to 60 s costs one unit.
  EXPECT_EQ(num(z["resources"], "zodazev"), zodazev - 1);  // 58.5 s left: one started minute
  EXPECT_EQ(num(z["building"], "level"), 2);

  // Both buildings are now at level 2, so the gate has moved up one level and closes again.
  auto gated = api.post("/buildings/" + er + "/upgrade", eng::JsonObject{}, me.token);
  EXPECT_EQ(gated.error(), "Upgrade the headquarters to level 3 first");
}

// Builds a depot, waits for it to finish, then moves it.
TEST_F(ServerBuildings, NewBuildingsStartAtLevelZeroUnderConstruction) {
  auto budget = resource("budget");
  auto a = api.post("/buildings/build", eng::JsonObject{{"type", "pharmacy_depot"}, {"gridX", 8}, {"gridZ", 8},
                                                        {"rotation", 1}},
                    me.token);
  ASSERT_EQ(a.status, 200u) << a.text;
  // A building under construction is at level 0 and uses the same end time field as an upgrade.
  EXPECT_EQ(num(a["building"], "level"), 0);
  EXPECT_EQ(num(a["building"], "upgradeEndsAt"), clock.now_ms() + 45'000);
  EXPECT_EQ(num(a["resources"], "budget"), budget - 1100);
  auto id = eng::js::get_text(a["building"], "id");
  // Advances by exactly the 45 s of construction, so a timer counts as finished at its end time
  // and not only after it.
  advance(45);
  EXPECT_EQ(num(find_by(at(state(), "buildings"), "id", id), "level"), 1);

  // Campus coordinates may be negative, and a move is held to placement rules as a new building
  // is: the later move to (0, 0) is refused.
  auto moved = api.post("/buildings/" + id + "/move", eng::JsonObject{{"gridX", -10}, {"gridZ", 9}}, me.token);
  ASSERT_EQ(moved.status, 200u) << moved.text;
  EXPECT_EQ(num(moved["building"], "gridX"), -10);
  EXPECT_EQ(api.post("/buildings/" + id + "/move", eng::JsonObject{{"gridX", 0}, {"gridZ", 0}}, me.token).status, 409u);
}

// Tries placements in turn on one floor plan, then looks at the room that fitted.
TEST_F(ServerBuildings, RoomsFitTheFloorPlanWithoutOverlapping) {
  // An icu_bed is 2 wide and 1 deep, and rotation 1 swaps the two. At x = 7 unrotated it would
  // cover 7 and 8, past the right wall. Rotated at z = 5 it covers 5 and 6, past the back wall,
  // but at z = 4 it covers 4 and 5 and fits. Floor 9 is invalid input and gives 400, while a bad
  // position gives 409. The floor 2 case shows that the desk blocks only its own floor.
  struct Case {
    const char* name;
    eng::Json body;
    unsigned status;
  } cases[] = {
      {"over the desk", eng::JsonObject{{"type", "icu"}, {"gridX", 0}, {"gridZ", 0}}, 409},
      {"past the right wall", eng::JsonObject{{"type", "icu_bed"}, {"gridX", 7}, {"gridZ", 3}}, 409},
      {"rotated past the back wall", eng::JsonObject{{"type", "icu_bed"}, {"gridX", 7}, {"gridZ", 5}, {"rotation", 1}},
       409},
      {"no such floor", eng::JsonObject{{"type", "icu_bed"}, {"gridX", 0}, {"gridZ", 4}, {"floor", 9}}, 400},
      {"rotated fits", eng::JsonObject{{"type", "icu_bed"}, {"gridX", 7}, {"gridZ", 4}, {"rotation", 1}}, 200},
      {"other floor is free", eng::JsonObject{{"type", "trauma_or"}, {"gridX", 0}, {"gridZ", 0}, {"floor", 2}}, 200},
  };
  // The cases run in order against one hospital, and a successful one takes up space for those
  // after it.
  for (const auto& c : cases) {
    auto a = api.post("/rooms/build", c.body, me.token);
    EXPECT_EQ(a.status, c.status) << c.name << ": " << a.text;
  }
  auto rooms = at(state(), "rooms");
  // Only one of the icu_bed cases succeeds, so searching by type finds that room.
  auto placed = find_by(rooms, "type", "icu_bed");
  // The record keeps the unrotated size even though this room was placed with rotation 1, so a
  // reader has to apply the rotation itself.
  EXPECT_EQ(num(placed, "w"), 2);
  EXPECT_EQ(num(placed, "h"), 1);
  EXPECT_EQ(num(placed, "level"), 0);
  // Finishes construction, since the upgrade below starts from level 1.
  advance(45);
  auto id = eng::js::get_text(placed, "id");
  auto up = api.post("/rooms/" + id + "/upgrade", eng::JsonObject{}, me.token);
  ASSERT_EQ(up.status, 200u) << up.text;
  // Level 1 shows that the construction is complete, while the new end time belongs to the upgrade
  // to level 2.
  EXPECT_EQ(num(up["room"], "level"), 1);
  EXPECT_GT(num(up["room"], "upgradeEndsAt"), clock.now_ms());
}

// Without the background tick, the request that finds an upgrade finished completes it; the
// player record in that same answer must already count the new level, and the answer
// announces the new score.
TEST(ServerPowerScore, AnswerThatCompletesAnUpgradeCountsItInThePlayerRecord) {
  testing_support::TempDir dir;
  TestClock clock;
  srv::ServerOptions no_tick;
  // An hour between ticks keeps the background work from completing the upgrade before the request
  // under test does.
  no_tick.tick = std::chrono::hours(1);
  TestServer server(dir / "game.db", clock, no_tick);
  auto api = server.client();
  auto me = server.guest("dev_power");
  auto s = api.get("/state", me.token).body;
  // The starting score is only a baseline; later values are checked as steps up from it.
  auto power = num(at(s, "player"), "powerScore");
  auto hq = eng::js::get_text(find_by(at(s, "buildings"), "type", "hq"), "id");
  // Each endpoint must complete an upgrade by itself, so the loop takes the headquarters from
  // level 1 to 2 and then from 2 to 3.
  for (const char* path : {"/state", "/auth/me"}) {
    SCOPED_TRACE(path);
    auto up = api.post("/buildings/" + hq + "/upgrade", eng::JsonObject{}, me.token);
    ASSERT_EQ(up.status, 200u) << up.text;
    // The wait is worked out from the answer because the second upgrade does not last as long as
    // the first. The milliseconds left become seconds, and one more second passes the end: 78000
    // ms gives 79 s.
    clock.advance(static_cast<double>(num(up["building"], "upgradeEndsAt") - clock.now_ms()) / 1000.0 + 1);
    // This is the first request after the timer ran out, so it both completes the upgrade and
    // reports the result.
    auto a = api.get(path, me.token);
    ASSERT_EQ(a.status, 200u) << a.text;
    power += 150;  // one building level
    EXPECT_EQ(num(at(a.body, "player"), "powerScore"), power);
    // The score also stands at the top level of the answer, which is how a change is announced.
    EXPECT_EQ(num(a.body, "powerScore"), power);
  }
  // Asking again with no change in between must leave the top-level field out, so its presence
  // alone signals a new score.
  EXPECT_FALSE(eng::js::has(api.get("/state", me.token).body, "powerScore"));  // nothing changed since
}
}  // namespace
}  // namespace testing_support
