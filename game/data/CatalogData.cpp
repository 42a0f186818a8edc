/*
 * Turns rows of game content, written as constants in the code, into the JSON tables that the
 * accessors hand out. Each build function lays out its entries in code and copies them into
 * records, using small helpers for costs, text lists, sizes and model paths. The accessors at the
 * end keep each result in a function-local static, so a table is built on its first request and
 * later calls return the same object. The builders share no state and can run in any order; the
 * order of the rows becomes the order of the table.
 */
#include "game/data/CatalogData.hpp"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace game {
namespace {

using eng::JsonArray;
using eng::JsonObject;
using Amounts = std::initializer_list<std::pair<std::string_view, int>>;

// A resource that costs nothing has no entry at all, not a zero: the hq row gives budget 2000 and
// medicine 500 and no energy key. Readers must allow for a missing key.
JsonObject amounts(Amounts list) {
  JsonObject out;
  for (const auto& [key, amount] : list) out[key] = amount;
  return out;
}

// Keeps the order of the list. An empty list gives an empty array, so the field is still present
// in the record: hq gets [] and emergency_room gets ["er"] as aliases.
JsonArray texts(std::initializer_list<std::string_view> list) {
  JsonArray out;
  for (auto t : list) out.emplace_back(t);
  return out;
}

// Width comes first, then depth for a building or height for a room, so dispatch_console with 2
// and 1 becomes [2, 1].
JsonArray cells(int w, int h) { return JsonArray{w, h}; }

// Rows carry the bare model name; the folder is added here, so BuildingER becomes
// scenes/campus/prefabs/BuildingER, without a file extension.
std::string prefab(std::string_view name) {
  return std::string("scenes/campus/prefabs/") + std::string(name);
}

// Rows are filled by position, so a field added or moved here must be matched in every row;
// swapped neighbours of the same type, such as max_level and w, would still compile. The
// initializer lists only refer to arrays that live as long as the local row array, so a row must
// not be kept after its builder returns.
struct BuildingRow {
  std::string_view id;
  std::initializer_list<std::string_view> aliases;
  std::string_view name_key;
  std::string_view prefab;
  int max_level;
  int w, d;
  Amounts cost;
  int time_sec;
  // Written to the record even when empty, as for ambulance_bay and helipad, so readers test for
  // an empty string and not for a missing field.
  std::string_view produces;
};

// The field order differs from BuildingRow: the size comes right after the model name and
// max_level closes the row. The final 25, 15 of triage_desk mean 25 seconds and level 15.
struct RoomRow {
  std::string_view id;
  std::initializer_list<std::string_view> aliases;
  std::string_view name_key;
  std::string_view prefab;
  int w, h;
  Amounts cost;
  int time_sec;
  int max_level;
};

// Six texts and then four numbers in a row, so the compiler cannot notice a swap. The 92, 95, 80,
// 84 of hero_chief are command, medical, speed and defense.
struct HeroRow {
  std::string_view id, name, title_key, role, hero_class, rarity;
  int command, medical, speed, defense;
};

// The two cost lists have the same type and stand side by side: training comes first, healing
// second.
struct UnitRow {
  std::string_view id, alias;
  int tier;
  std::string_view name_key;
  int power, speed;
  Amounts train_cost, heal_cost;
  int train_time_sec;
};

struct ResearchRow {
  std::string_view id, branch, name_key;
  int max_level;
  // Empty for the first node of a branch, otherwise the id of another row in the same table. The
  // id is copied unchecked, so it has to be spelled exactly like that row's id.
  std::string_view prereq;
  std::string_view buff_key;
  double buff_per_level;
  Amounts cost;
  int time_sec;
};

// The offer and the item have separate ids: shop_budget_pack carries pack_budget_10k. A price
// means something only together with its price_type, so the 12000 budget of shop_med_pack cannot
// be compared with the 90 zodazev of shop_budget_pack.
struct ShopRow {
  std::string_view id, item_id, name, description, category, price_type;
  int price_amount, grant_qty;
};

// A choice costs a single resource, so type and amount are two plain fields here and not an
// amounts object. The success rate is a fraction of 1, such as 0.72.
struct ChoiceRow {
  std::string_view id, label;
  double success_rate;
  std::string_view cost_type;
  int cost_amount;
  std::string_view risk_note;
};

JsonArray build_buildings() {
  const BuildingRow rows[] = {
      {"hq", {}, "BLD_HQ", "BuildingHQ", 20, 3, 3, {{"budget", 2000}, {"medicine", 500}}, 60, "budget"},
      {"emergency_room", {"er"}, "BLD_ER", "BuildingER", 20, 2, 2, {{"budget", 1200}, {"medicine", 350}}, 45, "budget"},
      {"icu_wing", {"or_icu"}, "BLD_OR_ICU", "BuildingORICU", 20, 2, 2, {{"budget", 1800}, {"medicine", 600}}, 75, "medicine"},
      {"quarantine_wing", {"quarantine"}, "BLD_QUARANTINE", "BuildingQuarantine", 20, 2, 2, {{"budget", 1600}, {"medicine", 500}}, 60, "medicine"},
      {"ambulance_bay", {"garage"}, "BLD_GARAGE", "BuildingGarage", 20, 2, 2, {{"budget", 1400}, {"energy", 200}}, 50, ""},
      {"helipad", {}, "BLD_HELIPAD", "BuildingHelipad", 15, 2, 2, {{"budget", 2800}, {"energy", 450}}, 120, ""},
      {"research_lab", {"research"}, "BLD_RESEARCH", "BuildingResearch", 20, 2, 2, {{"budget", 2000}, {"medicine", 400}}, 80, "research"},
      {"power_plant", {"energy"}, "BLD_ENERGY", "BuildingEnergy", 20, 2, 2, {{"budget", 1000}, {"medicine", 150}}, 40, "energy"},
      // The depot borrows the pharmacy room's name and the quarantine wing's model.
      {"pharmacy_depot", {}, "ROOM_PHARMACY", "BuildingQuarantine", 20, 2, 2, {{"budget", 1100}, {"medicine", 200}}, 45, "medicine"},
      // The tower borrows the headquarters' name and model.
      {"command_tower", {}, "BLD_HQ", "BuildingHQ", 20, 2, 2, {{"budget", 2200}, {"energy", 300}}, 90, "budget"},
  };
  JsonArray out;
  for (const auto& r : rows) {
    JsonObject o;
    o["id"] = r.id;
    o["aliases"] = texts(r.aliases);
    o["name_key"] = r.name_key;
    o["prefab_path"] = prefab(r.prefab);
    o["max_level"] = r.max_level;
    o["size"] = cells(r.w, r.d);
    o["base_cost"] = amounts(r.cost);
    o["base_time_sec"] = r.time_sec;
    o["produces"] = r.produces;
    // The record is finished and a new one starts with the next row, so moving it spares a copy of
    // its nested lists and costs.
    out.emplace_back(std::move(o));
  }
  return out;
}

// Works like build_buildings, without a produced resource. The name key does not identify a room:
// decon_chamber shares its name key and model with isolation_pod and differs in id and cost, so
// lookups have to go by id or alias.
JsonArray build_rooms() {
  const RoomRow rows[] = {
      {"triage_desk", {"triage"}, "ROOM_TRIAGE", "RoomTriage", 1, 1, {{"budget", 450}, {"medicine", 120}}, 25, 15},
      {"dispatch_console", {"er_bay"}, "ROOM_ER_BAY", "RoomERBay", 2, 1, {{"budget", 750}, {"medicine", 200}}, 35, 15},
      {"trauma_or", {"or"}, "ROOM_OR", "RoomOR", 2, 2, {{"budget", 1400}, {"medicine", 400}}, 60, 15},
      {"icu_bed", {"icu"}, "ROOM_ICU", "RoomICU", 2, 1, {{"budget", 1100}, {"medicine", 320}}, 45, 15},
      {"isolation_pod", {"quarantine_cell"}, "ROOM_QUARANTINE_CELL", "RoomQuarantineCell", 1, 1, {{"budget", 900}, {"medicine", 260}}, 40, 15},
      {"pharmacy_rack", {"pharmacy"}, "ROOM_PHARMACY", "RoomPharmacy", 1, 1, {{"budget", 600}, {"medicine", 150}}, 30, 15},
      {"staff_lounge", {"lounge"}, "ROOM_LOUNGE", "RoomLounge", 2, 1, {{"budget", 550}, {"energy", 80}}, 25, 15},
      {"lab_bench", {"chief_office"}, "ROOM_CHIEF_OFFICE", "RoomChiefOffice", 2, 1, {{"budget", 1000}, {"research", 150}}, 50, 15},
      {"decon_chamber", {}, "ROOM_QUARANTINE_CELL", "RoomQuarantineCell", 1, 1, {{"budget", 950}, {"energy", 140}}, 45, 15},
  };
  JsonArray out;
  for (const auto& r : rows) {
    JsonObject o;
    o["id"] = r.id;
    o["aliases"] = texts(r.aliases);
    o["name_key"] = r.name_key;
    o["prefab_path"] = prefab(r.prefab);
    o["size"] = cells(r.w, r.h);
    o["base_cost"] = amounts(r.cost);
    o["base_time_sec"] = r.time_sec;
    o["max_level"] = r.max_level;
    out.emplace_back(std::move(o));
  }
  return out;
}

// Names are stored as finished text, while titles are stored as keys.
JsonArray build_heroes() {
  // The first hero is the guaranteed pick of a draw that reaches its pity limit.
  const HeroRow rows[] = {
      {"hero_chief", "Dr. Selin Aydın", "HERO_TITLE_CHIEF", "chief", "Command", "SSR", 92, 95, 80, 84},
      {"hero_surgeon", "Dr. Murat Kaya", "HERO_TITLE_SURGEON", "surgeon", "Trauma", "SSR", 78, 98, 82, 76},
      {"hero_paramedic", "Emre Demir", "HERO_TITLE_PARAMEDIC", "paramedic", "EMS", "SR", 74, 78, 92, 80},
      {"hero_epidemiologist", "Dr. Zeynep Arslan", "HERO_TITLE_EPIDEMIO", "epidemiologist", "Bio", "SSR", 86, 94, 75, 90},
      {"hero_air_rescue", "Kpt. Burak Şahin", "HERO_TITLE_AIR", "air_rescue", "Air", "SR", 80, 70, 96, 78},
      {"hero_cbrn", "Dr. Deniz Koç", "HERO_TITLE_CBRN", "cbrn", "CBRN", "R", 68, 80, 70, 88},
  };
  JsonArray out;
  for (const auto& r : rows) {
    JsonObject o;
    o["id"] = r.id;
    o["name"] = r.name;
    o["title_key"] = r.title_key;
    o["role"] = r.role;
    o["hero_class"] = r.hero_class;
    o["rarity"] = r.rarity;
    // The path is derived from the id, so hero_chief needs assets/portraits/hero_chief.png;
    // changing an id means renaming its picture too.
    o["portrait_path"] = std::string("assets/portraits/") + std::string(r.id) + ".png";
    o["base_stats"] = JsonObject{
        {"command", r.command}, {"medical", r.medical}, {"speed", r.speed}, {"defense", r.defense}};
    out.emplace_back(std::move(o));
  }
  return out;
}

// Rows run from tier 1 to tier 4. Healing is cheaper than training and takes no energy: an
// ambulance costs 120 budget, 45 medicine and 10 energy to train, but 40 budget and 20 medicine to
// heal.
JsonArray build_units() {
  const UnitRow rows[] = {
      {"paramedic", "t1_paramedic", 1, "UNIT_T1_PARAMEDIC", 18, 65,
       {{"budget", 40}, {"medicine", 15}}, {{"budget", 15}, {"medicine", 8}}, 3},
      {"ambulance", "t2_ambulance", 2, "UNIT_T2_AMBULANCE", 55, 80,
       {{"budget", 120}, {"medicine", 45}, {"energy", 10}}, {{"budget", 40}, {"medicine", 20}}, 7},
      {"air_ambulance", "t3_air_ambulance", 3, "UNIT_T3_AIR_AMBULANCE", 145, 115,
       {{"budget", 320}, {"medicine", 120}, {"energy", 35}}, {{"budget", 100}, {"medicine", 50}}, 15},
      {"cbrn_unit", "t4_cbrn", 4, "UNIT_T4_CBRN", 280, 72,
       {{"budget", 600}, {"medicine", 260}, {"energy", 70}}, {{"budget", 190}, {"medicine", 100}}, 28},
  };
  JsonArray out;
  for (const auto& r : rows) {
    JsonObject o;
    o["id"] = r.id;
    // A unit has one alias, wrapped in a list so that the field has the same shape as in the
    // building and room records.
    o["aliases"] = texts({r.alias});
    o["tier"] = r.tier;
    o["name_key"] = r.name_key;
    o["power"] = r.power;
    o["speed"] = r.speed;
    o["train_cost"] = amounts(r.train_cost);
    o["heal_cost"] = amounts(r.heal_cost);
    o["train_time_sec"] = r.train_time_sec;
    out.emplace_back(std::move(o));
  }
  return out;
}

JsonArray build_research() {
  // Three chains: each node needs the one before it in its branch.
  const ResearchRow rows[] = {
      {"clin_triage_1", "clinical", "TECH_TRIAGE_SPEED", 5, "", "healing_speed", 0.08, {{"budget", 1000}, {"research", 400}}, 60},
      {"clin_icu_1", "clinical", "TECH_ICU_CARE", 5, "clin_triage_1", "hospital_capacity", 0.12, {{"budget", 1800}, {"research", 750}}, 120},
      {"clin_bio_1", "clinical", "TECH_BIO_SHIELD", 5, "clin_icu_1", "combat_def", 0.06, {{"budget", 2600}, {"research", 1100}}, 180},
      {"ops_fleet_1", "operations", "TECH_FLEET_DISPATCH", 5, "", "march_speed", 0.07, {{"budget", 1100}, {"research", 450}}, 60},
      {"ops_air_1", "operations", "TECH_AIR_CORRIDOR", 5, "ops_fleet_1", "train_speed", 0.08, {{"budget", 2000}, {"research", 850}}, 120},
      {"ops_log_1", "operations", "TECH_FIELD_LOGISTICS", 5, "ops_air_1", "combat_atk", 0.06, {{"budget", 2800}, {"research", 1200}}, 180},
      {"rd_vaccine_1", "rd", "TECH_VACCINE_SYNTH", 5, "", "budget_rate", 0.1, {{"budget", 1200}, {"research", 500}}, 75},
      {"rd_telemetry_1", "rd", "TECH_TELEMETRY_AI", 5, "rd_vaccine_1", "research_rate", 0.1, {{"budget", 2100}, {"research", 900}}, 140},
      {"rd_cbrn_1", "rd", "TECH_CBRN_LAB", 5, "rd_telemetry_1", "cbrn_power", 0.12, {{"budget", 3200}, {"research", 1400}}, 210},
  };
  JsonArray out;
  for (const auto& r : rows) {
    JsonObject o;
    o["id"] = r.id;
    o["branch"] = r.branch;
    o["name_key"] = r.name_key;
    o["max_level"] = r.max_level;
    // The empty case needs its own branch: passing an empty prereq to texts would give a list
    // holding one empty id, which reads as a requirement. So clin_triage_1 gets [] and clin_icu_1
    // gets ["clin_triage_1"].
    o["prereq"] = r.prereq.empty() ? JsonArray{} : texts({r.prereq});
    o["buff_key"] = r.buff_key;
    o["buff_per_level"] = r.buff_per_level;
    o["cost"] = amounts(r.cost);
    o["time_sec"] = r.time_sec;
    out.emplace_back(std::move(o));
  }
  return out;
}

// Keys are in camel case here and in the triage templates (itemId, priceType), unlike the snake
// case of the other tables, so lookups must use the matching style. How much a pack contains is
// stated only in its texts and item id; grantQty is 1 even for the 10,000 budget pack.
JsonArray build_shop_items() {
  const ShopRow rows[] = {
      {"shop_speedup_5m", "speedup_5m", "5-Min Speed-Up",
       "Cuts five minutes off any running construction, upgrade or training timer.",
       "speedup", "zodazev", 30, 1},
      {"shop_speedup_15m", "speedup_15m", "15-Min Speed-Up",
       "Cuts fifteen minutes off any running construction, upgrade or training timer.",
       "speedup", "zodazev", 75, 1},
      {"shop_gacha_ticket", "gacha_ticket", "Recruitment Ticket",
       "Pays for one hero recruitment draw without spending ZodAzev.",
       "gacha", "zodazev", 120, 1},
      {"shop_shield_8h", "shield_8h", "8-Hour Campus Shield",
       "Protects your campus from attacks and scouting for eight hours.",
       "shield", "zodazev", 200, 1},
      {"shop_budget_pack", "pack_budget_10k", "10K Budget Grant",
       "Adds 10,000 budget to your hospital's accounts at once.",
       "resource", "zodazev", 90, 1},
      {"shop_med_pack", "pack_med_5k", "5K Medicine Crate",
       "Delivers 5,000 medicine to your pharmacy stores at once.",
       "resource", "budget", 12000, 1},
  };
  JsonArray out;
  for (const auto& r : rows) {
    JsonObject o;
    o["id"] = r.id;
    o["itemId"] = r.item_id;
    o["name"] = r.name;
    o["description"] = r.description;
    o["category"] = r.category;
    o["priceType"] = r.price_type;
    o["priceAmount"] = r.price_amount;
    o["grantQty"] = r.grant_qty;
    out.emplace_back(std::move(o));
  }
  return out;
}

// The choices only need to live for the duration of the call, because each one is copied into the
// list before the record is returned.
JsonObject triage_template(std::string_view id, std::string_view title, std::string_view description,
                           int severity, std::initializer_list<ChoiceRow> choices) {
  JsonArray list;
  for (const auto& c : choices) {
    list.emplace_back(JsonObject{{"id", c.id},
                                 {"label", c.label},
                                 {"successRate", c.success_rate},
                                 {"costType", c.cost_type},
                                 {"costAmount", c.cost_amount},
                                 {"riskNote", c.risk_note}});
  }
  return JsonObject{{"templateId", id},
                    {"title", title},
                    {"description", description},
                    {"severity", severity},
                    {"choices", std::move(list)}};
}

// The choice ids c1 to c3 repeat in both templates, so a choice is identified only together with
// its templateId.
JsonArray build_triage_templates() {
  // Choices run from the most reliable (dear in energy) to the riskiest (cheap in budget).
  JsonArray out;
  out.emplace_back(triage_template(
      "traffic_pileup", "D-300 Highway Pileup",
      "Dense fog on the D-300 has caused a pileup of a dozen vehicles. Several drivers are "
      "trapped and the nearest ER is already crowded.",
      3,
      {{"c1", "Deploy Air Ambulance", 0.9, "energy", 120, "Fastest evacuation"},
       {"c2", "Triage On-Site First", 0.72, "medicine", 300, "Balanced approach"},
       {"c3", "Standard Dispatch", 0.55, "budget", 500, "Low cost, higher risk"}}));
  // Graver than the pileup, and each choice is less likely to succeed than its counterpart there:
  // 0.88, 0.7 and 0.45 against 0.9, 0.72 and 0.55.
  out.emplace_back(triage_template(
      "port_chemical", "Harbor Chemical Leak",
      "A tanker at the harbor is leaking an unknown chemical. Dock workers report burning eyes "
      "and shortness of breath, and the wind is turning toward the city.",
      4,
      {{"c1", "Activate CBRN Squad", 0.88, "energy", 180, "Safest containment"},
       {"c2", "Mobile Decontamination", 0.7, "medicine", 450, "Moderate exposure risk"},
       {"c3", "Direct ER Transport", 0.45, "budget", 350, "Risk of ward breach"}}));
  return out;
}

}  // namespace

// The language guarantees that a local static is initialised once, even when several threads make
// the first call together. The reference stays valid until the statics are destroyed at program
// exit, so callers need no copy.
const eng::JsonArray& CatalogData::BUILDINGS() {
  static const JsonArray table = build_buildings();
  return table;
}

// Each accessor has its own static, so asking for one table does not build the others.
const eng::JsonArray& CatalogData::ROOMS() {
  static const JsonArray table = build_rooms();
  return table;
}

const eng::JsonArray& CatalogData::HEROES() {
  static const JsonArray table = build_heroes();
  return table;
}

const eng::JsonArray& CatalogData::UNITS() {
  static const JsonArray table = build_units();
  return table;
}

const eng::JsonArray& CatalogData::RESEARCH() {
  static const JsonArray table = build_research();
  return table;
}

const eng::JsonArray& CatalogData::SHOP_ITEMS() {
  static const JsonArray table = build_shop_items();
  return table;
}

const eng::JsonArray& CatalogData::TRIAGE_TEMPLATES() {
  static const JsonArray table = build_triage_templates();
  return table;
}

}  // namespace game
