#pragma once
// Brings state up to the present: the world's rallies and marches, and one player's timers
// (upgrades, queues, research) and triage cases. Every request runs it first; a periodic
// tick runs it for every player with a finished timer and pushes the changes to them.

#include <string>

namespace srv {

class Ctx;

class Settler {
 public:
  struct Changes {
    bool buildings = false, rooms = false, units = false, research = false, triage = false;
    bool any() const { return buildings || rooms || units || research || triage; }
  };

  static void settle_world(Ctx& ctx);
  static Changes settle_player(Ctx& ctx, const std::string& player);
  static void settle_due_players(Ctx& ctx);
};

}  // namespace srv
