/*
 * Supplies a fixed set of sites and marches as JSON records, with the keys the map's markers read.
 * site() lays down the common keys, and hub(), boss() and hospital() each add their own on top;
 * march() builds a separate kind of record. The two public lists are tied by coordinates alone: a
 * march repeats the positions of the sites it joins.
 */
#include "game/world/WorldDemoMap.hpp"

#include <string_view>

namespace game {

namespace {

using eng::JsonArray;
using eng::JsonObject;

JsonObject site(std::string_view id, std::string_view type, std::string_view name, double x, double y, int level) {
  return JsonObject{{"id", id}, {"type", type}, {"name", name}, {"x", x}, {"y", y}, {"level", level}};
}

// The sub text should be one of the three that MapRedZoneHub::infer_subtype() accepts, since any
// other shows the central hospital. Every hub gets level 5.
JsonObject hub(std::string_view id, std::string_view sub, std::string_view name, double x, double y,
               std::string_view relation, std::string_view tag, int power, std::string_view buff) {
  JsonObject o = site(id, "red_zone_hub", name, x, y, 5);
  o["subType"] = sub;
  o["relation"] = relation;
  o["ownerAllianceTag"] = tag;
  o["power"] = power;
  o["buffDesc"] = buff;
  return o;
}

// The maximum is fixed at 100000, so hp is a share of that: 68000 stands for 68 percent. Keep hp
// at or below it.
JsonObject boss(std::string_view id, std::string_view sub, std::string_view name, double x, double y, int level,
                int hp, bool rally, int power) {
  JsonObject o = site(id, "boss", name, x, y, level);
  o["subType"] = sub;
  o["hp"] = hp;
  o["maxHp"] = 100000;
  o["rallyActive"] = rally;
  o["power"] = power;
  return o;
}

// The relation goes in as text and decides the marker's colour; the tag is only shown before the
// name.
JsonObject hospital(std::string_view id, std::string_view name, double x, double y, int level,
                    std::string_view relation, std::string_view tag) {
  JsonObject o = site(id, "player_hospital", name, x, y, level);
  o["relation"] = relation;
  o["allianceTag"] = tag;
  return o;
}

JsonObject march(std::string_view id, std::string_view type, std::string_view faction, double fx, double fy,
                 double tx, double ty, std::string_view unit, int count, double progress) {
  // The unit's name is itself the key inside "units", so each march carries one kind of unit with
  // its count.
  return JsonObject{{"id", id},       {"type", type},   {"faction", faction},
                    {"from_x", fx},   {"from_y", fy},   {"to_x", tx},
                    {"to_y", ty},     {"units", JsonObject{{unit, count}}},
                    {"demoLoop", true}, {"demoProgress", progress}};
}

}  // namespace

JsonArray WorldDemoMap::sites() {
  // Built apart from the list because it needs "isSelf", which hospital() does not set.
  JsonObject self = hospital("p_self", "Defne 112 HQ", 11.4, 28.4, 12, "self", "TR112");
  self["isSelf"] = true;
  return JsonArray{
      hub("hub_central_hospital", "central_hospital", "Merkez Şehir Hastanesi", 20.0, 16.8, "rival", "MDF", 180000,
          "+15% İyileşme • +10% Güç"),
      hub("hub_ministry_grant", "ministry_grant", "Bakanlık Hibe Merkezi", 16.9, 22.3, "alliance", "TR112", 145000,
          "+20% Bütçe Hibe Hızı"),
      hub("hub_airport_cargo", "airport_cargo", "Havalimanı Med-Kargo", 23.1, 22.3, "red_zone", "", 160000,
          "+25% Hava Ambulans Hızı"),
      boss("boss_earthquake", "earthquake", "Deprem Bölgesi", 11.4, 20.6, 6, 68000, true, 210000),
      boss("boss_pandemic", "pandemic", "Pandemi Odak Alanı", 27.6, 15.2, 6, 92000, false, 240000),
      boss("boss_chem", "chemical_spill", "Kimyasal Sızıntı", 26.8, 27.2, 5, 100000, false, 190000),
      std::move(self),
      hospital("p_ally_1", "Anadolu Şifa Hastanesi", 15.4, 31.0, 10, "alliance", "TR112"),
      hospital("p_ally_2", "Boğaziçi Acil Merkezi", 9.8, 12.2, 9, "alliance", "TR112"),
      hospital("p_rival_1", "Kuzey Medikal Ağ", 29.8, 11.0, 11, "rival", "MDF"),
      hospital("p_rival_2", "Marmara Devlet Hastanesi", 32.0, 24.4, 9, "rival", "MDF"),
      site("out_1", "outbreak", "Karantina İhlali", 13.8, 12.8, 3),
      site("out_2", "outbreak", "Viral Salgın Odağı", 24.2, 11.6, 4),
      site("out_3", "outbreak", "Biyolojik Uyarı", 30.8, 29.8, 3),
      site("acc_1", "accident", "D-300 Zincirleme Kaza", 14.8, 26.2, 2),
      site("acc_2", "accident", "Çevreyolu Kazası", 24.8, 29.4, 3),
      site("acc_3", "accident", "Tünel Çarpışması", 10.6, 23.8, 2),
      site("sup_1", "supply", "Medikal Depo A", 8.6, 26.0, 2),
      site("sup_2", "supply", "İlaç Lojistik Üssü", 20.6, 31.2, 3),
      site("sup_3", "supply", "Enerji İkmal Noktası", 28.4, 21.0, 3),
      site("sup_4", "supply", "Saha Deposu B", 18.8, 8.8, 2),
  };
}

// Ends are plain numbers, not site ids. The first march runs from 11.4, 28.4, the player's own
// hospital, to 11.4, 20.6, the earthquake site; if a site is moved in sites(), the marches
// touching it must be changed here by hand, or they will start or end on empty ground.
JsonArray WorldDemoMap::marches() {
  return JsonArray{
      march("m_demo_1", "rally", "self", 11.4, 28.4, 11.4, 20.6, "air_ambulance", 4, 0.48),
      march("m_demo_2", "gather", "self", 11.4, 28.4, 14.8, 26.2, "ambulance", 10, 0.35),
      march("m_demo_3", "reinforce", "alliance", 15.4, 31.0, 16.9, 22.3, "ambulance", 14, 0.62),
      march("m_demo_4", "rally", "alliance", 9.8, 12.2, 11.4, 20.6, "air_ambulance", 2, 0.32),
      march("m_demo_5", "territory_attack", "rival", 29.8, 11.0, 20.0, 16.8, "air_ambulance", 5, 0.56),
  };
}

}  // namespace game
