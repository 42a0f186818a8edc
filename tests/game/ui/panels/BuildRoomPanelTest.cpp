// The construction panel driven as a tree over the demonstration store, with a real
// ApiClient against a loopback server: every action row's request, the price check and
// the server's refusal, timer badges counting down, the banner of a tapped building or
// room, and the values of a row from records of every shape.

#include "engine/ui/Button.hpp"
#include "game/ui/panels/BuildRoomPanel.hpp"
#include "tests/game/ui/panels/PanelRig.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::PanelRig;
using V = std::vector<std::string>;
using testing_support::json;
namespace js = eng::js;

// The reference points into the rig's store, so it must not be kept beyond the rig or after the
// list of buildings is replaced.
const eng::Json& demo_building(const PanelRig& rig, std::string_view id) {
  return testing_support::by_id(rig.state.buildings, id);
}

const eng::Json& demo_room(const PanelRig& rig, std::string_view id) { return testing_support::by_id(rig.state.rooms, id); }

// What the panel asked of the 3D views through the HUD.
struct ViewRequests {
  // Both handlers hold a pointer to this object, so it has to stay where it was built and must not
  // be copied or moved while connected. The entries are kept in the order in which the signals
  // arrive, the room type after "place" and the building id after "focus".
  explicit ViewRequests(game::HudOverlay& hud) {
    c += hud.room_build_mode_requested.connect([this](const std::string& t) { log.push_back("place " + t); });
    c += hud.building_focus_requested.connect([this](const std::string& id) { log.push_back("focus " + id); });
  }
  V log;
  // Declared after the log, so the connections are destroyed before the vector their handlers
  // write to.
  eng::Connections c;
};

// How the panel is opened: from the game with nothing selected, or from a tapped building or room.
// The number in the trace text is the position here, so 1 means Building.
enum class Opened { Plain, Building, Room };

// Takes the record from the rig's own store, so the banner starts from the same values as the
// list. Building contexts also carry the id separately.
eng::Json context_for(const PanelRig& rig, Opened opened) {
  switch (opened) {
    case Opened::Plain: return eng::JsonObject{{"tab", "exterior"}};
    case Opened::Building:
      return eng::JsonObject{{"tab", "exterior"}, {"building", demo_building(rig, "b_er_1")}, {"building_id", "b_er_1"}};
    case Opened::Room: return eng::JsonObject{{"tab", "interior"}, {"room", demo_room(rig, "r_icu_1")}};
  }
  // Each enumerator returns above; this line gives the function a result for any other value.
  return {};
}

}  // namespace

// An action is checked in four ways at once: requests, messages to the views, toast, and whether
// the panel is still open. Those that change a record send a POST and then refresh the state, and
// the panel stays. Those that hand over to the 3D view send nothing and close it. Rotating a
// building does neither and just shows the new angle.
TEST(BuildRoomPanel, EveryActionSendsItsRequestOrAsksTheViews) {
  struct Case {
    const char* press;
    Opened opened;
    // The list is compared as a whole and in order, so the refresh must follow its POST. An empty
    // list means that the action must stay local.
    V calls;        // requests, "/api/v1" left out
    V views;        // what the HUD passed on to the main scene
    // Null means that no toast may appear at all.
    const char* toast;
    bool closes;
  };
  // Two room actions ask for placing but name different types: moving the tapped room passes on
  // the type in its record, "icu_bed", while the list row passes on its own type, "icu". Rotating
  // a room sends its present grid position and floor along with the new angle.
  const Case cases[] = {
      {"upgrade_hq", Opened::Plain, {"POST /buildings/b_hq_1/upgrade {}", "GET /state"}, {},
       "İnşaat başlatıldı!:success", false},
      {"collect_hq", Opened::Plain, {"POST /buildings/b_hq_1/collect {}", "GET /state"}, {},
       "Kaynaklar toplandı!:success", false},
      {"speedup_er", Opened::Plain,
       {R"(POST /buildings/b_er_1/speedup {"itemId":"speedup_5m","useZodazev":false})", "GET /state"}, {},
       "Hızlandır:success", false},
      // Rows take the live record of their kind through the catalog's aliases.
      {"upgrade_garage", Opened::Plain, {"POST /buildings/b_gar_1/upgrade {}", "GET /state"}, {},
       "İnşaat başlatıldı!:success", false},
      {"focus_research", Opened::Plain, {}, {"focus b_res_1"}, nullptr, true},
      {"banner_upgrade", Opened::Building, {"POST /buildings/b_er_1/upgrade {}", "GET /state"}, {},
       "İnşaat başlatıldı!:success", false},
      {"banner_rotate", Opened::Building, {}, {}, "Döndür: 90°:info", false},
      {"banner_move", Opened::Building, {}, {"focus b_er_1"}, nullptr, true},
      {"banner_upgrade", Opened::Room, {"POST /rooms/r_icu_1/upgrade {}", "GET /state"}, {},
       "İnşaat başlatıldı!:success", false},
      {"banner_rotate", Opened::Room, {R"(POST /rooms/r_icu_1/move {"gridX":0,"gridZ":2,"rotation":90,"floor":1})",
                                       "GET /state"},
       {}, "Döndür: 90°:info", false},
      {"banner_move", Opened::Room, {}, {"place icu_bed"}, nullptr, true},
      {"place_icu", Opened::Room, {}, {"place icu"}, "3D Izgarada Yerleştir: Yoğun Bakım:info", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.press) + " opened " + std::to_string(static_cast<int>(c.opened)));
    PanelRig rig;
    // Connected before the panel opens, so no request to the views is missed. Being declared after
    // the rig, it is destroyed before it.
    ViewRequests views(*rig.hud);
    ASSERT_TRUE(rig.open("build_room", context_for(rig, c.opened)));
    ASSERT_TRUE(rig.press(c.press));
    rig.await_requests(c.calls.size());
    EXPECT_EQ(rig.calls(), c.calls);
    EXPECT_EQ(views.log, c.views);
    const V toasts = rig.toasts();
    if (c.toast) {
      EXPECT_EQ(toasts, V{c.toast});
    } else {
      EXPECT_TRUE(toasts.empty());
    }
    EXPECT_EQ(rig.panel() == nullptr, c.closes);
  }
}

TEST(BuildRoomPanel, AnUnaffordablePriceAndAMissingSpeedUpSendNothing) {
  PanelRig rig;
  ViewRequests views(*rig.hud);
  // The amounts are chosen so that both parts of the headquarters' price fall short, while the
  // interior row lacks energy alone. The empty bag leaves no speed-up item to spend.
  rig.state.resources = json(R"({"budget":20000,"medicine":500,"energy":100})");
  rig.state.bag = eng::JsonArray{};
  ASSERT_TRUE(rig.open("build_room"));
  const std::string before = eng::dump_json(rig.state.buildings) + eng::dump_json(rig.state.resources);
  // Headquarters at level 5: budget 26.6K and medicine 8.86K.
  ASSERT_TRUE(rig.press("upgrade_hq"));
  // The emergency room is being upgraded, so its row offers the speed-up and no upgrade. This
  // press has to stop at the bag, before a request is sent.
  ASSERT_TRUE(rig.press("speedup_er"));
  ASSERT_TRUE(rig.press("tab_interior"));
  ASSERT_TRUE(rig.press("place_icu"));  // energy 400 asked, 100 held
  rig.await_requests(0);
  EXPECT_TRUE(rig.calls().empty());
  EXPECT_TRUE(views.log.empty());
  EXPECT_TRUE(rig.panel()) << "the panel stays open";
  // The toasts name the shortage and not the price: 12000 x 1.22^4 is about 26584, and less the
  // 20000 held that leaves 6.58K; the medicine lacks 8861 - 500 = 8361; the room lacks 400 - 100 =
  // 300 energy.
  EXPECT_EQ(rig.toasts(), (V{"Yetersiz kaynak: ₺ 6.58K  ✚ 8.36K:error", "Çantada 5 dk hızlandırıcı yok:error",
                             "Yetersiz kaynak: ⚡ 300:error"}));
  EXPECT_EQ(eng::dump_json(rig.state.buildings) + eng::dump_json(rig.state.resources), before);
}

// The demonstration stock covers this price, so the press gets past the panel's own check and the
// refusal comes from the server. Its message is shown as it was sent, without a translation.
TEST(BuildRoomPanel, TheServersRefusalIsShownAndChangesNothing) {
  PanelRig rig;
  rig.server.answer(409, R"({"error":{"message":"Upgrade the headquarters to level 2 first"}})");
  ASSERT_TRUE(rig.open("build_room"));
  const std::string before = eng::dump_json(rig.state.buildings);
  ASSERT_TRUE(rig.press("upgrade_quarantine"));
  ASSERT_TRUE(rig.await_requests(1));
  EXPECT_EQ(rig.calls(), V{"POST /buildings/b_quar_1/upgrade {}"}) << "no refresh after a refusal";
  EXPECT_EQ(eng::dump_json(rig.state.buildings), before) << "no local level-up";
  EXPECT_EQ(rig.toasts(), V{"Upgrade the headquarters to level 2 first:error"}) << "no thanks for a refusal";
  // The label is checked beside the store, because a panel that raised the level just in its own
  // row would leave the store unchanged.
  EXPECT_EQ(rig.text_of("name_quarantine"), "Karantina Kanadı  •  Sv. 3");
}

TEST(BuildRoomPanel, TimerBadgesCountDownAndTheRowReturnsToUpgradeWhenTheyEnd) {
  PanelRig rig;
  // The demonstration emergency room ends its upgrade in 185 s (milliseconds in the store).
  ASSERT_TRUE(rig.open("build_room"));
  EXPECT_EQ(rig.text_of("timer_er"), "⏱ 03:05");
  EXPECT_TRUE(rig.find("speedup_er"));
  EXPECT_FALSE(rig.find("upgrade_er"));
  EXPECT_EQ(rig.border("building_er"), game::UiStyle::ACCENT_GOLD) << "gold while upgrading, though resources are ready";
  // The steps add up: 185 - 65 leaves 120 s, less 119 leaves 1 s, and the next second reaches
  // zero. At zero the badge must go, rather than stay at 00:00, and the speed-up button gives way
  // to the upgrade button.
  rig.advance(65);
  EXPECT_EQ(rig.text_of("timer_er"), "⏱ 02:00");
  rig.advance(119);
  EXPECT_EQ(rig.text_of("timer_er"), "⏱ 00:01");
  rig.advance(1);
  EXPECT_FALSE(rig.find("timer_er"));
  EXPECT_FALSE(rig.find("speedup_er"));
  EXPECT_TRUE(rig.find("upgrade_er"));
  EXPECT_EQ(rig.border("building_er"), game::UiStyle::ACCENT_GREEN) << "ready resources, no upgrade";
}

// A building wins when a room is given as well. A missing or unreadable level counts as 1, an
// unknown type is shown as its capitalised name, and a record without a type is taken for the
// headquarters. A value that is not a record, here a bare id, gives no banner. Without a tab in
// the context the exterior list opens.
TEST(BuildRoomPanel, TheBannerStandsForTheTappedBuildingOrRoom) {
  struct Case {
    const char* name;
    eng::Json context;
    const char* tab;
    const char* title;  // empty: no banner
  };
  // Used just to copy two records out of the demonstration store; each case below opens its panel
  // in a rig of its own.
  PanelRig probe;
  const eng::Json er = demo_building(probe, "b_er_1");
  const eng::Json icu = demo_room(probe, "r_icu_1");
  const Case cases[] = {
      {"building", eng::JsonObject{{"tab", "exterior"}, {"building", er}, {"building_id", "b_er_1"}}, "exterior",
       "Acil Servis • Sv. 4"},
      {"room", eng::JsonObject{{"tab", "interior"}, {"room", icu}}, "interior", "Yoğun Bakım • Sv. 2"},
      {"both", eng::JsonObject{{"tab", "exterior"}, {"building", er}, {"room", icu}}, "exterior",
       "Acil Servis • Sv. 4"},
      {"unknown kind", eng::JsonObject{{"building", json(R"({"id":"b_x","type":"sky_bridge","level":"?"})")}},
       "exterior", "Sky Bridge • Sv. 1"},
      {"no type", eng::JsonObject{{"building", eng::JsonObject{}}}, "exterior", "Komuta Merkezi • Sv. 1"},
      {"a building that is no record", eng::JsonObject{{"tab", "exterior"}, {"building", "b_er_1"}}, "exterior", ""},
      {"no context", eng::JsonObject{}, "exterior", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PanelRig rig;
    auto* panel = rig.open("build_room", c.context);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->active_tab_id(), c.tab);
    const std::string title = c.title;
    if (title.empty()) {
      // The control must be absent altogether, not present with an empty title.
      EXPECT_FALSE(rig.find("selection_banner"));
      continue;
    }
    EXPECT_EQ(rig.text_of("banner_title"), title);
    // Above the list.
    EXPECT_EQ(panel->body()->child(0)->name(), "selection_banner");
    // The first item of the tab's list has to follow directly, so the banner is put in front of
    // the list and replaces nothing in it.
    EXPECT_EQ(panel->body()->child(1)->name(), std::string(c.tab) == "interior" ? "free_hint" : "building_hq");
  }
}

// The angle grows by 90 and wraps at a full turn, so the fourth press sends 0 and not 360. The
// badge changes with the press, before its requests have been waited for.
TEST(BuildRoomPanel, RotatingARoomSendsEachQuarterTurnAndComesBackToZero) {
  PanelRig rig;
  ASSERT_TRUE(rig.open("build_room", context_for(rig, Opened::Room)));
  std::size_t sent = 0;
  for (const char* degrees : {"90", "180", "270", "0"}) {
    ASSERT_TRUE(rig.press("banner_rotate"));
    EXPECT_EQ(rig.text_of("rotation_badge"), "↻ " + std::string(degrees) + "°");
    sent += 2;  // the move and its refresh
    // The count is a running total, 2, 4, 6 and 8. Waiting after each press keeps the moves in the
    // order of the presses.
    ASSERT_TRUE(rig.await_requests(sent));
  }
  V moves;
  for (const auto& c : rig.calls()) {
    // Skips the refreshes, which are GET requests, by testing the start of the entry. The body
    // begins at the first brace, since the path before it has none.
    if (c.rfind("POST", 0) == 0) moves.push_back(js::get_text(json(c.substr(c.find('{'))), "rotation"));
  }
  EXPECT_EQ(moves, (V{"90", "180", "270", "0"}));
}

// The level, price, time and ready amount are read one by one, so a bad value costs only its own
// field and the row's value takes its place. A usable price or time from the server beats the
// computed one. Level 0 is reported as 0 but priced and timed as level 1.
TEST(BuildRoomPanel, RowValuesFromRecordsOfEveryShape) {
  struct Case {
    const char* name;
    const char* row;     // type of the row
    const char* record;  // null: no live record
    std::int64_t level;
    const char* cost;    // as shown
    // The full length of the upgrade, not the time left: it stays 720 in the cases that are
    // already upgrading.
    std::int64_t seconds;
    // The amount inside "pendingResource" beats "ready_amount" (90 over 260). When it has no
    // amount inside, "ready_amount" still counts.
    double ready;
    // True only while the end lies ahead of the clock. The end may be stored under either of two
    // names and in seconds or milliseconds, so 1730000100 and 1730000100000 mean the same moment.
    bool upgrading;
  };
  const Case cases[] = {
      // hq at level 4: x 1.22^3 -> 21790 and 7263, 180 s x 4.
      {"the row alone", "hq", nullptr, 4, "₺ 21.8K  ✚ 7.26K", 720, 0, false},
      {"level 1 unscaled", "hq", R"({"level":1})", 1, "₺ 12.0K  ✚ 4.00K", 180, 0, false},
      {"level 0 as level 1", "er", R"({"level":0})", 0, "₺ 8.50K  ⚡ 600", 120, 0, false},
      {"the server's price and time", "hq",
       R"({"level":7,"upgradeCost":{"budget":3000,"medicine":750},"upgradeSeconds":78})", 7, "₺ 3.00K  ✚ 750", 78, 0,
       false},
      {"a price that is no price", "hq", R"({"level":1,"upgradeCost":{"budget":"lots"},"upgradeSeconds":"soon"})", 1,
       "₺ 12.0K  ✚ 4.00K", 180, 0, false},
      {"wrong kinds", "helipad", R"({"id":7,"level":"high","ready_amount":"x","pendingResource":5})", 2,
       "₺ 19.5K  ⚡ 1.34K", 600, 0, false},
      {"ready amount", "energy", R"({"ready_amount":260})", 3, "₺ 9.68K  ✚ 2.23K", 330, 260, false},
      {"pending resource wins", "energy", R"({"ready_amount":260,"pendingResource":{"amount":90}})", 3,
       "₺ 9.68K  ✚ 2.23K", 330, 90, false},
      {"pending resource without amount", "energy", R"({"ready_amount":260,"pendingResource":{}})", 3,
       "₺ 9.68K  ✚ 2.23K", 330, 260, false},
      {"an end in the past", "hq", R"({"upgradeEndsAt":1729999000000})", 4, "₺ 21.8K  ✚ 7.26K", 720, 0, false},
      {"an end ahead in seconds", "hq", R"({"timer_end":1730000100})", 4, "₺ 21.8K  ✚ 7.26K", 720, 0, true},
      {"an end ahead in milliseconds", "hq", R"({"upgradeEndsAt":1730000100000})", 4, "₺ 21.8K  ✚ 7.26K", 720, 0,
       true},
  };
  PanelRig rig;
  // The panel is built directly and not opened, as view_of needs just a row and a record. It can
  // therefore serve all the cases.
  game::BuildRoomPanel panel(&rig.services);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const game::BuildRoomPanel::BuildingRow* row = nullptr;
    for (const auto& r : game::BuildRoomPanel::DEMO_BUILDINGS) {
      if (r.type == c.row) row = &r;
    }
    // Stops on a type that is not in the table, before the null pointer is dereferenced below.
    ASSERT_TRUE(row);
    const eng::Json record = c.record ? json(c.record) : eng::Json();
    // A null pointer says that there is no live record, which is different from passing a record
    // that is empty.
    const auto v = panel.view_of(*row, c.record ? &record : nullptr);
    // The id comes from the record only when it is a text. In the "wrong kinds" case it is the
    // number 7, so the row's own id must be used.
    EXPECT_EQ(v.id, c.record && js::find(record, "id") && js::find(record, "id")->is_string()
                        ? js::get_text(record, "id")
                        : std::string(row->id));
    EXPECT_EQ(v.level, c.level);
    EXPECT_EQ(game::UiStyle::format_cost_line(v.cost), c.cost);
    EXPECT_EQ(v.seconds, c.seconds);
    EXPECT_EQ(v.ready, c.ready);
    EXPECT_EQ(v.upgrading(), c.upgrading);
  }
  // Rooms: the pharmacy asks only budget.
  EXPECT_EQ(game::UiStyle::format_cost_line(game::BuildRoomPanel::room_cost(game::BuildRoomPanel::DEMO_ROOMS[5])),
            "₺ 4.20K");
}

// With no records the row's own level 4 sets the texts: 12000 x 1.22^3 gives 21.8K, and 180 s x 4
// is 720 s, shown as 12:00. Nothing is ready, so there is no collect button and the border stays
// plain.
TEST(BuildRoomPanel, AnEmptyStoreShowsTheRowsOwnValuesAndNoPlacedRooms) {
  PanelRig rig({.with_api = false});
  rig.state.buildings = eng::JsonArray{};
  rig.state.rooms = eng::JsonArray{};
  ASSERT_TRUE(rig.open("build_room"));
  EXPECT_EQ(rig.text_of("name_hq"), "Komuta Merkezi  •  Sv. 4");
  EXPECT_EQ(rig.text_of("cost_hq"), "₺ 21.8K  ✚ 7.26K   •   ⏱ 12:00");
  EXPECT_FALSE(rig.find("collect_hq"));
  EXPECT_EQ(rig.border("building_hq"), game::UiStyle::BORDER_SUBTLE);
  ASSERT_TRUE(rig.press("tab_interior"));
  // The count is of the rooms in the store, so it must show zero here and not a number from the
  // panel's own row.
  EXPECT_EQ(rig.text_of("count_triage"), "x0");
  // Without a client the actions still play, toast and redraw.
  ASSERT_TRUE(rig.press("tab_exterior"));
  ASSERT_TRUE(rig.press("upgrade_hq"));
  EXPECT_EQ(rig.toasts(), V{"İnşaat başlatıldı!:success"});
  // The redraw after the press must bring the same button back, because nothing in the store says
  // that an upgrade is running.
  EXPECT_TRUE(rig.find("upgrade_hq"));
}
