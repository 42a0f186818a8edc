#pragma once
// The content the rules are drawn from: the client's shared catalogs (buildings, rooms,
// heroes, units, research, shop, triage templates), indexed by id and alias, plus the
// server's own tables: bag items, quests and the Turkish labels used in timers and mail.

#include "engine/core/Json.hpp"
#include "server/rules/Amounts.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace srv {

class Catalog {
 public:
  struct Item {
    std::string id;
    std::string name;      // Turkish, as the bag shows it
    std::string category;  // "speedup", "gacha", "shield", "resource"
    std::int64_t value;    // seconds for speed-ups and shields, 1 for tickets, amount for packs
    std::string resource;  // resource a pack grants
  };
  struct Quest {
    std::string id;
    std::string category;  // "chapter" or "daily"
    std::string title;
    std::string metric;    // a stat key, or "hq_level"
    std::int64_t target;
    Amounts rewards;
  };

  Catalog();

  // Lookups by id or alias; nullptr when unknown. Records are the shared catalogs' own.
  const eng::Json* building(std::string_view id) const;
  const eng::Json* room(std::string_view id) const;
  const eng::Json* hero(std::string_view id) const;
  const eng::Json* unit(std::string_view id) const;
  const eng::Json* research(std::string_view id) const;
  const eng::Json* shop_item(std::string_view id) const;
  const eng::Json* triage_template(std::string_view id) const;
  const Item* item(std::string_view id) const;
  const Quest* quest(std::string_view id) const;

  const eng::JsonArray& buildings() const;
  const eng::JsonArray& heroes() const;
  const eng::JsonArray& units() const;
  const eng::JsonArray& research_nodes() const;
  const eng::JsonArray& shop_items() const;
  const eng::JsonArray& triage_templates() const;
  const std::vector<Item>& items() const { return items_; }
  const std::vector<Quest>& quests() const { return quests_; }

  // Turkish display names for labels ("Acil Servis Sv.5"); the id when none is known.
  std::string label(std::string_view id) const;

 private:
  using Index = std::map<std::string, const eng::Json*, std::less<>>;
  static void index(Index& idx, const eng::JsonArray& table, std::string_view id_key);
  static const eng::Json* find(const Index& idx, std::string_view id);

  Index buildings_, rooms_, heroes_, units_, research_, shop_, triage_;
  std::vector<Item> items_;
  std::vector<Quest> quests_;
  std::map<std::string, std::string, std::less<>> labels_;
};

}  // namespace srv
