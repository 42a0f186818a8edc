/*
 * Gives read access to the catalog tables and formats numbers and durations for display. The
 * constructor indexes five of the tables by id and alias, and the lookups go through those
 * indexes; shop items and triage templates are handed out as whole tables. The indexes hold
 * pointers into the catalog, not copies, so its records must stay in place as long as the registry
 * is used.
 */
#include "game/core/DataRegistry.hpp"

#include "game/core/NumberText.hpp"
#include "game/data/CatalogData.hpp"

#include <cmath>
#include <cstdio>

namespace game {
namespace {

// printf into a string of the needed length.
template <class... Args>
std::string print(const char* format, Args... args) {
  // The first call only measures: it returns the length without the terminator, or a negative
  // value on failure.
  const int n = std::snprintf(nullptr, 0, format, args...);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  // The extra byte lets snprintf write its terminator over the string's own.
  std::snprintf(out.data(), out.size() + 1, format, args...);
  return out;
}

}  // namespace

DataRegistry::DataRegistry() {
  build_index(buildings_, CatalogData::BUILDINGS());
  build_index(rooms_, CatalogData::ROOMS());
  build_index(heroes_, CatalogData::HEROES());
  build_index(units_, CatalogData::UNITS());
  build_index(research_, CatalogData::RESEARCH());
}

// Later entries win: an id or alias seen again replaces the earlier pointer. A record without an
// id can still be found by its aliases.
void DataRegistry::build_index(Index& index, const eng::JsonArray& table) {
  index.clear();
  for (const auto& entry : table) {
    const eng::JsonObject* record = entry.if_object();
    if (!record) continue;
    const std::string id = eng::js::get_text(entry, "id");
    if (!id.empty()) index[id] = record;
    if (const eng::JsonArray* aliases = eng::js::find_array(entry, "aliases")) {
      for (const auto& alias : *aliases) index[eng::js::to_text(alias)] = record;
    }
  }
}

// An unknown id yields a shared empty object, so callers get a valid reference and must test for
// emptiness, not null.
const eng::JsonObject& DataRegistry::lookup(const Index& index, std::string_view id) {
  auto it = index.find(id);
  return it == index.end() ? eng::js::empty_object() : *it->second;
}

const eng::JsonObject& DataRegistry::get_building_def(std::string_view id) const {
  return lookup(buildings_, id);
}
const eng::JsonArray& DataRegistry::get_all_buildings() const { return CatalogData::BUILDINGS(); }

const eng::JsonObject& DataRegistry::get_room_def(std::string_view id) const {
  return lookup(rooms_, id);
}
const eng::JsonArray& DataRegistry::get_all_rooms() const { return CatalogData::ROOMS(); }

const eng::JsonObject& DataRegistry::get_hero_def(std::string_view id) const {
  return lookup(heroes_, id);
}
const eng::JsonArray& DataRegistry::get_all_heroes() const { return CatalogData::HEROES(); }

const eng::JsonObject& DataRegistry::get_unit_def(std::string_view id) const {
  return lookup(units_, id);
}
const eng::JsonArray& DataRegistry::get_all_units() const { return CatalogData::UNITS(); }

const eng::JsonObject& DataRegistry::get_research_def(std::string_view id) const {
  return lookup(research_, id);
}

// Scans the table on each call and keeps its order; the pointers refer to the catalog's own
// records.
std::vector<const eng::JsonObject*> DataRegistry::get_research_by_branch(
    std::string_view branch) const {
  std::vector<const eng::JsonObject*> out;
  for (const auto& entry : CatalogData::RESEARCH()) {
    if (entry.is_object() && eng::js::get_text(entry, "branch") == branch) {
      out.push_back(&entry.get_object());
    }
  }
  return out;
}

const eng::JsonArray& DataRegistry::get_shop_items() const { return CatalogData::SHOP_ITEMS(); }

const eng::JsonArray& DataRegistry::get_triage_templates() const {
  return CatalogData::TRIAGE_TEMPLATES();
}

// The unit is picked by magnitude, largest first, and the sign is put back in front: -1500 has
// magnitude 1500 and gives "-1.5K".
std::string DataRegistry::format_compact(double value) {
  const double a = std::fabs(value);
  const char* sign = value < 0.0 ? "-" : "";
  if (a >= HUGE_NUMBER_FROM) return huge_number_text(value);
  if (a >= 1e9) return print("%s%.2fB", sign, a / 1e9);
  if (a >= 1e6) return print("%s%.2fM", sign, a / 1e6);
  if (a >= 1e3) return print("%s%.1fK", sign, a / 1e3);
  // std::round takes halves away from zero; printf alone would round them to even.
  return print("%s%.0f", sign, std::round(a));
}

// Negative input counts as zero. Below LONG_DURATION_HOURS, 3725 seconds give h = 1 and m = 125 /
// 60 = 2, so "1h 02m" with the seconds dropped; 125 seconds give "02:05".
std::string DataRegistry::format_duration(std::int64_t seconds) {
  const long long s = seconds < 0 ? 0 : static_cast<long long>(seconds);
  const long long h = s / 3600;
  const long long m = (s % 3600) / 60;
  if (h >= LONG_DURATION_HOURS) return long_duration_text(s);
  if (h > 0) return print("%lldh %02lldm", h, m);
  return print("%02lld:%02lld", m, s % 60);
}

}  // namespace game
