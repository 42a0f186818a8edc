#include "server/rules/Quarantine.hpp"

#include "engine/core/Random.hpp"
#include "server/api/ApiError.hpp"
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/rules/Buildings.hpp"
#include "server/rules/Heroes.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Database.hpp"

#include <algorithm>
#include <array>

namespace srv {
namespace {

constexpr std::array<std::string_view, 6> CONDITIONS = {
    "Viral Pnömoni Şüphesi", "KBRN Temas Şüphesi", "Hafif Solunum Yolu",
    "Yüksek Ateş ve Döküntü", "Bilinmeyen Patojen Teması", "Gözlem Vakası"};

struct Ward {
  std::int64_t hygiene = 0, energy = 0, capacity = 0, grant_ready_at = 0;
  bool code_blue = false;
  std::string reason;
};

Ward ward(Ctx& ctx, const std::string& player) {
  auto st = ctx.db.query(
      "SELECT hygiene, ward_energy, ward_capacity, code_blue, code_blue_reason, grant_ready_at "
      "FROM players WHERE id = ?");
  st.bind_all(player);
  Ward w;
  if (st.step()) {
    w.hygiene = st.col_int(0);
    w.energy = st.col_int(1);
    w.capacity = st.col_int(2);
    w.code_blue = st.col_int(3) != 0;
    w.reason = st.col_text(4);
    w.grant_ready_at = st.col_int(5);
  }
  return w;
}

std::int64_t grant_amount(Ctx& ctx, const std::string& player) {
  return rules::GRANT_BASE + rules::GRANT_PER_WING_LEVEL * Buildings::level_of(ctx, player, "quarantine_wing");
}

std::int64_t pending_patients(Ctx& ctx, const std::string& player) {
  return ctx.db.one_int("SELECT COUNT(*) FROM patients WHERE player_id = ? AND status = 'pending'", player)
      .value_or(0);
}

eng::Json answer(Ctx& ctx) { return eng::JsonObject{{"quarantine", Quarantine::to_json(ctx, ctx.player)}}; }

void change_hygiene(Ctx& ctx, std::int64_t delta) {
  ctx.db.run("UPDATE players SET hygiene = MAX(0, MIN(100, hygiene + ?)) WHERE id = ?", delta, ctx.player);
}

}  // namespace

eng::JsonObject Quarantine::to_json(Ctx& ctx, const std::string& player) {
  auto w = ward(ctx, player);
  eng::JsonArray patients;
  auto st = ctx.db.query(
      "SELECT id, name, condition, reported_risk, true_risk, classified, status, risk_tier, "
      "reward_budget, reward_medicine FROM patients WHERE player_id = ? "
      "ORDER BY status != 'pending', admitted_at DESC LIMIT 20");
  st.bind_all(player);
  while (st.step()) {
    eng::JsonObject p;
    p["id"] = st.col_text(0);
    p["name"] = st.col_text(1);
    p["condition"] = st.col_text(2);
    p["reportedRisk"] = st.col_int(3);
    bool classified = st.col_int(5) != 0;
    // The true risk stays hidden until the patient has been classified.
    if (classified) p["trueRisk"] = st.col_int(4);
    p["classified"] = classified;
    p["status"] = st.col_text(6);
    p["risk_tier"] = st.col_int(7);
    p["rewardBudget"] = st.col_int(8);
    p["rewardMedicine"] = st.col_int(9);
    patients.push_back(std::move(p));
  }
  return eng::JsonObject{{"hygiene", w.hygiene},
                         {"energyLevel", w.energy},
                         {"capacity", w.capacity},
                         {"occupied", pending_patients(ctx, player)},
                         {"codeBlueActive", w.code_blue},
                         {"codeBlueReason", w.reason},
                         {"grantReady", ctx.now >= w.grant_ready_at},
                         {"grantReadyAt", w.grant_ready_at},
                         {"grantAmount", grant_amount(ctx, player)},
                         {"grantResearch", rules::GRANT_RESEARCH},
                         {"patients", std::move(patients)}};
}

void Quarantine::set_code_blue(Ctx& ctx, const std::string& player, bool active, const std::string& reason) {
  ctx.db.run("UPDATE players SET code_blue = ?, code_blue_reason = ? WHERE id = ?", active,
             active ? reason : std::string(), player);
  ctx.push(player, "code_blue", eng::JsonObject{{"active", active}, {"reason", active ? reason : std::string()}});
}

void Quarantine::add_patient(Ctx& ctx, const std::string& player) {
  auto n = ctx.db.one_int("SELECT COUNT(*) FROM patients WHERE player_id = ?", player).value_or(0);
  auto true_risk = ctx.rng.range_int(1, 4);
  // The reported risk is off by one in about a third of the cases, either way.
  auto reported = true_risk;
  double roll = ctx.rng.randf();
  if (roll < 0.17) reported = std::max<std::int64_t>(1, true_risk - 1);
  else if (roll < 0.34) reported = std::min<std::int64_t>(4, true_risk + 1);
  auto condition = CONDITIONS[static_cast<std::size_t>(ctx.rng.range_int(0, CONDITIONS.size() - 1))];
  ctx.db.run(
      "INSERT INTO patients(id, player_id, name, condition, reported_risk, true_risk, classified, "
      "status, risk_tier, reward_budget, reward_medicine, admitted_at) "
      "VALUES(?, ?, ?, ?, ?, ?, 0, 'pending', ?, ?, ?, ?)",
      Ctx::new_id("qp"), player, "Hasta #" + std::to_string(101 + n), condition, reported, true_risk, reported,
      1000 * true_risk + 200, 250 * true_risk, ctx.now);
}

void Quarantine::add_routes(Router& router) {
  router.post("quarantine/admit", [](Ctx& ctx, const Request&) {
    auto w = ward(ctx, ctx.player);
    if (w.code_blue) throw ApiError::conflict("Code blue in progress: admissions are closed");
    if (pending_patients(ctx, ctx.player) >= w.capacity) throw ApiError::conflict("Every isolation bed is taken");
    add_patient(ctx, ctx.player);
    change_hygiene(ctx, -2);
    return answer(ctx);
  });

  router.post("quarantine/classify", [](Ctx& ctx, const Request& req) {
    Body body(req.body);
    auto id = body.id("patientId");
    auto tier = body.integer("riskTier", 1, 4);
    auto st = ctx.db.query(
        "SELECT true_risk, status, reward_budget, reward_medicine FROM patients WHERE id = ? AND player_id = ?");
    st.bind_all(id, ctx.player);
    if (!st.step()) throw ApiError::not_found("Unknown patient " + id);
    auto true_risk = st.col_int(0);
    auto status = st.col_text(1);
    auto reward = Amounts{{"budget", st.col_int(2)}, {"medicine", st.col_int(3)}};
    if (status != "pending") throw ApiError::conflict("This patient has already been classified");
    eng::JsonObject out;
    std::string outcome;
    if (tier >= true_risk) {
      // Right, or cautious: treated; caution costs ward power and half the reward.
      if (tier > true_risk) {
        reward = reward.scaled(0.5);
        ctx.db.run("UPDATE players SET ward_energy = MAX(0, ward_energy - 5) WHERE id = ?", ctx.player);
        outcome = "overestimated";
      } else {
        outcome = "correct";
      }
      Wallet(ctx, ctx.player).add(reward);
      ctx.db.run("UPDATE patients SET classified = 1, status = 'treated', risk_tier = ? WHERE id = ?", tier, id);
      out["rewards"] = reward.to_json();
    } else {
      outcome = "underestimated";
      change_hygiene(ctx, -rules::MISCLASSIFY_HYGIENE);
      ctx.db.run("UPDATE patients SET classified = 1, status = 'escalated', risk_tier = ? WHERE id = ?", tier, id);
      auto w = ward(ctx, ctx.player);
      if (w.hygiene < rules::CODE_BLUE_HYGIENE && !w.code_blue) {
        set_code_blue(ctx, ctx.player, true, std::string(DEFAULT_REASON));
      }
      out["rewards"] = eng::JsonObject{};
    }
    out["outcome"] = outcome;
    out["quarantine"] = to_json(ctx, ctx.player);
    return eng::Json(std::move(out));
  });

  router.post("quarantine/claim-grant", [](Ctx& ctx, const Request&) {
    auto w = ward(ctx, ctx.player);
    if (ctx.now < w.grant_ready_at) throw ApiError::conflict("The ministry grant is not ready yet");
    Amounts grant{{"budget", grant_amount(ctx, ctx.player)}, {"research", rules::GRANT_RESEARCH}};
    Wallet(ctx, ctx.player).add(grant);
    ctx.db.run("UPDATE players SET grant_ready_at = ? WHERE id = ?", ctx.now + rules::GRANT_INTERVAL, ctx.player);
    auto out = answer(ctx);
    out.get_object()["granted"] = grant.to_json();
    return out;
  });

  router.post("quarantine/maintain", [](Ctx& ctx, const Request& req) {
    auto action = Body(req.body).text("action", 1, 32);
    auto w = ward(ctx, ctx.player);
    if (action == "sanitize") {
      if (w.hygiene >= 100) throw ApiError::conflict("Hygiene is already at 100");
      Wallet(ctx, ctx.player).pay(Amounts{{"medicine", rules::SANITIZE_MEDICINE}});
      change_hygiene(ctx, rules::MAINTAIN_STEP);
    } else if (action == "power_boost") {
      if (w.energy >= 100) throw ApiError::conflict("Ward power is already at 100");
      Wallet(ctx, ctx.player).pay(Amounts{{"energy", rules::POWER_BOOST_ENERGY}});
      ctx.db.run("UPDATE players SET ward_energy = MIN(100, ward_energy + ?) WHERE id = ?", rules::MAINTAIN_STEP,
                 ctx.player);
    } else {
      throw ApiError::bad_request("\"action\" must be sanitize or power_boost");
    }
    return answer(ctx);
  });

  router.post("quarantine/code-blue/trigger", [](Ctx& ctx, const Request& req) {
    auto reason = Body(req.body).opt_text("reason", DEFAULT_REASON, 120);
    if (reason.empty()) reason = DEFAULT_REASON;
    set_code_blue(ctx, ctx.player, true, reason);
    return answer(ctx);
  });

  router.post("quarantine/code-blue/suppress", [](Ctx& ctx, const Request& req) {
    auto hero = Body(req.body).opt_id("heroId").value_or("hero_chief");
    auto w = ward(ctx, ctx.player);
    if (!w.code_blue) throw ApiError::conflict("There is no code blue to suppress");
    auto h = Heroes::get(ctx, ctx.player, hero);
    if (!h || !h->unlocked) throw ApiError::conflict("Hero " + hero + " is not recruited");
    if (Heroes::busy(ctx, ctx.player).contains(hero)) throw ApiError::conflict("Hero " + hero + " is away");
    Wallet(ctx, ctx.player).pay(Amounts{{"medicine", rules::SUPPRESS_MEDICINE}});
    ctx.db.run("UPDATE players SET hygiene = MAX(hygiene, ?) WHERE id = ?", rules::SUPPRESS_HYGIENE_FLOOR,
               ctx.player);
    set_code_blue(ctx, ctx.player, false, {});
    return answer(ctx);
  });
}

}  // namespace srv
