/*
 * Gives the rules read-only access to game content. The constructor builds one lookup index per
 * shared table and fills the server's own item, quest and label lists; nothing changes them
 * afterwards, so pointers handed out stay good as long as the catalog lives. The indexes hold
 * pointers into the CatalogData arrays, not copies, and an id and its aliases lead to the same
 * record. Callers such as Buildings rely on that when they compare records by address.
 */
#include "server/rules/Catalog.hpp"

#include "game/data/CatalogData.hpp"

namespace srv {

using game::CatalogData;

Catalog::Catalog() {
  index(buildings_, CatalogData::BUILDINGS(), "id");
  index(rooms_, CatalogData::ROOMS(), "id");
  index(heroes_, CatalogData::HEROES(), "id");
  index(units_, CatalogData::UNITS(), "id");
  index(research_, CatalogData::RESEARCH(), "id");
  index(shop_, CatalogData::SHOP_ITEMS(), "id");
  // Triage templates carry their key in "templateId"; indexing them by "id" like the other tables
  // would look up the wrong field.
  index(triage_, CatalogData::TRIAGE_TEMPLATES(), "templateId");

  // The category picks the branch in Bag::use. There, whatever isn't "gacha", "speedup" or
  // "shield" is paid out as a resource, so a new category needs its own branch. Value is per item:
  // two speedup_5m are worth 600 seconds.
  items_ = {
      {"speedup_5m", "5-Dk Hızlandırıcı", "speedup", 300, ""},
      {"speedup_15m", "15-Dk Hızlandırıcı", "speedup", 900, ""},
      {"gacha_ticket", "İstihdam Bileti", "gacha", 1, ""},
      {"shield_8h", "8-Saat Kampüs Kalkanı", "shield", 28800, ""},
      {"pack_budget_10k", "10K Bütçe Ödeneği", "resource", 10000, "budget"},
      {"pack_med_5k", "5K İlaç Sandığı", "resource", 5000, "medicine"},
  };

  // The metric has to match the key that the rules count under, letter for letter: collecting
  // bumps "collect" and "daily_collect", and a pull bumps "gacha_pulls" by its number of draws.
  // Fields run id, category, title, metric, target, rewards.
  quests_ = {
      {"q_ch_hq2", "chapter", "Ana Komuta Binasını Sv.2 Yap", "hq_level", 2,
       {{"budget", 5000}, {"zodazev", 50}}},
      {"q_ch_collect", "chapter", "5 Kez Kaynak Topla", "collect", 5, {{"medicine", 2000}}},
      {"q_ch_triage", "chapter", "2 Adet Triyaj Vakası Çöz", "triage", 2,
       {{"medicine", 3000}, {"research", 500}}},
      {"q_ch_recruit", "chapter", "Bir Kahraman İstihdam Et", "gacha_pulls", 1, {{"zodazev", 100}}},
      {"q_ch_train", "chapter", "20 Paramedik Eğit", "trained", 20, {{"budget", 3000}}},
      {"q_ch_march", "chapter", "Bir Operasyonu Zaferle Bitir", "marches_won", 1,
       {{"budget", 4000}, {"research", 300}}},
      {"q_d_help", "daily", "İttifak Yardımı Gönder", "daily_help", 1,
       {{"budget", 2500}, {"zodazev", 25}}},
      {"q_d_collect", "daily", "3 Kez Kaynak Topla", "daily_collect", 3, {{"budget", 2000}}},
      {"q_d_march", "daily", "Bir Sefer Gönder", "daily_march", 1, {{"energy", 500}}},
  };

  // One flat map serves buildings, rooms, units and research alike, so an id has to be unique
  // across all of them.
  labels_ = {
      {"hq", "Ana Komuta"},
      {"emergency_room", "Acil Servis"},
      {"icu_wing", "Yoğun Bakım"},
      {"quarantine_wing", "Karantina Kanadı"},
      {"ambulance_bay", "Ambulans Garajı"},
      {"helipad", "Helipad"},
      {"research_lab", "AR-GE Laboratuvarı"},
      {"power_plant", "Enerji Santrali"},
      {"pharmacy_depot", "Eczane Deposu"},
      {"command_tower", "Komuta Kulesi"},
      {"triage_desk", "Triyaj Masası"},
      {"dispatch_console", "Sevk Konsolu"},
      {"trauma_or", "Travma Ameliyathanesi"},
      {"icu_bed", "YBÜ Yatağı"},
      {"isolation_pod", "İzolasyon Odası"},
      {"pharmacy_rack", "Eczane Rafı"},
      {"staff_lounge", "Personel Salonu"},
      {"lab_bench", "Laboratuvar Tezgâhı"},
      {"decon_chamber", "Dekontaminasyon Odası"},
      {"paramedic", "Paramedik"},
      {"ambulance", "Ambulans"},
      {"air_ambulance", "Hava Ambulansı"},
      {"cbrn_unit", "KBRN Timi"},
      {"clin_triage_1", "Triyaj Hızı"},
      {"clin_icu_1", "YBÜ Bakımı"},
      {"clin_bio_1", "Biyo Kalkan"},
      {"ops_fleet_1", "Filo Sevki"},
      {"ops_air_1", "Hava Koridoru"},
      {"ops_log_1", "Saha Lojistiği"},
      {"rd_vaccine_1", "Aşı Sentezi"},
      {"rd_telemetry_1", "Telemetri YZ"},
      {"rd_cbrn_1", "KBRN Laboratuvarı"},
  };
}

void Catalog::index(Index& idx, const eng::JsonArray& table, std::string_view id_key) {
  for (const auto& rec : table) {
    // Entries that aren't objects are skipped, and so is an empty id, though such a record can
    // still be reached by its aliases.
    if (!rec.is_object()) continue;
    auto id = eng::js::get_text(rec, id_key);
    if (!id.empty()) idx[id] = &rec;
    if (const auto* aliases = eng::js::find_array(rec, "aliases")) {
      for (const auto& a : *aliases) {
        // Ids and aliases share one key space and assignment overwrites: if an alias equals an
        // earlier record's id, the later record wins.
        if (a.is_string() && !a.get_string().empty()) idx[std::string(a.get_string())] = &rec;
      }
    }
  }
}

const eng::Json* Catalog::find(const Index& idx, std::string_view id) {
  // The maps use std::less<>, which lets find take a string_view without building a std::string
  // for each lookup.
  auto it = idx.find(id);
  return it == idx.end() ? nullptr : it->second;
}

const eng::Json* Catalog::building(std::string_view id) const { return find(buildings_, id); }
const eng::Json* Catalog::room(std::string_view id) const { return find(rooms_, id); }
const eng::Json* Catalog::hero(std::string_view id) const { return find(heroes_, id); }
const eng::Json* Catalog::unit(std::string_view id) const { return find(units_, id); }
const eng::Json* Catalog::research(std::string_view id) const { return find(research_, id); }
const eng::Json* Catalog::shop_item(std::string_view id) const { return find(shop_, id); }
const eng::Json* Catalog::triage_template(std::string_view id) const {
  return find(triage_, id);
}

// A linear scan by exact id, which is enough for a short list; items and quests have no aliases.
const Catalog::Item* Catalog::item(std::string_view id) const {
  for (const auto& i : items_) {
    if (i.id == id) return &i;
  }
  return nullptr;
}

const Catalog::Quest* Catalog::quest(std::string_view id) const {
  for (const auto& q : quests_) {
    if (q.id == id) return &q;
  }
  return nullptr;
}

// These return the shared arrays themselves, in table order and without aliases, so walking one
// meets each entry once. The lookups above point into the same arrays.
const eng::JsonArray& Catalog::buildings() const { return CatalogData::BUILDINGS(); }
const eng::JsonArray& Catalog::heroes() const { return CatalogData::HEROES(); }
const eng::JsonArray& Catalog::units() const { return CatalogData::UNITS(); }
const eng::JsonArray& Catalog::research_nodes() const { return CatalogData::RESEARCH(); }
const eng::JsonArray& Catalog::shop_items() const { return CatalogData::SHOP_ITEMS(); }
const eng::JsonArray& Catalog::triage_templates() const { return CatalogData::TRIAGE_TEMPLATES(); }

// Matches the exact key only: an alias isn't resolved to its id first, and comes back unchanged
// unless it has an entry of its own.
std::string Catalog::label(std::string_view id) const {
  auto it = labels_.find(id);
  return it == labels_.end() ? std::string(id) : it->second;
}

}  // namespace srv
