// Quests, the shop, the bag and the rankings on the real server.

#include "tests/server/support/ServerHarness.hpp"

namespace testing_support {
namespace {

using ServerShop = ServerGame;

// Plays through buying, using, claiming and ranking over HTTP and checks the amounts in the
// replies. The tests read a balance first and compare the change, so they do not depend on what a
// new account starts with. Where play would take too long, they advance the test clock or write to
// the database directly. Refusals are checked beside the successes, by status or by exact message.
TEST_F(ServerShop, PurchasesGoIntoTheBagForTheirPrice) {
  auto shop = api.get("/shop", me.token);
  ASSERT_EQ(shop["items"].get_array().size(), 6u);
  auto zodazev = resource("zodazev");
  auto items = bag("speedup_5m");
  auto a = api.post("/shop/buy", eng::JsonObject{{"shopItemId", "shop_speedup_5m"}, {"quantity", 3}}, me.token);
  ASSERT_EQ(a.status, 200u) << a.text;
  // Three at 30 each make 90.
  EXPECT_EQ(num(a["resources"], "zodazev"), zodazev - 90);
  EXPECT_EQ(num(find_by(a["bag"], "itemId", "speedup_5m"), "quantity"), items + 3);
  EXPECT_EQ(num(a["purchased"], "quantity"), 3);

  auto budget = resource("budget");
  auto crate = api.post("/shop/buy", eng::JsonObject{{"shopItemId", "shop_med_pack"}}, me.token);
  ASSERT_EQ(crate.status, 200u);
  EXPECT_EQ(num(crate["resources"], "budget"), budget - 12000);  // the one item paid in budget

  // Nine at 200 each cost 1800, more than the account holds.
  auto poor = api.post("/shop/buy", eng::JsonObject{{"shopItemId", "shop_shield_8h"}, {"quantity", 9}}, me.token);
  EXPECT_EQ(poor.status, 409u);
  // The balance named is the one after the speed-ups alone, which shows that the crate took no
  // ZodAzev. An account that began with 500 would read 410 here.
  EXPECT_EQ(poor.error(), "Not enough zodazev: 1800 needed, " + std::to_string(zodazev - 90) + " available");
  EXPECT_EQ(api.post("/shop/buy", eng::JsonObject{{"shopItemId", "shop_tank"}}, me.token).status, 404u);
}

TEST_F(ServerShop, BagItemsDoWhatTheySay) {
  // Buys the pack that is used next, as the bag can only give out what it holds.
  ASSERT_EQ(api.post("/shop/buy", eng::JsonObject{{"shopItemId", "shop_med_pack"}}, me.token).status, 200u);
  auto medicine = resource("medicine");
  auto pack = api.post("/bag/use", eng::JsonObject{{"itemId", "pack_med_5k"}}, me.token);
  ASSERT_EQ(pack.status, 200u) << pack.text;
  EXPECT_EQ(num(pack["resources"], "medicine"), medicine + 5000);
  // Using the last one removes the entry from the bag; it does not stay with a quantity of 0.
  EXPECT_TRUE(find_by(pack["bag"], "itemId", "pack_med_5k").is_null());

  auto shield = api.post("/bag/use", eng::JsonObject{{"itemId", "shield_8h"}}, me.token);
  ASSERT_EQ(shield.status, 200u);
  // Eight hours in milliseconds, 28,800,000, counted from now.
  EXPECT_EQ(num(shield.body, "shieldUntil"), clock.now_ms() + 8 * 3600 * 1000);
  // Read again from the full state, to show that the shield was stored and not just reported in
  // the reply.
  EXPECT_EQ(num(at(state(), "player"), "shieldUntil"), clock.now_ms() + 8 * 3600 * 1000);

  // With no timer running the item is refused, so the upgrade has to be started before it can be
  // used.
  EXPECT_EQ(api.post("/bag/use", eng::JsonObject{{"itemId", "speedup_15m"}}, me.token).error(),
            "No timer is running to speed up");
  auto hq = eng::js::get_text(building("hq"), "id");
  ASSERT_EQ(api.post("/buildings/" + hq + "/upgrade", eng::JsonObject{}, me.token).status, 200u);
  auto used = api.post("/bag/use", eng::JsonObject{{"itemId", "speedup_15m"}}, me.token);
  ASSERT_EQ(used.status, 200u) << used.text;
  // The upgrade takes 78 seconds and the item cuts 900, so the upgrade finishes at once and the
  // level rises without the clock moving.
  EXPECT_TRUE(eng::js::get_flag(used["speedup"], "finished"));
  EXPECT_EQ(num(building("hq"), "level"), 2);

  EXPECT_EQ(api.post("/bag/use", eng::JsonObject{{"itemId", "gacha_ticket"}}, me.token).status, 409u);
  // The message gives the item's display name, not the id that was sent.
  EXPECT_EQ(api.post("/bag/use", eng::JsonObject{{"itemId", "pack_budget_10k"}}, me.token).error(),
            "Not enough 10K Bütçe Ödeneği in the bag: 1 needed, 0 held");
}

TEST_F(ServerShop, PremiumSpendingEarnsVipPointsAndLevels) {
  // Reads both numbers from a fresh state on each call, so every check sees what the server holds
  // at that moment.
  auto vip = [&] {
    auto p = at(state(), "player");
    return std::pair{num(p, "vipPoints"), num(p, "vipLevel")};
  };
  using Vip = std::pair<std::int64_t, std::int64_t>;
  EXPECT_EQ(vip(), Vip(0, 0));
  // Ten speed-ups of 1 ZodAzev each add up to one point.
  for (int i = 0; i < 10; ++i) {
    auto t = api.post("/units/train", eng::JsonObject{{"unitType", "paramedic"}, {"quantity", 1}}, me.token);
    ASSERT_EQ(t.status, 200u) << t.text;
    // The training before this one was finished by its speed-up, so the first entry is the one
    // just queued.
    auto queue_id = eng::js::get_text(at(t["units"], "trainingQueue").get_array().at(0), "id");
    auto s = api.post("/units/speedup",
                      eng::JsonObject{{"queueId", queue_id}, {"queueType", "training"}, {"useZodazev", true}}, me.token);
    ASSERT_EQ(s.status, 200u) << s.text;
  }
  // One point stands for 10 spent. Ten payments of 1 count together, so the remainders are kept:
  // rounding each payment down by itself would give 0.
  EXPECT_EQ(vip(), Vip(1, 0));
  // Ten pulls cost 1200, so the balance is raised first. It is written straight to the database,
  // and the total below shows that it earns no points.
  ASSERT_TRUE(sql(db, "UPDATE resources SET amount = 100000 WHERE key = 'zodazev'"));
  ASSERT_EQ(api.post("/gacha/pull", eng::JsonObject{{"count", 10}, {"useTickets", false}}, me.token).status, 200u);
  // 1200 / 10 gives 120 points, and the one from before makes 121.
  EXPECT_EQ(vip(), Vip(121, 1));  // 1200 more spent; level 1 starts at 100 points
}

TEST_F(ServerShop, QuestsBecomeClaimableOnceAndDailyOnesEachDay) {
  auto hq = eng::js::get_text(building("hq"), "id");
  // Before the upgrade the claim must be refused with this reason, which differs from the one for
  // a second claim.
  EXPECT_EQ(api.post("/quests/q_ch_hq2/claim", eng::JsonObject{}, me.token).error(), "That quest is not complete yet");
  ASSERT_EQ(api.post("/buildings/" + hq + "/upgrade", eng::JsonObject{}, me.token).status, 200u);
  // Exactly the upgrade's 78 seconds, so level 2 is reached and the quest is complete.
  advance(78);
  // Read after the clock has moved, so that the 5000 is the only change between this balance and
  // the reply.
  auto budget = resource("budget");
  auto claim = api.post("/quests/q_ch_hq2/claim", eng::JsonObject{}, me.token);
  ASSERT_EQ(claim.status, 200u) << claim.text;
  EXPECT_EQ(num(claim["resources"], "budget"), budget + 5000);
  EXPECT_EQ(eng::js::get_text(find_by(claim["quests"], "id", "q_ch_hq2"), "status"), "claimed");
  EXPECT_EQ(api.post("/quests/q_ch_hq2/claim", eng::JsonObject{}, me.token).error(),
            "That quest's reward was already claimed");

  // Three collections complete the daily quest; a new day starts it over.
  for (int i = 0; i < 3; ++i) {
    advance(3600);
    ASSERT_EQ(api.post("/buildings/" + hq + "/collect", eng::JsonObject{}, me.token).status, 200u);
  }
  ASSERT_EQ(api.post("/quests/q_d_collect/claim", eng::JsonObject{}, me.token).status, 200u);
  // A second claim on the same day is a conflict, as it is for the quest above.
  EXPECT_EQ(api.post("/quests/q_d_collect/claim", eng::JsonObject{}, me.token).status, 409u);
  // A full 24 hours crosses into a new day whatever time the clock started at.
  advance(24 * 3600);
  auto daily = find_by(at(state(), "quests"), "id", "q_d_collect");
  // Back to active with no progress, although the claim was made the day before: a daily quest
  // does not stay claimed.
  EXPECT_EQ(eng::js::get_text(daily, "status"), "active");
  EXPECT_EQ(num(daily, "progress"), 0);
  EXPECT_EQ(api.post("/quests/q_nope/claim", eng::JsonObject{}, me.token).status, 404u);
}

TEST_F(ServerShop, RankingsOrderPlayersAndAlliancesByPower) {
  auto strong = server.guest("dev_strong", "Dr. Strong");
  // Sets the count far above a new player's 60, to leave no doubt about the order.
  ASSERT_TRUE(sql(db, "UPDATE units SET count = 5000 WHERE unit = 'paramedic' AND player_id = '" + strong.id + "'"));
  api.get("/state", strong.token);  // refreshes the stored power score
  auto players = api.get("/leaderboards?type=players&limit=50", me.token);
  ASSERT_EQ(players.status, 200u);
  auto entries = players["entries"].get_array();
  // The fixture's own player and the strong one.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(eng::js::get_text(entries[0], "id"), strong.id);
  EXPECT_EQ(num(entries[0], "rank"), 1);
  EXPECT_GT(num(entries[0], "powerScore"), num(entries[1], "powerScore"));
  EXPECT_EQ(num(entries[1], "hqLevel"), 1);
  // The limit cuts the list even though a second player is there to be ranked.
  EXPECT_EQ(api.get("/leaderboards?type=players&limit=1", me.token)["entries"].get_array().size(), 1u);

  ASSERT_EQ(api.post("/alliances/create", eng::JsonObject{{"name", "Guclu Ag"}, {"tag", "GUC"}}, strong.token).status,
            200u);
  auto alliances = api.get("/leaderboards?type=alliances&limit=50", me.token);
  ASSERT_EQ(alliances["entries"].get_array().size(), 1u);
  EXPECT_EQ(eng::js::get_text(alliances["entries"].get_array()[0], "tag"), "GUC");
  // The founder counts as a member.
  EXPECT_EQ(num(alliances["entries"].get_array()[0], "memberCount"), 1);
  // A ranking of an unknown type is a bad request, not an empty list.
  EXPECT_EQ(api.get("/leaderboards?type=heroes", me.token).status, 400u);
}

}  // namespace
}  // namespace testing_support
