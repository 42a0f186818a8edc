/*
 * Opens triage cases from catalog templates, shows them and resolves the player's choices.
 * choose() charges the price, rolls the dice, applies the reward or the hygiene loss, then closes
 * the case and sets the time of the next one. replenish() waits for that time before filling the
 * open slots again. Cases store only a template id, so record() and choose() read texts, prices
 * and chances from the catalog each time.
 */
#include "server/rules/Triage.hpp"

#include "engine/core/Random.hpp"
#include "server/api/Ctx.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Stats.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Stores.hpp"

namespace srv {
namespace {

eng::JsonObject record(Ctx& ctx, const TriageRow& r) {
  const auto* t = ctx.cat.triage_template(r.template_id);
  eng::JsonObject o;
  o["id"] = r.id;
  o["templateId"] = r.template_id;
  o["status"] = r.status;
  o["createdAt"] = r.created_at;
  if (r.status == "resolved") {
    o["choiceId"] = r.choice_id;
    o["success"] = r.success;
  }
  // A case whose template is no longer in the catalog is still listed, but without title, severity
  // or choices.
  if (!t) return o;
  auto severity = eng::js::get_int(*t, "severity", 1);
  o["title"] = eng::js::get_text(*t, "title");
  o["description"] = eng::js::get_text(*t, "description");
  o["severity"] = severity;
  eng::JsonArray choices;
  if (const auto* list = eng::js::find_array(*t, "choices")) {
    for (const auto& c : *list) {
      if (!c.is_object()) continue;
      eng::JsonObject choice = c.get_object();
      // The preview uses the same reward() as choose(), so the amount shown matches the amount
      // paid. It depends on severity alone and is equal for all choices of a case.
      choice["reward_preview"] = Triage::reward(severity).summary();
      choices.push_back(std::move(choice));
    }
  }
  o["choices"] = std::move(choices);
  return o;
}

const eng::Json* find_choice(const eng::Json* t, const std::string& choice_id) {
  // A null template gives a null choice, so in choose() a choice that was found also proves the
  // template pointer valid.
  if (!t) return nullptr;
  const auto* list = eng::js::find_array(*t, "choices");
  if (!list) return nullptr;
  const eng::Json* found = nullptr;
  for (const auto& c : *list) {
    if (c.is_object() && eng::js::get_text(c, "id") == choice_id) found = &c;
  }
  return found;
}

}  // namespace

Amounts Triage::reward(std::int64_t severity) {
  // Severity 3, for example, pays 3000 budget and 450 medicine.
  return Amounts{{"budget", 1000 * severity}, {"medicine", 150 * severity}};
}

bool Triage::roll(eng::Random& rng, double chance) { return rng.randf() < chance; }

Outcome<Triage::Result> Triage::choose(Ctx& ctx, const std::string& case_id, const std::string& choice_id) {
  auto& store = ctx.store.triage;
  auto template_id = store.open_template(case_id, ctx.player);
  if (!template_id) return Refusal::not_found("No open triage case " + case_id);
  const auto* t = ctx.cat.triage_template(*template_id);
  const auto* choice = find_choice(t, choice_id);
  if (!choice) return Refusal::not_found("Unknown choice " + choice_id);
  Wallet wallet(ctx, ctx.player);
  auto price = Amounts{{eng::js::get_text(*choice, "costType"), eng::js::get_int(*choice, "costAmount")}};
  // The price is taken before the roll and is not returned on failure; a refused payment leaves
  // the case open and unrolled.
  if (auto paid = wallet.pay(price); !paid) return paid.refusal();
  Result result;
  result.success = roll(ctx.rng, eng::js::get_real(*choice, "successRate"));
  if (result.success) {
    result.rewards = reward(eng::js::get_int(*t, "severity", 1));
    wallet.add(result.rewards);
  } else {
    ctx.store.ward.change_hygiene(ctx.player, -rules::TRIAGE_FAIL_HYGIENE);
  }
  store.resolve(case_id, choice_id, result.success, ctx.now);
  // One pause serves all slots, and each choice restarts it: cases resolved at minute 0 and minute
  // 5 are both replaced from minute 15.
  store.set_next_case_at(ctx.player, ctx.now + rules::TRIAGE_REFILL);
  Stats::bump(ctx, ctx.player, "triage");
  return result;
}

eng::JsonArray Triage::to_json(Ctx& ctx, const std::string& player) {
  eng::JsonArray out;
  for (const auto& r : ctx.store.triage.recent(player)) out.push_back(record(ctx, r));
  return out;
}

bool Triage::replenish(Ctx& ctx, const std::string& player) {
  auto& store = ctx.store.triage;
  if (ctx.now < store.next_case_at(player)) return false;
  const auto& templates = ctx.cat.triage_templates();
  // Without templates the modulo below would divide by zero.
  if (templates.empty()) return false;
  bool opened = false;
  while (store.open_count(player) < rules::TRIAGE_ACTIVE) {
    // Templates take turns, so two open cases differ whenever the catalog has two.
    auto total = store.total_count(player);
    // The total is read again on each pass so that the turn moves on: with 3 templates, a total of
    // 7 picks index 1.
    const auto& t = templates[static_cast<std::size_t>(total) % templates.size()];
    store.open(Ctx::new_id("tc"), player, eng::js::get_text(t, "templateId"), ctx.now);
    opened = true;
  }
  return opened;
}

}  // namespace srv
