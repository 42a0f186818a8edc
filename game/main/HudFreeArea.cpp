/*
 * Shrinks the HUD's rectangle to the band between the lowest edge of its shown top parts and the
 * navigation's upper edge, then lists the shown side rails.
 */
#include "game/main/HudFreeArea.hpp"

#include "game/ui/HudOverlay.hpp"
#include "game/ui/hud/HudBottomNav.hpp"
#include "game/ui/hud/HudCodeBlueBanner.hpp"
#include "game/ui/hud/HudRail.hpp"
#include "game/ui/hud/HudResourceStrip.hpp"
#include "game/ui/hud/HudTickerRow.hpp"
#include "game/ui/hud/HudTopBar.hpp"
#include "game/ui/hud/HudWorldFilterBar.hpp"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace game {

namespace {

// Missing, hidden or zero-sized parts give no rectangle, so they take nothing from the free area.
std::optional<eng::Rect> shown_rect(const eng::ui::Control* c) {
  if (!c || !c->visible_in_tree() || c->size().x <= 0.f || c->size().y <= 0.f) return std::nullopt;
  return c->global_rect();
}

}  // namespace

HudFreeArea hud_free_area(const HudOverlay& hud) {
  const eng::Rect whole = hud.global_rect();
  if (whole.empty()) return {};
  float top = whole.y, bottom = whole.bottom();
  for (const eng::ui::Control* part : std::initializer_list<const eng::ui::Control*>{
           hud.top_bar(), hud.resource_strip(), hud.code_blue_banner(), hud.ticker_row(), hud.world_filter_bar()}) {
    if (auto r = shown_rect(part)) top = std::max(top, r->bottom());
  }
  if (auto r = shown_rect(hud.bottom_nav())) bottom = std::min(bottom, r->y);
  // When the top parts reach the navigation no band is left, and the result is empty, not negative
  // in height.
  if (bottom <= top) return {};
  HudFreeArea area{.free = {whole.x, top, whole.w, bottom - top}};
  for (const eng::ui::Control* rail : {static_cast<const eng::ui::Control*>(hud.left_rail()),
                                       static_cast<const eng::ui::Control*>(hud.right_rail())}) {
    // Shown rails are packed forward: a lone right rail lands in slot 0 with rail_count 1.
    if (auto r = shown_rect(rail)) area.rails[area.rail_count++] = *r;
  }
  return area;
}

}  // namespace game
