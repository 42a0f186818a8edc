/*
 * Each call builds a fresh JSON tree, mostly from literal rows, and keeps nothing between calls,
 * so a caller may change its result freely. The collections agree because they repeat the same
 * ids, numbers and time offsets: some through the constants and helpers at the top, others written
 * by hand in several functions. Functions describing the same event must be given the same now_ms,
 * or a building's end time and its timer drift apart. Hero names, research nodes and shop items
 * are read from CatalogData, so those follow the catalog when it changes.
 */
#include "game/core/DemoState.hpp"

#include "engine/i18n/Translations.hpp"
#include "game/core/Saturating.hpp"
#include "game/data/CatalogData.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace game::demo {
namespace {

using eng::Json;
using eng::JsonArray;
using eng::JsonObject;

// Joins the player's records across collections: player(), the campus and march in world_map(),
// the member list and the ranking carry this same id. A different literal in one of them would
// turn the player into a stranger there.
constexpr std::string_view PLAYER_ID = "p_demo_local";
constexpr std::string_view PLAYER_NAME = "Dr. Commander";
// The id links player(), alliance(), alliance_list() and leaderboards(). Map entities and chat
// lines carry only the tag, so the tag has to stay different from the rival tags "MDF" and "EGE".
constexpr std::string_view ALLIANCE_ID = "a_demo_1";
constexpr std::string_view ALLIANCE_TAG = "TR112";
constexpr std::string_view ALLIANCE_NAME = "Anadolu 112 Komuta";
// This pair names one person in the member list, the first global chat line and the top of the
// player ranking; the rally carries the name alone.
constexpr std::string_view LEADER_ID = "p_ai_1";
constexpr std::string_view LEADER_NAME = "Dr. Kerem Aksoy";
// Belongs to the id "p_ai_2", which is a plain literal in both alliance_members() and
// chat_messages(); change name and id together in both places.
constexpr std::string_view MEMBER_2_NAME = "Dr. Ayşe Tan";
constexpr std::string_view MEMBER_3_NAME = "Kpt. Mert Yalçın";
// One value for the player record, the map campus, the member list and the ranking. The helpers
// site(), member() and player_row() take it as int, so it must stay within the int range although
// the constant is 64 bits wide.
constexpr std::int64_t POWER = 64800;

// A time relative to the load.
std::int64_t at(std::int64_t now_ms, std::int64_t delta) { return saturating_add(now_ms, delta); }

// Gives stock, wounded and marching units the same four keys, with a zero written out instead of
// the key being left out. The four arguments are plain ints, so a swapped pair compiles silently;
// keep the order of the signature.
JsonObject unit_map(int paramedic, int ambulance, int air_ambulance, int cbrn_unit) {
  return JsonObject{{"paramedic", paramedic},
                    {"ambulance", ambulance},
                    {"air_ambulance", air_ambulance},
                    {"cbrn_unit", cbrn_unit}};
}

// Shared by world_map() and alliance(), so both show the same rally as long as they get the same
// now_ms. The target id and name repeat the "boss_earthquake" entity of the map by hand, and the
// start lies 180000 ms, three minutes, after loading.
JsonArray rally_list(std::int64_t now_ms) {
  return JsonArray{JsonObject{{"id", "rally_1"},
                              {"leaderName", LEADER_NAME},
                              {"targetId", "boss_earthquake"},
                              {"targetName", "Deprem Afet Bölgesi"},
                              {"power", 98000},
                              {"participants", 3},
                              {"maxParticipants", 8},
                              {"startsAt", at(now_ms, 180000)}}};
}

// The success rate is a fraction, so 0.9 means 90 percent. The reward preview is finished text,
// not derived from the rate or the cost, and has to be rewritten by hand when a reward changes.
JsonObject choice(std::string_view id, std::string_view label, double success_rate,
                  std::string_view cost_type, int cost_amount, std::string_view risk_note,
                  std::string_view reward_preview) {
  // The last key is spelled with an underscore while the others use camel case; code that reads a
  // choice in this form must ask for exactly these spellings.
  return JsonObject{{"id", id},
                    {"label", label},
                    {"successRate", success_rate},
                    {"costType", cost_type},
                    {"costAmount", cost_amount},
                    {"riskNote", risk_note},
                    {"reward_preview", reward_preview}};
}

// Six neighbouring arguments share one type, so a swapped id, name or tag is not caught by the
// compiler. The channel must equal the key of the list that holds the line in chat_messages().
JsonObject chat_line(std::string_view id, std::string_view channel, std::string_view sender_id,
                     std::string_view sender_name, std::string_view tag, std::string_view text,
                     std::int64_t created_at) {
  return JsonObject{{"id", id},
                    {"channel", channel},
                    {"senderId", sender_id},
                    {"senderName", sender_name},
                    {"allianceTag", tag},
                    {"text", text},
                    {"createdAt", created_at}};
}

}  // namespace

// Several values stand under two or three keys so that readers of either spelling find them: level
// 5 is both "hqLevel" and "level", and the position 12, 16 is both mapX/mapY and "hq_coords".
// Change such a group together. The level also recurs in buildings(), world_map() and
// leaderboards(), the position in world_map().
Json player() {
  return JsonObject{{"id", PLAYER_ID},
                    {"username", "komutan_112"},
                    {"displayName", PLAYER_NAME},
                    {"display_name", PLAYER_NAME},
                    {"isGuest", true},
                    {"is_guest", true},
                    {"avatarId", "hero_chief"},
                    {"avatar_hero_id", "hero_chief"},
                    {"vipLevel", 2},
                    {"vip_level", 2},
                    {"vipPoints", 420},
                    {"powerScore", POWER},
                    {"power", POWER},
                    {"hqLevel", 5},
                    {"level", 5},
                    {"mapX", 12},
                    {"mapY", 16},
                    {"hq_coords", JsonArray{12, 16}},
                    {"allianceId", ALLIANCE_ID},
                    {"alliance_id", ALLIANCE_ID},
                    {"alliance_tag", ALLIANCE_TAG}};
}

// These five keys are the vocabulary for amounts elsewhere: pending production, triage costs, mail
// rewards and quest rewards use the same names. The balances cover each triage choice as written;
// the dearest energy cost, for example, is 180 against 4850 in stock.
Json resources() {
  return JsonObject{{"budget", 148500},
                    {"medicine", 76200},
                    {"energy", 4850},
                    {"research", 21400},
                    {"zodazev", 2850}};
}

// Needs the load time for one row only: "b_er_1" is being upgraded, and its end time must match
// the timer "t_b_er_1" in timers(). The level stays at 4 until then, while the timer's label
// already names level 5.
Json buildings(std::int64_t now_ms) {
  struct Row {
    std::string_view id, type;
    int level, x, z;
    std::int64_t ends_at;
    std::string_view resource;
    int amount;
  };
  // The table is filled on each call, not held as a constant, because one end time depends on
  // now_ms. The first number is the level, then the two grid positions, the end time, and after
  // the resource name its amount.
  const Row rows[] = {
      {"b_hq_1", "hq", 5, 0, 0, 0, "budget", 2400},
      {"b_er_1", "emergency_room", 4, -5, 1, at(now_ms, 185000), "budget", 950},
      {"b_icu_1", "icu_wing", 4, 5, -1, 0, "medicine", 720},
      {"b_quar_1", "quarantine_wing", 3, -4, -5, 0, "medicine", 640},
      {"b_gar_1", "ambulance_bay", 4, 4, 5, 0, "", 0},
      {"b_heli_1", "helipad", 3, -4, 6, 0, "", 0},
      {"b_res_1", "research_lab", 3, 5, -6, 0, "research", 380},
      {"b_pwr_1", "power_plant", 3, 0, -7, 0, "energy", 260},
  };
  JsonArray out;
  for (const auto& r : rows) {
    // Stays an empty object when the row names no resource. The key is written either way, so a
    // reader can rely on "pendingResource" being an object in each building.
    JsonObject pending;
    if (!r.resource.empty()) pending = JsonObject{{"type", r.resource}, {"amount", r.amount}};
    // Moving pending is fine here because it is declared anew in each pass of the loop.
    out.emplace_back(JsonObject{{"id", r.id},
                                {"type", r.type},
                                {"level", r.level},
                                {"gridX", r.x},
                                {"gridZ", r.z},
                                {"rotation", 0},
                                {"upgradeEndsAt", r.ends_at},
                                {"pendingResource", std::move(pending)}});
  }
  return out;
}

// Takes no time because no room is under construction: the end time is a constant 0 below. An
// upgrade added here would need now_ms as a parameter and a matching entry in timers(), as
// buildings() has.
Json rooms() {
  struct Row {
    std::string_view id, type;
    int level, gx, gy;
  };
  // Laid out so that no two footprints share a cell.
  const Row rows[] = {
      {"r_triage_1", "triage_desk", 3, 0, 0},   {"r_er_1", "dispatch_console", 2, 2, 0},
      {"r_or_1", "trauma_or", 3, 5, 0},         {"r_icu_1", "icu_bed", 2, 0, 2},
      {"r_quar_1", "isolation_pod", 2, 3, 2},   {"r_pharm_1", "pharmacy_rack", 2, 5, 3},
      {"r_lounge_1", "staff_lounge", 1, 0, 4},  {"r_office_1", "lab_bench", 2, 3, 4},
  };
  JsonArray out;
  for (const auto& r : rows) {
    // The row's gy goes out as "gridZ", since rooms use the same key names as buildings for their
    // place on the floor.
    out.emplace_back(JsonObject{{"id", r.id},
                                {"type", r.type},
                                {"level", r.level},
                                {"gridX", r.gx},
                                {"gridZ", r.gy},
                                {"rotation", 0},
                                {"upgradeEndsAt", 0}});
  }
  return out;
}

// Both entries mirror something stored elsewhere: the first the upgrade in buildings(), the second
// the training order "tr_1" in units_payload(). Their refId and times must be changed on both
// sides. Starts lie before now_ms so progress is already visible: the upgrade has run 30 of 215
// seconds, the training 10 of 75.
Json timers(std::int64_t now_ms) {
  return JsonArray{JsonObject{{"id", "t_b_er_1"},
                              {"category", "building"},
                              {"refId", "b_er_1"},
                              {"label", "Acil Servis Sv.5"},
                              {"startedAt", at(now_ms, -30000)},
                              {"endsAt", at(now_ms, 185000)},
                              {"helpRequested", false},
                              {"helpCount", 1}},
                   JsonObject{{"id", "t_tr_1"},
                              {"category", "training"},
                              {"refId", "tr_1"},
                              {"label", "Paramedik x25"},
                              {"startedAt", at(now_ms, -10000)},
                              {"endsAt", at(now_ms, 65000)},
                              {"helpRequested", false},
                              {"helpCount", 0}}};
}

Json quarantine() {
  // The reported risk is written twice, as "reportedRisk" and as "risk_tier", so the two cannot
  // differ at the start. The flag and the status are separate arguments and must agree: false goes
  // with "pending", true with "classified" or "treated".
  auto patient = [](std::string_view id, std::string_view name, std::string_view condition,
                    int reported, int true_risk, bool classified, std::string_view status,
                    int budget, int medicine) {
    return JsonObject{{"id", id},
                      {"name", name},
                      {"condition", condition},
                      {"reportedRisk", reported},
                      {"trueRisk", true_risk},
                      {"classified", classified},
                      {"status", status},
                      {"risk_tier", reported},
                      {"rewardBudget", budget},
                      {"rewardMedicine", medicine}};
  };
  // Paired keys such as "grantAmount" and "grant_amount" hold the same value and have to be edited
  // together. The three patients leave five of the eight places free for new arrivals.
  return JsonObject{
      {"hygiene", 84},
      {"energyLevel", 79},
      {"energy", 79},
      {"codeBlueActive", false},
      {"code_blue_active", false},
      {"codeBlueReason", ""},
      {"grantReady", true},
      {"grant_ready", true},
      {"grantAmount", 9500},
      {"grant_amount", 9500},
      {"capacity", 8},
      {"patients",
       JsonArray{
           // Reported below its true risk: the ward's classification has something to catch.
           patient("qp_1", "Hasta #104", "Viral Pnömoni Şüphesi", 2, 3, false, "pending", 2200, 500),
           patient("qp_2", "Hasta #108", "KBRN Temas Şüphesi", 4, 4, true, "classified", 4500, 1100),
           patient("qp_3", "Hasta #112", "Hafif Solunum Yolu", 1, 1, true, "treated", 1200, 250),
       }}};
}

Json triage_cases() {
  return JsonArray{
      JsonObject{{"id", "tc_1"},
                 {"templateId", "traffic_pileup"},
                 {"title", "D-300 Otoyol Zincirleme Kaza"},
                 {"description",
                  "D-300 otoyolunda yoğun sis yüzünden on iki araç birbirine girdi, araçlarda "
                  "sıkışan yaralılar var."},
                 {"severity", 3},
                 {"status", "active"},
                 {"choices",
                  JsonArray{
                      choice("c1", "Hava Ambulansı Kaldır", 0.9, "energy", 120, "En hızlı tahliye",
                             "+4.2K Bütçe, +15 ZodAzev"),
                      choice("c2", "Saha Triyajı Uygula", 0.72, "medicine", 300, "Dengeli risk",
                             "+3.0K Bütçe, +400 İlaç"),
                      choice("c3", "Standart Ambulans Sevk", 0.55, "budget", 500,
                             "Düşük maliyet, yüksek risk", "+2.0K Bütçe"),
                  }}},
      JsonObject{{"id", "tc_2"},
                 {"templateId", "port_chemical"},
                 {"title", "Liman Kimyasal Sızıntısı"},
                 {"description",
                  "Limandaki bir tankerden kimyasal madde sızıyor ve rıhtımdaki işçilerde "
                  "solunum sıkıntısı başladı."},
                 {"severity", 4},
                 {"status", "active"},
                 {"choices",
                  JsonArray{
                      choice("c1", "KBRN Timini Gönder", 0.88, "energy", 180, "En güvenli izolasyon",
                             "+5.5K Bütçe, +500 AR-GE"),
                      choice("c2", "Mobil Dekontaminasyon", 0.7, "medicine", 450, "Orta düzey risk",
                             "+3.6K Bütçe"),
                  }}},
  };
}

// Combines progress written here with display names from the catalog, so a renamed hero needs no
// change in this table. Role and rarity, by contrast, are repeated here and must be kept in step
// by hand.
Json heroes() {
  struct Row {
    std::string_view id, role, rarity;
    int level, stars, shards, gear;
    bool unlocked;
    int power, command, medical, speed, defense;
  };
  // After the rarity come level, stars, shards and gear, then the unlocked flag, the power and the
  // four stats. The last hero is the locked one and stands at level 1; "hero_chief" must stay
  // unlocked because the march in world_map() uses it.
  const Row rows[] = {
      {"hero_chief", "chief", "SSR", 18, 4, 24, 3, true, 11200, 94, 96, 82, 87},
      {"hero_surgeon", "surgeon", "SSR", 14, 3, 12, 2, true, 8850, 80, 98, 83, 78},
      {"hero_paramedic", "paramedic", "SR", 12, 3, 18, 2, true, 6400, 76, 80, 94, 82},
      {"hero_epidemiologist", "epidemiologist", "SSR", 10, 2, 6, 1, true, 7100, 86, 94, 75, 90},
      {"hero_air_rescue", "air_rescue", "SR", 8, 2, 10, 1, true, 5200, 80, 70, 96, 78},
      {"hero_cbrn", "cbrn", "R", 1, 1, 4, 1, false, 2800, 68, 80, 70, 88},
  };
  // Scans the catalog from the start for each row and takes the first match, which is cheap enough
  // for six heroes and needs no index.
  auto catalog_name = [](std::string_view id) {
    for (const auto& h : CatalogData::HEROES()) {
      if (eng::js::get_text(h, "id") == id) return eng::js::get_text(h, "name");
    }
    // A hero missing from the catalog shows its id in place of a name, so the record stays usable.
    // The view is turned into a string because the lambda's return statements must agree on one
    // type.
    return std::string(id);
  };
  JsonArray out;
  for (const auto& r : rows) {
    // The four stats are nested one level down under "stats", while "power" stays beside the level
    // and is not calculated from them.
    out.emplace_back(JsonObject{{"id", r.id},
                                {"name", catalog_name(r.id)},
                                {"role", r.role},
                                {"rarity", r.rarity},
                                {"level", r.level},
                                {"stars", r.stars},
                                {"shards", r.shards},
                                {"gearLevel", r.gear},
                                {"unlocked", r.unlocked},
                                {"power", r.power},
                                {"stats", JsonObject{{"command", r.command},
                                                     {"medical", r.medical},
                                                     {"speed", r.speed},
                                                     {"defense", r.defense}}}});
  }
  return out;
}

// The counters have to fit each other: a pityCounter of 22 lies below the pityMax of 50 and cannot
// exceed the 32 totalPulls.
Json gacha_info() {
  return JsonObject{{"pityCounter", 22}, {"pityMax", 50}, {"totalPulls", 32}, {"srGuaranteeCounter", 5}};
}

// Wounded units come to 16 + 5 + 1 + 0 = 22, well inside the capacity of 650, and none are being
// healed yet, so the healing queue is an empty array, not an absent key. The training order
// repeats the times of timer "t_tr_1" and the quantity in its label.
Json units_payload(std::int64_t now_ms) {
  return JsonObject{{"hospitalCapacity", 650},
                    {"counts", unit_map(180, 64, 18, 10)},
                    {"wounded", unit_map(16, 5, 1, 0)},
                    {"trainingQueue", JsonArray{JsonObject{{"id", "tr_1"},
                                                           {"unitType", "paramedic"},
                                                           {"quantity", 25},
                                                           {"startedAt", at(now_ms, -10000)},
                                                           {"endsAt", at(now_ms, 65000)}}}},
                    {"healingQueue", JsonArray{}}};
}

// Walks the catalog in its own order, so a node added there appears here without a change. A null
// translations pointer is allowed.
Json research(const eng::Translations* translations) {
  JsonArray items;
  for (const auto& node : CatalogData::RESEARCH()) {
    const std::string key = eng::js::get_text(node, "name_key");
    // This pointer and the next lead into the catalog node and are null when the key is absent.
    // The values are copied into the new record below, so nothing in the result depends on the
    // node.
    const Json* prereq = eng::js::find(node, "prereq");
    const Json* buff_per_level = eng::js::find(node, "buff_per_level");
    // The first node of each branch has one level; it is the one without a prerequisite.
    const bool first = !prereq || !prereq->is_array() || prereq->get_array().empty();
    // Missing fields get neutral values: no prerequisites becomes an empty array and no buff
    // becomes 0.0, so both keys are present on each item. A root node starts at level 1, which
    // leaves the nodes that require it something to build on; the others start at 0.
    items.emplace_back(JsonObject{{"id", eng::js::get_text(node, "id")},
                                  {"branch", eng::js::get_text(node, "branch")},
                                  {"name", translations ? translations->translate(key) : key},
                                  {"level", first ? 1 : 0},
                                  {"maxLevel", eng::js::get_int(node, "max_level")},
                                  {"prerequisites", prereq ? *prereq : Json(JsonArray{})},
                                  {"buffKey", eng::js::get_text(node, "buff_key")},
                                  {"buffPerLevel", buff_per_level ? *buff_per_level : Json(0.0)},
                                  {"status", "idle"},
                                  {"endsAt", 0}});
  }
  // The buff values are fixed numbers, not summed from the levels above; changing a starting level
  // does not change them. "active" is an empty object because each node is idle.
  return JsonObject{{"items", std::move(items)},
                    {"activeBuffs", JsonObject{{"healing_speed", 0.08},
                                               {"march_speed", 0.07},
                                               {"budget_rate", 0.1}}},
                    {"active", JsonObject{}}};
}

Json world_map(std::int64_t now_ms) {
  // Holds the fields common to all map entities. Ownership, hit points and remaining stock differ
  // by kind and are added through with().
  auto site = [](std::string_view id, std::string_view kind, std::string_view sub_type,
                 std::string_view name, int x, int y, int level, int power) {
    return JsonObject{{"id", id},     {"kind", kind}, {"subType", sub_type}, {"name", name},
                      {"x", x},       {"y", y},       {"level", level},      {"power", power}};
  };
  // Takes the first object by value and returns that copy, extended. A key present in both ends up
  // with the value from the second, so extra fields can also override what site() wrote.
  auto with = [](JsonObject o, const JsonObject& more) {
    for (const auto& kv : more) o[kv.key()] = kv.value();
    return o;
  };
  // Depots have power 0 and "resourcesRemaining" where the other kinds have "hp" and "maxHp", so a
  // reader must not expect hit points on each entity. Bosses start already damaged, the earthquake
  // at 240000 of 300000, which is 80 percent. One hub carries the player's alliance tag, in line
  // with the territoryCount of 1 in alliance().
  JsonArray entities{
      with(site(PLAYER_ID, "campus", "player", "Quorvane HQ", 12, 16, 5, POWER),
           JsonObject{{"ownerId", PLAYER_ID}, {"ownerAllianceTag", ALLIANCE_TAG}, {"hp", 1000}, {"maxHp", 1000}}),
      with(site("hub_central_hospital", "hub", "central_hospital", "Merkez Şehir Hastanesi", 20, 20, 6, 180000),
           JsonObject{{"ownerAllianceTag", "MDF"}, {"hp", 100000}, {"maxHp", 100000},
            {"buffDesc", "+15% Healing Speed & +10% Power"}}),
      with(site("hub_ministry_grant", "hub", "ministry_grant", "Bakanlık Ödenek Merkezi", 16, 24, 5, 135000),
           JsonObject{{"ownerAllianceTag", ALLIANCE_TAG}, {"hp", 80000}, {"maxHp", 80000},
            {"buffDesc", "+20% Budget Income"}}),
      with(site("hub_airport_cargo", "hub", "airport_cargo", "Havalimanı Med-Kargo", 24, 16, 5, 145000),
           JsonObject{{"ownerAllianceTag", ""}, {"hp", 85000}, {"maxHp", 85000},
            {"buffDesc", "+18% Air March Speed"}}),
      with(site("boss_earthquake", "boss", "earthquake", "Deprem Afet Bölgesi", 19, 13, 4, 125000),
           JsonObject{{"hp", 240000}, {"maxHp", 300000}}),
      with(site("boss_pandemic", "boss", "pandemic", "Pandemi Odak Noktası", 26, 23, 5, 165000),
           JsonObject{{"hp", 320000}, {"maxHp", 350000}}),
      with(site("inc_outbreak_1", "incident", "outbreak", "Salgın Vaka #4", 10, 12, 2, 28000),
           JsonObject{{"hp", 100}, {"maxHp", 100}}),
      with(site("inc_accident_1", "incident", "accident", "Otoyol Kazası #7", 15, 9, 3, 42000),
           JsonObject{{"hp", 100}, {"maxHp", 100}}),
      with(site("depot_budget_1", "depot", "budget_depot", "Bütçe İkmal Deposu", 8, 20, 3, 0),
           JsonObject{{"resourcesRemaining", 25000}}),
      with(site("depot_med_1", "depot", "medicine_depot", "İlaç Lojistik Üssü", 29, 11, 3, 0),
           JsonObject{{"resourcesRemaining", 18000}}),
      with(site("ai_rival_1", "campus", "ai_rival", "Kuzey Medikal Ağ", 28, 19, 6, 92000),
           JsonObject{{"ownerAllianceTag", "MDF"}, {"hp", 1000}, {"maxHp", 1000}}),
  };
  // The march is a quarter of the way out: 15 of 60 seconds have passed, and the return takes
  // another 60, from 45000 to 105000. Its units stay within the counts of units_payload(), 40 of
  // 180 paramedics for instance, and the target id and name repeat a depot from the list above.
  JsonArray marches{JsonObject{{"id", "m_demo_1"},
                               {"playerId", PLAYER_ID},
                               {"type", "gather"},
                               {"targetId", "depot_budget_1"},
                               {"targetName", "Bütçe İkmal Deposu"},
                               {"originX", 12},
                               {"originY", 16},
                               {"targetX", 20},
                               {"targetY", 20},
                               {"faction", "own"},
                               {"status", "marching"},
                               {"startedAt", at(now_ms, -15000)},
                               {"arrivesAt", at(now_ms, 45000)},
                               {"returnsAt", at(now_ms, 105000)},
                               {"units", unit_map(40, 14, 3, 0)},
                               {"heroIds", JsonArray{"hero_chief"}}}};
  // The zone spans 14 to 26 on both axes. The three hubs at 20,20, 16,24 and 24,16 lie inside it,
  // while the player's campus at x 12 lies outside.
  return JsonObject{{"redZone", JsonObject{{"minX", 14}, {"maxX", 26}, {"minY", 14}, {"maxY", 26}}},
                    {"entities", std::move(entities)},
                    {"marches", std::move(marches)},
                    {"rallies", rally_list(now_ms)}};
}

// Member count, total power and the player's role are written out, not calculated. The count of 6
// and the power of 542000 recur in alliance_list() and leaderboards(), and the role "officer" in
// alliance_members().
Json alliance(std::int64_t now_ms) {
  return JsonObject{
      {"id", ALLIANCE_ID},
      {"tag", ALLIANCE_TAG},
      {"name", ALLIANCE_NAME},
      {"description",
       "Anadolu'nun dört bir yanındaki 112 ekiplerini tek komuta altında buluşturan ittifak."},
      {"leaderId", LEADER_ID},
      {"memberCount", 6},
      {"totalPower", 542000},
      {"level", 3},
      {"territoryCount", 1},
      {"role", "officer"},
      {"help_requests", JsonArray{JsonObject{{"id", "hr_1"}, {"memberName", "Dr. Ayşe"}, {"label", "YBÜ Sv.4"}}}},
      {"rallies", rally_list(now_ms)}};
}

// The leader's 148000 is also the first entry of the player ranking, so both must change together.
// One member is offline, which gives the list both states to show.
Json alliance_members() {
  auto member = [](std::string_view id, std::string_view name, std::string_view role, int power,
                   bool online) {
    return JsonObject{{"id", id}, {"name", name}, {"role", role}, {"power", power}, {"online", online}};
  };
  return JsonArray{member(LEADER_ID, LEADER_NAME, "leader", 148000, true),
                   member(PLAYER_ID, PLAYER_NAME, "officer", POWER, true),
                   member("p_ai_2", MEMBER_2_NAME, "member", 82400, true),
                   member("p_ai_3", MEMBER_3_NAME, "member", 74100, false)};
}

// Ids, tags, counts and powers are the same as in the alliance ranking of leaderboards(), but here
// the player's own alliance comes first, not the strongest.
Json alliance_list() {
  auto entry = [](std::string_view id, std::string_view tag, std::string_view name, int members,
                  int power) {
    return JsonObject{{"id", id}, {"tag", tag}, {"name", name}, {"memberCount", members}, {"totalPower", power}};
  };
  return JsonArray{entry(ALLIANCE_ID, ALLIANCE_TAG, ALLIANCE_NAME, 6, 542000),
                   entry("a_rival_1", "MDF", "MedForce Elite", 9, 780000),
                   entry("a_ege_1", "EGE", "Ege Acil Ağı", 4, 310000)};
}

// An object with one array per channel, unlike the flat lists of the other collections. Lines run
// from oldest to newest: in the global channel two minutes old, then 45 seconds old. The rival's
// claim to the central hospital fits the "MDF" tag on that hub in world_map().
Json chat_messages(std::int64_t now_ms) {
  return JsonObject{
      {"global",
       JsonArray{chat_line("msg_1", "global", LEADER_ID, LEADER_NAME, ALLIANCE_TAG,
                           "3 dakika içinde Deprem Afet Bölgesi'ne ralli başlatıyorum, hazır olan katılsın!",
                           at(now_ms, -120000)),
                 chat_line("msg_2", "global", "p_rival", "Dr. Ozan Kılıç", "MDF",
                           "Merkez Şehir Hastanesi artık MDF'nin, bölgeden uzak durun.", at(now_ms, -45000))}},
      {"alliance",
       JsonArray{chat_line("msg_a1", "alliance", "p_ai_2", MEMBER_2_NAME, ALLIANCE_TAG,
                           "YBÜ yükseltmem için yardım gönderebilir misiniz? Şimdiden teşekkürler!",
                           at(now_ms, -60000))}}};
}

// Both letters are unread and unclaimed, so their rewards are still to be collected and are not
// credited again elsewhere. Reward objects name only the resources they give; a reader must accept
// a missing key. The older letter, six minutes old, comes before the one of three minutes.
Json mail(std::int64_t now_ms) {
  return JsonArray{
      JsonObject{{"id", "mail_1"},
                 {"category", "grant"},
                 {"title", "Hoş Geldin Başhekim Ödeneği"},
                 {"body", "Kampüsüne hoş geldin Başhekim; ilk ödeneğin hazır, hemen teslim alabilirsin."},
                 {"read", false},
                 {"claimed", false},
                 {"rewards", JsonObject{{"budget", 15000}, {"medicine", 5000}, {"zodazev", 150}}},
                 {"createdAt", at(now_ms, -360000)}},
      JsonObject{{"id", "mail_2"},
                 {"category", "battle"},
                 {"title", "Operasyon Raporu: Salgın #2"},
                 {"body", "Salgın #2 bölgesine giden ekiplerin görevi başarıyla tamamladı ve üsse döndü."},
                 {"read", false},
                 {"claimed", false},
                 {"rewards", JsonObject{{"budget", 6200}, {"research", 400}}},
                 {"createdAt", at(now_ms, -180000)}}};
}

Json quests() {
  // The status is passed in, not worked out from the numbers, so it has to fit them: 5 of 5 is
  // "claimable", while 1 of 2 and 0 of 1 are "active". The first quest is complete because the
  // headquarters already stands at level 5.
  auto quest = [](std::string_view id, std::string_view category, std::string_view title,
                  int progress, int target, std::string_view status, JsonObject rewards) {
    return JsonObject{{"id", id},         {"category", category}, {"title", title},
                      {"progress", progress}, {"target", target},   {"status", status},
                      {"rewards", std::move(rewards)}};
  };
  return JsonArray{
      quest("q_ch_1", "chapter", "Ana Komuta Binasını Sv.5 Yap", 5, 5, "claimable",
            JsonObject{{"budget", 8000}, {"zodazev", 100}}),
      quest("q_ch_2", "chapter", "2 Adet Triyaj Vakası Çöz", 1, 2, "active",
            JsonObject{{"medicine", 3000}, {"research", 500}}),
      quest("q_d_1", "daily", "İttifak Yardımı Gönder", 0, 1, "active",
            JsonObject{{"budget", 2500}, {"zodazev", 25}}),
  };
}

// For timed items the value is a length in seconds: 5 minutes is 300, 15 minutes is 900 and 8
// hours is 8 x 3600 = 28800. The ticket has no duration and carries 1.
Json bag() {
  auto item = [](std::string_view id, std::string_view name, std::string_view category, int qty,
                 int value) {
    return JsonObject{{"itemId", id}, {"name", name}, {"category", category}, {"quantity", qty}, {"value", value}};
  };
  return JsonArray{item("speedup_5m", "5-Dk Hızlandırıcı", "speedup", 12, 300),
                   item("speedup_15m", "15-Dk Hızlandırıcı", "speedup", 4, 900),
                   item("gacha_ticket", "İstihdam Bileti", "gacha", 5, 1),
                   item("shield_8h", "8-Saat Kampüs Kalkanı", "shield", 2, 28800)};
}

// Passes the catalog list on unchanged, with no demo copy of its own to maintain.
Json shop_items() { return CatalogData::SHOP_ITEMS(); }

// Level and points repeat those of player() and must be edited with them. At 420 of 800 points,
// 380 are missing to the next level.
Json vip_info() {
  return JsonObject{{"vipLevel", 2}, {"vipPoints", 420}, {"nextLevelPoints", 800}, {"dailyClaimable", true}};
}

// Ranks are given as literals and nothing is sorted here, so a changed power may require moving
// the row and renumbering.
Json leaderboards() {
  auto player_row = [](int rank, std::string_view id, std::string_view name, std::string_view tag,
                       int power, int hq) {
    return JsonObject{{"rank", rank},       {"id", id},           {"name", name},
                      {"allianceTag", tag}, {"powerScore", power}, {"hqLevel", hq}};
  };
  auto alliance_row = [](int rank, std::string_view id, std::string_view name, std::string_view tag,
                         int power, int members) {
    return JsonObject{{"rank", rank}, {"id", id},          {"name", name},
                      {"tag", tag},   {"totalPower", power}, {"memberCount", members}};
  };
  // Both tables run from the strongest down: 148000, 112500 and 64800 for players, 780000, 542000
  // and 310000 for alliances.
  return JsonObject{
      {"players", JsonArray{player_row(1, LEADER_ID, LEADER_NAME, ALLIANCE_TAG, 148000, 8),
                            player_row(2, "p_rival_1", "Kpt. Levent Erdem", "MDF", 112500, 7),
                            player_row(3, PLAYER_ID, PLAYER_NAME, ALLIANCE_TAG, POWER, 5)}},
      {"alliances", JsonArray{alliance_row(1, "a_rival_1", "MedForce Elite", "MDF", 780000, 9),
                              alliance_row(2, ALLIANCE_ID, ALLIANCE_NAME, ALLIANCE_TAG, 542000, 6),
                              alliance_row(3, "a_ege_1", "Ege Acil Ağı", "EGE", 310000, 4)}}};
}

}  // namespace game::demo
