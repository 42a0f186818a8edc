#pragma once
// Units at home and wounded, the training queue (one entry after another, each paid up
// front) and the healing queue, the hospital's capacity for wounded, and the checks on a
// unit selection sent out on a march.

#include "engine/core/Json.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace srv {

class Catalog;
class Ctx;
class Router;

class Units {
 public:
  using Counts = std::map<std::string, std::int64_t>;

  static void add_routes(Router& router);
  // The canonical unit key for a key or tier alias; empty when unknown.
  static std::string resolve(const Catalog& cat, std::string_view key);
  static std::int64_t count(Ctx& ctx, const std::string& player, const std::string& unit);
  static void add(Ctx& ctx, const std::string& player, const Counts& counts);
  static void take(Ctx& ctx, const std::string& player, const Counts& counts);
  // Adds wounded up to the free hospital beds; returns how many found no bed and were lost.
  static std::int64_t add_wounded(Ctx& ctx, const std::string& player, const Counts& counts);
  static std::int64_t hospital_capacity(Ctx& ctx, const std::string& player);
  // A march's unit selection ({unit or alias: count}), checked against the home counts.
  static Counts selection(Ctx& ctx, const std::string& player, const eng::JsonObject& units);
  static double power_of(const Catalog& cat, const Counts& counts);
  static std::int64_t slowest_speed(const Catalog& cat, const Counts& counts);
  static eng::JsonObject payload(Ctx& ctx, const std::string& player);
  static bool settle(Ctx& ctx, const std::string& player);

  static eng::JsonObject to_json(const Counts& counts);
  static Counts from_json(const Catalog& cat, const eng::Json& obj);
};

}  // namespace srv
