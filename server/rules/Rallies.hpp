#pragma once
// Alliance rallies: a leader names a target and sends the first troops; members of the
// alliance join with theirs until the rally leaves two minutes later as one march from the
// leader's campus. On its return each member gets back a share of the survivors and of
// the spoils in proportion to what they sent.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"
#include "server/rules/Units.hpp"
#include "server/store/RallyStore.hpp"

#include <string>
#include <vector>

namespace srv {

class Ctx;

class Rallies {
 public:
  struct Member {
    std::string player;
    Units::Counts units;
    std::vector<std::string> hero_ids;
  };

  // Leads a new rally against a site with the leader's units and heroes; returns its row.
  static Outcome<RallyRow> create(Ctx& ctx, const std::string& target_id, const eng::JsonObject& units,
                                  const eng::JsonArray& hero_ids);
  // Joins with the units sent, or half of each unit type at home when none are named.
  static Outcome<RallyRow> join(Ctx& ctx, const std::string& rally_id, const eng::JsonObject& units,
                                const eng::JsonArray& hero_ids);
  static eng::JsonObject record(Ctx& ctx, const RallyRow& r);
  static std::vector<Member> members(Ctx& ctx, const std::string& rally_id);
  // The alliance's rallies that are gathering or under way.
  static eng::JsonArray to_json(Ctx& ctx, const std::string& alliance_id);
  // Sends every rally whose gathering time is over.
  static void settle(Ctx& ctx);
  static void finish(Ctx& ctx, const std::string& rally_id);
};

}  // namespace srv
