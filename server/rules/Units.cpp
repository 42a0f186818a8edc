/*
 * Trains, heals, counts and moves a player's units. train() and heal() charge the wallet and
 * append timed queue entries; settle() later turns the due entries into units at home. Marching
 * code can use selection() to check a request, leave_home() to take units away, and add() or
 * add_wounded() to bring them back. Unit names from outside go through resolve(), so counts are
 * kept under catalog ids.
 */
#include "server/rules/Units.hpp"

#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/rules/Buildings.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Research.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Stats.hpp"
#include "server/rules/Timers.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Stores.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace srv {
namespace {

// Buildings a unit type needs before it can be trained.
std::string required_building(std::string_view unit) {
  if (unit == "ambulance") return "ambulance_bay";
  if (unit == "air_ambulance") return "helipad";
  if (unit == "cbrn_unit") return "quarantine_wing";
  return {};
}

// Only cbrn_unit asks for level 2; the other units that need a building are content with level 1.
std::int64_t required_level(std::string_view unit) { return unit == "cbrn_unit" ? 2 : 1; }

eng::JsonArray queue(Ctx& ctx, const std::string& player, std::string_view kind) {
  eng::JsonArray out;
  for (const auto& q : ctx.store.units.queue(player, kind)) {
    out.push_back(eng::JsonObject{{"id", q.id},
                                  {"unitType", q.unit},
                                  {"quantity", q.quantity},
                                  {"startedAt", q.started},
                                  {"endsAt", q.ends}});
  }
  return out;
}

// Unit counts as sent ({unit or alias: count}), aliases merged and zeros dropped; 400 for an
// unknown unit, a bad count, or nothing left (then with `none_message`).
Outcome<Units::Counts> requested(const Catalog& cat, const eng::JsonObject& units, std::string_view none_message) {
  Units::Counts out;
  for (const auto& kv : units) {
    std::string_view key(kv.key().data(), kv.key().size());
    auto unit = Units::resolve(cat, key);
    if (unit.empty()) return Refusal::bad_request("Unknown unit type " + std::string(key));
    auto n = Body::whole(kv.value(), 0, 1'000'000);
    if (!n) return Refusal::bad_request("Unit counts must be whole numbers from 0 to 1000000");
    // Adding rather than assigning merges a unit sent under both its id and an alias.
    out[unit] += *n;
  }
  // Zeros go before the empty check, so a request holding nothing but zeros is refused like an
  // empty one.
  std::erase_if(out, [](const auto& kv) { return kv.second == 0; });
  if (out.empty()) return Refusal::bad_request(std::string(none_message));
  return out;
}

const eng::Json& cost_field(const eng::Json& def, std::string_view key) {
  // A shared empty value, static so that the returned reference stays valid when the field is
  // missing.
  static const eng::Json none;
  const eng::Json* v = eng::js::find(def, key);
  return v ? *v : none;
}

}  // namespace

Outcome<> Units::train(Ctx& ctx, const std::string& type, std::int64_t quantity) {
  auto unit = resolve(ctx.cat, type);
  if (unit.empty()) return Refusal::bad_request("Unknown unit type " + type);
  // A non-empty result from resolve() means the catalog knows the unit, hence no null check here.
  const auto& def = *ctx.cat.unit(unit);
  auto needs = required_building(unit);
  if (!needs.empty() && Buildings::level_of(ctx, ctx.player, needs) < required_level(unit)) {
    return Refusal::conflict("Training " + unit + " needs " + needs + " at level " +
                             std::to_string(required_level(unit)));
  }
  auto& store = ctx.store.units;
  if (store.queue_size(ctx.player, "training") >= rules::TRAIN_QUEUE_MAX) {
    return Refusal::conflict("The training queue is full");
  }
  // The charge comes after all the checks, so a refused order costs nothing.
  auto paid = Wallet(ctx, ctx.player).pay(Amounts::from_json(cost_field(def, "train_cost"), static_cast<double>(quantity)));
  if (!paid) return paid;
  // The buff is a share taken off the time: 5 s with a buff of 0.2 becomes 4 s, and 10 units take
  // 40000 ms. The max below keeps at least 0.1 s per unit however large the buff.
  double per_unit = eng::js::get_real(def, "train_time_sec", 5) * (1.0 - Research::buff(ctx, ctx.player, "train_speed"));
  auto duration = static_cast<std::int64_t>(
      std::llround(std::max(0.1, per_unit) * static_cast<double>(quantity) * static_cast<double>(rules::SECOND)));
  // A new entry begins when the last one ends, or now if the queue is empty or already past, so
  // training entries run one after another.
  auto start = std::max(ctx.now, store.queue_end(ctx.player, "training"));
  store.enqueue(ctx.player, QueueRow{Ctx::new_id("tq"), "training", unit, quantity, start, start + duration});
  return {};
}

Outcome<> Units::heal(Ctx& ctx, const eng::JsonObject& units) {
  auto wanted = requested(ctx.cat, units, "Name at least one wounded unit to heal");
  if (!wanted) return wanted.refusal();
  auto& store = ctx.store.units;
  Amounts cost;
  // This pass only checks and sums the cost. Nothing is changed until every unit type has enough
  // wounded and the whole sum is paid, so a refusal never leaves a request half done.
  for (const auto& [unit, n] : *wanted) {
    auto have = store.wounded(ctx.player, unit);
    if (have < n) return Refusal::conflict("Only " + std::to_string(have) + " wounded " + unit + " to heal");
    cost.add(Amounts::from_json(cost_field(*ctx.cat.unit(unit), "heal_cost"), static_cast<double>(n)));
  }
  if (auto paid = Wallet(ctx, ctx.player).pay(cost); !paid) return paid;
  double speed = 1.0 - Research::buff(ctx, ctx.player, "healing_speed");
  auto start = std::max(ctx.now, store.queue_end(ctx.player, "healing"));
  for (const auto& [unit, n] : *wanted) {
    // The wounded are taken off the count as they enter the queue, so a second request cannot heal
    // the same ones.
    store.remove_wounded(ctx.player, unit, n);
    // Healing takes half the training time, scaled by the buff with a floor of a tenth: 10 s with
    // a buff of 0.25 gives 3.75 s, so 4 units need 15000 ms.
    double per_unit = eng::js::get_real(*ctx.cat.unit(unit), "train_time_sec", 5) / 2.0 * std::max(0.1, speed);
    auto duration =
        static_cast<std::int64_t>(std::llround(per_unit * static_cast<double>(n) * static_cast<double>(rules::SECOND)));
    store.enqueue(ctx.player, QueueRow{Ctx::new_id("hl"), "healing", unit, n, start, start + duration});
    // Each unit type has its own entry, and the next one starts where this one ends.
    start += duration;
  }
  return {};
}

Outcome<eng::JsonObject> Units::speedup(Ctx& ctx, const std::string& queue_id, const std::string& kind,
                                        const Speedups::Choice& choice) {
  if (kind != "training" && kind != "healing") {
    return Refusal::bad_request("\"queueType\" must be training or healing");
  }
  // Confirms that the entry is this player's and of the named kind before anything is charged;
  // Speedups::apply() then finds it by its timer id.
  if (!ctx.store.units.in_queue(queue_id, ctx.player, kind)) {
    return Refusal::not_found("Unknown " + kind + " queue entry " + queue_id);
  }
  return Speedups::apply(ctx, ctx.player, Timers::id_of(queue_id), choice);
}

std::string Units::resolve(const Catalog& cat, std::string_view key) {
  const auto* def = cat.unit(key);
  // Returns the id from the definition, not the key passed in, so an alias turns into the catalog
  // id; an unknown key gives an empty string.
  return def ? eng::js::get_text(*def, "id") : std::string();
}

Units::Counts Units::home(Ctx& ctx, const std::string& player) {
  Counts out;
  for (const auto& u : ctx.store.units.all(player)) out[u.unit] += u.count;
  return out;
}

void Units::add(Ctx& ctx, const std::string& player, const Counts& counts) {
  for (const auto& [unit, n] : counts) {
    if (n != 0) ctx.store.units.add(player, unit, n);
  }
  // Marks players other than the one in the context, as when a tick settles somebody else's queue.
  if (player != ctx.player) ctx.touched.insert(player);
}

void Units::leave_home(Ctx& ctx, const std::string& player, const Counts& counts) {
  for (const auto& [unit, n] : counts) {
    if (n > 0) ctx.store.units.remove(player, unit, n);
  }
}

std::int64_t Units::hospital_capacity(Ctx& ctx, const std::string& player) {
  double beds = static_cast<double>(rules::BASE_HOSPITAL +
                                    rules::HOSPITAL_PER_ICU_LEVEL * Buildings::total_level(ctx, player, "icu_wing"));
  // ICU levels totalling 3 give 500 + 300 = 800 beds; a buff of 0.25 raises that to 1000.
  // Fractions of a bed are dropped.
  return static_cast<std::int64_t>(std::floor(beds * (1.0 + Research::buff(ctx, player, "hospital_capacity"))));
}

std::int64_t Units::add_wounded(Ctx& ctx, const std::string& player, const Counts& counts) {
  // Already having more wounded than beds counts as no free bed rather than a negative number.
  std::int64_t free = std::max<std::int64_t>(0, hospital_capacity(ctx, player) - ctx.store.units.wounded_total(player));
  std::int64_t lost = 0;
  for (const auto& [unit, n] : counts) {
    if (n <= 0) continue;
    // Beds are handed out in the order of the counts, and whoever finds none is lost: with 100
    // free, 70 and then 50 wounded fill 70 and 30 beds, and 20 are returned as lost.
    auto beds = std::min(free, n);
    free -= beds;
    lost += n - beds;
    if (beds > 0) ctx.store.units.add_wounded(player, unit, beds);
  }
  if (player != ctx.player) ctx.touched.insert(player);
  return lost;
}

Outcome<Units::Counts> Units::selection(Ctx& ctx, const std::string& player, const eng::JsonObject& units) {
  // This only checks that the units are at home; taking them away is left to leave_home().
  auto out = requested(ctx.cat, units, "Send at least one unit");
  if (!out) return out;
  for (const auto& [unit, n] : *out) {
    auto have = ctx.store.units.count(player, unit);
    if (have < n) {
      return Refusal::conflict("Not enough " + unit + ": " + std::to_string(n) + " needed, " + std::to_string(have) +
                               " at home");
    }
  }
  return out;
}

double Units::power_of(const Catalog& cat, const Counts& counts) {
  double sum = 0;
  for (const auto& [unit, n] : counts) {
    const auto* def = cat.unit(unit);
    // A unit the catalog does not know adds no power.
    if (def) sum += eng::js::get_real(*def, "power") * static_cast<double>(n);
  }
  return sum;
}

std::int64_t Units::slowest_speed(const Catalog& cat, const Counts& counts) {
  std::int64_t slowest = 0;
  for (const auto& [unit, n] : counts) {
    const auto* def = cat.unit(unit);
    if (!def || n <= 0) continue;
    // The floor of 1 keeps real speeds apart from 0, which marks that no unit has been seen yet,
    // and keeps the result usable as a divisor.
    auto speed = std::max<std::int64_t>(1, eng::js::get_int(*def, "speed", 60));
    slowest = slowest == 0 ? speed : std::min(slowest, speed);
  }
  // With no known unit of a positive count the speed is 60, the same default as for a unit without
  // the field.
  return slowest == 0 ? 60 : slowest;
}

eng::JsonObject Units::to_json(const Counts& counts) {
  eng::JsonObject o;
  for (const auto& [unit, n] : counts) o[unit] = n;
  return o;
}

Units::Counts Units::from_json(const Catalog& cat, const eng::Json& obj) {
  Counts out;
  if (!obj.is_object()) return out;
  for (const auto& kv : obj.get_object()) {
    auto unit = resolve(cat, std::string_view(kv.key().data(), kv.key().size()));
    // Unknown names are skipped here, whereas requested() refuses them; a value that is not an
    // object gives empty counts.
    if (!unit.empty()) out[unit] += eng::js::to_int(kv.value());
  }
  return out;
}

eng::JsonObject Units::payload(Ctx& ctx, const std::string& player) {
  eng::JsonObject counts, wounded;
  for (const auto& rec : ctx.cat.units()) {
    auto id = eng::js::get_text(rec, "id");
    // Zeros are set for the whole catalog first, so units the player has never owned still appear;
    // the stored rows then overwrite them.
    counts[id] = 0;
    wounded[id] = 0;
  }
  for (const auto& u : ctx.store.units.all(player)) {
    counts[u.unit] = u.count;
    wounded[u.unit] = u.wounded;
  }
  return eng::JsonObject{{"counts", std::move(counts)},
                         {"wounded", std::move(wounded)},
                         {"hospitalCapacity", hospital_capacity(ctx, player)},
                         {"trainingQueue", queue(ctx, player, "training")},
                         {"healingQueue", queue(ctx, player, "healing")}};
}

bool Units::settle(Ctx& ctx, const std::string& player) {
  auto due = ctx.store.units.queue_due(player, ctx.now);
  for (const auto& d : due) {
    // Trained and healed units both join those at home, but only training adds to the "trained"
    // counter.
    add(ctx, player, Counts{{d.unit, d.quantity}});
    if (d.kind == "training") Stats::bump(ctx, player, "trained", d.quantity);
    // Removing the entry is what stops the next settle from granting its units again.
    ctx.store.units.dequeue(d.id);
    Timers::finished(ctx, player, Timers::id_of(d.id));
  }
  return !due.empty();
}

}  // namespace srv
