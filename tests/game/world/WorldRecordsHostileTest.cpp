// Site and march records as a careless or hostile server might send them: every marker
// and the convoy take the Part's defaults for what they cannot use, and nothing breaks.

#include "game/world/MapAccidentSite.hpp"
#include "game/world/MapDisasterBoss.hpp"
#include "game/world/MapMarchConvoy.hpp"
#include "game/world/MapOutbreakZone.hpp"
#include "game/world/MapPlayerHospital.hpp"
#include "game/world/MapRedZoneHub.hpp"
#include "game/world/MapSupplyDepot.hpp"
#include "tests/game/world/WorldTestStage.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

class HostileRecords : public testing_support::WorldTestStage {};

// "Ç" takes two bytes in UTF-8, so each round adds 4 bytes and the result is 800 bytes, far beyond
// the 120 that the labels may hold.
std::string long_name() {
  std::string s;
  for (int i = 0; i < 200; ++i) s += "Çok";
  return s;
}

TEST_F(HostileRecords, SiteRecordsTakeDefaults) {
  const std::string huge_name = long_name();
  // Levels that are negative, huge, boolean or not numeric show as 1, while 9999.9 is cut to 9999.
  // Health stays within 0 to 100%: hp -5 gives 0%, and 1e308 / 1e-300, which overflows a double,
  // gives 100%. An isSelf of "yes" does not make the hospital the player's own, so its badge has
  // no "112".
  const struct {
    std::string record;
    // Holds only the part of the badge after the kind's prefix; the checks below put "KAZA ", "BIO
    // " or "TEDARİK " in front.
    const char* badge;     // level markers
    const char* hospital;  // hospital badge
    const char* boss_hp;
  } cases[] = {
      {"null", "LV 1", "LV 1", "HP 100%"},
      {"[1,2,3]", "LV 1", "LV 1", "HP 100%"},
      {"42", "LV 1", "LV 1", "HP 100%"},
      {R"("site")", "LV 1", "LV 1", "HP 100%"},
      {R"({"level":-5,"hp":-5,"maxHp":-10})", "LV 1", "LV 1", "HP 0%"},
      {R"({"level":1e300,"hp":1e308,"maxHp":1e-300})", "LV 1", "LV 1", "HP 100%"},
      {R"({"level":"abc","hp":"x","maxHp":{}})", "LV 1", "LV 1", "HP 100%"},
      {R"({"level":true,"hp":[5],"maxHp":null})", "LV 1", "LV 1", "HP 100%"},
      {R"({"level":9999.9,"hp":150000})", "LV 9999", "LV 9999", "HP 100%"},
      {R"({"name":"","relation":"","subType":"","allianceTag":"","isSelf":"yes"})", "LV 1", "LV 1", "HP 100%"},
      {R"({"name":"   ","relation":{},"subType":12,"ownerAllianceTag":[1],"buffDesc":{}})", "LV 1", "LV 1", "HP 100%"},
      {R"({"name":")" + huge_name + R"(","allianceTag":"ABCDEFGHIJKLMNOP","relation":"self","level":3})", "LV 3",
       "112 • LV 3", "HP 100%"},
      {R"({"rallyActive":"false","status":7,"id":null,"type":"nonsense","kind":5})", "LV 1", "LV 1", "HP 100%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record.substr(0, 80));
    const auto parsed = eng::parse_json(c.record);
    // Each record is well-formed JSON with unusable content, so a parse failure means the table is
    // wrong and the case cannot go on.
    ASSERT_TRUE(parsed);
    const eng::Json& record = *parsed;

    auto* accident = add<game::MapAccidentSite>();
    auto* outbreak = add<game::MapOutbreakZone>();
    auto* depot = add<game::MapSupplyDepot>();
    auto* hospital = add<game::MapPlayerHospital>();
    auto* boss = add<game::MapDisasterBoss>();
    auto* hub = add<game::MapRedZoneHub>();
    for (game::MapMarker* m : std::vector<game::MapMarker*>{accident, outbreak, depot, hospital, boss, hub}) {
      m->apply_data(record);
      // Even a record that is null, an array or a bare number is stored unchanged; the defaults
      // affect only what is shown.
      EXPECT_EQ(m->get_node_data(), record);
    }
    tree_.update(0.5);
    tree_.update(1e6);  // a very long frame

    EXPECT_EQ(accident->badge()->text, std::string("KAZA ") + c.badge);
    EXPECT_EQ(outbreak->badge()->text, std::string("BIO ") + c.badge);
    EXPECT_EQ(depot->badge()->text, std::string("TEDARİK ") + c.badge);
    EXPECT_EQ(hospital->badge()->text, c.hospital);
    EXPECT_EQ(boss->hp_label()->text, c.boss_hp);
    // Holds for every case: an empty subtype, the number 12 and the very long name all leave the
    // boss at its default.
    EXPECT_EQ(boss->subtype(), "earthquake");
    // Names are never blank and never run across the map.
    for (const eng::Label3D* l : {hospital->name_label(), boss->title_label(), hub->title_label(), hub->owner_label()}) {
      EXPECT_FALSE(l->text.empty());
      // size() counts bytes, not letters, and the limit covers the whole label, including any tag
      // or level added to the name.
      EXPECT_LE(l->text.size(), 120u) << l->text;
    }
    // A hidden bonus label may be empty, but a visible one must have text.
    EXPECT_FALSE(hub->buff_label()->visible() && hub->buff_label()->text.empty());
  }
}

TEST_F(HostileRecords, MarchRecordsNeverLeaveTheirPath) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The first nine cases pair an ordinary path 10 units long with bad times, units or progress,
  // among them a start equal to the arrival, which leaves a duration of zero. The last three turn
  // to the end points: enormous, infinite or NaN, and two equal points that give a path of no
  // length.
  const struct {
    std::string record;
    eng::Vec3 from, to;
  } cases[] = {
      {"null", {0, 0, 0}, {10, 0, 0}},
      {"[1]", {0, 0, 0}, {10, 0, 0}},
      {R"({"arrivesAt":-5,"startedAt":-9,"returnsAt":-1})", {0, 0, 0}, {10, 0, 0}},
      {R"({"arrivesAt":1e300})", {0, 0, 0}, {10, 0, 0}},
      {R"({"arrivesAt":"soon","demoProgress":"abc"})", {0, 0, 0}, {10, 0, 0}},
      {R"({"startedAt":1e300,"arrivesAt":5,"returnsAt":1e300})", {0, 0, 0}, {10, 0, 0}},
      {R"({"arrivesAt":1700000000,"startedAt":1700000000})", {0, 0, 0}, {10, 0, 0}},
      {R"({"units":[1,2],"type":null,"faction":5,"isAir":"maybe"})", {0, 0, 0}, {10, 0, 0}},
      {R"({"units":{"air_ambulance":"many"},"demoProgress":1e300})", {0, 0, 0}, {10, 0, 0}},
      {"{}", {1e30f, 0, -1e30f}, {-1e30f, 0, 1e30f}},
      {"{}", {inf, nan, -inf}, {nan, 0, nan}},
      {R"({"isAir":true})", {5, 0, 5}, {5, 0, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    const auto parsed = eng::parse_json(c.record);
    ASSERT_TRUE(parsed);
    auto* convoy = add<game::MapMarchConvoy>();
    convoy->setup(*parsed, c.from, c.to);
    // No time at all, one ordinary frame, then a jump of a million seconds, all on the same
    // convoy.
    for (double dt : {0.0, 1.0 / 60.0, 1e6}) {
      // The clock moves before the tree updates, so a convoy that reads the clock sees the time
      // this step ends at.
      clock_.advance(dt);
      tree_.update(dt);
      const eng::Vec3 p = convoy->global_position();
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
      // Only x is held to a range; y and z need only be finite.
      EXPECT_LE(std::abs(p.x), 600.f);
      EXPECT_GE(convoy->progress(), 0.0);
      EXPECT_LE(convoy->progress(), 1.0);
      EXPECT_FALSE(convoy->timer_label()->text.empty());
      EXPECT_LE(convoy->timer_label()->text.size(), 13u);
    }
    // The dash count is capped, so even end points 2e30 apart cannot ask for an unbounded number
    // of instances.
    EXPECT_LE(convoy->dashes()->instance_count(), 32u);
    EXPECT_EQ(convoy->get_march_data(), *parsed);
  }
}

}  // namespace
