#pragma once
// The routes everything built on a timer shares, "<area>/:id/upgrade" and
// "<area>/:id/speedup", answering with the record under `key`. `Kind` is the area's rules
// (Buildings, Rooms) with own(), upgrade() and record().

#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/routes/Inputs.hpp"
#include "server/rules/Upgrades.hpp"

#include <string>

namespace srv::routes {

template <typename Kind>
void upgrade_routes(Router& router, const std::string& area, const std::string& key) {
  router.post(area + "/:id/upgrade", [key](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    auto row = Kind::upgrade(ctx, req.param(0));
    if (!row) return row.refusal();
    return eng::JsonObject{{key, Kind::record(ctx, *row)}};
  });
  router.post(area + "/:id/speedup", [key](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto choice = inputs::speedup(body);
    if (body.refusal()) return *body.refusal();
    auto row = Kind::own(ctx, req.param(0));
    if (!row) return row.refusal();
    auto sped = Upgrades::speedup(ctx, *row, choice);
    if (!sped) return sped.refusal();
    auto after = Kind::own(ctx, row->id);
    if (!after) return after.refusal();
    return eng::JsonObject{{"speedup", std::move(*sped)}, {key, Kind::record(ctx, *after)}};
  });
}

}  // namespace srv::routes
