/*
 * Fills the map with its sites, finds free cells for them and turns them into JSON for the client.
 * Map entities and player campuses are stored apart but share SiteRow, so site() and map() consult
 * both. seed() puts the landmarks on fixed cells and scatters incidents and depots through
 * free_cell(), which respawn() uses again later. free_cell() only picks a cell and reserves
 * nothing, so its result must be stored before the next call.
 */
#include "server/rules/World.hpp"

#include "engine/core/Random.hpp"
#include "server/api/Ctx.hpp"
#include "server/rules/Marches.hpp"
#include "server/rules/Rallies.hpp"
#include "server/rules/Rules.hpp"
#include "server/store/Stores.hpp"

#include <cmath>
#include <tuple>
#include <vector>

namespace srv {
namespace {

// `margin` widens the square by that many cells on every side; a margin of 1 also covers the cells
// that touch the zone from outside.
bool in_red_zone(int x, int y, int margin) {
  return x >= rules::RED_MIN - margin && x <= rules::RED_MAX + margin && y >= rules::RED_MIN - margin &&
         y <= rules::RED_MAX + margin;
}

// A site at a fixed cell with full hit points: the red zone hubs and the disaster bosses.
SiteRow landmark(std::string_view kind, std::string_view id, std::string_view sub, std::string_view name, int x, int y,
                 int level, std::int64_t power, std::int64_t hp, std::string_view buff = {}) {
  SiteRow s;
  s.id = id;
  s.kind = kind;
  s.sub_type = sub;
  s.name = name;
  s.x = x;
  s.y = y;
  s.level = level;
  s.power = power;
  s.hp = s.max_hp = hp;
  s.buff_desc = buff;
  return s;
}

}  // namespace

// Straight-line distance in cells, so a radius measured with it describes a circle and not a
// square.
double World::distance(int x1, int y1, int x2, int y2) {
  return std::hypot(static_cast<double>(x2 - x1), static_cast<double>(y2 - y1));
}

eng::JsonObject World::red_zone() {
  return eng::JsonObject{{"minX", rules::RED_MIN}, {"maxX", rules::RED_MAX}, {"minY", rules::RED_MIN},
                         {"maxY", rules::RED_MAX}};
}

// Entities are looked up first, so a campus is returned only when no entity has the id.
std::optional<SiteRow> World::site(Ctx& ctx, const std::string& id) {
  if (auto s = ctx.store.world.entity(id)) return s;
  return ctx.store.world.campus(id);
}

eng::JsonObject World::map(Ctx& ctx, std::int64_t cx, std::int64_t cy, std::int64_t radius) {
  // The edge counts as inside: with radius 5, a site 3 cells across and 4 up is at exactly 5 and
  // is included.
  auto near = [&](const SiteRow& s) {
    return distance(static_cast<int>(cx), static_cast<int>(cy), s.x, s.y) <= static_cast<double>(radius);
  };
  eng::JsonArray entities;
  for (const auto& s : ctx.store.world.entities()) {
    if (near(s)) entities.push_back(to_json(s));
  }
  for (const auto& s : ctx.store.world.campuses()) {
    if (near(s)) entities.push_back(to_json(s));
  }
  auto alliance = ctx.store.players.alliance_of(ctx.player);
  return eng::JsonObject{{"redZone", red_zone()},
                         {"mapSize", rules::MAP_SIZE},
                         {"entities", std::move(entities)},
                         {"marches", Marches::visible(ctx, ctx.player)},
                         {"rallies", alliance.empty() ? eng::JsonArray{} : Rallies::to_json(ctx, alliance)}};
}

eng::JsonObject World::to_json(const SiteRow& s) {
  eng::JsonObject o;
  o["id"] = s.id;
  o["kind"] = s.kind;
  o["subType"] = s.sub_type;
  o["name"] = s.name;
  o["x"] = s.x;
  o["y"] = s.y;
  o["level"] = s.level;
  o["ownerId"] = s.owner_id;
  o["ownerAllianceTag"] = s.owner_tag;
  o["power"] = s.power;
  // Depots report the stock left to gather where other kinds report hit points; a client has to
  // look at `kind` before reading either.
  if (s.kind == "depot") {
    o["resource"] = s.resource;
    o["resourcesRemaining"] = s.remaining;
  } else {
    o["hp"] = s.hp;
    o["maxHp"] = s.max_hp;
  }
  if (!s.buff_desc.empty()) o["buffDesc"] = s.buff_desc;
  return o;
}

std::pair<int, int> World::free_cell(Ctx& ctx) {
  // Read once for all attempts, since nothing is placed while the search runs.
  auto taken = ctx.store.world.occupied_cells();
  std::pair<int, int> cell{1, 1};
  // The limit keeps a crowded map from looping forever. When every attempt fails, the last cell
  // tried is returned, even if it has neighbours or lies in the red zone.
  for (int attempt = 0; attempt < 500; ++attempt) {
    // These bounds keep the outermost rows and columns of the grid empty.
    int x = static_cast<int>(ctx.rng.range_int(1, rules::MAP_SIZE - 2));
    int y = static_cast<int>(ctx.rng.range_int(1, rules::MAP_SIZE - 2));
    cell = {x, y};
    // The margin of 1 keeps sites from sitting directly against the red zone.
    if (in_red_zone(x, y, 1)) continue;
    bool crowded = false;
    for (const auto& [tx, ty] : taken) {
      // Rejects the taken cell and the eight around it: a site at (10, 10) blocks x and y from 9
      // to 11, while (12, 10) is allowed.
      if (std::abs(tx - x) < 2 && std::abs(ty - y) < 2) {
        crowded = true;
        break;
      }
    }
    if (!crowded) return cell;
  }
  return cell;
}

// The id stays the same, so the site keeps its identity and only its place and state change.
void World::respawn(Ctx& ctx, const std::string& id) {
  auto [x, y] = free_cell(ctx);
  ctx.store.world.respawn(id, x, y);
}

void World::seed(Ctx& ctx) {
  auto& world = ctx.store.world;
  // A single existing entity is enough to skip seeding, so calling this again adds no duplicates.
  if (world.entity_count() > 0) return;
  // The fixed sites go in before the random ones, so that free_cell() can see their cells as
  // occupied.
  world.insert(landmark("hub", "hub_central_hospital", "central_hospital", "Merkez Şehir Hastanesi", 20, 20, 6, 180000,
                        100000, "+15% Healing Speed & +10% Power"));
  world.insert(landmark("hub", "hub_ministry_grant", "ministry_grant", "Bakanlık Ödenek Merkezi", 16, 24, 5, 135000,
                        80000, "+20% Budget Income"));
  world.insert(landmark("hub", "hub_airport_cargo", "airport_cargo", "Havalimanı Med-Kargo", 24, 16, 5, 145000, 85000,
                        "+18% Air March Speed"));
  world.insert(landmark("boss", "boss_earthquake", "earthquake", "Deprem Afet Bölgesi", 19, 13, 4, 125000, 300000));
  world.insert(landmark("boss", "boss_pandemic", "pandemic", "Pandemi Odak Noktası", 26, 23, 5, 165000, 350000));
  for (int i = 1; i <= 10; ++i) {
    SiteRow s;
    // Even numbers become accidents and odd ones outbreaks, five of each; the shared counter makes
    // the ids run outbreak_1, accident_2, outbreak_3.
    bool accident = i % 2 == 0;
    s.id = (accident ? "inc_accident_" : "inc_outbreak_") + std::to_string(i);
    s.kind = "incident";
    s.sub_type = accident ? "accident" : "outbreak";
    s.name = (accident ? "Otoyol Kazası #" : "Salgın Vaka #") + std::to_string(i);
    // Levels run from 1 to 5 twice: i = 5 gives 5 and i = 6 starts again at 1. Power follows the
    // level, from 2500 to 12500.
    s.level = 1 + (i - 1) % 5;
    s.power = 2500 * s.level;
    s.hp = s.max_hp = 100;
    std::tie(s.x, s.y) = free_cell(ctx);
    // Inserted inside the loop, so the next free_cell() call takes this site into account.
    world.insert(s);
  }
  struct DepotSeed {
    const char* id;
    const char* sub;
    const char* name;
    const char* resource;
    std::int64_t amount;
  };
  for (const auto& d : {DepotSeed{"depot_budget_1", "budget_depot", "Bütçe İkmal Deposu", "budget", 25000},
                        DepotSeed{"depot_budget_2", "budget_depot", "Güney Bütçe Deposu", "budget", 25000},
                        DepotSeed{"depot_med_1", "medicine_depot", "İlaç Lojistik Üssü", "medicine", 18000},
                        DepotSeed{"depot_med_2", "medicine_depot", "Kuzey İlaç Deposu", "medicine", 18000}}) {
    SiteRow s;
    s.id = d.id;
    s.kind = "depot";
    s.sub_type = d.sub;
    s.name = d.name;
    s.level = 3;
    s.resource = d.resource;
    // The depot starts full; `remaining_max` keeps the original amount beside the stock that is
    // left.
    s.remaining = s.remaining_max = d.amount;
    std::tie(s.x, s.y) = free_cell(ctx);
    world.insert(s);
  }
}

}  // namespace srv
