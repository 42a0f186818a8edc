#include "server/rules/Triage.hpp"

#include "engine/core/Random.hpp"
#include "server/api/ApiError.hpp"
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/rules/Amounts.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Stats.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Database.hpp"

#include <vector>

namespace srv {
namespace {

constexpr std::string_view SUCCESS_TEXT = "Vaka başarıyla yönetildi: tüm hastalar stabil.";
constexpr std::string_view FAILURE_TEXT = "Vaka kötüleşti: hastalar sevk edildi, karantina hijyeni düştü.";

eng::JsonObject record(Ctx& ctx, const Statement& st) {
  auto template_id = st.col_text(1);
  const auto* t = ctx.cat.triage_template(template_id);
  eng::JsonObject o;
  o["id"] = st.col_text(0);
  o["templateId"] = template_id;
  o["status"] = st.col_text(2);
  o["createdAt"] = st.col_int(5);
  if (st.col_text(2) == "resolved") {
    o["choiceId"] = st.col_text(3);
    o["success"] = st.col_int(4) != 0;
  }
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
      choice["reward_preview"] = Triage::reward(severity).summary();
      choices.push_back(std::move(choice));
    }
  }
  o["choices"] = std::move(choices);
  return o;
}

}  // namespace

Amounts Triage::reward(std::int64_t severity) {
  return Amounts{{"budget", 1000 * severity}, {"medicine", 150 * severity}};
}

bool Triage::roll(eng::Random& rng, double chance) { return rng.randf() < chance; }

eng::JsonArray Triage::to_json(Ctx& ctx, const std::string& player) {
  eng::JsonArray out;
  auto st = ctx.db.query(
      "SELECT id, template_id, status, choice_id, success, created_at FROM triage_cases "
      "WHERE player_id = ? ORDER BY status = 'resolved', created_at DESC LIMIT 6");
  st.bind_all(player);
  while (st.step()) out.push_back(record(ctx, st));
  return out;
}

bool Triage::replenish(Ctx& ctx, const std::string& player) {
  auto next = ctx.db.one_int("SELECT next_triage_at FROM players WHERE id = ?", player).value_or(0);
  if (ctx.now < next) return false;
  const auto& templates = ctx.cat.triage_templates();
  if (templates.empty()) return false;
  bool opened = false;
  while (ctx.db.one_int("SELECT COUNT(*) FROM triage_cases WHERE player_id = ? AND status = 'active'", player)
             .value_or(0) < rules::TRIAGE_ACTIVE) {
    // Templates take turns, so two open cases differ whenever the catalog has two.
    auto total = ctx.db.one_int("SELECT COUNT(*) FROM triage_cases WHERE player_id = ?", player).value_or(0);
    const auto& t = templates[static_cast<std::size_t>(total) % templates.size()];
    ctx.db.run(
        "INSERT INTO triage_cases(id, player_id, template_id, status, created_at) VALUES(?, ?, ?, 'active', ?)",
        Ctx::new_id("tc"), player, eng::js::get_text(t, "templateId"), ctx.now);
    opened = true;
  }
  return opened;
}

void Triage::add_routes(Router& router) {
  router.get("triage/cases", [](Ctx& ctx, const Request&) {
    return eng::Json(eng::JsonObject{{"triageCases", to_json(ctx, ctx.player)}});
  });

  router.post("triage/choose", [](Ctx& ctx, const Request& req) {
    Body body(req.body);
    auto case_id = body.id("caseId");
    auto choice_id = body.id("choiceId");
    auto template_id = ctx.db.one_text(
        "SELECT template_id FROM triage_cases WHERE id = ? AND player_id = ? AND status = 'active'", case_id,
        ctx.player);
    if (!template_id) throw ApiError::not_found("No open triage case " + case_id);
    const auto* t = ctx.cat.triage_template(*template_id);
    const eng::Json* choice = nullptr;
    if (t) {
      if (const auto* list = eng::js::find_array(*t, "choices")) {
        for (const auto& c : *list) {
          if (c.is_object() && eng::js::get_text(c, "id") == choice_id) choice = &c;
        }
      }
    }
    if (!choice) throw ApiError::not_found("Unknown choice " + choice_id);
    Wallet wallet(ctx, ctx.player);
    wallet.pay(Amounts{{eng::js::get_text(*choice, "costType"), eng::js::get_int(*choice, "costAmount")}});
    bool success = roll(ctx.rng, eng::js::get_real(*choice, "successRate"));
    auto rewards = success ? reward(eng::js::get_int(*t, "severity", 1)) : Amounts{};
    if (success) {
      wallet.add(rewards);
    } else {
      ctx.db.run("UPDATE players SET hygiene = MAX(0, hygiene - ?) WHERE id = ?", rules::TRIAGE_FAIL_HYGIENE,
                 ctx.player);
    }
    ctx.db.run(
        "UPDATE triage_cases SET status = 'resolved', choice_id = ?, success = ?, resolved_at = ? WHERE id = ?",
        choice_id, success, ctx.now, case_id);
    ctx.db.run("UPDATE players SET next_triage_at = ? WHERE id = ?", ctx.now + rules::TRIAGE_REFILL, ctx.player);
    Stats::bump(ctx, ctx.player, "triage");
    return eng::Json(eng::JsonObject{{"triageCases", to_json(ctx, ctx.player)},
                                     {"success", success},
                                     {"outcomeText", success ? SUCCESS_TEXT : FAILURE_TEXT},
                                     {"rewards", rewards.to_json()}});
  });
}

}  // namespace srv
