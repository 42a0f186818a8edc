#pragma once
// Indexes the content catalogs by id and alias and answers lookups; also carries the two
// short display formatters for numbers and durations. Built once, never changed.

#include "engine/core/Json.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

class DataRegistry {
 public:
  DataRegistry();

  // Lookups are exact and case-sensitive; an unknown key gives an empty record.
  const eng::JsonObject& get_building_def(std::string_view id) const;
  const eng::JsonArray& get_all_buildings() const;
  const eng::JsonObject& get_room_def(std::string_view id) const;
  const eng::JsonArray& get_all_rooms() const;
  const eng::JsonObject& get_hero_def(std::string_view id) const;
  const eng::JsonArray& get_all_heroes() const;
  const eng::JsonObject& get_unit_def(std::string_view id) const;
  const eng::JsonArray& get_all_units() const;
  const eng::JsonObject& get_research_def(std::string_view id) const;
  // The records of that branch in catalog order; empty for an unknown branch.
  std::vector<const eng::JsonObject*> get_research_by_branch(std::string_view branch) const;
  const eng::JsonArray& get_shop_items() const;
  const eng::JsonArray& get_triage_templates() const;

  // 2,500,000,000 -> "2.50B", 1,234,567 -> "1.23M", 148,500 -> "148.5K", 999.6 -> "1000".
  static std::string format_compact(double value);
  // 7,500 -> "2h 05m", 249 -> "04:09"; negative counts as 0.
  static std::string format_duration(std::int64_t seconds);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, const eng::JsonObject*, Hash, std::equal_to<>>;

  static void build_index(Index& index, const eng::JsonArray& table);
  static const eng::JsonObject& lookup(const Index& index, std::string_view id);

  Index buildings_;
  Index rooms_;
  Index heroes_;
  Index units_;
  Index research_;
};

}  // namespace game
