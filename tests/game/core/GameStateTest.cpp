/*
 * Drives the game's state store from outside: JSON goes in through snapshots, unit payloads, world
 * maps and chat calls, and the tests compare the normalised public fields and the order of the
 * signals. A manual clock fixes the present moment, so time results are exact numbers. The
 * fixture's store begins with demo data, which is why some checks look for old values that must
 * vanish or stay. StoreRecorder logs signals as text; flush returns the log without emptying it,
 * so counts build up until clear is called.
 */
#include "game/core/GameState.hpp"

#include "engine/core/Clock.hpp"
#include "game/core/DataRegistry.hpp"
#include "tests/support/StoreRecorder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::GameState;
namespace js = eng::js;

namespace {

// Malformed text is reported as a failure, but the caller still gets a default Json and can carry
// on, since EXPECT does not end the test.
eng::Json parse_checked(std::string_view text) {
  auto v = eng::parse_json(text);
  EXPECT_TRUE(v.has_value()) << text;
  return v ? std::move(*v) : eng::Json();
}

// Members are built in declaration order, so the clock and the registry exist before the store
// that is given them, and they are destroyed after it. Keep state last.
class GameStateTest : public ::testing::Test {
 protected:
  // The clock counts in seconds; with no server offset now_ms() turns this into 1'700'000'000'000.
  eng::ManualClock clock{1'700'000'000.0};
  game::DataRegistry registry;
  GameState state{clock, &registry};

  // The result refers into the list, so use it before another snapshot replaces that collection.
  const eng::Json& first(const eng::Json& list) { return list.get_array().at(0); }
};

using V = std::vector<std::string>;

}  // namespace

// ---- time -------------------------------------------------------------------------------

TEST_F(GameStateTest, RemainingSecondsFollowsTheUnitOfTheTimestamp) {
  state.server_time_offset_ms = 5000;  // server is 5 s ahead
  const std::int64_t now_s = state.now_unix();
  const std::int64_t now_ms = state.now_ms();
  ASSERT_EQ(now_ms, 1'700'000'005'000);
  struct Case {
    std::int64_t timestamp;
    std::int64_t expected;
  };
  // The size of the number decides its unit: 10'000'000'000 is still seconds, while present-day
  // millisecond values lie far above it and are compared with now_ms(), which includes the offset.
  // Zero, negative and past timestamps give 0. For now_ms + 1999 the division by 1000 drops the
  // last 999 ms and leaves 1.
  const Case cases[] = {
      {0, 0},
      {-50, 0},
      {now_s - 10, 0},
      {now_s + 90, 90},                          // seconds: the offset does not apply
      {10'000'000'000, 10'000'000'000 - now_s},  // the boundary itself is seconds
      {now_ms + 1999, 1},                        // milliseconds: cut toward zero
      {now_ms + 999, 0},
      {now_ms - 5000, 0},
      {now_ms + 60'000, 60},
      {INT64_MAX, (INT64_MAX - now_ms) / 1000},
  };
  for (const auto& c : cases) EXPECT_EQ(state.remaining_seconds(c.timestamp), c.expected) << c.timestamp;
  // Json timestamps are converted to whole numbers first; non-numbers are "none".
  EXPECT_EQ(state.remaining_seconds(eng::Json(double(now_s + 90) + 0.7)), 90);
  EXPECT_EQ(state.remaining_seconds(eng::Json("soon")), 0);
  EXPECT_EQ(state.remaining_seconds(eng::Json(nullptr)), 0);
}

TEST_F(GameStateTest, ServerTimeSetsTheOffsetAndNothingElse) {
  const std::string before = eng::dump_json(state.buildings);
  testing_support::StoreRecorder rec(state);
  state.apply_snapshot(parse_checked(R"({"serverTime": 1700000012500})"));
  // 1'700'000'012'500 from the server minus the clock's 1'700'000'000'000 leaves 12'500 ms.
  EXPECT_EQ(state.server_time_offset_ms, 12500);
  EXPECT_EQ(state.now_ms(), 1'700'000'012'500);
  EXPECT_EQ(rec.flush(), V{"state_updated"});
  EXPECT_EQ(eng::dump_json(state.buildings), before);
  // A text is the wrong kind; a huge value saturates instead of overflowing.
  state.apply_snapshot(parse_checked(R"({"serverTime": "1700000099000"})"));
  EXPECT_EQ(state.server_time_offset_ms, 12500);
  state.apply_snapshot(parse_checked(R"({"serverTime": -1e300})"));
  // -1e300 lies far below the int64 range, so the offset is held at INT64_MIN. Adding the clock's
  // milliseconds to it still fits, which is why now_ms() is an exact sum.
  EXPECT_EQ(state.server_time_offset_ms, INT64_MIN);
  EXPECT_EQ(state.now_ms(), INT64_MIN + 1'700'000'000'000);
  // The distance from that hugely negative present to INT64_MAX does not fit in an int64, so it is
  // held at INT64_MAX before being cut down to seconds.
  EXPECT_EQ(state.remaining_seconds(INT64_MAX), INT64_MAX / 1000);
}

// ---- snapshot ---------------------------------------------------------------------------

TEST_F(GameStateTest, FullSnapshotAnnouncesInKeyOrder) {
  testing_support::StoreRecorder rec(state);
  // Keys deliberately out of order: the store applies them in its own order.
  state.apply_snapshot(parse_checked(R"({
    "unreadMailCount": 7, "bag": [], "quests": [], "marches": [], "alliance": {"tag": "ABC"},
    "research": {"items": []}, "units": {"counts": {}}, "heroes": [], "gacha": {"pityCounter": 3},
    "triageCases": [], "quarantine": {"codeBlueActive": true}, "timers": [], "rooms": [],
    "buildings": [], "resources": {"budget": 1}, "player": {"id": "p1"}, "serverTime": 1700000000000,
    "unknownKey": {"ignored": true}})"));
  // The order is fixed whatever the document looks like, and state_updated closes it. Player,
  // timers, gacha, bag and the unread count add no entry of their own, and the unknown key passes
  // silently. The 3 in heroes_changed:3 is the pityCounter from gacha, so gacha has to be applied
  // before heroes are announced.
  EXPECT_EQ(rec.flush(), (V{"resources_changed", "buildings_changed", "rooms_changed", "quarantine_changed",
                        "code_blue_changed:1", "triage_changed", "heroes_changed:3", "units_changed",
                        "research_changed", "alliance_updated", "marches_updated", "quests_updated",
                        "state_updated"}));
  EXPECT_EQ(state.unread_mail_count, 7);
  // The player was sent without a tag and takes the alliance's. This works only if the alliance is
  // handled after the player, whose replacement would otherwise drop the tag.
  EXPECT_EQ(js::get_text(state.player, "alliance_tag"), "ABC");
}

TEST_F(GameStateTest, WrongKindsLeaveCollectionsUnchanged) {
  // Each collection is dumped under its own key, so one text comparison covers them all and a
  // failure shows which one moved.
  const std::string before = eng::dump_json(eng::Json{
      {"p", state.player}, {"r", state.resources}, {"b", state.buildings}, {"ro", state.rooms},
      {"t", state.timers}, {"q", state.quarantine}, {"tc", state.triage_cases}, {"h", state.heroes},
      {"g", state.gacha_info}, {"u", state.units}, {"re", state.research}, {"a", state.alliance},
      {"m", state.marches}, {"qu", state.quests}, {"bag", state.bag}});
  const std::int64_t pity = state.gacha_pity;
  const std::int64_t unread = state.unread_mail_count;
  testing_support::StoreRecorder rec(state);
  // Lists stand where objects belong and the other way round, mixed with texts, numbers, a flag
  // and null. Both triage spellings are wrong on purpose: a valid second list would be used in
  // place of the first.
  state.apply_snapshot(parse_checked(R"({
    "player": [], "resources": [1], "buildings": {"id": "b"}, "rooms": "x", "timers": 3,
    "quarantine": [], "triageCases": {}, "triage_cases": 5, "gacha": [], "heroes": {},
    "units": [], "research": true, "alliance": "TR", "marches": {}, "quests": null,
    "bag": {}, "unreadMailCount": "9"})"));
  // Refused keys announce nothing, yet the closing signal still goes out.
  EXPECT_EQ(rec.flush(), V{"state_updated"});
  const std::string after = eng::dump_json(eng::Json{
      {"p", state.player}, {"r", state.resources}, {"b", state.buildings}, {"ro", state.rooms},
      {"t", state.timers}, {"q", state.quarantine}, {"tc", state.triage_cases}, {"h", state.heroes},
      {"g", state.gacha_info}, {"u", state.units}, {"re", state.research}, {"a", state.alliance},
      {"m", state.marches}, {"qu", state.quests}, {"bag", state.bag}});
  EXPECT_EQ(after, before);
  EXPECT_EQ(state.gacha_pity, pity);
  EXPECT_EQ(state.unread_mail_count, unread);
  // Documents that are not objects at all only announce the end.
  for (const char* doc : {"[]", "null", "12", "\"x\""}) state.apply_snapshot(parse_checked(doc));
  // One entry is left from the snapshot above, and each of the four documents adds its
  // state_updated.
  EXPECT_EQ(rec.flush().size(), 5u);
}

TEST_F(GameStateTest, PlayerNormalisationPrefersServerKeysAndDefaults) {
  state.apply_snapshot(parse_checked(R"({"player": {"id": "p9", "displayName": "Dr. Ece", "display_name": "x",
    "level": 4, "hqLevel": "7", "vipLevel": 3.9, "power": 12, "isGuest": 1, "mapX": 30}})"));
  const auto& p = state.player;
  // displayName beats display_name. In the same way hqLevel beats level, even as the text "7", and
  // the fractional vipLevel is cut to 3.
  EXPECT_EQ(js::get_text(p, "display_name"), "Dr. Ece");
  EXPECT_EQ(js::get_int(p, "level"), 7);
  EXPECT_EQ(js::get_int(p, "vip_level"), 3);
  EXPECT_EQ(js::get_int(p, "power"), 12);
  EXPECT_EQ(js::get_text(p, "alliance_id"), "");
  EXPECT_EQ(js::get_text(p, "avatar_hero_id"), "hero_chief");
  EXPECT_TRUE(js::get_flag(p, "is_guest"));
  // Only mapX was sent, so the second coordinate takes its default of 16.
  EXPECT_EQ(eng::dump_json(*js::find(p, "hq_coords")), "[30,16]");
  EXPECT_EQ(js::get_text(p, "displayName"), "Dr. Ece");  // sent keys survive
  EXPECT_FALSE(js::has(p, "alliance_tag"));             // the demo tag did not survive

  // An empty object is still a valid player: it replaces the former one and is filled with
  // defaults, so nothing of Dr. Ece remains.
  state.apply_snapshot(parse_checked(R"({"player": {}})"));
  EXPECT_EQ(js::get_text(state.player, "display_name"), "Dr. Commander");
  EXPECT_EQ(js::get_int(state.player, "level"), 1);
  EXPECT_EQ(eng::dump_json(*js::find(state.player, "hq_coords")), "[14,16]");
}

TEST_F(GameStateTest, AllianceTagReachesThePlayerOnlyWhenItHasNone) {
  state.apply_snapshot(parse_checked(R"({"player": {"id": "p1"}, "alliance": {"tag": "NEW"}})"));
  EXPECT_EQ(js::get_text(state.player, "alliance_tag"), "NEW");
  // A tag the player brings along wins over the alliance's. The next snapshot has neither a player
  // nor an alliance tag, so the stored one stays.
  state.apply_snapshot(parse_checked(R"({"player": {"id": "p1", "alliance_tag": "OLD"}, "alliance": {"tag": "NEW"}})"));
  EXPECT_EQ(js::get_text(state.player, "alliance_tag"), "OLD");
  state.apply_snapshot(parse_checked(R"({"alliance": {"id": "a"}})"));
  EXPECT_EQ(js::get_text(state.player, "alliance_tag"), "OLD");
}

TEST_F(GameStateTest, BuildingNormalisation) {
  const std::int64_t now_ms = state.now_ms();
  eng::Json snap = {{"buildings", eng::JsonArray{
      eng::JsonObject{{"id", "past"}, {"gridX", 3}, {"gridZ", -2}, {"upgradeEndsAt", now_ms - 1000},
                      {"status", "upgrading"}, {"pendingResource", {{"type", "budget"}, {"amount", 12.5}}}},
      eng::JsonObject{{"id", "future"}, {"x", 1}, {"y", 2}, {"timer_end", state.now_unix() + 30}},
      eng::JsonObject{{"id", "odd"}, {"pendingResource", "budget"}, {"ready_resource", "kept"}},
      eng::JsonObject{{"id", "null_pending"}, {"pendingResource", nullptr}},
      "not an object", 42}}};
  const eng::Json sent = snap;
  state.apply_snapshot(snap);
  EXPECT_EQ(snap, sent);  // the producer's data is never changed
  const auto& list = state.buildings.get_array();
  // Six entries were sent; the text and the number are not objects and are dropped, while the
  // order of the others is kept.
  ASSERT_EQ(list.size(), 4u);
  // The sent gridX and gridZ become x and y; the second building sent x and y directly and keeps
  // them.
  EXPECT_EQ(js::get_int(list[0], "x"), 3);
  EXPECT_EQ(js::get_int(list[0], "y"), -2);
  // The upgrade ended a second ago, so the building is idle although the document still says
  // "upgrading".
  EXPECT_EQ(js::get_text(list[0], "status"), "idle");
  // A pendingResource object is split into two flat keys, its type and its amount.
  EXPECT_EQ(js::get_text(list[0], "ready_resource"), "budget");
  EXPECT_EQ(js::get_real(list[0], "ready_amount"), 12.5);
  EXPECT_EQ(js::get_int(list[1], "x"), 1);
  // No status was sent; an end time 30 seconds ahead is enough to derive "upgrading".
  EXPECT_EQ(js::get_text(list[1], "status"), "upgrading");
  // Without a pendingResource key both flat keys are still written, but blank. The unusual
  // fallbacks "-" and -1 would show through if they were missing.
  EXPECT_EQ(js::get_text(list[1], "ready_resource", "-"), "");
  EXPECT_EQ(js::get_real(list[1], "ready_amount", -1), 0.0);
  // A pendingResource that is present but no object, here a text or null, stops the derivation: a
  // ready_resource that was sent survives and neither flat key is added.
  EXPECT_EQ(js::get_text(list[2], "ready_resource"), "kept");
  EXPECT_FALSE(js::has(list[2], "ready_amount"));
  EXPECT_FALSE(js::has(list[3], "ready_resource"));
}

TEST_F(GameStateTest, RoomFootprintsComeFromTheCatalogUnlessSent) {
  state.apply_snapshot(parse_checked(R"({"rooms": [
    {"id": "a", "type": "icu", "gridX": 2, "gridZ": 3, "rotation": 1},
    {"id": "b", "type": "trauma_or", "w": 5},
    {"id": "c", "type": "helipad_room"},
    {"id": "d", "type": "Triage", "gx": 4, "gy": 5, "rot": 2, "upgradeEndsAt": 9999999999999}]})"));
  struct Case {
    std::int64_t gx, gy, rot, w, h;
    const char* status;
  };
  // Room a gets its 2 by 1 footprint from the catalog, b keeps its sent width of 5 and takes only
  // the height, and c ends as a single cell. Positions are read from gridX and gridZ or from gx
  // and gy, and are 0 when absent. The end time of d is above 10'000'000'000, so it counts as
  // milliseconds, and it lies ahead of the clock.
  const Case expected[] = {{2, 3, 1, 2, 1, "idle"}, {0, 0, 0, 5, 2, "idle"}, {0, 0, 0, 1, 1, "idle"},
                           {4, 5, 2, 1, 1, "upgrading"}};
  const auto& list = state.rooms.get_array();
  ASSERT_EQ(list.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& r = list[i];
    const auto& e = expected[i];
    EXPECT_EQ(js::get_int(r, "gx"), e.gx) << i;
    EXPECT_EQ(js::get_int(r, "gy"), e.gy) << i;
    EXPECT_EQ(js::get_int(r, "rot"), e.rot) << i;
    EXPECT_EQ(js::get_int(r, "w"), e.w) << i;
    EXPECT_EQ(js::get_int(r, "h"), e.h) << i;
    EXPECT_EQ(js::get_text(r, "status"), e.status) << i;
  }
  // Without a registry every room is one cell.
  GameState bare(clock);
  bare.apply_snapshot(parse_checked(R"({"rooms": [{"type": "icu"}]})"));
  // The same room type was 2 cells wide above, where the registry supplied the footprint.
  EXPECT_EQ(js::get_int(first(bare.rooms), "w"), 1);
}

TEST_F(GameStateTest, TriageUsesCamelCaseListFirstAndDerivesKeys) {
  testing_support::StoreRecorder rec(state);
  state.apply_snapshot(parse_checked(R"({"triageCases": [
      {"id": "t1", "title": "Kaza", "status": "resolved", "choices": [{"id": "c1"}]},
      {"id": "t2", "patient_name": "Ali", "options": [], "choices": [{"id": "c9"}]},
      {"id": "t3"}],
    "triage_cases": [{"id": "ignored"}]})"));
  EXPECT_EQ(rec.flush(), (V{"triage_changed", "state_updated"}));
  const auto& list = state.triage_cases.get_array();
  // Three entries show that the two lists are not merged: once triageCases is a list, the other
  // one is left out.
  ASSERT_EQ(list.size(), 3u);
  // The first case gets three derived keys: resolved from its status, patient_name from its title
  // and options from its choices.
  EXPECT_TRUE(js::get_flag(list[0], "resolved"));
  EXPECT_EQ(js::get_text(list[0], "patient_name"), "Kaza");
  EXPECT_EQ(eng::dump_json(*js::find(list[0], "options")), R"([{"id":"c1"}])");
  EXPECT_EQ(js::get_text(list[1], "patient_name"), "Ali");
  // An options list that was sent counts even when it is empty, so the choices do not replace it.
  EXPECT_EQ(eng::dump_json(*js::find(list[1], "options")), "[]");
  // The true fallback would show through if the key were missing, so this proves that false was
  // written.
  EXPECT_FALSE(js::get_flag(list[2], "resolved", true));
  EXPECT_EQ(js::get_text(list[2], "patient_name"), "Emergency Case");
  EXPECT_FALSE(js::has(list[2], "options"));

  // The snake_case list is read when the camelCase one is absent or not a list.
  state.apply_snapshot(parse_checked(R"({"triageCases": {}, "triage_cases": [{"id": "snake"}]})"));
  EXPECT_EQ(js::get_text(first(state.triage_cases), "id"), "snake");
}

TEST_F(GameStateTest, GachaAndHeroes) {
  testing_support::StoreRecorder rec(state);
  state.apply_snapshot(parse_checked(R"({"gacha": {"pityCounter": 41, "pityMax": 50}})"));
  EXPECT_EQ(state.gacha_pity, 41);
  // New gacha data has no signal of its own; the pity reaches subscribers with the next
  // heroes_changed.
  EXPECT_EQ(rec.flush(), V{"state_updated"});
  state.apply_snapshot(parse_checked(R"({"gacha": {"totalPulls": 3}})"));
  EXPECT_EQ(state.gacha_pity, 41);  // absent counter leaves the pity alone
  // gacha_info is replaced as a whole, so pityMax from the former block is gone, while the
  // separate gacha_pity outlives a block that does not name it.
  EXPECT_FALSE(js::has(state.gacha_info, "pityMax"));

  state.apply_snapshot(parse_checked(R"({"heroes": [
      {"id": "hero_surgeon", "gearLevel": "4"},
      {"id": "hero_unknown"},
      {"id": "hero_cbrn", "portrait_path": "mine.png", "hero_class": "X", "gear_level": 9}]})"));
  const auto& log = rec.flush();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log.back(), "state_updated");
  // The number is the pity kept from the first gacha block, not the count of heroes, which is 3.
  EXPECT_EQ(log[log.size() - 2], "heroes_changed:41");
  const auto& h = state.heroes.get_array();
  // Portrait and class are looked up by hero id. The unknown id falls back to the chief's portrait
  // and "Command", and what the document sends, as for the third hero, wins over the lookup. Gear
  // level is read from gearLevel, even as text, and is 1 when absent.
  EXPECT_EQ(js::get_text(h[0], "portrait_path"), "assets/portraits/hero_surgeon.png");
  EXPECT_EQ(js::get_text(h[0], "hero_class"), "Trauma");
  EXPECT_EQ(js::get_int(h[0], "gear_level"), 4);
  EXPECT_EQ(js::get_text(h[1], "portrait_path"), "assets/portraits/hero_chief.png");
  EXPECT_EQ(js::get_text(h[1], "hero_class"), "Command");
  EXPECT_EQ(js::get_int(h[1], "gear_level"), 1);
  EXPECT_EQ(js::get_text(h[2], "portrait_path"), "mine.png");
  EXPECT_EQ(js::get_text(h[2], "hero_class"), "X");
  EXPECT_EQ(js::get_int(h[2], "gear_level"), 9);
}

TEST_F(GameStateTest, ResearchLevelsAreRebuiltFromItems) {
  state.apply_snapshot(parse_checked(R"({"research": {"items": [{"id": "a", "level": 3}, {"id": "b"}, 7,
                                                        {"level": 2}], "levels": {"stale": 9}}})"));
  // The sent levels are thrown away and built anew from the items: b has no level and counts as 0,
  // the bare 7 is skipped, and the item without an id lands under the empty key.
  EXPECT_EQ(eng::dump_json(*js::find(state.research, "levels")), R"({"a":3,"b":0,"":2})");
  // An items value that is not a list gives an empty map; the levels of the former research do not
  // linger.
  state.apply_snapshot(parse_checked(R"({"research": {"items": "none"}})"));
  EXPECT_EQ(eng::dump_json(*js::find(state.research, "levels")), "{}");
}

TEST_F(GameStateTest, MarchFactionAndDefaults) {
  state.apply_snapshot(parse_checked(R"({"player": {}, "marches": [
      {"id": "m1"},
      {"id": "m2", "playerId": "someone"},
      {"id": "m3", "faction": "rival", "originX": 1.5, "from_y": 2, "targetId": "n1",
       "heroIds": ["h1"], "startedAt": 5, "arrivesAt": 6, "returnsAt": 7}]})"));
  const auto& m = state.marches.get_array();
  EXPECT_EQ(js::get_text(m[0], "faction"), "own");  // no owner and no player id
  // Without coordinates a march runs from 14,16 to 20,20. The start is the same pair that a player
  // without coordinates gets.
  EXPECT_EQ(js::get_real(m[0], "from_x"), 14);
  EXPECT_EQ(js::get_real(m[0], "from_y"), 16);
  EXPECT_EQ(js::get_real(m[0], "to_x"), 20);
  EXPECT_EQ(js::get_real(m[0], "to_y"), 20);
  EXPECT_EQ(eng::dump_json(*js::find(m[0], "hero_ids")), "[]");
  // The owner "someone" differs from the player's empty id, which makes the march an allied one.
  EXPECT_EQ(js::get_text(m[1], "faction"), "alliance");
  // A faction that was sent is kept; without it this march, which has no owner, would be "own"
  // like the first.
  EXPECT_EQ(js::get_text(m[2], "faction"), "rival");
  // The spellings may be mixed within one march: originX supplies from_x, while from_y is taken as
  // sent.
  EXPECT_EQ(js::get_real(m[2], "from_x"), 1.5);
  EXPECT_EQ(js::get_real(m[2], "from_y"), 2);
  EXPECT_EQ(js::get_text(m[2], "target_node_id"), "n1");
  // 5 + 6 + 7 = 18, so one check covers the renaming of all three times.
  EXPECT_EQ(js::get_int(m[2], "depart_at") + js::get_int(m[2], "arrive_at") + js::get_int(m[2], "return_at"), 18);
  EXPECT_EQ(eng::dump_json(*js::find(m[2], "hero_ids")), R"(["h1"])");

  state.apply_snapshot(parse_checked(R"({"player": {"id": 77}, "marches": [{"playerId": "77"}]})"));
  EXPECT_EQ(js::get_text(first(state.marches), "faction"), "own");  // compared as text
}

TEST_F(GameStateTest, ReplacedCollectionKeepsNothingOfTheOld) {
  state.apply_snapshot(parse_checked(R"({"resources": {"energy": 5}})"));
  EXPECT_EQ(state.get_resource("energy"), 5);
  // The new resources name only energy, so the budget reads 0 instead of its former amount, just
  // as a name that never existed does.
  EXPECT_EQ(state.get_resource("budget"), 0);
  EXPECT_EQ(state.get_resource("nothing"), 0);
}

// ---- quarantine and code blue -----------------------------------------------------------

TEST_F(GameStateTest, QuarantineNormalisation) {
  testing_support::StoreRecorder rec(state);
  state.apply_snapshot(parse_checked(R"({"quarantine": {"hygiene": 50, "energy": 33}})"));
  EXPECT_EQ(js::get_int(state.quarantine, "energy"), 33);
  // The grant falls back to 8500 and both flags to false. Passing true as the fallback shows that
  // the flags were really written.
  EXPECT_EQ(js::get_int(state.quarantine, "grant_amount"), 8500);
  EXPECT_FALSE(js::get_flag(state.quarantine, "grant_ready", true));
  EXPECT_FALSE(js::get_flag(state.quarantine, "code_blue_active", true));
  EXPECT_EQ(js::get_int(state.quarantine, "hygiene"), 50);
  EXPECT_FALSE(js::has(state.quarantine, "patients"));  // demo patients are gone
  // Code blue was off and stays off, so it gets no entry.
  EXPECT_EQ(rec.flush(), (V{"quarantine_changed", "state_updated"}));

  rec.clear();
  state.apply_snapshot(parse_checked(R"({"quarantine": {"energyLevel": 90, "energy": 1, "code_blue_active": true,
                                                "grantReady": true, "grantAmount": "1200"}})"));
  // energyLevel wins over energy. The code blue flag is accepted in snake_case too, and the text
  // "1200" becomes a number.
  EXPECT_EQ(js::get_int(state.quarantine, "energy"), 90);
  EXPECT_EQ(js::get_int(state.quarantine, "grant_amount"), 1200);
  EXPECT_TRUE(js::get_flag(state.quarantine, "grant_ready"));
  EXPECT_TRUE(state.code_blue_active);
  EXPECT_EQ(rec.flush(), (V{"quarantine_changed", "code_blue_changed:1", "state_updated"}));

  rec.clear();
  state.apply_snapshot(parse_checked(R"({"quarantine": {"codeBlueActive": true}})"));
  // Code blue is already on from the snapshot before, so only the quarantine itself is announced.
  EXPECT_EQ(rec.flush(), (V{"quarantine_changed", "state_updated"}));
}

TEST_F(GameStateTest, SetCodeBlueAnnouncesOnlyChanges) {
  testing_support::StoreRecorder rec(state);
  state.set_code_blue(true, "Yoğun bakımda kalp durması");
  // Nothing changes for subscribers, so the second call is silent, but it still stores its reason,
  // as the check below shows.
  state.set_code_blue(true, "ikinci sebep");
  // Here code_blue_changed comes first, the reverse of the order a snapshot gives.
  EXPECT_EQ(rec.flush(), (V{"code_blue_changed:1", "quarantine_changed"}));
  EXPECT_TRUE(state.code_blue_active);
  // Both spellings are kept in step, so a reader of either key sees the same state.
  EXPECT_TRUE(js::get_flag(state.quarantine, "code_blue_active"));
  EXPECT_TRUE(js::get_flag(state.quarantine, "codeBlueActive"));
  EXPECT_EQ(js::get_text(state.quarantine, "codeBlueReason"), "ikinci sebep");
  // Switching off without a reason leaves the last one in place.
  state.set_code_blue(false);
  EXPECT_EQ(js::get_text(state.quarantine, "codeBlueReason"), "ikinci sebep");
  EXPECT_FALSE(js::get_flag(state.quarantine, "codeBlueActive", true));
  // Two entries come from switching on and two from switching off, so index 2 is the first of the
  // second pair.
  EXPECT_EQ(rec.flush().size(), 4u);
  EXPECT_EQ(rec.flush()[2], "code_blue_changed:0");
}

TEST_F(GameStateTest, RequestToastDefaultsToInfo) {
  testing_support::StoreRecorder rec(state);
  state.request_toast("Merhaba");
  state.request_toast("Dikkat", "alarm");
  EXPECT_EQ(rec.flush(), (V{"toast:Merhaba:info", "toast:Dikkat:alarm"}));
}

// ---- units ------------------------------------------------------------------------------

TEST_F(GameStateTest, UnitsPayloadMapsTierAliasesInCountsOnly) {
  testing_support::StoreRecorder rec(state);
  // A plain name sent beside its tier alias wins, so paramedic stays 3 and the 99 is dropped.
  // Under "wounded" the alias is not mapped: its 5 is lost and ambulance reads 0.
  state.apply_units_payload(parse_checked(R"({"counts": {"t2_ambulance": 7, "paramedic": 3, "t1_paramedic": 99,
                                                 "t4_cbrn": "2"},
                                      "wounded": {"t2_ambulance": 5, "paramedic": 1.8},
                                      "trainingQueue": [{"id": "q"}, 3], "healingQueue": {}})"));
  // The dump also pins the order of the keys. Units that were not sent appear as 0, and the
  // capacity is 600 because the payload names none.
  EXPECT_EQ(eng::dump_json(state.units),
            R"({"paramedic":3,"ambulance":7,"air_ambulance":0,"cbrn_unit":2,"hospital_capacity":600})");
  EXPECT_EQ(eng::dump_json(state.wounded),
            R"({"paramedic":1,"ambulance":0,"air_ambulance":0,"cbrn_unit":0,"hospital_capacity":600})");
  // The bare 3 is not an object and is dropped from the queue; a healingQueue of the wrong kind is
  // ignored.
  EXPECT_EQ(eng::dump_json(state.training_queue), R"([{"id":"q"}])");
  EXPECT_EQ(state.healing_queue.get_array().size(), 0u);  // demo queue was already empty
  EXPECT_EQ(rec.flush(), V{"units_changed"});
}

TEST_F(GameStateTest, UnitsPayloadCapacityAndFallbacks) {
  // One hospitalCapacity beside the counts is written into both units and wounded.
  state.apply_units_payload(parse_checked(R"({"counts": {}, "wounded": {}, "hospitalCapacity": 900})"));
  EXPECT_EQ(js::get_int(state.units, "hospital_capacity"), 900);
  EXPECT_EQ(js::get_int(state.wounded, "hospital_capacity"), 900);

  // Without "counts" the payload itself becomes the units, and wounded take its capacity.
  state.apply_units_payload(parse_checked(R"({"paramedic": 4, "hospital_capacity": 321, "wounded": {"ambulance": 2}})"));
  EXPECT_EQ(js::get_int(state.units, "paramedic"), 4);
  EXPECT_EQ(js::get_int(state.wounded, "ambulance"), 2);
  EXPECT_EQ(js::get_int(state.wounded, "hospital_capacity"), 321);

  // Without "wounded" the wounded stay as they were.
  const std::string wounded = eng::dump_json(state.wounded);
  state.apply_units_payload(parse_checked(R"({"counts": {"ambulance": 1}})"));
  EXPECT_EQ(eng::dump_json(state.wounded), wounded);

  // A snapshot's units go through the same path.
  state.apply_snapshot(parse_checked(R"({"units": {"counts": {"t3_air_ambulance": 6}}})"));
  EXPECT_EQ(js::get_int(state.units, "air_ambulance"), 6);
}

// ---- world map --------------------------------------------------------------------------

TEST_F(GameStateTest, WorldMapTypesAndDerivedKeys) {
  testing_support::StoreRecorder rec(state);
  state.apply_world_map(parse_checked(R"({"entities": [
      {"kind": "hub", "type": "x"}, {"kind": "boss"}, {"kind": "depot"}, {"kind": "campus"},
      {"kind": "incident", "subType": "accident"}, {"kind": "incident", "subType": "fire"},
      {"kind": "tower", "type": "lighthouse"}, {"kind": 4},
      {"kind": "hub", "ownerId": 12, "owner_id": "old", "ownerAllianceTag": "TR", "maxHp": "5000"}, []]})"));
  EXPECT_EQ(rec.flush(), V{"world_map_updated"});  // and no state_updated
  // For known kinds the kind decides: the first hub ignores its own type "x". Incidents are split
  // by subType, where "accident" stays and "fire" becomes "outbreak". The unlisted kind "tower"
  // takes the type it was sent with, and a kind that is not a text, with no type beside it, ends
  // as "supply".
  const char* types[] = {"red_zone_hub", "boss", "supply", "player_hospital", "accident",
                         "outbreak", "lighthouse", "supply", "red_zone_hub"};
  const auto& nodes = state.world_nodes.get_array();
  // Ten entities were sent; the empty list at the end is not an object and is dropped.
  ASSERT_EQ(nodes.size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(js::get_text(nodes[i], "type"), types[i]) << i;
  // The owner key is written even when no owner was sent, and the hit points then start at 100000.
  EXPECT_EQ(js::get_text(nodes[0], "owner_id", "-"), "");
  EXPECT_EQ(js::get_int(nodes[0], "max_hp"), 100000);
  // ownerId replaces the owner_id sent beside it and is stored as text, while the text "5000" for
  // maxHp becomes a number.
  EXPECT_EQ(js::get_text(nodes[8], "owner_id"), "12");
  EXPECT_EQ(js::get_text(nodes[8], "alliance_tag"), "TR");
  EXPECT_EQ(js::get_int(nodes[8], "max_hp"), 5000);
}

TEST_F(GameStateTest, WorldMapRedZoneMarchesAndRallies) {
  testing_support::StoreRecorder rec(state);
  state.apply_world_map(parse_checked(R"({"redZone": {"minX": 1, "maxX": 2, "minY": 3, "maxY": 4},
      "marches": [{"id": "m"}], "rallies": [{"id": "r1"}, "junk"]})"));
  // The red zone changes without a signal. Rallies are announced through alliance_updated because
  // they are also stored inside the alliance, and with no entities there is no world_map_updated.
  EXPECT_EQ(rec.flush(), (V{"marches_updated", "alliance_updated"}));
  EXPECT_EQ(js::get_int(state.red_zone, "maxY"), 4);
  // Marches from the map get the same defaults as those in a snapshot.
  EXPECT_EQ(js::get_real(first(state.marches), "to_x"), 20);
  EXPECT_EQ(eng::dump_json(state.rallies), R"([{"id":"r1"}])");
  EXPECT_EQ(eng::dump_json(*js::find(state.alliance, "rallies")), R"([{"id":"r1"}])");
  EXPECT_EQ(js::get_text(state.alliance, "tag"), "TR112");  // the rest of the alliance stays

  rec.clear();
  state.apply_world_map(parse_checked(R"({"redZone": [], "entities": {}, "marches": 1, "rallies": null})"));
  state.apply_world_map(parse_checked("[1,2]"));
  // Unlike a snapshot, this path has no closing signal, so refused data leaves the log empty.
  EXPECT_TRUE(rec.flush().empty());
  EXPECT_EQ(js::get_int(state.red_zone, "maxY"), 4);
}

// ---- chat -------------------------------------------------------------------------------

TEST_F(GameStateTest, ChannelsKeepTheLatestHundredMessages) {
  testing_support::StoreRecorder rec(state);
  // Empties the channel first, so the counts below depend only on the messages added here.
  state.set_chat_history("global", eng::JsonArray{});
  for (int i = 1; i <= 101; ++i) {
    // No channel is named, so each message goes to "global".
    state.append_chat_message(eng::JsonObject{{"id", i}});
  }
  const auto& global = state.chat_messages.at("global").get_array();
  ASSERT_EQ(global.size(), 100u);
  // The 101st message pushed out the oldest, id 1. Numeric ids read back as text.
  EXPECT_EQ(js::get_text(global.front(), "id"), "2");
  EXPECT_EQ(js::get_text(global.back(), "id"), "101");
  // Each append is announced, also the one that pushed a message out; emptying the channel added
  // nothing.
  EXPECT_EQ(rec.flush().size(), 101u);
  EXPECT_EQ(rec.flush().back(), "chat_message_received:101");

  eng::JsonArray history;
  for (int i = 0; i < 150; ++i) history.emplace_back(eng::JsonObject{{"id", i}});
  history.emplace_back(7);
  history.emplace_back(eng::JsonObject{{"id", "last"}});
  state.set_chat_history("alliance", history);
  // The limit of one hundred applies to appending, not to a history set as a whole: 150 numbered
  // messages and "last" remain, and only the bare 7 is dropped.
  EXPECT_EQ(state.chat_messages.at("alliance").get_array().size(), 151u);
  EXPECT_EQ(rec.flush().back(), "chat_message_received:last");

  rec.clear();
  state.set_chat_history("alliance", eng::JsonArray{});
  state.set_chat_history("alliance", eng::Json("nope"));
  // An empty history has no last message to announce, and a text in place of a list is silent too.
  EXPECT_TRUE(rec.flush().empty());
  EXPECT_TRUE(state.chat_messages.at("alliance").get_array().empty());
}

TEST_F(GameStateTest, MessagesAreFiledByChannelAndOnlyTheGamesChannelsAreKept) {
  state.append_chat_message(parse_checked(R"({"id": "a", "channel": "alliance"})"));
  state.append_chat_message(parse_checked(R"({"id": "c"})"));
  state.append_chat_message(parse_checked(R"("not a message")"));
  // The recorder starts after the first three messages, so its log covers only the channels the
  // game does not have.
  testing_support::StoreRecorder rec(state);
  for (int i = 0; i < 1000; ++i) {
    state.append_chat_message(eng::JsonObject{{"id", i}, {"channel", "ops_" + std::to_string(i)}});
  }
  state.set_chat_history("ops", parse_checked(R"([{"id": "h"}])"));
  EXPECT_EQ(js::get_text(state.chat_messages.at("alliance").get_array().back(), "id"), "a");
  EXPECT_EQ(js::get_text(state.chat_messages.at("global").get_array().back(), "id"), "c");
  // A thousand invented channel names add no key, so a sender cannot make this object grow by
  // choosing new names.
  EXPECT_EQ(state.chat_messages.get_object().size(), 2u);
  EXPECT_TRUE(rec.flush().empty()) << "nothing announced for a channel the game does not have";
}

TEST_F(GameStateTest, SubscriberFilingAnotherMessageDuringDeliveryIsSafe) {
  std::vector<std::string> seen;
  // The first subscriber files 200 messages during the delivery, twice what a channel keeps, so
  // the message being delivered is pushed out of its list. The second subscriber must still be
  // able to read it. The id check keeps the echoes from filing more.
  auto a = state.chat_message_received.connect([&](const eng::Json& m) {
    if (js::get_text(m, "id") == "first") {
      for (int i = 0; i < 200; ++i) state.append_chat_message(eng::JsonObject{{"id", "echo"}});
    }
  });
  auto b = state.chat_message_received.connect([&](const eng::Json& m) { seen.push_back(js::get_text(m, "id")); });
  state.append_chat_message(eng::JsonObject{{"id", "first"}});
  ASSERT_FALSE(seen.empty());
  // The nested deliveries finish before the second subscriber gets the outer message, so "first"
  // is the last id it sees.
  EXPECT_EQ(seen.back(), "first");
}

// ---- counts -----------------------------------------------------------------------------

TEST_F(GameStateTest, PendingHelpUnreadMailAndClaimableQuests) {
  state.alliance = parse_checked(R"({"help_requests": [{"id": 1}, {"id": 2}]})");
  state.timers = parse_checked(R"([{"helpRequested": true}, {"helpRequested": false}, {}])");
  // Two requests in the alliance plus two timers that have not asked for help make 4; a timer
  // without the flag counts as not having asked.
  EXPECT_EQ(state.has_pending_help(), 4);
  state.alliance = parse_checked(R"({"help_requests": "two"})");
  // A value that is not a list counts as none, which leaves the two timers.
  EXPECT_EQ(state.has_pending_help(), 2);

  state.mail = parse_checked(R"([{"read": true}, {"read": false}, {}])");
  state.unread_mail_count = 5;
  // A positive server count wins over the local list. At zero or below, the mails not marked as
  // read are counted, including the one without a flag, which gives 2.
  EXPECT_EQ(state.get_unread_mail_count(), 5);
  state.unread_mail_count = 0;
  EXPECT_EQ(state.get_unread_mail_count(), 2);
  state.unread_mail_count = -3;
  EXPECT_EQ(state.get_unread_mail_count(), 2);

  state.apply_snapshot(parse_checked(R"({"quests": [{"status": "claimable"}, {"status": "claimed"},
                                             {"status": "claimable"}, {}]})"));
  EXPECT_EQ(state.get_claimable_quests_count(), 2);
}

TEST_F(GameStateTest, ReentrantSubscriberSeesTheReplacedCollection) {
  std::string seen;
  auto c = state.buildings_changed.connect([&](const eng::Json& list) {
    seen = js::get_text(list.get_array().at(0), "id");
    // Equal addresses show that subscribers get the store's own field, already replaced, and not a
    // copy. A subscriber that wants to keep the data beyond the next snapshot has to copy it.
    EXPECT_EQ(&list, &state.buildings);
  });
  state.apply_snapshot(parse_checked(R"({"buildings": [{"id": "new"}]})"));
  EXPECT_EQ(seen, "new");
}
