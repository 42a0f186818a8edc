/*
 * Draws a technology tree with one tab per branch and lets the player start or speed up research.
 * A redraw finds the branch of the active tab, has each node's state worked out by merging the
 * store's research record with the tree's built-in values, and draws a card from that result. The
 * store's levels, costs and times win over the tree's wherever they are present. Besides the store
 * there is one piece of local state, the id of a research started from this panel, which counts
 * only while the server reports none running. Button presses go back through the API client, and a
 * change of the research state redraws the panel.
 */
#include "game/ui/panels/ResearchPanel.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace ui = eng::ui;
namespace js = eng::js;

// The chains use the research catalog's ids, so that what the panel starts is what the
// server knows.
const std::array<ResearchPanel::Branch, 3> ResearchPanel::TECH_TREE{{
    {"clinical",
     {{{"clin_triage_1", "TECH_TRIAGE_SPEED", 2, "", "+%8 İyileştirme Hızı / Sv.", "+8% Healing Speed / Lv.",
        {{{"research", 1200}, {"budget", 4500}}}, 120},
       {"clin_icu_1", "TECH_ICU_CARE", 1, "clin_triage_1", "+%10 Hastane Kapasitesi / Sv.",
        "+10% Hospital Capacity / Lv.", {{{"research", 2400}, {"medicine", 1800}}}, 180},
       {"clin_bio_1", "TECH_BIO_SHIELD", 0, "clin_icu_1", "+%12 Kod Mavi Direnci / Sv.", "+12% Code Blue Resistance / Lv.",
        {{{"research", 4200}, {"medicine", 3000}}}, 260}}}},
    {"operations",
     {{{"ops_fleet_1", "TECH_FLEET_DISPATCH", 2, "", "+%6 Konvoy Hızı / Sv.", "+6% Convoy Speed / Lv.",
        {{{"research", 1400}, {"budget", 5200}}}, 130},
       {"ops_air_1", "TECH_AIR_CORRIDOR", 1, "ops_fleet_1", "+%8 Hava Ambulansı Gücü / Sv.",
        "+8% Air Ambulance Power / Lv.", {{{"research", 2900}, {"energy", 600}}}, 210},
       {"ops_log_1", "TECH_FIELD_LOGISTICS", 0, "ops_air_1", "+%10 Taşıma & İkmal / Sv.", "+10% Transport & Supply / Lv.",
        {{{"research", 4500}, {"budget", 9000}}}, 300}}}},
    {"rd",
     {{{"rd_vaccine_1", "TECH_VACCINE_SYNTH", 1, "", "+%8 Bütçe/Ödenek / Sv.", "+8% Budget/Grants / Lv.",
        {{{"research", 1800}, {"medicine", 2200}}}, 150},
       {"rd_telemetry_1", "TECH_TELEMETRY_AI", 0, "rd_vaccine_1", "+%7 Tüm Birim Saldırı / Sv.",
        "+7% All Unit Attack / Lv.", {{{"research", 3600}, {"energy", 850}}}, 240},
       {"rd_cbrn_1", "TECH_CBRN_LAB", 0, "rd_telemetry_1", "+%12 KBRN Uzmanlık / Sv.", "+12% CBRN Expertise / Lv.",
        {{{"research", 5400}, {"medicine", 4000}}}, 320}}}},
}};

// Any branch other than the two named gets purple, which in the present tree is "rd".
eng::Color ResearchPanel::branch_color(std::string_view branch) {
  if (branch == "clinical") return UiStyle::ACCENT_GREEN;
  if (branch == "operations") return UiStyle::ACCENT_BLUE;
  return UiStyle::ACCENT_PURPLE;
}

ResearchPanel::ResearchPanel(const Services* services) : UiBasePanel(services) {}

// ---- values -----------------------------------------------------------------------------------

std::int64_t ResearchPanel::level_of(std::string_view id, std::int64_t fallback) const {
  const eng::JsonObject* levels = js::find_object(state_dict("research"), "levels");
  const eng::Json* v = levels ? levels->if_contains(id) : nullptr;
  return v && v->is_number() ? js::to_int(*v, fallback) : fallback;
}

// Finds the server's catalog entry by a linear search, or returns null when there is no list or no
// match. The pointer leads into the searched list and is not a copy, so use it at once and do not
// keep it.
const eng::Json* ResearchPanel::store_item(std::string_view id) const {
  const eng::JsonArray* items = js::find_array(state_dict("research"), "items");
  if (!items) return nullptr;
  for (const auto& item : *items) {
    if (js::get_text(item, "id") == id) return &item;
  }
  return nullptr;
}

// Reports the research the store has as active, whether or not its end has passed. It needs both a
// string id and an end time; otherwise the result is empty, and callers take an empty id to mean
// none.
ResearchPanel::Active ResearchPanel::server_active() const {
  const eng::JsonObject* active = js::find_object(state_dict("research"), "active");
  const eng::Json* id = active ? active->if_contains("id") : nullptr;
  const eng::Json* ends = active ? active->if_contains("endsAt") : nullptr;
  if (!id || !id->is_string() || !ends) return {};
  return {std::string(id->get_string()), *ends};
}

// Narrows server_active() to research that still has time left. One past its end gives an empty
// string, so it no longer blocks start() even before a fresh state arrives.
std::string ResearchPanel::server_running() const {
  Active a = server_active();
  return !a.id.empty() && seconds_left(a.ends_at) > 0 ? a.id : std::string();
}

// Gathers all that draw_node() needs to know about a node, so that the drawing code does not have
// to weigh store values against built-in ones.
ResearchPanel::NodeView ResearchPanel::view_of(const TechNode& node) const {
  NodeView v;
  v.level = level_of(node.id, node.lvl);
  // The first node of a branch has no prerequisite and is open. For the others the required node
  // must be at level 1 or more, and a required node the store has no level for counts as level 1.
  v.met = node.req.empty() || level_of(node.req, 1) > 0;
  const std::string on_server = server_running();
  v.server_running = on_server == node.id;
  // The local mark is believed only while the server reports nothing running. Once the server
  // names a research, that one alone is shown as running, so two cards never look active together.
  v.running = v.server_running || (on_server.empty() && _running_id == node.id);
  if (v.server_running) v.ends_at = server_active().ends_at;

  // The server's price of the next level when the store names it; else the tree's.
  const eng::Json* item = store_item(node.id);
  const eng::Json* next = item ? js::find(*item, "nextCost") : nullptr;
  // An empty cost object is treated like a missing one, so the card does not show a blank price.
  if (next && next->is_object() && !next->get_object().empty()) {
    v.cost = *next;
  } else {
    eng::JsonObject cost;
    // The tree holds one price per node, whatever its level. clin_triage_1 without a server price
    // gives 1200 research and 4500 budget.
    for (const auto& [resource, amount] : node.cost) cost[resource] = amount;
    v.cost = std::move(cost);
  }
  const eng::Json* seconds = item ? js::find(*item, "nextTimeSec") : nullptr;
  // Cost and time fall back separately: an entry with a price but no numeric time keeps the
  // server's price and takes the tree's seconds, 120 for clin_triage_1.
  v.seconds = seconds && seconds->is_number() ? js::to_int(*seconds) : node.time_s;
  return v;
}

// The node's id is the text for both languages, so a key the table lacks shows the id and not a
// blank.
std::string ResearchPanel::node_name(const TechNode& node) const { return tr(node.name_key, node.id, node.id); }

// ---- hooks ------------------------------------------------------------------------------------

void ResearchPanel::_on_panel_ready() {
  configure_header(tr("PANEL_RESEARCH_TITLE", "Tıbbi Teknoloji Ağacı", "Research Tree"),
                   tr("TECH_SUB", "Klinik, Operasyon ve AR-GE geliştirmeleri", "Clinical, Operations & R&D upgrades"),
                   UiStyle::ACCENT_PURPLE);
  // The tab ids have to match the branch ids in TECH_TREE, since refresh_panel() finds the branch
  // by comparing the two.
  set_tabs({{"clinical", "✚ " + tr("TECH_BRANCH_CLINICAL", "Klinik", "Clinical")},
            {"operations", "🚑 " + tr("TECH_BRANCH_OPS", "Operasyon", "Operations")},
            {"rd", "◈ " + tr("TECH_BRANCH_RD", "AR-GE", "R&D")}},
           "clinical");
  redraw_on(&GameState::research_changed);
}

void ResearchPanel::refresh_panel() {
  // Before the panel is built there is no body to clear or fill, so an early call does nothing.
  if (!_is_built) return;
  clear_body();
  clear_footer();
  // Server research past its end: a fresh state brings the new level (asked once).
  if (const Active a = server_active();
      !a.id.empty() && seconds_left(a.ends_at) <= 0 && std::find(_asked.begin(), _asked.end(), a.id) == _asked.end()) {
    // The id is noted before the fetch. If the new state triggers a redraw and still lists the
    // finished research, it is found in _asked and no second request goes out, which would
    // otherwise repeat with every answer.
    _asked.push_back(a.id);
    if (ApiClient* api = get_api_client()) api->fetch_state();
  }
  const auto branch = std::find_if(TECH_TREE.begin(), TECH_TREE.end(), [&](const Branch& b) { return b.id == _active_tab_id; });
  // A tab id that matches no branch leaves the body empty, as it was cleared above.
  if (branch == TECH_TREE.end()) return;
  const eng::Color colour = branch_color(branch->id);
  bool first = true;
  for (const TechNode& node : branch->nodes) {
    const NodeView v = view_of(node);
    // The link line stands between two cards and tells whether the lower one is open, so the first
    // node has none.
    if (!first) {
      _body_vbox->add<ui::Label>({.name = "link_" + std::string(node.id),
                                  .text = "▼  " + (v.met ? tr("TECH_REQ_OK", "Önkoşul Açık", "Unlocked")
                                                         : tr("TECH_REQ", "Önkoşul Gerekli", "Locked")),
                                  .font_size = 20,
                                  .color = v.met ? colour : UiStyle::TEXT_MUTED,
                                  .align = ui::HAlign::Center});
    }
    first = false;
    draw_node(node, v, colour);
  }
}

// ---- one node -----------------------------------------------------------------------------------

void ResearchPanel::draw_node(const TechNode& node, const NodeView& v, eng::Color colour) {
  const std::string id(node.id);
  // Running takes precedence over open, and open over locked, so a running card is gold in every
  // branch.
  const eng::Color border = v.running ? UiStyle::ACCENT_GOLD : v.met ? colour : UiStyle::BORDER_SUBTLE;
  auto* card = _body_vbox->add(UiStyle::make_card(v.running ? eng::Color{0.11f, 0.13f, 0.25f, 0.96f} : UiStyle::BG_CARD,
                                                  border, 16, 16, 14));
  card->set_name("node_" + id);
  auto* column = card->add<ui::VBox>({.name = "column", .separation = 8});

  auto* head = column->add<ui::HBox>({.name = "head", .separation = 12});
  head->add<ui::Label>({.name = "name_" + id,
                        .text = node_name(node),
                        .font_size = 25,
                        .color = v.met ? UiStyle::TEXT_PRIMARY : UiStyle::TEXT_MUTED,
                        .wrap = true,
                        .h_size = ui::SizeFlags::expand_fill()});
  auto* badge = head->add(UiStyle::make_badge(std::to_string(v.level) + " / " + std::to_string(MAX_LEVEL),
                                              UiStyle::darken(colour, 0.6f), colour, UiStyle::WHITE, 20));
  badge->set_name("level_" + id);
  badge->set_v_size(ui::SizeFlags::center());

  // Both the bar and its percentage show how far the level is towards MAX_LEVEL. They do not
  // measure the buff, whose text states the gain per level.
  const double ratio = static_cast<double>(v.level) / static_cast<double>(MAX_LEVEL);
  auto* bar = column->add(UiStyle::make_kv_bar(tr("TECH_BUFF", "Etki", "Buff") + ": " + localized(node.buff_tr, node.buff_en),
                                               std::to_string(std::llround(ratio * 100)) + "%", ratio, colour));
  bar->set_name("buff_" + id);
  column->add<ui::Label>({.name = "cost_" + id,
                          .text = UiStyle::format_cost_line(v.cost) + "   •   ⏱ " + UiStyle::fmt_time(v.seconds),
                          .font_size = 20,
                          .color = UiStyle::ACCENT_GOLD,
                          .wrap = true});
  // Only research on the server has an end time to count down to. One that carries just the local
  // mark gets the speed-up button but no timer.
  if (v.server_running) {
    auto* left = column->add<ui::Label>({.name = "remaining_" + id,
                                         .font_size = 21,
                                         .color = UiStyle::ACCENT_GOLD,
                                         .align = ui::HAlign::Center});
    const std::string label = "⏳ " + tr("TECH_RUNNING", "Araştırılıyor", "Researching") + ": ";
    // The formatter takes its own copy of the label, because the countdown outlives this method's
    // local variables.
    count_down(*left, v.ends_at, [label](std::int64_t s) { return label + UiStyle::fmt_time(s); });
  }

  ui::Button* b = nullptr;
  // The order of the cases matters: a running node offers the speed-up first, and only an idle one
  // is checked for the maximum level. That leaves the research button for idle nodes below it.
  if (v.running) {
    b = column->add<ui::Button>({.name = "speedup_" + id,
                                 .text = "⏩ " + tr("BTN_SPEEDUP", "Hızlandır", "Speed Up"),
                                 .wrap = true,
                                 .min_size = {0, 52}});
    UiStyle::style_button(*b, UiStyle::darken(UiStyle::ACCENT_GOLD, 0.6f), UiStyle::ACCENT_GOLD, UiStyle::TEXT_PRIMARY, 12, 22);
    // Holding the node by reference is fine because it lives in the static TECH_TREE and not in
    // the redraw's locals. Whether the server runs it is fixed as it was at drawing time.
    b->keep(b->pressed.connect([this, &node, on_server = v.server_running] { speed_up(node, on_server); }));
  } else if (v.level >= MAX_LEVEL) {
    b = column->add<ui::Button>({.name = "research_" + id, .text = "✓ MAX", .disabled = true, .min_size = {0, 52}});
    UiStyle::style_button(*b, UiStyle::darken(colour, 0.6f), colour, UiStyle::TEXT_PRIMARY, 12, 22);
  } else {
    b = column->add<ui::Button>({.name = "research_" + id,
                                 .text = "◈ " + tr("BTN_RESEARCH", "Araştır", "Research"),
                                 .wrap = true,
                                 .disabled = !v.met,
                                 .min_size = {0, 52}});
    UiStyle::style_button(*b, UiStyle::darken(colour, 0.55f), colour, UiStyle::TEXT_PRIMARY, 12, 22);
    // The cost is copied, unlike the node, because the view it comes from ends with the redraw.
    // The press is therefore checked against the price shown on the card.
    b->keep(b->pressed.connect([this, &node, cost = v.cost] { start(node, cost); }));
  }
}

// Checks for a running research, then for the cost, and only then marks the node and sends the
// request. Each failed check returns early, so neither the mark nor the server is touched.
void ResearchPanel::start(const TechNode& node, const eng::Json& cost) {
  // The server runs one research at a time.
  if (!server_running().empty()) {
    play_sfx("error");
    emit_toast(tr("TECH_BUSY", "Başka bir araştırma sürüyor", "Another research is running"), "error");
    return;
  }
  if (!afford(cost)) return;
  play_sfx("build");
  // Marked ahead of the request, so a redraw that comes before the server reports the research
  // already shows the node as running.
  _running_id = std::string(node.id);
  // A toast key of its own: the button key's table text reads as a command, not a report.
  const std::string done = tr("TOAST_RESEARCH_STARTED", "Araştırma başladı", "Research started") + ": " + node_name(node);
  act([&](ApiClient& api, ApiCallback answer) { api.start_research(node.id, std::move(answer)); }, done,
      [this, id = std::string(node.id)](bool, bool refused) {
        // A refusal takes the mark back, but only if it still belongs to this node. A later start
        // may have replaced it, and that one must not be cleared by an older answer.
        if (refused && _running_id == id) _running_id.clear();
      });
}

// Handles two cases: a research that has only the panel's mark is finished on the spot, while one
// on the server costs a speed-up item and is settled by the server's answer.
void ResearchPanel::speed_up(const TechNode& node, bool on_server) {
  if (!on_server) {
    // The panel's own mark: nothing runs anywhere, so speeding up completes it here.
    play_sfx("victory");
    _running_id.clear();
    emit_toast(tr("TECH_DONE", "Araştırma tamamlandı!", "Research completed!"), "success");
    // This case changes nothing in the store, so no state change would bring a redraw; it has to
    // be called here, after the mark is cleared.
    refresh_panel();
    return;
  }
  // Without a speed-up item the method stops here, before the sound and the request.
  if (!have_speedup()) return;
  play_sfx("victory");
  if (ApiClient* api = get_api_client()) {
    api->speedup_research(node.id, "speedup_5m", on_answer([this](bool ok, const eng::Json&) {
      // A failed answer ends here, with neither the success toast nor a new fetch.
      if (!ok) return;
      emit_toast(tr("TOAST_SPED_UP", "Süre 5 dakika kısaldı", "5 minutes taken off"), "success");
      // The answer is not folded into the store: a fresh state shows the new time or level.
      if (ApiClient* client = get_api_client()) client->fetch_state();
    }));
  }
}

}  // namespace game
