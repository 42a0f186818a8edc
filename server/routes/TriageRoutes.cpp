/*
 * Lists the player's triage cases and settles one by a choice. The answer to a choice carries the
 * case list read after it, whether it went well, a fixed text for that result, and the rewards.
 */
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/routes/ApiRoutes.hpp"
#include "server/rules/Triage.hpp"

#include <string_view>

namespace srv::routes {
namespace {

// Player-facing Turkish texts, the same for all cases; which one is sent depends on the result's
// success flag alone.
constexpr std::string_view SUCCESS_TEXT = "Vaka başarıyla yönetildi: tüm hastalar stabil.";
constexpr std::string_view FAILURE_TEXT = "Vaka kötüleşti: hastalar sevk edildi, karantina hijyeni düştü.";

}  // namespace

void triage(Router& router) {
  router.get("triage/cases", [](Ctx& ctx, const Request&) -> Outcome<eng::Json> {
    return eng::JsonObject{{"triageCases", Triage::to_json(ctx, ctx.player)}};
  });

  router.post("triage/choose", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto case_id = body.id("caseId");
    auto choice_id = body.id("choiceId");
    if (body.refusal()) return *body.refusal();
    auto r = Triage::choose(ctx, case_id, choice_id);
    // A refusal means the choice was not carried out. A choice that turned out badly is still an
    // outcome with a value, so it goes on to the normal answer with success false and the failure
    // text.
    if (!r) return r.refusal();
    return eng::JsonObject{{"triageCases", Triage::to_json(ctx, ctx.player)},
                           {"success", r->success},
                           {"outcomeText", r->success ? SUCCESS_TEXT : FAILURE_TEXT},
                           {"rewards", r->rewards.to_json()}};
  });
}

}  // namespace srv::routes
