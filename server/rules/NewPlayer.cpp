/*
 * Sets up a complete starting account and returns its new id. The player row goes in first, with a
 * free map cell, and everything after it is keyed by that id: resources, buildings, rooms, a first
 * hero, units, bag items, patients and a welcome mail. The caller supplies the login data,
 * including a password already hashed; no check for an existing user name or device is made here.
 */
#include "server/rules/NewPlayer.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Bag.hpp"
#include "server/rules/Buildings.hpp"
#include "server/rules/Mail.hpp"
#include "server/rules/Quarantine.hpp"
#include "server/rules/Rooms.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Triage.hpp"
#include "server/rules/Units.hpp"
#include "server/rules/Wallet.hpp"
#include "server/rules/World.hpp"
#include "server/store/Stores.hpp"

namespace srv {
namespace {

struct StartBuilding {
  const char* type;
  int x, z;
};

// create() walks this table and places each entry at level 1, so a new row is enough to give
// future players another building. Positions must not collide.
constexpr StartBuilding START_BUILDINGS[] = {
    {"hq", 0, 0},           {"emergency_room", -5, 1}, {"icu_wing", 5, -1},   {"quarantine_wing", -4, -5},
    {"ambulance_bay", 4, 5}, {"research_lab", 5, -6},   {"power_plant", 0, -7},
};

}  // namespace

std::string NewPlayer::create(Ctx& ctx, const Info& info) {
  std::string id = Ctx::new_id("p");
  auto [x, y] = World::free_cell(ctx);
  std::string name = info.display_name;
  // Nameless players are told apart by the last four characters of their id.
  if (name.empty()) name = "Dr. Misafir " + id.substr(id.size() - 4);
  // Ward values start from the rules' constants, and the grant is ready from the moment of
  // creation.
  ctx.store.players.insert(NewPlayerRow{.id = id,
                                        .username = info.username,
                                        .device_id = info.device_id,
                                        .password_hash = info.password_hash,
                                        .display_name = name,
                                        .is_guest = info.is_guest,
                                        .created_at = ctx.now,
                                        .map_x = x,
                                        .map_y = y,
                                        .hygiene = rules::WARD_START,
                                        .ward_energy = rules::WARD_START,
                                        .ward_capacity = rules::WARD_BASE_CAPACITY,
                                        .grant_ready_at = ctx.now});

  for (auto [key, amount] : {std::pair{"budget", 20000}, {"medicine", 10000}, {"energy", 3000}, {"research", 2000},
                             {"zodazev", 500}}) {
    Wallet::set(ctx, id, key, amount);
  }
  for (const auto& b : START_BUILDINGS) Buildings::insert(ctx, id, b.type, 1, b.x, b.z, 0);
  Rooms::insert(ctx, id, "triage_desk", 1, {.floor = 1, .x = 0, .y = 0});
  Rooms::insert(ctx, id, "dispatch_console", 1, {.floor = 1, .x = 2, .y = 0});
  ctx.store.heroes.recruit(id, "hero_chief", 0);
  Units::add(ctx, id, Units::Counts{{"paramedic", 60}, {"ambulance", 12}});
  Bag bag(ctx, id);
  bag.add("speedup_5m", 5);
  bag.add("speedup_15m", 2);
  bag.add("gacha_ticket", 3);
  bag.add("shield_8h", 1);
  Quarantine::add_patient(ctx, id);
  Quarantine::add_patient(ctx, id);
  Triage::replenish(ctx, id);
  // This comes on top of the resources set above, but only once claimed: budget then goes from
  // 20000 to 35000 if none was spent.
  Mail::send(ctx, id, "grant", "Hoş Geldin Başhekim Ödeneği",
             "Bakanlık yeni hastane yönetiminize başlangıç ödeneği gönderdi.",
             Amounts{{"budget", 15000}, {"medicine", 5000}, {"zodazev", 150}});
  ctx.touched.insert(id);
  return id;
}

}  // namespace srv
