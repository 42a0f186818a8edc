/*
 * Runs the isolation ward on top of the ward store, which holds hygiene, energy, the alarm, the
 * grant time and the patients. Admitting and misjudging patients lower hygiene, and a misjudgement
 * that takes it below the threshold raises code blue, which closes admissions until a hero
 * suppresses it. Player actions check their conditions first, then pay through the wallet, then
 * change the ward. Alarm changes go through set_code_blue, so the stored state and the pushed
 * event agree.
 */
#include "server/rules/Quarantine.hpp"

#include "engine/core/Random.hpp"
#include "server/api/Ctx.hpp"
#include "server/rules/Buildings.hpp"
#include "server/rules/Heroes.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Stores.hpp"

#include <algorithm>
#include <array>

namespace srv {
namespace {

constexpr std::array<std::string_view, 6> CONDITIONS = {
    "Viral Pnömoni Şüphesi", "KBRN Temas Şüphesi", "Hafif Solunum Yolu",
    "Yüksek Ateş ve Döküntü", "Bilinmeyen Patojen Teması", "Gözlem Vakası"};

// Shared by to_json and claim_grant, so the amount shown is the amount paid as long as the wing
// level stays the same.
std::int64_t grant_amount(Ctx& ctx, const std::string& player) {
  return rules::GRANT_BASE + rules::GRANT_PER_WING_LEVEL * Buildings::level_of(ctx, player, "quarantine_wing");
}

}  // namespace

eng::JsonObject Quarantine::to_json(Ctx& ctx, const std::string& player) {
  auto w = ctx.store.ward.ward(player);
  eng::JsonArray patients;
  for (const auto& p : ctx.store.ward.patients(player)) {
    eng::JsonObject o;
    o["id"] = p.id;
    o["name"] = p.name;
    o["condition"] = p.condition;
    o["reportedRisk"] = p.reported_risk;
    // The true risk stays hidden until the patient has been classified.
    if (p.classified) o["trueRisk"] = p.true_risk;
    o["classified"] = p.classified;
    o["status"] = p.status;
    o["risk_tier"] = p.risk_tier;
    o["rewardBudget"] = p.reward_budget;
    o["rewardMedicine"] = p.reward_medicine;
    patients.push_back(std::move(o));
  }
  return eng::JsonObject{{"hygiene", w.hygiene},
                         {"energyLevel", w.energy},
                         {"capacity", w.capacity},
                         {"occupied", ctx.store.ward.pending_count(player)},
                         {"codeBlueActive", w.code_blue},
                         {"codeBlueReason", w.reason},
                         {"grantReady", ctx.now >= w.grant_ready_at},
                         {"grantReadyAt", w.grant_ready_at},
                         {"grantAmount", grant_amount(ctx, player)},
                         {"grantResearch", rules::GRANT_RESEARCH},
                         {"patients", std::move(patients)}};
}

// Clearing the alarm also blanks the reason, whatever the caller passed, so no old reason stays in
// the store or in the event.
void Quarantine::set_code_blue(Ctx& ctx, const std::string& player, bool active, const std::string& reason) {
  const std::string& shown = active ? reason : std::string();
  ctx.store.ward.set_code_blue(player, active, shown);
  ctx.push(player, "code_blue", eng::JsonObject{{"active", active}, {"reason", shown}});
}

// Makes no check of beds or alarm and leaves hygiene alone; admit does that around it. Another
// caller can therefore fill the ward without its limits.
void Quarantine::add_patient(Ctx& ctx, const std::string& player) {
  auto n = ctx.store.ward.patient_count(player);
  auto true_risk = ctx.rng.range_int(1, 4);
  // The reported risk is off by one in about a third of the cases, either way.
  auto reported = true_risk;
  double roll = ctx.rng.randf();
  // Two bands of 0.17 each shift the report down or up, and the clamps keep it within 1 to 4. With
  // a true risk of 3, a roll of 0.10 reports 2 and 0.20 reports 4; with a true risk of 4, the 0.20
  // roll still reports 4.
  if (roll < 0.17) reported = std::max<std::int64_t>(1, true_risk - 1);
  else if (roll < 0.34) reported = std::min<std::int64_t>(4, true_risk + 1);
  auto condition = CONDITIONS[static_cast<std::size_t>(ctx.rng.range_int(0, CONDITIONS.size() - 1))];
  PatientRow p;
  p.id = Ctx::new_id("qp");
  // Numbering starts at 101: with three patients counted, the next is "Hasta #104".
  p.name = "Hasta #" + std::to_string(101 + n);
  p.condition = condition;
  p.reported_risk = reported;
  p.true_risk = true_risk;
  p.status = "pending";
  // Starts as the reported risk; classify later passes the store the tier the player chose.
  p.risk_tier = reported;
  // Rewards follow the true risk, not the reported one: risk 3 gives 3200 budget and 750 medicine.
  p.reward_budget = 1000 * true_risk + 200;
  p.reward_medicine = 250 * true_risk;
  p.admitted_at = ctx.now;
  ctx.store.ward.admit(player, p);
}

Outcome<> Quarantine::admit(Ctx& ctx) {
  auto w = ctx.store.ward.ward(ctx.player);
  if (w.code_blue) return Refusal::conflict("Code blue in progress: admissions are closed");
  // Only pending patients take up a bed, so classifying one makes room for the next.
  if (ctx.store.ward.pending_count(ctx.player) >= w.capacity) return Refusal::conflict("Every isolation bed is taken");
  add_patient(ctx, ctx.player);
  ctx.store.ward.change_hygiene(ctx.player, -2);
  return {};
}

// For a patient of true risk 3, tier 3 pays 3200 budget and 750 medicine, tier 4 pays 1600 and 375
// and costs 5 energy, and tier 2 pays nothing and costs hygiene. A wrong tier is still a
// successful outcome; refusals are kept for unknown or already classified patients.
Outcome<Quarantine::Classified> Quarantine::classify(Ctx& ctx, const std::string& patient_id, std::int64_t tier) {
  auto& ward = ctx.store.ward;
  auto p = ward.patient(patient_id, ctx.player);
  if (!p) return Refusal::not_found("Unknown patient " + patient_id);
  // Both branches below move the patient out of "pending", so this check also keeps the reward
  // from being paid twice.
  if (p->status != "pending") return Refusal::conflict("This patient has already been classified");
  Classified out;
  if (tier >= p->true_risk) {
    // Right, or cautious: treated; caution costs ward power and half the reward.
    out.rewards = Amounts{{"budget", p->reward_budget}, {"medicine", p->reward_medicine}};
    if (tier > p->true_risk) {
      out.rewards = out.rewards.scaled(0.5);
      ward.change_energy(ctx.player, -5);
      out.outcome = "overestimated";
    } else {
      out.outcome = "correct";
    }
    Wallet(ctx, ctx.player).add(out.rewards);
    ward.classify(patient_id, tier, "treated");
  } else {
    out.outcome = "underestimated";
    ward.change_hygiene(ctx.player, -rules::MISCLASSIFY_HYGIENE);
    ward.classify(patient_id, tier, "escalated");
    // The ward is read again after the hygiene loss, so the threshold is tested on the lowered
    // value. An alarm already running is left alone, which keeps its reason and avoids a second
    // event.
    auto w = ward.ward(ctx.player);
    if (w.hygiene < rules::CODE_BLUE_HYGIENE && !w.code_blue) {
      set_code_blue(ctx, ctx.player, true, std::string(DEFAULT_REASON));
    }
  }
  return out;
}

Outcome<Amounts> Quarantine::claim_grant(Ctx& ctx) {
  auto w = ctx.store.ward.ward(ctx.player);
  if (ctx.now < w.grant_ready_at) return Refusal::conflict("The ministry grant is not ready yet");
  Amounts grant{{"budget", grant_amount(ctx, ctx.player)}, {"research", rules::GRANT_RESEARCH}};
  Wallet(ctx, ctx.player).add(grant);
  // The wait counts from the moment of the claim, not from when the grant became ready, so grants
  // left unclaimed do not pile up.
  ctx.store.ward.set_grant_ready_at(ctx.player, ctx.now + rules::GRANT_INTERVAL);
  return grant;
}

// The gauge is checked before paying, so a full one costs nothing, and a failed payment returns
// before the gauge changes.
Outcome<> Quarantine::maintain(Ctx& ctx, const std::string& action) {
  auto w = ctx.store.ward.ward(ctx.player);
  Wallet wallet(ctx, ctx.player);
  if (action == "sanitize") {
    if (w.hygiene >= 100) return Refusal::conflict("Hygiene is already at 100");
    if (auto paid = wallet.pay(Amounts{{"medicine", rules::SANITIZE_MEDICINE}}); !paid) return paid;
    ctx.store.ward.change_hygiene(ctx.player, rules::MAINTAIN_STEP);
  } else if (action == "power_boost") {
    if (w.energy >= 100) return Refusal::conflict("Ward power is already at 100");
    if (auto paid = wallet.pay(Amounts{{"energy", rules::POWER_BOOST_ENERGY}}); !paid) return paid;
    ctx.store.ward.change_energy(ctx.player, rules::MAINTAIN_STEP);
  } else {
    return Refusal::bad_request("\"action\" must be sanitize or power_boost");
  }
  return {};
}

void Quarantine::trigger_code_blue(Ctx& ctx, const std::string& reason) {
  // There is no check for a running alarm: triggering again replaces the reason and pushes another
  // event.
  set_code_blue(ctx, ctx.player, true, reason.empty() ? std::string(DEFAULT_REASON) : reason);
}

Outcome<> Quarantine::suppress_code_blue(Ctx& ctx, const std::string& hero) {
  auto w = ctx.store.ward.ward(ctx.player);
  if (!w.code_blue) return Refusal::conflict("There is no code blue to suppress");
  auto h = ctx.store.heroes.get(ctx.player, hero);
  if (!h || !h->unlocked) return Refusal::conflict("Hero " + hero + " is not recruited");
  // The hero must be recruited and at home, but is not marked as busy or used up here. Both checks
  // come before the payment, so a refusal costs no medicine.
  if (Heroes::busy(ctx, ctx.player).contains(hero)) return Refusal::conflict("Hero " + hero + " is away");
  if (auto paid = Wallet(ctx, ctx.player).pay(Amounts{{"medicine", rules::SUPPRESS_MEDICINE}}); !paid) return paid;
  ctx.store.ward.raise_hygiene_to(ctx.player, rules::SUPPRESS_HYGIENE_FLOOR);
  set_code_blue(ctx, ctx.player, false, {});
  return {};
}

}  // namespace srv
