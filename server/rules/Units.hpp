#pragma once
// Units at home and wounded, the training queue (one entry after another, each paid up
// front) and the healing queue, the hospital's capacity for wounded, and the checks on a
// unit selection sent out on a march.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"
#include "server/rules/Speedups.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace srv {

class Catalog;
class Ctx;

class Units {
 public:
  using Counts = std::map<std::string, std::int64_t>;

  static Outcome<> train(Ctx& ctx, const std::string& type, std::int64_t quantity);
  // `units` as sent: {unit or alias: count}.
  static Outcome<> heal(Ctx& ctx, const eng::JsonObject& units);
  static Outcome<eng::JsonObject> speedup(Ctx& ctx, const std::string& queue_id, const std::string& kind,
                                          const Speedups::Choice& choice);

  // The canonical unit key for a key or tier alias; empty when unknown.
  static std::string resolve(const Catalog& cat, std::string_view key);
  // The units at home by type.
  static Counts home(Ctx& ctx, const std::string& player);
  static void add(Ctx& ctx, const std::string& player, const Counts& counts);
  // Takes units away from home that selection() has found there.
  static void leave_home(Ctx& ctx, const std::string& player, const Counts& counts);
  // Adds wounded up to the free hospital beds; returns how many found no bed and were lost.
  static std::int64_t add_wounded(Ctx& ctx, const std::string& player, const Counts& counts);
  static std::int64_t hospital_capacity(Ctx& ctx, const std::string& player);
  // A march's unit selection ({unit or alias: count}), checked against the home counts.
  static Outcome<Counts> selection(Ctx& ctx, const std::string& player, const eng::JsonObject& units);
  static double power_of(const Catalog& cat, const Counts& counts);
  static std::int64_t slowest_speed(const Catalog& cat, const Counts& counts);
  static eng::JsonObject payload(Ctx& ctx, const std::string& player);
  static bool settle(Ctx& ctx, const std::string& player);

  static eng::JsonObject to_json(const Counts& counts);
  static Counts from_json(const Catalog& cat, const eng::Json& obj);
};

}  // namespace srv
