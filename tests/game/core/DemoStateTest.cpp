/*
 * Checks the offline demo world that a game state holds right after construction, before any
 * server data. Several tests read it as built and compare records that have to agree, such as a
 * rally with its alliance or a hero with the registry. Others apply server data first and then
 * call load_offline_demo_state(), to see what the reload replaces, what it keeps and which signals
 * it sends. Times come from a manual clock plus the server offset, so remaining seconds can be
 * compared exactly.
 */
#include "engine/core/Clock.hpp"
#include "engine/i18n/Translations.hpp"
#include "game/core/DataRegistry.hpp"
#include "game/core/GameState.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using game::GameState;
namespace js = eng::js;

namespace {

class DemoStateTest : public ::testing::Test {
 protected:
  // The quarter second makes the local time 1,710,000,000,250 ms, a value the saturation test
  // relies on. clock and registry are declared before state because it is built from them and
  // members are initialised in declaration order.
  eng::ManualClock clock{1'710'000'000.25};
  game::DataRegistry registry;
  GameState state{clock, &registry};

  // The result points into the list and goes stale when the list is replaced, so look records up
  // again after a reload. A miss marks the test as failed without stopping it, and returns a
  // static null value so the reference stays valid.
  const eng::Json& by_id(const eng::Json& list, std::string_view id) {
    for (const auto& e : list.get_array()) {
      if (js::get_text(e, "id") == id) return e;
    }
    ADD_FAILURE() << "no record " << id;
    static const eng::Json none;
    return none;
  }
};

}  // namespace

TEST_F(DemoStateTest, CountsMatchTheStory) {
  EXPECT_EQ(state.get_unread_mail_count(), 2);
  EXPECT_EQ(state.get_claimable_quests_count(), 1);
  EXPECT_EQ(state.has_pending_help(), 3);  // one help request, two timers without help asked
  EXPECT_EQ(state.gacha_pity, 22);
  EXPECT_EQ(js::get_int(state.gacha_info, "pityMax") - state.gacha_pity, 28);
  EXPECT_FALSE(state.code_blue_active);
  EXPECT_EQ(state.get_resource("budget"), 148500);
  EXPECT_EQ(state.get_resource("zodazev"), 2850);
}

TEST_F(DemoStateTest, OnlyTheEmergencyRoomIsUpgrading) {
  int with_resource = 0;
  for (const auto& b : state.buildings.get_array()) {
    const bool er = js::get_text(b, "id") == "b_er_1";
    EXPECT_EQ(js::get_text(b, "status"), er ? "upgrading" : "idle") << b;
    if (!js::get_text(b, "ready_resource").empty() && js::get_real(b, "ready_amount") > 0) ++with_resource;
  }
  EXPECT_EQ(with_resource, 6);
  const auto& er = by_id(state.buildings, "b_er_1");
  EXPECT_EQ(state.remaining_seconds(*js::find(er, "timer_end")), 185);
  clock.advance(0.9);
  // 184.1 s remain after the advance; a lower bound of 184 accepts rounding down as well as up.
  EXPECT_GE(state.remaining_seconds(*js::find(er, "timer_end")), 184);
  EXPECT_EQ(js::get_int(er, "x"), -5);
  EXPECT_EQ(js::get_int(er, "y"), 1);
  const auto& hq = by_id(state.buildings, "b_hq_1");
  EXPECT_EQ(js::get_text(hq, "ready_resource"), "budget");
  EXPECT_EQ(js::get_real(hq, "ready_amount"), 2400);
}

TEST_F(DemoStateTest, RoomsNeverShareACell) {
  // Maps each covered cell to the room that took it first. A room at (2, 3) with w = 2 and h = 1
  // would take (2, 3) and (3, 3).
  std::map<std::pair<std::int64_t, std::int64_t>, std::string> taken;
  const auto& rooms = state.rooms.get_array();
  EXPECT_EQ(rooms.size(), 8u);
  for (const auto& r : rooms) {
    EXPECT_EQ(js::get_text(r, "status"), "idle");
    const auto& def = registry.get_room_def(js::get_text(r, "type"));
    ASSERT_FALSE(def.empty()) << r;
    const auto& size = def.at("size").get_array();
    EXPECT_EQ(js::get_int(r, "w"), js::to_int(size[0]));
    EXPECT_EQ(js::get_int(r, "h"), js::to_int(size[1]));
    for (std::int64_t dx = 0; dx < js::get_int(r, "w"); ++dx) {
      for (std::int64_t dy = 0; dy < js::get_int(r, "h"); ++dy) {
        auto cell = std::make_pair(js::get_int(r, "gx") + dx, js::get_int(r, "gy") + dy);
        // emplace leaves an existing entry alone, so on a clash the iterator still names the
        // earlier room.
        auto [it, fresh] = taken.emplace(cell, js::get_text(r, "id"));
        EXPECT_TRUE(fresh) << js::get_text(r, "id") << " overlaps " << it->second;
      }
    }
  }
}

TEST_F(DemoStateTest, WorldMapTypesAndRedZone) {
  std::map<std::string, int> types;
  const auto& nodes = state.world_nodes.get_array();
  ASSERT_EQ(nodes.size(), 11u);
  for (const auto& n : nodes) {
    ++types[js::get_text(n, "type")];
    const auto x = js::get_int(n, "x");
    const auto y = js::get_int(n, "y");
    // Both bounds are inclusive, so the zone is 13 cells wide and high. Only hubs and
    // boss_pandemic may lie inside; another node moved to (14, 26) would fail.
    const bool inside = x >= 14 && x <= 26 && y >= 14 && y <= 26;
    const std::string id = js::get_text(n, "id");
    if (js::get_text(n, "kind") == "hub" || id == "boss_pandemic") {
      EXPECT_TRUE(inside) << id;
    } else {
      EXPECT_FALSE(inside) << id;
    }
  }
  const std::map<std::string, int> expected = {{"player_hospital", 2}, {"red_zone_hub", 3}, {"boss", 2},
                                               {"outbreak", 1},        {"accident", 1},     {"supply", 2}};
  EXPECT_EQ(types, expected);
  EXPECT_EQ(js::get_int(by_id(state.world_nodes, "depot_med_1"), "max_hp"), 100000);
  EXPECT_EQ(js::get_text(by_id(state.world_nodes, "p_demo_local"), "owner_id"), "p_demo_local");
  EXPECT_EQ(js::get_text(by_id(state.world_nodes, "hub_central_hospital"), "alliance_tag"), "MDF");
  EXPECT_EQ(js::get_int(state.red_zone, "minX"), 14);
  EXPECT_EQ(js::get_int(state.red_zone, "maxY"), 26);
}

TEST_F(DemoStateTest, MarchRallyAndAllianceAgree) {
  const auto& m = by_id(state.marches, "m_demo_1");
  EXPECT_EQ(js::get_text(m, "faction"), "own");
  EXPECT_EQ(js::get_real(m, "from_x"), 12);
  EXPECT_EQ(js::get_real(m, "from_y"), 16);
  EXPECT_EQ(js::get_real(m, "to_x"), 20);
  EXPECT_EQ(js::get_real(m, "to_y"), 20);
  EXPECT_EQ(js::get_text(m, "targetName"), js::get_text(by_id(state.world_nodes, "depot_budget_1"), "name"));
  EXPECT_EQ(state.remaining_seconds(*js::find(m, "arrive_at")), 45);

  const auto& rally = by_id(state.rallies, "rally_1");
  EXPECT_EQ(js::get_text(rally, "targetName"), js::get_text(by_id(state.world_nodes, "boss_earthquake"), "name"));
  // leaderId picks the member, and the rally has to repeat that member's name.
  const auto& leader = by_id(state.alliance_members, js::get_text(state.alliance, "leaderId"));
  EXPECT_EQ(js::get_text(rally, "leaderName"), js::get_text(leader, "name"));
  // The rallies appear twice, inside the alliance and as a list of their own. Comparing the dumped
  // text also compares key order and number format.
  EXPECT_EQ(eng::dump_json(*js::find(state.alliance, "rallies")), eng::dump_json(state.rallies));
  EXPECT_EQ(js::get_text(state.player, "alliance_tag"), js::get_text(state.alliance, "tag"));
  EXPECT_EQ(js::get_text(state.player, "alliance_id"), js::get_text(state.alliance, "id"));
  EXPECT_EQ(state.alliance_members.get_array().size(), 4u);
}

TEST_F(DemoStateTest, ResearchUnitsAndHeroes) {
  const auto& levels = state.research.at("levels").get_object();
  ASSERT_EQ(levels.size(), 9u);
  const std::set<std::string> first_nodes = {"clin_triage_1", "ops_fleet_1", "rd_vaccine_1"};
  for (const auto& kv : levels) {
    // Nodes not yet researched are present with level 0 instead of missing; only the three named
    // ones stand at 1.
    EXPECT_EQ(js::to_int(kv.value()), first_nodes.count(std::string(kv.key())) ? 1 : 0) << kv.key();
  }
  // This state was built without a Translations object, so the name stays the bare translation
  // key.
  EXPECT_EQ(js::get_text(state.research.at("items").get_array().at(0), "name"), "TECH_TRIAGE_SPEED");

  // Pins key order and whole-number form as well as the values. hospital_capacity is no unit count
  // though it sits among them, and it has to match the one in wounded.
  EXPECT_EQ(eng::dump_json(state.units),
            R"({"paramedic":180,"ambulance":64,"air_ambulance":18,"cbrn_unit":10,"hospital_capacity":650})");
  EXPECT_EQ(js::get_int(state.wounded, "hospital_capacity"), 650);
  EXPECT_EQ(js::get_text(state.training_queue.get_array().at(0), "id"), "tr_1");

  int locked = 0;
  for (const auto& h : state.heroes.get_array()) {
    const auto& def = registry.get_hero_def(js::get_text(h, "id"));
    EXPECT_EQ(js::get_text(h, "name"), js::to_text(def.at("name")));
    EXPECT_EQ(js::get_text(h, "portrait_path"), js::to_text(def.at("portrait_path")));
    EXPECT_EQ(js::get_text(h, "hero_class"), js::to_text(def.at("hero_class")));
    // Both spellings of the key carry the same value, so a change to one has to reach the other.
    EXPECT_EQ(js::get_int(h, "gear_level"), js::get_int(h, "gearLevel"));
    for (const char* stat : {"command", "medical", "speed", "defense"}) {
      EXPECT_GE(js::get_int(h.at("stats"), stat), js::get_int(def.at("base_stats"), stat));
    }
    if (!js::get_flag(h, "unlocked")) ++locked;
  }
  EXPECT_EQ(locked, 1);

  const auto& cases = state.triage_cases.get_array();
  ASSERT_EQ(cases.size(), 2u);
  EXPECT_EQ(js::get_text(cases[1], "patient_name"), "Liman Kimyasal Sızıntısı");
  EXPECT_EQ(cases[1].at("options").get_array().size(), 2u);
  // The fallback is true, so a case without the flag fails as well.
  EXPECT_FALSE(js::get_flag(cases[0], "resolved", true));
}

TEST_F(DemoStateTest, ResearchNamesUseTheCurrentLanguage) {
  eng::Translations tr;
  tr.set_entry("TECH_TRIAGE_SPEED", "tr", "Triyaj Hızı");
  tr.set_entry("TECH_TRIAGE_SPEED", "en", "Triage Speed");
  tr.set_language("en");
  // Names are resolved while the demo state is being built, so the language is set before the
  // constructor runs, and the switch to tr is followed by a reload.
  GameState s(clock, &registry, &tr);
  EXPECT_EQ(js::get_text(s.research.at("items").get_array().at(0), "name"), "Triage Speed");
  tr.set_language("tr");
  s.load_offline_demo_state();
  EXPECT_EQ(js::get_text(s.research.at("items").get_array().at(0), "name"), "Triyaj Hızı");
}

TEST_F(DemoStateTest, ReloadReplacesServerDataAndAnnouncesInOrder) {
  // Puts in server values that differ from the demo, so that leftovers would show after the
  // reload. The server time is 59,750 ms ahead of the local 1,710,000,000,250.
  state.apply_snapshot(eng::parse_json(R"({"serverTime": 1710000060000, "player": {"id": "srv"},
      "buildings": [{"id": "x"}], "quarantine": {"codeBlueActive": true}, "quests": []})").value());
  state.apply_world_map(eng::parse_json(R"({"entities": [], "marches": []})").value());
  state.leaderboards = eng::JsonObject{{"players", eng::JsonArray{}}, {"alliances", eng::JsonArray{}}};
  ASSERT_TRUE(state.code_blue_active);
  const std::int64_t offset = state.server_time_offset_ms;

  // Listeners are connected only after the server data is in, so the log holds just the signals of
  // the reload.
  std::vector<std::string> log;
  eng::Connections c;
  // n is captured by value because the parameter is gone once note returns, while log has to be
  // the shared vector.
  auto note = [&](const char* n) { return [&log, n](const eng::Json&) { log.push_back(n); }; };
  c += state.units_changed.connect([&](const eng::Json&, const eng::Json&) { log.push_back("units_changed"); });
  c += state.world_map_updated.connect(note("world_map_updated"));
  c += state.marches_updated.connect(note("marches_updated"));
  c += state.alliance_updated.connect([&](const eng::Json& a) {
    // Still the previous alliance with the rallies added: the demo alliance comes later.
    log.push_back("alliance_updated");
    EXPECT_TRUE(js::has(a, "rallies"));
  });
  c += state.state_updated.connect([&] { log.push_back("state_updated"); });
  c += state.code_blue_changed.connect([&](bool) { log.push_back("code_blue_changed"); });
  c += state.buildings_changed.connect(note("buildings_changed"));

  state.load_offline_demo_state();
  // code_blue_changed and buildings_changed are connected too but have to stay out of the log,
  // although the reload switches code blue off and replaces the buildings. state_updated comes
  // last and is the signal that covers them.
  EXPECT_EQ(log, (std::vector<std::string>{"units_changed", "world_map_updated", "marches_updated",
                                           "alliance_updated", "state_updated"}));
  // The offset survives the reload, so now_ms() does not jump back to local time and demo timers
  // count from server time.
  EXPECT_EQ(state.server_time_offset_ms, offset);
  EXPECT_FALSE(state.code_blue_active);
  EXPECT_EQ(js::get_text(state.player, "id"), "p_demo_local");
  EXPECT_EQ(state.buildings.get_array().size(), 8u);
  EXPECT_EQ(state.quests.get_array().size(), 3u);
  EXPECT_EQ(state.world_nodes.get_array().size(), 11u);
  EXPECT_EQ(state.leaderboards.at("players").get_array().size(), 3u);
  // Times follow the server-corrected clock.
  EXPECT_EQ(state.remaining_seconds(*js::find(by_id(state.buildings, "b_er_1"), "timer_end")), 185);
  EXPECT_EQ(js::get_int(by_id(state.timers, "t_b_er_1"), "endsAt"), state.now_ms() + 185000);
}

TEST_F(DemoStateTest, ChatMailShopAndRankings) {
  EXPECT_EQ(state.chat_messages.at("global").get_array().size(), 2u);
  EXPECT_EQ(state.chat_messages.at("alliance").get_array().size(), 1u);
  for (const auto& m : state.chat_messages.at("global").get_array()) {
    EXPECT_LT(js::get_int(m, "createdAt"), state.now_ms());
    EXPECT_FALSE(js::get_text(m, "text").empty());
  }
  for (const auto& m : state.mail.get_array()) {
    EXPECT_FALSE(js::get_flag(m, "read", true));
    EXPECT_FALSE(js::get_flag(m, "claimed", true));
    EXPECT_FALSE(js::get_text(m, "body").empty());
  }
  EXPECT_EQ(state.shop_items, eng::Json(registry.get_shop_items()));
  EXPECT_TRUE(js::get_flag(state.vip_info, "dailyClaimable"));
  const auto& players = state.leaderboards.at("players").get_array();
  EXPECT_EQ(js::get_text(players.at(2), "name"), "Dr. Commander");
  // The player's own ranking row repeats the power from the player record, so both have to change
  // together.
  EXPECT_EQ(js::get_int(players.at(2), "powerScore"), js::get_int(state.player, "power"));
  EXPECT_EQ(js::get_text(players.at(0), "name"),
            js::get_text(by_id(state.alliance_members, "p_ai_1"), "name"));
}

TEST_F(DemoStateTest, WildServerClockSaturatesDemoTimes) {
  // 9.3e18 lies above INT64_MAX, about 9.22e18, so the server time is held at that limit. Adding
  // 185,000 ms for the timer's end stays at the limit, while the start, 30 s in the past, can
  // still be subtracted exactly.
  state.apply_snapshot(eng::parse_json(R"({"serverTime": 9.3e18})").value());
  state.load_offline_demo_state();
  EXPECT_EQ(js::get_int(by_id(state.buildings, "b_er_1"), "timer_end"), INT64_MAX);
  EXPECT_EQ(js::get_int(by_id(state.timers, "t_b_er_1"), "startedAt"), INT64_MAX - 30000);
  state.apply_snapshot(eng::parse_json(R"({"serverTime": -9.3e18})").value());
  state.load_offline_demo_state();
  // Taking the local time from a server time already at the lower limit would fall below
  // INT64_MIN, so the offset is held there. Adding the local 1,710,000,000,250 ms back then gives
  // this value and not INT64_MIN itself.
  EXPECT_EQ(state.now_ms(), INT64_MIN + 1'710'000'000'250);
  // Six minutes earlier still fits, as now_ms() lies about 1.7e12 ms above the lower limit.
  EXPECT_EQ(js::get_int(by_id(state.mail, "mail_1"), "createdAt"), state.now_ms() - 360000);
  // With the clock far below zero the upgrade's end time is negative too, and the building reads
  // as idle.
  EXPECT_EQ(js::get_text(by_id(state.buildings, "b_er_1"), "status"), "idle");
}
