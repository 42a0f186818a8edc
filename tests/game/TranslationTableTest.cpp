/*
 * Checks the packaged translation table twice over: as raw text and parsed JSON for its shape, and
 * through eng::Translations for the texts that come out of it. Each test reads the file afresh
 * from the source assets directory, so none depends on another. Two tables drive the lookups: one
 * pins exact Turkish and English texts, the other asks only that a key exists and resolves to
 * something other than itself. A pinned text that is changed on purpose in the JSON has to be
 * changed here as well.
 */
#include "engine/core/Json.hpp"
#include "engine/i18n/Translations.hpp"
#include "engine/platform/ResourceFs.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr const char* kTablePath = "assets/i18n/translations.json";

// Upper snake case with an area prefix: "HUD_LEVEL", "HERO_PULL_10".
bool is_key(std::string_view s) {
  // The empty test has to come first, since front() and back() are undefined on an empty view. A
  // trailing underscore is refused here because the checks below would let "HUD_" through.
  if (s.empty() || s.front() < 'A' || s.front() > 'Z' || s.back() == '_') return false;
  // One underscore is the minimum, so "HUD" fails; "HUD__LEVEL" fails too, as it would leave an
  // empty part between the two.
  if (s.find('_') == std::string_view::npos || s.find("__") != std::string_view::npos) return false;
  return s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string_view::npos;
}

// A line that opens an entry: a quoted key followed by a colon.
bool opens_entry(std::string_view line) {
  // Looks at one line of text, not at JSON structure. A line with "HUD_LEVEL": { counts, while
  // "tr": "Sv." does not, because is_key refuses lower case. Two entries on one line would count
  // once, so the table has to keep each entry's key at the start of its own line.
  const auto open = line.find_first_not_of(" \t");
  if (open == std::string_view::npos || line[open] != '"') return false;
  const auto close = line.find('"', open + 1);
  if (close == std::string_view::npos) return false;
  // If the closing quote ends the line, the search starts at the line's length and gives npos, so
  // a bare quoted string is not taken for an entry.
  const auto colon = line.find_first_not_of(" \t", close + 1);
  return colon != std::string_view::npos && line[colon] == ':' &&
         is_key(line.substr(open + 1, close - open - 1));
}

std::optional<std::string> packaged_table() {
  // Nullopt covers an assets directory that did not open, so callers assert has_value() before
  // they dereference the result.
  eng::ResourceFs fs(QV_SOURCE_ASSETS_DIR);
  if (!fs.ok()) return std::nullopt;
  return fs.read(kTablePath);
}

struct Texts {
  const char* key;
  const char* tr;
  const char* en;
};

// Keys whose Turkish and English texts the screens state outright.
const Texts kStated[] = {
    {"HUD_LEVEL", "Sv.", "Lv."},
    {"HUD_CODE_BLUE_BANNER", "KOD MAVİ KRİZİ! Müdahale Ekibi Gönder",
     "CODE BLUE CRISIS! Dispatch Rapid Response"},
    {"HUD_ALLIANCE_HELP", "Yardım", "Help"},
    {"HUD_BUILD_QUEUE", "İnşaat", "Build"},
    {"HUD_RESEARCH_QUEUE", "AR-GE", "Tech"},
    {"HUD_RAIL_TRIAGE", "Triyaj", "Triage"},
    {"HUD_RAIL_QUARANTINE", "Karantina", "Quarantine"},
    {"HUD_RAIL_INTERIOR", "İç Mekan", "Interior"},
    {"PANEL_SHORT_FLEET", "Filo", "Fleet"},
    {"NAV_MAIL_BAG", "Posta/Çanta", "Mail/Bag"},
    {"NAV_WORLD", "Harita", "Map"},
    {"MARCH_FILTER_RED_ZONE", "Kırmızı Bölge", "Red Zone"},
    {"RES_BUDGET", "Bütçe", "Budget"},
    {"RES_MEDICINE", "İlaç", "Medicine"},
    {"RES_RESEARCH", "AR-GE", "R&D"},
    {"RES_ZODAZEV", "ZodAzev", "ZodAzev"},
    {"TOAST_BUILD_STARTED", "İnşaat başlatıldı!", "Construction started!"},
    {"TOAST_CODE_BLUE_SUPPRESSED", "Kod Mavi kontrol altına alındı!", "Code Blue contained!"},
    {"TOAST_MARCH_SENT", "112 Konvoyu yola çıktı!", "112 Convoy dispatched!"},
    {"TOAST_TRAIN_DONE", "Eğitim hızlandırıldı!", "Training completed!"},
    {"BTN_FOCUS", "Odakla", "Focus"},
    {"BTN_CLAIMED", "Alındı", "Claimed"},
    {"BTN_RALLY", "Baskın Kur", "Rally"},
    {"BTN_CREATE", "Ağ Oluştur (500 ZodAzev)", "Create Network"},
    {"PANEL_BUILD_TITLE", "İnşaat & Oda Yerleşimi", "Construction & Rooms"},
    {"PANEL_BUILD_FREE_HINT",
     "Serbest ızgara modunda istediğiniz odayı seçip 3D hastane katına döndürerek yerleştirin.",
     "Select any interior room and enter 3D free-grid mode to place & rotate it."},
    {"QUAR_PATIENTS", "İzolasyon Hastaları (Risk Seviyesi 1–4)",
     "Quarantine Patients (Risk Tier 1–4)"},
    {"QUAR_RISK_TIER", "RİSK", "TIER"},
    {"QUAR_GRANT_READY", "Bakanlık Ödeneği Hazır!", "Ministry Grant Ready!"},
    {"TRIAGE_OUTCOME_FAIL", "KOMPLİKASYON OLUŞTU", "COMPLICATION OCCURRED"},
    {"TRIAGE_PARTIAL", "Kısmi başarı & düşük ödül", "Partial recovery"},
    {"HERO_PITY", "Garanti Sayacı (SSR)", "SSR Pity Counter"},
    {"HERO_VIEW", "İncele / Geliştir", "Inspect / Upgrade"},
    {"GACHA_REVEAL", "YENİ KOMUTA ATAMASI!", "RECRUITMENT COMPLETE!"},
    {"TRAIN_SUB", "T1–T4 araç/ekip eğitimi ve yaralı hastanesi",
     "T1–T4 unit training & wounded hospital"},
    {"TECH_BRANCH_RD", "AR-GE", "R&D"},
    {"TECH_REQ", "Önkoşul Gerekli", "Locked"},
    {"MARCH_SUB", "112 ekiplerini seç ve hedefe sevk et", "Select 112 squads & dispatch"},
    {"MARCH_CONTEST_RZ", "Bölgeyi Ele Geçir", "Contest Zone"},
    {"TOAST_SCOUT_SENT", "Keşif raporu talep edildi!", "Scout dispatched!"},
    {"ALLIANCE_SUB", "Birlikte baskın kur, yardım et, Kırmızı Bölge'yi tut",
     "Rally, assist & hold the Red Zone"},
    {"ALLIANCE_TAG", "Etiket (3-5 Harf)", "Tag (3-5 chars)"},
    {"TOAST_DONATE", "+150 AR-GE kazandınız!", "Donated! +150 Research"},
    {"COMMS_SUB", "Canlı sohbet, ittifak telsizi ve operasyon raporları",
     "Live chat & operation reports"},
    {"CHAT_PLACEHOLDER", "Mesaj yaz...", "Type a message..."},
    {"PANEL_QSL_TITLE", "Görevler, Dükkan & Sıralama", "Quests, Shop & Ranks"},
    {"SHOP_VIP", "VIP Seviyesi 2", "VIP Level 2"},
    {"LB_PLAYERS", "Başhekimler", "Chiefs"},
    // Keys shared by a button and a toast carry the button's texts.
    {"BTN_SPEEDUP", "Hızlandır", "Speed Up"},
    {"BTN_UPGRADE", "Yükselt", "Upgrade"},
    {"BTN_RESEARCH", "Araştır", "Research"},
    {"BTN_TRAIN", "Eğit / Üret", "Train Now"},
    {"PANEL_BUILD_FREE_GRID", "3D Izgarada Yerleştir", "Place on 3D Grid"},
};

// Keys that are composed from ids or read from the content tables at run time.
const char* const kComposed[] = {
    "BLD_HQ", "BLD_ER", "BLD_OR_ICU", "BLD_QUARANTINE", "BLD_GARAGE", "BLD_HELIPAD",
    "BLD_RESEARCH", "BLD_ENERGY",
    "ROOM_TRIAGE", "ROOM_ER_BAY", "ROOM_OR", "ROOM_ICU", "ROOM_QUARANTINE_CELL",
    "ROOM_PHARMACY", "ROOM_LOUNGE", "ROOM_CHIEF_OFFICE",
    "UNIT_T1_PARAMEDIC", "UNIT_T2_AMBULANCE", "UNIT_T3_AIR_AMBULANCE", "UNIT_T4_CBRN",
    "TECH_TRIAGE_SPEED", "TECH_ICU_CARE", "TECH_BIO_SHIELD", "TECH_FLEET_DISPATCH",
    "TECH_AIR_CORRIDOR", "TECH_FIELD_LOGISTICS", "TECH_VACCINE_SYNTH", "TECH_TELEMETRY_AI",
    "TECH_CBRN_LAB",
    "HERO_TITLE_CHIEF", "HERO_TITLE_SURGEON", "HERO_TITLE_PARAMEDIC", "HERO_TITLE_EPIDEMIO",
    "HERO_TITLE_AIR", "HERO_TITLE_CBRN",
    "RES_BUDGET", "RES_MEDICINE", "RES_ENERGY", "RES_RESEARCH", "RES_ZODAZEV",
    "BOOT_OTA_CHECKING", "BOOT_OTA_DOWNLOADING", "BOOT_OTA_VERIFYING", "BOOT_OTA_APPLYING",
    "BOOT_OTA_APPLIED", "BOOT_OTA_READY", "BOOT_OTA_OFFLINE", "BOOT_OTA_FORCE_APK",
    "TOAST_OFFLINE_SAVED", "TOAST_COLLECTED", "TOAST_HELP_SENT",
};

}  // namespace

TEST(TranslationTable, EveryEntryHasBothLanguagesAndNoKeyRepeats) {
  const auto text = packaged_table();
  ASSERT_TRUE(text.has_value()) << kTablePath;
  const auto doc = eng::parse_json(*text);
  ASSERT_TRUE(doc && doc->is_object());
  for (const auto& kv : doc->get_object()) {
    const std::string key(kv.key());
    SCOPED_TRACE(key);
    EXPECT_TRUE(is_key(key));
    ASSERT_TRUE(kv.value().is_object());
    const auto& entry = kv.value().get_object();
    // Two members in all, together with both languages found below, leaves no room for a stray
    // third one. A new language means raising this number and extending the list together.
    EXPECT_EQ(entry.size(), 2u);
    for (const char* lang : {"tr", "en"}) {
      const auto* t = entry.if_contains(lang);
      // Must be an ASSERT: the next line dereferences t, which is null when the language is
      // absent.
      ASSERT_TRUE(t && t->is_string()) << lang;
      EXPECT_FALSE(t->get_string().empty()) << lang;
    }
  }
  // A key written twice would silently keep only its last texts.
  std::istringstream in(*text);
  // opens_entry adds 0 or 1 for each line. With 200 different keys and one of them written twice,
  // the text gives 201 lines but the parsed object only 200 members, and the comparison fails.
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line);) lines += opens_entry(line);
  EXPECT_EQ(lines, doc->get_object().size());
}

TEST(TranslationTable, StatedTextsAreKeptInBothLanguages) {
  const auto text = packaged_table();
  ASSERT_TRUE(text.has_value());
  eng::Translations tr;
  ASSERT_TRUE(tr.load_json(*text));
  // EXPECT instead of ASSERT lets the loop run on, so one run reports every row that differs, each
  // with its key.
  for (const auto& row : kStated) {
    EXPECT_EQ(tr.translate(row.key, "tr"), row.tr) << row.key;
    EXPECT_EQ(tr.translate(row.key, "en"), row.en) << row.key;
  }
  // The calls above name the language; the one-argument form has to follow set_language instead.
  // Switching to English and then to Turkish proves the change in both directions, whatever
  // language was set after loading.
  tr.set_language("en");
  EXPECT_EQ(tr.translate("NAV_CAMPUS"), "Campus");
  tr.set_language("tr");
  EXPECT_EQ(tr.translate("NAV_CAMPUS"), "Kampüs");
}

TEST(TranslationTable, KeysBuiltAtRunTimeAreAllPresent) {
  const auto text = packaged_table();
  ASSERT_TRUE(text.has_value());
  eng::Translations tr;
  ASSERT_TRUE(tr.load_json(*text));
  for (const char* key : kComposed) {
    // has() alone says nothing about the single languages. A translation equal to its key would
    // put the raw identifier on the screen, so both languages are compared with the key too.
    EXPECT_TRUE(tr.has(key)) << key;
    EXPECT_NE(tr.translate(key, "tr"), key);
    EXPECT_NE(tr.translate(key, "en"), key);
  }
}
