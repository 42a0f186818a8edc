/*
 * Keeps the state and rules behind composing a convoy: a target, two hero slots and a count for
 * each unit tier. The button actions next_hero() and auto_fill() change those fields and then call
 * refresh_panel(), which redraws everything from them and from the game store. Each question about
 * the target goes through target(), which looks the site up in the store again, so its type and
 * power follow the live map. send() first asks refusal_before_sending(), then turns the fields
 * into a request with march_body() and starts a rally or a plain march.
 */
#include "game/ui/panels/MarchDispatchPanel.hpp"

#include <algorithm>

namespace game {

namespace js = eng::js;

// The id keys selected_, while server_key names the unit in requests; available() accepts either
// in the store. The first number is power per unit, the second the demo maximum, which auto_fill()
// also uses as the count to ask for.
const std::array<MarchDispatchPanel::UnitRow, 4> MarchDispatchPanel::UNIT_ROWS{{
    {"t1_paramedic", "paramedic", "UNIT_T1_PARAMEDIC", 10, 120, "✚"},
    {"t2_ambulance", "ambulance", "UNIT_T2_AMBULANCE", 32, 48, "🚑"},
    {"t3_air_ambulance", "air_ambulance", "UNIT_T3_AIR_AMBULANCE", 95, 14, "🚁"},
    {"t4_cbrn", "cbrn_unit", "UNIT_T4_CBRN", 180, 8, "☣"},
}};

// The order here is the order in which a slot cycles, and the first recruited entry replaces a
// lead the player does not have.
const std::array<MarchDispatchPanel::HeroPick, 5> MarchDispatchPanel::HERO_PICKS{{
    {"hero_chief", 6400},
    {"hero_surgeon", 5850},
    {"hero_epidemiologist", 5120},
    {"hero_paramedic", 4200},
    {"hero_air_rescue", 3890},
}};

eng::Json MarchDispatchPanel::default_target() {
  return eng::JsonObject{{"id", "hub_central_hospital"},
                         {"type", "red_zone_hub"},
                         {"name", "Merkez Şehir Hastanesi"},
                         {"x", 20},
                         {"y", 20},
                         {"level", 5},
                         {"power", 14500},
                         {"alliance_tag", "MDF"},
                         {"reward_summary", "₺ 25K • ✚ 8K • +15% İyileştirme"}};
}

// These counts give 600 + 768 + 760 + 720 = 2848 power; with the default heroes' 6400 + 5850 the
// march starts at 15098 against the default target's 14500.
MarchDispatchPanel::MarchDispatchPanel(const Services* services)
    : UiBasePanel(services),
      target_(default_target()),
      selected_{{"t1_paramedic", 60}, {"t2_ambulance", 24}, {"t3_air_ambulance", 8}, {"t4_cbrn", 4}} {}

void MarchDispatchPanel::_on_panel_ready() {
  configure_header(tr("PANEL_MARCH_TITLE", "Konvoy & Operasyon", "March Dispatch"),
                   tr("MARCH_SUB", "112 ekiplerini seç ve hedefe sevk et", "Select 112 squads & dispatch"),
                   UiStyle::ACCENT_RED);
  // The slots start on heroes the player has.
  const auto choices = hero_choices();
  const auto has = [&](const std::string& id) {
    return std::any_of(choices.begin(), choices.end(), [&](const HeroPick* p) { return p->id == id; });
  };
  // front() is valid because hero_choices() never returns an empty list.
  if (!has(lead_)) lead_ = std::string(choices.front()->id);
  // Takes the first choice that is not the lead. With only hero_chief and hero_paramedic
  // recruited, the support becomes hero_paramedic; with a single recruited pick, both slots hold
  // the same hero.
  if (!has(support_)) {
    support_ = lead_;
    for (const HeroPick* p : choices) {
      if (p->id != lead_) {
        support_ = std::string(p->id);
        break;
      }
    }
  }
  redraw_on(&GameState::units_changed, &GameState::heroes_changed, &GameState::world_map_updated);
}

void MarchDispatchPanel::_on_context_set(const eng::Json& context) {
  // Accepts the site under "node" or the site object itself as the context. An empty context keeps
  // the current target.
  if (const eng::Json* node = js::find(context, "node"); node && node->is_object()) {
    target_ = *node;
  } else if (const eng::JsonObject* whole = context.if_object(); whole && !whole->empty()) {
    target_ = context;
  }
}

void MarchDispatchPanel::refresh_panel() {
  if (!_is_built) return;
  // Both areas are emptied first, so a redraw replaces the widgets instead of adding a second set.
  clear_body();
  clear_footer();
  draw_target();
  draw_heroes();
  draw_power();
  draw_units();
  update_power();
  draw_footer();
}

// ---- the composition ------------------------------------------------------------------------

const eng::Json& MarchDispatchPanel::target() const {
  const std::string id = UiStyle::pick_string(target_, {"id"});
  if (id.empty()) return target_;
  // Returns a reference to the store's own entry, or to target_ when the site is not found.
  // Callers compare the address with &target_ to learn which it was, so returning a copy would
  // break their check.
  for (const auto& site : state_array("world_nodes").get_array()) {
    if (UiStyle::pick_string(site, {"id"}) == id) return site;
  }
  return target_;
}

bool MarchDispatchPanel::red_zone_target() const {
  // A site without a type counts as a red zone.
  const std::string type = UiStyle::pick_string(target(), {"type", "kind"}, "red_zone_hub");
  return type == "red_zone_hub" || type == "hub";
}

std::int64_t MarchDispatchPanel::target_power() const { return UiStyle::pick_int(target(), {"power"}, 12000); }

std::int64_t MarchDispatchPanel::selected(std::string_view row_id) const {
  auto it = selected_.find(row_id);
  return it == selected_.end() ? 0 : it->second;
}

std::int64_t MarchDispatchPanel::available(const UnitRow& row) const {
  const eng::Json& units = state_dict("units");
  // Negative stock is read as zero, and a value that is not a number falls through to the check
  // below. A store holding only {"paramedic": 30} gives 30 paramedics and 0 ambulances, while one
  // with no unit counts gives 48 ambulances.
  if (const eng::Json* n = UiStyle::pick(units, {row.id, row.server_key}); n && n->is_number()) {
    return std::max<std::int64_t>(0, js::to_int(*n));
  }
  // A store that counts any unit counts them all: a missing kind is none at home.
  const bool counted = std::any_of(UNIT_ROWS.begin(), UNIT_ROWS.end(), [&](const UnitRow& r) {
    return UiStyle::pick(units, {r.id, r.server_key}) != nullptr;
  });
  return counted ? 0 : row.demo_max;
}

std::int64_t MarchDispatchPanel::march_power() const {
  std::int64_t power = 0;
  for (const auto& pick : HERO_PICKS) {
    // One test covers both slots, so a hero standing in both is counted once.
    if (pick.id == lead_ || pick.id == support_) power += pick.power;
  }
  for (const auto& row : UNIT_ROWS) power += selected(row.id) * row.power;
  return power;
}

std::int64_t MarchDispatchPanel::arrival_seconds() const {
  // One air ambulance is enough to bring the estimate from 76 seconds down to 42.
  return std::max<std::int64_t>(18, selected("t3_air_ambulance") > 0 ? 42 : 76);
}

std::vector<const MarchDispatchPanel::HeroPick*> MarchDispatchPanel::hero_choices() const {
  const eng::JsonArray& heroes = state_array("heroes").get_array();
  std::vector<const HeroPick*> out;
  for (const auto& pick : HERO_PICKS) {
    const bool recruited = std::any_of(heroes.begin(), heroes.end(), [&](const eng::Json& h) {
      // A hero entry without an "unlocked" flag counts as recruited.
      return UiStyle::pick_string(h, {"id"}) == pick.id && UiStyle::pick_flag(h, {"unlocked"}, true);
    });
    if (recruited) out.push_back(&pick);
  }
  // Also applies when the store lists heroes but none of them is a recruited pick. The pointers
  // lead into the static table, so they stay valid after the return.
  if (out.empty()) {
    for (const auto& pick : HERO_PICKS) out.push_back(&pick);
  }
  return out;
}

eng::Json MarchDispatchPanel::march_body(std::string_view type) const {
  eng::JsonObject units;
  // Each tier is sent, including those with a count of zero.
  for (const auto& row : UNIT_ROWS) units[row.server_key] = selected(row.id);
  return eng::JsonObject{{"type", type},
                         {"targetId", UiStyle::pick_string(target(), {"id"}, "hub_central_hospital")},
                         {"heroIds", eng::JsonArray{lead_, support_}},
                         {"units", std::move(units)}};
}

// ---- actions ----------------------------------------------------------------------------------

void MarchDispatchPanel::next_hero(bool lead) {
  play_sfx("click");
  const auto choices = hero_choices();
  std::string& slot = lead ? lead_ : support_;
  std::size_t at = 0;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (choices[i]->id == slot) at = i;
  }
  // Wraps past the end: at index 4 of five choices, (4 + 1) % 5 gives 0. A hero not among the
  // choices is treated as index 0, so the slot moves on to the second choice.
  slot = std::string(choices[(at + 1) % choices.size()]->id);
  refresh_panel();
}

void MarchDispatchPanel::auto_fill() {
  play_sfx("click");
  for (const auto& row : UNIT_ROWS) selected_[std::string(row.id)] = row.demo_max;
  refresh_panel();  // which limits each count to what is at home
}

std::string MarchDispatchPanel::refusal_before_sending() const {
  const eng::JsonArray& sites = state_array("world_nodes").get_array();
  // The target counts as gone only when the store has a map at all; with an empty map this check
  // is skipped.
  if (!sites.empty() && &target() == &target_) {
    return tr("MARCH_TARGET_GONE", "Hedef artık haritada değil", "That target is no longer on the map");
  }
  std::int64_t total = 0;
  for (const auto& row : UNIT_ROWS) {
    // Compared with the store at the moment of sending, and the first tier that falls short is
    // named in the message.
    if (selected(row.id) > available(row)) {
      return tr("MARCH_NOT_ENOUGH_UNITS", "Evde yeterli birim yok", "Not enough units at home") + ": " +
             tr(row.name_key, row.id);
    }
    total += selected(row.id);
  }
  if (total == 0) return tr("MARCH_NO_UNITS", "Konvoya en az bir birim ekleyin!", "Add at least one unit to the convoy!");
  return {};
}

void MarchDispatchPanel::scout() {
  // Scouting needs no units, so only the target is checked here.
  if (!state_array("world_nodes").get_array().empty() && &target() == &target_) {
    play_sfx("error");
    emit_toast(tr("MARCH_TARGET_GONE", "Hedef artık haritada değil", "That target is no longer on the map"), "error");
    return;
  }
  play_sfx("siren_short");
  if (ApiClient* api = get_api_client()) api->scout_node(UiStyle::pick_string(target(), {"id"}), on_refusal());
  emit_toast(tr("TOAST_SCOUT_SENT", "Keşif raporu talep edildi!", "Scout dispatched!"), "info");
  close_requested.emit();
}

void MarchDispatchPanel::send(const std::string& type) {
  if (const std::string why = refusal_before_sending(); !why.empty()) {
    play_sfx("error");
    emit_toast(why, "error");
    return;
  }
  play_sfx("siren_short");
  // Built from the panel's fields before the close request at the end.
  const eng::Json body = march_body(type);
  ApiClient* api = get_api_client();
  const std::string sent = tr("TOAST_MARCH_SENT", "112 Konvoyu yola çıktı!", "112 Convoy dispatched!");
  if (api && type == "rally") {
    // The panel is closed by the time the server answers: the thanks are held by the
    // services, and only given when the server took the rally.
    api->create_rally(UiStyle::pick_string(target(), {"id"}), body,
                      [s = services(), shown = on_refusal(), sent](bool ok, const eng::Json& answer,
                                                                    const std::string& error) {
                        // The shared refusal handler sees the answer first; the success toast
                        // follows only if the server did not refuse.
                        shown(ok, answer, error);
                        if (!ApiClient::refused(ok, answer)) UiStyle::toast(s, sent, "success");
                      });
  } else if (api) {
    // The client announces the convoy itself.
    api->dispatch_march(body, on_refusal());
  } else {
    emit_toast(sent, "success");
  }
  close_requested.emit();
}

}  // namespace game
