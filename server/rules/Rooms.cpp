/*
 * Places, moves and upgrades rooms on the floor plans. Sites are checked here against the grid and
 * the other rooms, while costs and timers are left to Upgrades. Player actions work on
 * ctx.player's rooms and return the row read back from the store, so it shows the new position or
 * timer.
 */
#include "server/rules/Rooms.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Grid.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Upgrades.hpp"
#include "server/store/Stores.hpp"

namespace srv {
namespace {

Outcome<const eng::Json*> room_def_of(Ctx& ctx, std::string_view type) {
  const auto* def = ctx.cat.room(type);
  if (!def) return Refusal::bad_request("Unknown room type " + std::string(type));
  return def;
}

// Rooms collide only on the same floor, and each footprint is taken with its own rotation. The
// bounds are inclusive, hence the minus one: cells run from 0 to the width or height less one.
Outcome<> check_room_site(Ctx& ctx, const eng::Json& def, const Rooms::Spot& spot, const std::string& except_id) {
  auto fp = Footprint::of(def, spot.x, spot.y, spot.rotation);
  if (!fp.within(0, 0, rules::ROOM_GRID_W - 1, rules::ROOM_GRID_H - 1)) {
    return Refusal::conflict("The room does not fit inside the floor plan");
  }
  for (const auto& other : ctx.store.rooms.of_player(ctx.player)) {
    if (other.id == except_id || other.floor != spot.floor) continue;
    const auto* odef = ctx.cat.room(other.type);
    // A room whose type has left the catalog has no known size, so it blocks nothing.
    if (!odef) continue;
    if (fp.overlaps(Footprint::of(*odef, other.x, other.y, other.rotation))) {
      return Refusal::conflict("That spot is taken by another room");
    }
  }
  return {};
}

}  // namespace

// The lookup includes the player, so another player's room is reported as unknown, just like an id
// that does not exist.
Outcome<RoomRow> Rooms::own(Ctx& ctx, const std::string& id) {
  auto r = ctx.store.rooms.own(id, ctx.player);
  if (!r) return Refusal::not_found("Unknown room " + id);
  return std::move(*r);
}

// A new room begins at level 0 and goes through the same Upgrades::start as a later upgrade. The
// type and the site are checked before the row is inserted.
Outcome<RoomRow> Rooms::build(Ctx& ctx, const std::string& type, const Spot& spot) {
  auto def = room_def_of(ctx, type);
  if (!def) return def.refusal();
  if (auto site = check_room_site(ctx, **def, spot, {}); !site) return site.refusal();
  std::string id = Ctx::new_id("r");
  ctx.store.rooms.insert(id, ctx.player, type, 0, spot.floor, spot.x, spot.y, spot.rotation);
  auto started = Upgrades::start(ctx, ctx.store.rooms, UpgradeRow{id, ctx.player, type, 0, 0, 0}, **def);
  if (!started) return started.refusal();
  return own(ctx, id);
}

Outcome<RoomRow> Rooms::move(Ctx& ctx, const std::string& id, const Spot& spot) {
  auto r = own(ctx, id);
  if (!r) return r;
  auto def = room_def_of(ctx, r->type);
  if (!def) return def.refusal();
  // The room's own id is left out of the overlap test; otherwise a room two cells wide could not
  // shift by one, since it would collide with itself.
  if (auto site = check_room_site(ctx, **def, spot, r->id); !site) return site.refusal();
  ctx.store.rooms.move(r->id, spot.floor, spot.x, spot.y, spot.rotation);
  return own(ctx, id);
}

Outcome<RoomRow> Rooms::upgrade(Ctx& ctx, const std::string& id) {
  auto r = own(ctx, id);
  if (!r) return r;
  auto def = room_def_of(ctx, r->type);
  if (!def) return def.refusal();
  // Checked before start, which is where the upgrade is set going. build skips this check because
  // its room is new.
  if (auto ok = Upgrades::check(*r, **def, "room"); !ok) return ok.refusal();
  if (auto started = Upgrades::start(ctx, ctx.store.rooms, *r, **def); !started) return started.refusal();
  return own(ctx, id);
}

// Places a room directly at the given level, with no site check, cost or timer, so the caller must
// choose a free spot that fits.
void Rooms::insert(Ctx& ctx, const std::string& player, const std::string& type, std::int64_t level,
                   const Spot& spot) {
  ctx.store.rooms.insert(Ctx::new_id("r"), player, type, level, spot.floor, spot.x, spot.y, spot.rotation);
}

// The stored y is sent as gridZ. The size is sent unrotated next to the rotation, so the reader
// must turn it; a 3 by 2 room stays w 3, h 2 at any rotation. A type missing from the catalog
// leaves out the size and the next-level details.
eng::JsonObject Rooms::record(Ctx& ctx, const RoomRow& r) {
  eng::JsonObject o;
  o["id"] = r.id;
  o["type"] = r.type;
  o["level"] = r.level;
  o["floor"] = r.floor;
  o["gridX"] = r.x;
  o["gridZ"] = r.y;
  o["rotation"] = r.rotation;
  o["upgradeStartedAt"] = r.started;
  o["upgradeEndsAt"] = r.ends;
  if (const auto* def = ctx.cat.room(r.type)) {
    // The footprint before rotation.
    auto size = Footprint::of(*def, 0, 0, 0);
    o["w"] = size.w;
    o["h"] = size.h;
    Upgrades::describe_next(o, *def, r.level);
  }
  return o;
}

eng::JsonArray Rooms::to_json(Ctx& ctx, const std::string& player) {
  eng::JsonArray out;
  for (const auto& r : ctx.store.rooms.of_player(player)) out.push_back(record(ctx, r));
  return out;
}

// Completes each room whose timer has ended, and returns true if there was at least one.
bool Rooms::settle(Ctx& ctx, const std::string& player) {
  auto due = ctx.store.rooms.due(player, ctx.now);
  for (const auto& r : due) Upgrades::complete(ctx, ctx.store.rooms, r);
  return !due.empty();
}

}  // namespace srv
