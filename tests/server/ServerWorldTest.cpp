// The world map, marches, scouting and rallies on the real server.

#include "tests/server/support/ServerHarness.hpp"

#include <cmath>

namespace testing_support {
namespace {

// Helpers that look at the world as a client does, through the map and mail routes. Each call asks
// the server again, so a value needed for a later comparison must be stored before the clock
// moves.
class ServerWorld : public ServerGame {
 protected:
  // Seen by `me`, with a radius of 60 around (20, 20), wide enough for the sites and campuses that
  // the tests look up.
  eng::Json map() const { return api.get("/world/map?cx=20&cy=20&radius=60", me.token).body; }
  // One map entity by id. A player's campus carries the player's own id, so this finds campuses
  // too.
  eng::Json site(const std::string& id) const { return find_by(at(map(), "entities"), "id", id); }
  // Returns the first incident of that level, or an empty value if there is none; callers check
  // `is_object()` before using it.
  eng::Json incident_of_level(std::int64_t level) const {
    auto entities = at(map(), "entities");
    for (const auto& e : entities.get_array()) {
      if (eng::js::get_text(e, "kind") == "incident" && num(e, "level") == level) return e;
    }
    return {};
  }
  // Returns the first mail whose title begins with the prefix, so a title may continue with
  // details of its own. The player is a parameter because reports also go to defenders and rally
  // partners.
  eng::Json mail_titled(const Player& p, const std::string& prefix) const {
    auto mail = api.get("/mail", p.token);
    for (const auto& m : mail["mail"].get_array()) {
      if (eng::js::get_text(m, "title").starts_with(prefix)) return m;
    }
    return {};
  }
};

TEST_F(ServerWorld, TheMapShowsTheRedZoneSitesAndCampuses) {
  auto m = map();
  EXPECT_EQ(num(at(m, "redZone"), "minX"), 14);
  EXPECT_EQ(num(at(m, "redZone"), "maxY"), 26);
  auto hub = site("hub_central_hospital");
  EXPECT_EQ(eng::js::get_text(hub, "kind"), "hub");
  EXPECT_EQ(num(hub, "x"), 20);
  auto campus = site(me.id);
  EXPECT_EQ(eng::js::get_text(campus, "kind"), "campus");
  EXPECT_EQ(eng::js::get_text(campus, "ownerId"), me.id);
  auto home = at(state(), "player");
  // The map and the player's own state must agree on where the campus stands.
  EXPECT_EQ(num(campus, "x"), num(home, "mapX"));
  // A small radius around one corner leaves the middle out.
  auto corner = api.get("/world/map?cx=0&cy=0&radius=3", me.token);
  EXPECT_TRUE(find_by(corner["entities"], "id", "hub_central_hospital").is_null());
  // A coordinate that is not a number is refused as a bad request, not read as 0.
  EXPECT_EQ(api.get("/world/map?cx=abc", me.token).status, 400u);
}

TEST_F(ServerWorld, AMarchTravelsFightsReturnsAndReportsByMail) {
  // The loot and losses below are worked out for level 1, so no other incident will do.
  auto target = incident_of_level(1);
  ASSERT_TRUE(target.is_object());
  auto target_id = eng::js::get_text(target, "id");
  auto home = at(state(), "player");
  double distance = std::hypot(static_cast<double>(num(target, "x") - num(home, "mapX")),
                               static_cast<double>(num(target, "y") - num(home, "mapY")));
  // Time in milliseconds for the straight-line distance: 10 fields take 10 x 600,000 / 65, about
  // 92,308 ms. Very short trips are raised to 5000 ms. The twelve ambulances sent along do not
  // change the time.
  auto travel = std::max<std::int64_t>(5000, std::llround(distance * 600'000.0 / 65.0));  // paramedics: speed 65

  WsTestClient ws;
  ASSERT_TRUE(ws.connect(server.port(), "?token=" + me.token));
  // Two lenient inputs at once: "t1_paramedic" is accepted as another spelling of "paramedic", and
  // the hero named twice counts once, as the size check below shows.
  auto a = api.post("/world/march",
                    eng::JsonObject{{"type", "pve"},
                                    {"targetId", target_id},
                                    {"heroIds", eng::JsonArray{"hero_chief", "hero_chief"}},
                                    {"units", eng::JsonObject{{"t1_paramedic", 60}, {"ambulance", 12}}}},
                    me.token);
  ASSERT_EQ(a.status, 200u) << a.text;
  auto march = a["march"];
  EXPECT_EQ(eng::js::get_text(march, "status"), "marching");
  EXPECT_EQ(num(march, "arrivesAt"), clock.now_ms() + travel);
  // The way back takes as long as the way out, and the fight itself adds no time.
  EXPECT_EQ(num(march, "returnsAt"), clock.now_ms() + 2 * travel);
  EXPECT_EQ(num(at(a["units"], "counts"), "paramedic"), 0);
  EXPECT_EQ(at(march, "heroIds").get_array().size(), 1u);
  // The chief and all 60 paramedics are away, so a second march with them is refused.
  auto busy = api.post("/world/march",
                       eng::JsonObject{{"targetId", target_id}, {"heroIds", eng::JsonArray{"hero_chief"}},
                                       {"units", eng::JsonObject{{"paramedic", 1}}}},
                       me.token);
  EXPECT_EQ(busy.status, 409u);

  // `travel` is in milliseconds and `advance` takes seconds. The clock now stands exactly at the
  // arrival time.
  advance(static_cast<double>(travel) / 1000.0);
  auto arrived = ws.wait_for("march_update");  // the push of the departure
  ASSERT_TRUE(arrived);
  std::optional<eng::Json> update;
  // Skips any march update that is not yet the return. The wait gives an empty optional when
  // nothing more comes, which ends the loop and fails the assertion below.
  while ((update = ws.wait_for("march_update"))) {
    if (eng::js::get_text(at(at(*update, "data"), "march"), "status") == "returning") break;
  }
  ASSERT_TRUE(update) << "no arrival event";
  auto fought = at(at(*update, "data"), "march");
  // 60 x 18 + 12 x 55 + the chief's 2808 beats a level 1 incident (2500).
  EXPECT_EQ(num(at(fought, "loot"), "budget"), 400);
  // Three of 60 are lost, one in twenty. The same share of twelve ambulances would be 0.6, and all
  // twelve come home.
  EXPECT_EQ(num(at(fought, "units"), "paramedic"), 57);

  // The second leg, which brings the clock to `returnsAt`.
  advance(static_cast<double>(travel) / 1000.0);
  auto home_patch = ws.wait_for("state_patch");  // the client learns of the return unasked
  ASSERT_TRUE(home_patch);
  EXPECT_EQ(num(at(at(at(*home_patch, "data"), "units"), "counts"), "paramedic"), 57);
  auto units = at(state(), "units");
  EXPECT_EQ(num(at(units, "counts"), "paramedic"), 57);
  EXPECT_EQ(num(at(units, "counts"), "ambulance"), 12);
  // Losses are wounded, not gone: 57 at home and 3 wounded make up the 60 that left.
  EXPECT_EQ(num(at(units, "wounded"), "paramedic"), 3);
  EXPECT_TRUE(at(state(), "marches").get_array().empty());
  EXPECT_TRUE(ws.wait_for("mail_new"));

  auto report = mail_titled(me, "Operasyon Raporu");
  ASSERT_TRUE(report.is_object());
  // The spoils are attached to the report and reach the balance only when the mail is claimed, so
  // research is read before the claim.
  EXPECT_EQ(num(at(report, "rewards"), "medicine"), 150);
  auto research = resource("research");
  auto claim = api.post("/mail/" + eng::js::get_text(report, "id") + "/claim", eng::JsonObject{}, me.token);
  ASSERT_EQ(claim.status, 200u) << claim.text;
  EXPECT_EQ(num(claim["resources"], "research"), research + 40);
  EXPECT_EQ(eng::js::get_text(find_by(at(state(), "quests"), "id", "q_ch_march"), "status"), "claimable");
}

TEST_F(ServerWorld, MarchRefusals) {
  // A fingerprint of the database before the refused requests; the equal one at the end shows that
  // none of them wrote anything.
  auto before = fingerprint(db);
  // Each row has one thing wrong and its exact message. The unit limit is tested right at its
  // edge, 61 against 60 at home. Most rows give no `type`, so the march route must manage without
  // one.
  struct Case {
    const char* name;
    eng::Json body;
    unsigned status;
    std::string message;
  } cases[] = {
      {"own campus", eng::JsonObject{{"targetId", me.id}, {"units", eng::JsonObject{{"paramedic", 1}}}}, 409,
       "That is your own campus"},
      {"unknown site", eng::JsonObject{{"targetId", "nowhere"}, {"units", eng::JsonObject{{"paramedic", 1}}}}, 404,
       "Unknown map site nowhere"},
      {"no units", eng::JsonObject{{"targetId", "boss_pandemic"}, {"units", eng::JsonObject{{"paramedic", 0}}}}, 400,
       "Send at least one unit"},
      {"more than home", eng::JsonObject{{"targetId", "boss_pandemic"}, {"units", eng::JsonObject{{"paramedic", 61}}}},
       409, "Not enough paramedic: 61 needed, 60 at home"},
      {"unknown unit", eng::JsonObject{{"targetId", "boss_pandemic"}, {"units", eng::JsonObject{{"tank", 1}}}}, 400,
       "Unknown unit type tank"},
      {"gathering an incident",
       eng::JsonObject{{"type", "gather"}, {"targetId", "boss_pandemic"}, {"units", eng::JsonObject{{"paramedic", 1}}}},
       409, "Only supply depots can be gathered"},
      {"locked hero",
       eng::JsonObject{{"targetId", "boss_pandemic"}, {"heroIds", eng::JsonArray{"hero_cbrn"}},
                       {"units", eng::JsonObject{{"paramedic", 1}}}},
       409, "Hero hero_cbrn is not recruited yet"},
      {"rally by the wrong door",
       eng::JsonObject{{"type", "rally"}, {"targetId", "boss_pandemic"}, {"units", eng::JsonObject{{"paramedic", 1}}}},
       400, "Rallies start through world/rally/create"},
  };
  for (const auto& c : cases) {
    auto a = api.post("/world/march", c.body, me.token);
    EXPECT_EQ(a.status, c.status) << c.name;
    EXPECT_EQ(a.error(), c.message) << c.name;
  }
  EXPECT_EQ(fingerprint(db), before);
}

TEST_F(ServerWorld, GatheringEmptiesADepotIntoTheReport) {
  // The depot as it was before the march; its remaining stock is compared at the end.
  auto depot = site("depot_budget_1");
  auto a = api.post("/world/march",
                    eng::JsonObject{{"type", "gather"}, {"targetId", "depot_budget_1"},
                                    {"units", eng::JsonObject{{"paramedic", 10}}}},
                    me.token);
  ASSERT_EQ(a.status, 200u) << a.text;
  // Jumps from departure straight to the return, so the server has to work through the arrival and
  // the homecoming in one step.
  advance(static_cast<double>(num(a["march"], "returnsAt") - clock.now_ms()) / 1000.0);
  auto report = mail_titled(me, "Operasyon Raporu");
  EXPECT_EQ(num(at(report, "rewards"), "budget"), 1800);  // 10 x 18 power x 10 load
  // The depot loses exactly what the report pays out, so gathering neither creates nor loses
  // supplies.
  EXPECT_EQ(num(site("depot_budget_1"), "resourcesRemaining"), num(depot, "resourcesRemaining") - 1800);
  // All ten gatherers are back; this kind of march costs no units.
  EXPECT_EQ(num(at(at(state(), "units"), "counts"), "paramedic"), 60);
}

TEST_F(ServerWorld, ScoutingSendsAReport) {
  // Scouting is paid for with 50 energy and needs no units in the request, but it travels as a
  // march with its own return time.
  auto energy = resource("energy");
  auto a = api.post("/world/scout", eng::JsonObject{{"targetId", "boss_earthquake"}}, me.token);
  ASSERT_EQ(a.status, 200u) << a.text;
  EXPECT_EQ(num(a["resources"], "energy"), energy - 50);
  EXPECT_EQ(eng::js::get_text(a["march"], "type"), "scout");
  advance(static_cast<double>(num(a["march"], "returnsAt") - clock.now_ms()) / 1000.0);
  auto report = mail_titled(me, "Keşif Raporu");
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(eng::js::get_text(report, "category"), "scout");
  // The report gives current and full health. Nobody has attacked this boss yet, so the two are
  // equal.
  EXPECT_NE(eng::js::get_text(report, "body").find("HP 300000/300000"), std::string::npos);
}

TEST_F(ServerWorld, ACampusRaidLootsTheDefenderAndTellsThem) {
  auto rival = server.guest("dev_rival", "Dr. Rival");
  // The socket belongs to the defender, who makes no request during the raid and has to learn of
  // everything by push.
  WsTestClient ws;
  ASSERT_TRUE(ws.connect(server.port(), "?token=" + rival.token));
  auto a = api.post("/world/march",
                    eng::JsonObject{{"type", "pve"},
                                    {"targetId", rival.id},
                                    {"heroIds", eng::JsonArray{"hero_chief"}},
                                    {"units", eng::JsonObject{{"paramedic", 60}, {"ambulance", 12}}}},
                    me.token);
  ASSERT_EQ(a.status, 200u) << a.text;
  // Arrives before the clock has moved, so the warning is sent at departure and not at arrival.
  ASSERT_TRUE(ws.wait_for("notification"));  // the warning of the approaching attack
  // One second past the arrival, so the fight has been settled when the patch is awaited.
  advance(static_cast<double>(num(a["march"], "arrivesAt") - clock.now_ms()) / 1000.0 + 1);

  // 1740 + the chief's 2808 beat a defence of 1000 + 1740: a tenth of the budget and the
  // medicine is taken, a tenth of the home units goes to hospital.
  auto patch = ws.wait_for("state_patch");
  ASSERT_TRUE(patch) << "the defender's client is not told what the raid took";
  EXPECT_EQ(num(at(at(*patch, "data"), "resources"), "budget"), 18000);
  EXPECT_EQ(num(at(at(at(*patch, "data"), "units"), "counts"), "paramedic"), 54);
  // The stored state must match the pushed patch. A tenth of 20000 budget leaves 18000. Units are
  // lost whole: a tenth of 60 paramedics is 6, while a tenth of 12 ambulances is 1.2 and takes
  // one.
  auto after = state(rival);
  EXPECT_EQ(num(at(after, "resources"), "budget"), 18000);
  EXPECT_EQ(num(at(after, "resources"), "medicine"), 9000);
  EXPECT_EQ(num(at(at(after, "units"), "counts"), "ambulance"), 11);
  EXPECT_EQ(num(at(at(after, "units"), "wounded"), "paramedic"), 6);
  EXPECT_TRUE(mail_titled(rival, "Kampüsünüze saldırı").is_object());

  // The length of the way home. The clock is already a second past the arrival, so it ends a
  // second past the return.
  advance(static_cast<double>(num(a["march"], "returnsAt") - num(a["march"], "arrivesAt")) / 1000.0);
  auto report = mail_titled(me, "Operasyon Raporu");
  // The raider's report holds just what the defender lost: 2000 budget and 1000 medicine.
  EXPECT_EQ(num(at(report, "rewards"), "budget"), 2000);
  EXPECT_EQ(num(at(report, "rewards"), "medicine"), 1000);
}

TEST_F(ServerWorld, RalliesGatherAllianceTroopsAndShareTheSpoils) {
  auto ally = server.guest("dev_ally", "Dr. Ally");
  auto made = api.post("/alliances/create", eng::JsonObject{{"name", "Anadolu 112"}, {"tag", "tr112"}}, me.token);
  ASSERT_EQ(made.status, 200u) << made.text;
  auto alliance = eng::js::get_text(made["alliance"], "id");
  ASSERT_EQ(api.post("/alliances/" + alliance + "/join", eng::JsonObject{}, ally.token).status, 200u);
  WsTestClient ally_ws;
  ASSERT_TRUE(ally_ws.connect(server.port(), "?token=" + ally.token));

  // A player in no alliance, used to show that a rally is closed to outsiders.
  auto outsider = server.guest("dev_outsider");
  // Commits 40 of the 60 paramedics, so 20 stay at home; the final count relies on that.
  auto rally = api.post("/world/rally/create",
                        eng::JsonObject{{"targetId", "boss_earthquake"}, {"heroIds", eng::JsonArray{"hero_chief"}},
                                        {"units", eng::JsonObject{{"paramedic", 40}}}},
                        me.token);
  ASSERT_EQ(rally.status, 200u) << rally.text;
  auto rally_id = eng::js::get_text(rally["rally"], "id");
  // Allies have 120,000 ms, two minutes, to join before the rally sets out.
  EXPECT_EQ(num(rally["rally"], "startsAt"), clock.now_ms() + 120'000);
  EXPECT_TRUE(ally_ws.wait_for("rally_update"));
  EXPECT_EQ(api.post("/world/rally/" + rally_id + "/join", eng::JsonObject{}, outsider.token).status, 403u);

  // With no units named, half of those at home join: 30 of the ally's 60. A second join by the
  // same player is a conflict.
  auto joined = api.post("/world/rally/" + rally_id + "/join", eng::JsonObject{}, ally.token);  // half of home
  ASSERT_EQ(joined.status, 200u) << joined.text;
  EXPECT_EQ(num(joined["rally"], "participants"), 2);
  EXPECT_EQ(num(at(joined["units"], "counts"), "paramedic"), 30);
  EXPECT_EQ(api.post("/world/rally/" + rally_id + "/join", eng::JsonObject{}, ally.token).status, 409u);

  // Exactly the gathering time, after which the rally leaves without a further request.
  advance(120);
  auto rallies = at(map(), "rallies");
  EXPECT_EQ(eng::js::get_text(find_by(rallies, "id", rally_id), "status"), "marching");
  // Both contingents travel as one march, 40 + 30 = 70 paramedics.
  auto march = find_by(at(map(), "marches"), "type", "rally");
  ASSERT_TRUE(march.is_object());
  EXPECT_EQ(num(at(march, "units"), "paramedic"), 70);
  // Read while the march is still on its way, so it is the boss's health before the hit.
  auto hp = num(site("boss_earthquake"), "hp");

  advance(static_cast<double>(num(march, "returnsAt") - clock.now_ms()) / 1000.0);
  // Only a drop is required; the exact damage is not fixed here.
  EXPECT_LT(num(site("boss_earthquake"), "hp"), hp);
  // Each participant gets a report of their own with a share of the spoils, not just the one who
  // called the rally.
  for (const auto* p : {&me, &ally}) {
    auto report = mail_titled(*p, "Operasyon Raporu");
    ASSERT_TRUE(report.is_object());
    EXPECT_GT(num(at(report, "rewards"), "budget"), 0);
  }
  // 20 % of each share is wounded: 32 of 40 and 24 of 30 come home.
  EXPECT_EQ(num(at(at(state(me), "units"), "counts"), "paramedic"), 20 + 32);
  EXPECT_EQ(num(at(at(state(ally), "units"), "counts"), "paramedic"), 30 + 24);
  // A finished rally is no longer listed, so the lookup finds nothing and its status reads as an
  // empty string.
  EXPECT_EQ(eng::js::get_text(find_by(at(map(), "rallies"), "id", rally_id), "status"), "");
}

}  // namespace
}  // namespace testing_support
