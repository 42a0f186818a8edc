#pragma once
// The client's read-only content tables: building types, room types, heroes, unit tiers,
// research nodes, shop items and triage case templates. Each table is a list of plain
// JSON records in a fixed order; the tables are built on first use and never change.
//
// Record fields (costs are resource key -> amount, times are whole seconds):
//   BUILDINGS        id, aliases, name_key, prefab_path, max_level, size [w, d],
//                    base_cost, base_time_sec, produces ("" for none)
//   ROOMS            id, aliases, name_key, prefab_path, size [w, h], base_cost,
//                    base_time_sec, max_level
//   HEROES           id, name, title_key, role, hero_class, rarity, portrait_path,
//                    base_stats {command, medical, speed, defense}
//   UNITS            id, aliases, tier, name_key, power, speed, train_cost, heal_cost,
//                    train_time_sec
//   RESEARCH         id, branch, name_key, max_level, prereq, buff_key, buff_per_level,
//                    cost, time_sec
//   SHOP_ITEMS       id, itemId, name, description, category, priceType, priceAmount,
//                    grantQty
//   TRIAGE_TEMPLATES templateId, title, description, severity,
//                    choices [{id, label, successRate, costType, costAmount, riskNote}]

#include "engine/core/Json.hpp"

namespace game {

struct CatalogData {
  static const eng::JsonArray& BUILDINGS();
  static const eng::JsonArray& ROOMS();
  static const eng::JsonArray& HEROES();
  static const eng::JsonArray& UNITS();
  static const eng::JsonArray& RESEARCH();
  static const eng::JsonArray& SHOP_ITEMS();
  static const eng::JsonArray& TRIAGE_TEMPLATES();
};

}  // namespace game
