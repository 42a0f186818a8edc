#include "server/rules/World.hpp"

#include "engine/core/Random.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/rules/Marches.hpp"
#include "server/rules/Players.hpp"
#include "server/rules/Rallies.hpp"
#include "server/rules/Rules.hpp"
#include "server/store/Database.hpp"

#include <cmath>
#include <tuple>
#include <vector>

namespace srv {
namespace {

constexpr std::string_view ENTITY_COLUMNS =
    "id, kind, sub_type, name, x, y, level, owner_id, owner_tag, power, hp, max_hp, buff_desc, resource, "
    "resources_remaining, resources_max";

World::Site read_entity(const Statement& st) {
  World::Site s;
  s.id = st.col_text(0);
  s.kind = st.col_text(1);
  s.sub_type = st.col_text(2);
  s.name = st.col_text(3);
  s.x = static_cast<int>(st.col_int(4));
  s.y = static_cast<int>(st.col_int(5));
  s.level = st.col_int(6);
  s.owner_id = st.col_text(7);
  s.owner_tag = st.col_text(8);
  s.power = st.col_int(9);
  s.hp = st.col_int(10);
  s.max_hp = st.col_int(11);
  s.buff_desc = st.col_text(12);
  s.resource = st.col_text(13);
  s.remaining = st.col_int(14);
  s.remaining_max = st.col_int(15);
  return s;
}

constexpr std::string_view CAMPUS_QUERY =
    "SELECT p.id, p.display_name, p.map_x, p.map_y, p.hq_level, p.power_score, COALESCE(a.tag, '') "
    "FROM players p LEFT JOIN alliances a ON a.id = p.alliance_id";

World::Site read_campus(const Statement& st) {
  World::Site s;
  s.id = st.col_text(0);
  s.kind = "campus";
  s.sub_type = "player";
  s.name = st.col_text(1);
  s.x = static_cast<int>(st.col_int(2));
  s.y = static_cast<int>(st.col_int(3));
  s.level = st.col_int(4);
  s.owner_id = s.id;
  s.owner_tag = st.col_text(6);
  s.power = st.col_int(5);
  s.hp = 1000;
  s.max_hp = 1000;
  return s;
}

bool in_red_zone(int x, int y, int margin) {
  return x >= rules::RED_MIN - margin && x <= rules::RED_MAX + margin && y >= rules::RED_MIN - margin &&
         y <= rules::RED_MAX + margin;
}

void insert(Ctx& ctx, const World::Site& s) {
  ctx.db.run(
      "INSERT INTO world_entities(id, kind, sub_type, name, x, y, level, owner_id, owner_tag, power, hp, "
      "max_hp, buff_desc, resource, resources_remaining, resources_max) "
      "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      s.id, s.kind, s.sub_type, s.name, s.x, s.y, s.level, s.owner_id, s.owner_tag, s.power, s.hp, s.max_hp,
      s.buff_desc, s.resource, s.remaining, s.remaining_max);
}

// A site at a fixed cell with full hit points: the red zone hubs and the disaster bosses.
World::Site landmark(std::string_view kind, std::string_view id, std::string_view sub, std::string_view name, int x,
                     int y, int level, std::int64_t power, std::int64_t hp, std::string_view buff = {}) {
  World::Site s;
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

double World::distance(int x1, int y1, int x2, int y2) {
  return std::hypot(static_cast<double>(x2 - x1), static_cast<double>(y2 - y1));
}

eng::JsonObject World::red_zone() {
  return eng::JsonObject{{"minX", rules::RED_MIN}, {"maxX", rules::RED_MAX}, {"minY", rules::RED_MIN},
                         {"maxY", rules::RED_MAX}};
}

std::optional<World::Site> World::site(Ctx& ctx, const std::string& id) {
  {
    auto st = ctx.db.query("SELECT " + std::string(ENTITY_COLUMNS) + " FROM world_entities WHERE id = ?");
    st.bind_all(id);
    if (st.step()) return read_entity(st);
  }
  auto st = ctx.db.query(std::string(CAMPUS_QUERY) + " WHERE p.id = ?");
  st.bind_all(id);
  if (st.step()) return read_campus(st);
  return std::nullopt;
}

eng::JsonObject World::to_json(const Site& s) {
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
  std::vector<std::pair<int, int>> taken;
  {
    auto st = ctx.db.query("SELECT x, y FROM world_entities");
    while (st.step()) taken.emplace_back(static_cast<int>(st.col_int(0)), static_cast<int>(st.col_int(1)));
  }
  {
    auto st = ctx.db.query("SELECT map_x, map_y FROM players");
    while (st.step()) taken.emplace_back(static_cast<int>(st.col_int(0)), static_cast<int>(st.col_int(1)));
  }
  std::pair<int, int> cell{1, 1};
  for (int attempt = 0; attempt < 500; ++attempt) {
    int x = static_cast<int>(ctx.rng.range_int(1, rules::MAP_SIZE - 2));
    int y = static_cast<int>(ctx.rng.range_int(1, rules::MAP_SIZE - 2));
    cell = {x, y};
    if (in_red_zone(x, y, 1)) continue;
    bool crowded = false;
    for (const auto& [tx, ty] : taken) {
      if (std::abs(tx - x) < 2 && std::abs(ty - y) < 2) {
        crowded = true;
        break;
      }
    }
    if (!crowded) return cell;
  }
  return cell;
}

void World::respawn(Ctx& ctx, const std::string& id) {
  auto [x, y] = free_cell(ctx);
  ctx.db.run("UPDATE world_entities SET x = ?, y = ?, hp = max_hp, resources_remaining = resources_max WHERE id = ?",
             x, y, id);
}

void World::seed(Ctx& ctx) {
  if (ctx.db.one_int("SELECT COUNT(*) FROM world_entities").value_or(0) > 0) return;
  insert(ctx, landmark("hub", "hub_central_hospital", "central_hospital", "Merkez Şehir Hastanesi", 20, 20, 6, 180000,
                       100000, "+15% Healing Speed & +10% Power"));
  insert(ctx, landmark("hub", "hub_ministry_grant", "ministry_grant", "Bakanlık Ödenek Merkezi", 16, 24, 5, 135000,
                       80000, "+20% Budget Income"));
  insert(ctx, landmark("hub", "hub_airport_cargo", "airport_cargo", "Havalimanı Med-Kargo", 24, 16, 5, 145000, 85000,
                       "+18% Air March Speed"));
  insert(ctx, landmark("boss", "boss_earthquake", "earthquake", "Deprem Afet Bölgesi", 19, 13, 4, 125000, 300000));
  insert(ctx, landmark("boss", "boss_pandemic", "pandemic", "Pandemi Odak Noktası", 26, 23, 5, 165000, 350000));
  for (int i = 1; i <= 10; ++i) {
    Site s;
    bool accident = i % 2 == 0;
    s.id = (accident ? "inc_accident_" : "inc_outbreak_") + std::to_string(i);
    s.kind = "incident";
    s.sub_type = accident ? "accident" : "outbreak";
    s.name = (accident ? "Otoyol Kazası #" : "Salgın Vaka #") + std::to_string(i);
    s.level = 1 + (i - 1) % 5;
    s.power = 2500 * s.level;
    s.hp = s.max_hp = 100;
    std::tie(s.x, s.y) = free_cell(ctx);
    insert(ctx, s);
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
    Site s;
    s.id = d.id;
    s.kind = "depot";
    s.sub_type = d.sub;
    s.name = d.name;
    s.level = 3;
    s.resource = d.resource;
    s.remaining = s.remaining_max = d.amount;
    std::tie(s.x, s.y) = free_cell(ctx);
    insert(ctx, s);
  }
}

void World::add_routes(Router& router) {
  router.get("world/map", [](Ctx& ctx, const Request& req) {
    auto cx = req.query_int("cx", 20, -1000, 1000);
    auto cy = req.query_int("cy", 20, -1000, 1000);
    auto radius = req.query_int("radius", 25, 1, 100);
    auto near = [&](int x, int y) { return distance(static_cast<int>(cx), static_cast<int>(cy), x, y) <= static_cast<double>(radius); };
    eng::JsonArray entities;
    {
      auto st = ctx.db.query("SELECT " + std::string(ENTITY_COLUMNS) + " FROM world_entities ORDER BY rowid");
      while (st.step()) {
        auto s = read_entity(st);
        if (near(s.x, s.y)) entities.push_back(to_json(s));
      }
    }
    {
      auto st = ctx.db.query(std::string(CAMPUS_QUERY) + " ORDER BY p.created_at");
      while (st.step()) {
        auto s = read_campus(st);
        if (near(s.x, s.y)) entities.push_back(to_json(s));
      }
    }
    auto alliance = Players::alliance_of(ctx, ctx.player);
    return eng::Json(eng::JsonObject{{"redZone", red_zone()},
                                     {"mapSize", rules::MAP_SIZE},
                                     {"entities", std::move(entities)},
                                     {"marches", Marches::visible(ctx, ctx.player)},
                                     {"rallies", alliance.empty() ? eng::JsonArray{} : Rallies::to_json(ctx, alliance)}});
  });
}

}  // namespace srv
