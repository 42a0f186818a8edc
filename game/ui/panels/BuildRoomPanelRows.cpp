// The construction panel's two lists: building cards with their actions, and the room
// grid that sends the player into placement.
#include "engine/ui/CardGrid.hpp"
#include "game/core/DataRegistry.hpp"
#include "game/ui/panels/BuildRoomPanel.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace game {

namespace ui = eng::ui;
namespace js = eng::js;

// One row per building card, in drawing order. The level is what a card shows when no record gives
// one, while cost and seconds are level 1 values that view_of() scales. The id is likewise only a
// fallback for the record's id. Types must stay distinct, because control names and the matching
// of records are derived from them, and an empty produces leaves the yield badge out.
const std::array<BuildRoomPanel::BuildingRow, 8> BuildRoomPanel::DEMO_BUILDINGS{{
    {"b_hq_1", "hq", "BLD_HQ", 4, "budget", {{{"budget", 12000}, {"medicine", 4000}}}, 180,
     "Kampüs yükseltmelerini ve sevk kapasitesini açar.", "Unlocks campus upgrades and dispatch capacity."},
    {"b_er_1", "er", "BLD_ER", 3, "medicine", {{{"budget", 8500}, {"energy", 600}}}, 120,
     "Acil hasta kabul kapasitesini artırır.", "Raises emergency patient intake."},
    {"b_or_icu_1", "or_icu", "BLD_OR_ICU", 2, "medicine", {{{"budget", 10500}, {"medicine", 3000}}}, 210,
     "Yaralı tedavi kapasitesini ve ameliyat hızını artırır.", "Raises wounded healing capacity and surgery speed."},
    {"b_quar_1", "quarantine", "BLD_QUARANTINE", 3, "budget", {{{"budget", 11000}, {"energy", 800}}}, 240,
     "Ödenekleri ve Kod Mavi direncini artırır.", "Raises grants and code blue resistance."},
    {"b_garage_1", "garage", "BLD_GARAGE", 3, "", {{{"budget", 9000}, {"energy", 450}}}, 150,
     "Ambulans ve paramedik eğitim hızını artırır.", "Raises ambulance and paramedic training speed."},
    {"b_heli_1", "helipad", "BLD_HELIPAD", 2, "", {{{"budget", 16000}, {"energy", 1100}}}, 300,
     "Hava ambulansı kapasitesini açar, sevk hızını artırır.",
     "Unlocks air ambulance capacity and raises march speed."},
    {"b_res_1", "research", "BLD_RESEARCH", 2, "research", {{{"budget", 9500}, {"medicine", 2500}}}, 195,
     "Araştırma puanı üretir, teknoloji ağacı düğümlerini açar.",
     "Produces research points and unlocks tech tree nodes."},
    {"b_energy_1", "energy", "BLD_ENERGY", 3, "energy", {{{"budget", 6500}, {"medicine", 1500}}}, 110,
     "Yedek hastane gücü ve oksijen sağlar.", "Provides backup hospital power and oxygen."},
}};

// One row per room card, in drawing order. The three numbers are budget, medicine and energy for a
// new room and do not grow with a level. The effect texts are display only: changing a percentage
// here changes the wording on the card and no calculation in the panel.
const std::array<BuildRoomPanel::RoomRow, 8> BuildRoomPanel::DEMO_ROOMS{{
    {"triage", "ROOM_TRIAGE", "2x1", 3200, 600, 0, "+%10 Vaka Hızı", "+10% Triage Speed"},
    {"er_bay", "ROOM_ER_BAY", "2x2", 4800, 0, 250, "+25 Hasta Kapasitesi", "+25 Patient Cap"},
    {"or", "ROOM_OR", "2x2", 7500, 1400, 0, "+%12 İyileştirme", "+12% Heal Speed"},
    {"icu", "ROOM_ICU", "2x2", 8200, 0, 400, "+%15 Kritik Stabilite", "+15% ICU Stability"},
    {"quarantine_cell", "ROOM_QUARANTINE_CELL", "1x2", 5200, 0, 300, "+2 İzolasyon Yatağı", "+2 Isolation Beds"},
    {"pharmacy", "ROOM_PHARMACY", "2x1", 4200, 0, 0, "+120 İlaç/saat", "+120 Med/hr"},
    {"lounge", "ROOM_LOUNGE", "2x1", 3000, 0, 180, "+%8 Moral/Hız", "+8% Staff Morale"},
    {"chief_office", "ROOM_CHIEF_OFFICE", "2x2", 9500, 2000, 0, "+%6 Tüm Güç", "+6% All Power"},
}};

namespace {

// A whole number of at least 0 from a count that may be missing, of the wrong kind or
// negative; `def` when it is not a number at all.
std::int64_t count_or(const eng::Json* v, std::int64_t def) {
  if (!v || !(v->is_number())) return def;
  return js::to_int(*v, def);
}

// A price record whose amounts are all numbers; anything else is no price.
bool is_price(const eng::Json* v) {
  // A null pointer and a value of another kind both end up as a null object. The empty object is
  // refused separately, because all_of() is true for an empty range and the upgrade would then
  // appear to cost nothing.
  const eng::JsonObject* o = v ? v->if_object() : nullptr;
  if (!o || o->empty()) return false;
  return std::all_of(o->begin(), o->end(), [](const auto& kv) { return kv.value().is_number(); });
}

// With expand the button has no minimum width and takes a share of the row's spare width; without
// it the button is at least 150 wide and does not stretch. The focus button is the fixed one, so
// collect, upgrade and speed-up divide the rest.
ui::Button* action_button(ui::Control& row, std::string name, std::string text, eng::Color accent, bool expand) {
  return row.add(UiStyle::make_accent_button({.name = std::move(name),
                                              .text = std::move(text),
                                              .wrap = true,
                                              .min_size = {expand ? 0.0f : 150.0f, 60},
                                              .h_size = expand ? ui::SizeFlags::expand_fill() : ui::SizeFlags::fill()},
                                             accent));
}

}  // namespace

// ---- values -----------------------------------------------------------------------------------

BuildRoomPanel::BuildingView BuildRoomPanel::view_of(const BuildingRow& row, const eng::Json* record) const {
  // An empty object takes the place of a null record, so the lookups below find nothing and the
  // row's defaults remain without a null check at each step.
  static const eng::Json none = eng::JsonObject{};
  const eng::Json& r = record ? *record : none;
  BuildingView v;
  const eng::Json* id = js::find(r, "id");
  // Requests to the server carry this id, so the record's own id goes before the row's.
  v.id = id && id->is_string() ? std::string(id->get_string()) : std::string(row.id);
  v.level = count_or(js::find(r, "level"), row.level);
  // The end stamp may come under either name. It is kept as received, because draw_building()
  // hands it to count_down(), while the remaining seconds computed from it decide whether the
  // building counts as upgrading. Without a numeric stamp it becomes 0, which stands for no
  // upgrade.
  const eng::Json* ends = UiStyle::pick(r, {"timer_end", "upgradeEndsAt"});
  v.ends_at = ends && ends->is_number() ? *ends : eng::Json(0);
  v.remaining = seconds_left(v.ends_at);
  v.ready = js::to_real(UiStyle::pick(r, {"ready_amount"}, 0), 0);
  // An amount inside pendingResource goes before ready_amount. The earlier value is passed as the
  // default, so it stays when the amount cannot be read as a number.
  if (const eng::JsonObject* pending = js::find_object(r, "pendingResource")) {
    if (const eng::Json* amount = pending->if_contains("amount")) v.ready = js::to_real(*amount, v.ready);
  }

  // The server's price when the record names it; else the row's, grown per level.
  if (const eng::Json* price = js::find(r, "upgradeCost"); is_price(price)) {
    v.cost = *price;
  } else {
    // The exponent is the number of levels above the first. At level 3 the growth is 1.22 * 1.22 =
    // 1.4884, so the "er" row's 8500 budget becomes 12651 and its 600 energy becomes 893 after
    // rounding. The max() keeps a level of 0 at the level 1 price instead of giving a negative
    // exponent.
    const double growth = std::pow(COST_GROWTH, static_cast<double>(std::max<std::int64_t>(v.level - 1, 0)));
    eng::JsonObject cost;
    for (const auto& [resource, amount] : row.cost) cost[resource] = std::llround(amount * growth);
    v.cost = std::move(cost);
  }
  const eng::Json* seconds = js::find(r, "upgradeSeconds");
  // Time grows in a straight line, unlike the price: the "er" row's 120 seconds become 360 at
  // level 3. The max() keeps level 0 from giving a time of zero.
  v.seconds = seconds && seconds->is_number() ? js::to_int(*seconds)
                                              : row.seconds * std::max<std::int64_t>(v.level, 1);
  return v;
}

// Used both for the cost line on the card and for the check in place(), so the player is tested
// against the price that was shown. Zero amounts stay in the record: "pharmacy" gives budget 4200,
// medicine 0 and energy 0.
eng::Json BuildRoomPanel::room_cost(const RoomRow& row) {
  return eng::JsonObject{{"budget", row.budget}, {"medicine", row.medicine}, {"energy", row.energy}};
}

// Types must be compared after both sides went through this function. A record may say
// "emergency_room" where the row says "er"; the catalog turns both into one id. Without a
// registry, or for a type it gives no id for, the type stands for itself and only equal spellings
// match.
std::string BuildRoomPanel::building_kind(std::string_view type) const {
  const DataRegistry* registry = get_data_registry();
  const std::string id = registry ? js::get_text(registry->get_building_def(type), "id") : std::string();
  return id.empty() ? std::string(type) : id;
}

// The same lookup against the room definitions. draw_rooms() uses it both when counting records
// and when reading the counts back; leaving it out on one side would show x0 for rooms stored
// under an alias.
std::string BuildRoomPanel::room_kind(std::string_view type) const {
  const DataRegistry* registry = get_data_registry();
  const std::string id = registry ? js::get_text(registry->get_room_def(type), "id") : std::string();
  return id.empty() ? std::string(type) : id;
}

// Compares catalog ids and not raw types, so an alias from a record finds its row. The pointer
// refers to the static table and stays valid after the call; it is null when no row is of this
// kind, which callers must check.
const BuildRoomPanel::BuildingRow* BuildRoomPanel::building_row_of(std::string_view type) const {
  const std::string kind = building_kind(type);
  for (const auto& row : DEMO_BUILDINGS) {
    if (building_kind(row.type) == kind) return &row;
  }
  return nullptr;
}

std::string BuildRoomPanel::building_name(const BuildingRow& row) const {
  return tr(row.name_key, row.name_key, row.name_key);
}

std::string BuildRoomPanel::room_name(const RoomRow& row) const {
  const std::string fallback = UiStyle::capitalize(row.type);
  return tr(row.name_key, fallback, fallback);
}

// ---- buildings --------------------------------------------------------------------------------

void BuildRoomPanel::draw_buildings() {
  // Later records of a kind win, as the store's order says.
  std::map<std::string, const eng::Json*> live;
  // The map holds pointers into the store's records, so it is good for this draw only and must not
  // be kept. Records without a text type are passed over.
  for (const auto& record : state_array("buildings").get_array()) {
    const eng::Json* type = js::find(record, "type");
    if (type && type->is_string()) live[building_kind(type->get_string())] = &record;
  }
  // The table drives the list, not the store: cards keep a fixed order, a kind without a record is
  // drawn from its defaults, and a record whose kind has no row gets no card.
  for (const auto& row : DEMO_BUILDINGS) {
    auto it = live.find(building_kind(row.type));
    draw_building(row, it == live.end() ? nullptr : it->second);
  }
}

// Draws one card from the merged view. Whether an upgrade runs decides between the timer with
// speed-up and the yield badge with upgrade, while the collect button depends only on the ready
// amount.
void BuildRoomPanel::draw_building(const BuildingRow& row, const eng::Json* record) {
  const BuildingView v = view_of(row, record);
  // Control names are built from the row's type and not the record's, so a name such as
  // "upgrade_er" stays the same whichever alias the store uses.
  const std::string type(row.type);
  // A running upgrade outranks a ready amount: a building with both gets the gold border, though
  // its collect button is still there.
  const eng::Color border = v.upgrading() ? UiStyle::ACCENT_GOLD
                            : v.ready > 0 ? UiStyle::ACCENT_GREEN
                                          : UiStyle::BORDER_SUBTLE;
  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::BG_CARD, border, 16, 16, 14));
  card->set_name("building_" + type);
  auto* column = card->add<ui::VBox>({.separation = 10});

  auto* head = column->add<ui::HBox>({.name = "head", .separation = 14});
  auto* icon = head->add(UiStyle::make_badge(type == "helipad" ? "🚁" : "🏥", UiStyle::BG_NAVY,
                                             UiStyle::with_alpha(border, 0.7f), UiStyle::TEXT_PRIMARY, 30));
  icon->set_name("icon");
  icon->set_min_size({64, 64});
  icon->set_v_size(ui::SizeFlags::center());
  auto* info = head->add<ui::VBox>({.name = "info", .separation = 4, .h_size = ui::SizeFlags::expand_fill()});
  info->add<ui::Label>({.name = "name_" + type,
                        .text = building_name(row) + "  •  " + tr("HUD_LEVEL", "Sv.", "Lv.") + " " +
                                std::to_string(v.level),
                        .font_size = 25,
                        .color = UiStyle::TEXT_PRIMARY,
                        .wrap = true});
  info->add<ui::Label>({.name = "about",
                        .text = localized(row.about_tr, row.about_en),
                        .font_size = 19,
                        .color = UiStyle::TEXT_SECONDARY,
                        .wrap = true});
  // Timer and yield badge share one place in the head, so the yield is hidden during an upgrade. A
  // building that produces nothing has neither when it is idle.
  if (v.upgrading()) {
    auto* timer = head->add(UiStyle::make_badge({}, UiStyle::darken(UiStyle::ACCENT_GOLD, 0.6f), UiStyle::ACCENT_GOLD,
                                                UiStyle::ACCENT_GOLD, 20));
    timer->set_name("timer_" + type);
    timer->set_v_size(ui::SizeFlags::center());
    // The badge is created without text and its label is then driven by count_down(). The cast
    // relies on make_badge() holding a Label named "text"; a change of that name or type there
    // would break the timer. The end stamp is passed, not v.remaining, which is fixed at the
    // moment of drawing.
    auto* text = static_cast<ui::Label*>(timer->find("text"));
    count_down(*text, v.ends_at, [](std::int64_t left) { return "⏱ " + UiStyle::fmt_time(left); });
  } else if (!row.produces.empty()) {
    auto* yield = head->add(UiStyle::make_badge(
        "+ " + UiStyle::res_label_short(services() ? services()->translations : nullptr, row.produces),
        UiStyle::BG_NAVY, UiStyle::res_color(row.produces), UiStyle::TEXT_PRIMARY, 18));
    yield->set_name("yield_" + type);
    yield->set_v_size(ui::SizeFlags::center());
  }

  column->add<ui::Label>({.name = "cost_" + type,
                          .text = UiStyle::format_cost_line(v.cost) + "   •   ⏱ " + UiStyle::fmt_time(v.seconds),
                          .font_size = 20,
                          .color = UiStyle::ACCENT_GOLD,
                          .wrap = true});

  auto* actions = column->add<ui::HBox>({.name = "actions", .separation = 10});
  auto* focus = action_button(*actions, "focus_" + type, "◎ " + tr("BTN_FOCUS", "Odakla", "Focus"),
                              UiStyle::BORDER_SUBTLE, false);
  // The id is copied into the handler because v ends with this function, long before a press.
  focus->keep(focus->pressed.connect([this, id = v.id] {
    play_sfx("click");
    building_focus_requested.emit(id);
    close_requested.emit();
  }));
  // This is tested apart from the upgrade state, so a building that is upgrading with something
  // ready shows focus, collect and speed-up together.
  if (v.ready > 0) {
    auto* go = action_button(*actions, "collect_" + type,
                             tr("BTN_COLLECT", "Topla", "Collect") + " (" + UiStyle::fmt_compact(v.ready) + ")",
                             UiStyle::ACCENT_GREEN, true);
    go->keep(go->pressed.connect([this, id = v.id] { collect(id); }));
  }
  if (v.upgrading()) {
    auto* go = action_button(*actions, "speedup_" + type, "⏩ " + tr("BTN_SPEEDUP", "Hızlandır", "Speed Up"),
                             UiStyle::ACCENT_GOLD, true);
    go->keep(go->pressed.connect([this, id = v.id] { speed_up(id); }));
  } else {
    auto* go = action_button(*actions, "upgrade_" + type, "▲ " + tr("BTN_UPGRADE", "Yükselt", "Upgrade"),
                             UiStyle::ACCENT_TEAL, true);
    // The handler keeps the price this card displays, and upgrade() puts that same amount to
    // afford(). A redraw builds a new button with the new price.
    go->keep(go->pressed.connect([this, id = v.id, cost = v.cost] { upgrade(id, false, cost); }));
  }
}

// ---- rooms ------------------------------------------------------------------------------------

void BuildRoomPanel::draw_rooms() {
  auto* hint = _body_vbox->add(UiStyle::make_card(UiStyle::with_alpha(UiStyle::darken(UiStyle::ACCENT_CYAN, 0.75f), 0.9f),
                                                  UiStyle::with_alpha(UiStyle::ACCENT_CYAN, 0.45f), 14, 18, 14));
  hint->set_name("free_hint");
  hint->add<ui::Label>({.text = tr("PANEL_BUILD_FREE_HINT",
                                   "Serbest ızgara modunda istediğiniz odayı seçip 3D hastane katına döndürerek "
                                   "yerleştirin.",
                                   "Select any interior room and enter 3D free-grid mode to place & rotate it."),
                        .font_size = 20,
                        .color = UiStyle::ACCENT_CYAN,
                        .align = ui::HAlign::Center,
                        .wrap = true});

  // Counts placed rooms per catalog id, so records stored under different aliases of one type add
  // up: two such records give 2 and the badge reads "x2".
  std::map<std::string, std::int64_t> placed;
  for (const auto& record : state_array("rooms").get_array()) {
    const eng::Json* type = js::find(record, "type");
    if (type && type->is_string()) ++placed[room_kind(type->get_string())];
  }
  auto* grid = _body_vbox->add<ui::CardGrid>({.name = "rooms", .columns = 2, .h_separation = 12, .v_separation = 12});
  // As with buildings, the table decides which cards appear. A type nobody has placed is not in
  // the map and counts as 0, and a stored room whose kind has no row is not shown.
  for (const auto& row : DEMO_ROOMS) {
    auto it = placed.find(room_kind(row.type));
    draw_room(*grid, row, it == placed.end() ? 0 : it->second);
  }
}

// The placed count changes only the look, a teal border and badge above zero and muted ones at
// zero. The place button is there in both cases, so a type can be placed again.
void BuildRoomPanel::draw_room(ui::Control& grid, const RoomRow& row, std::int64_t placed) {
  const std::string type(row.type);
  auto* card = grid.add(UiStyle::make_card(UiStyle::BG_CARD, placed > 0 ? UiStyle::BORDER_TEAL : UiStyle::BORDER_SUBTLE,
                                           16, 14, 14));
  card->set_name("room_" + type);
  auto* column = card->add<ui::VBox>({.separation = 8});
  auto* top = column->add<ui::HBox>({.name = "top", .separation = 8});
  top->add(UiStyle::make_badge(std::string(row.size), UiStyle::BG_NAVY, UiStyle::BORDER_SUBTLE,
                               UiStyle::TEXT_SECONDARY, 18))
      ->set_name("size");
  // An empty control that takes the spare width, which pushes the count badge to the right edge.
  top->add<ui::Control>({.h_size = ui::SizeFlags::expand_fill()});
  std::string count = "x";
  count += std::to_string(placed);
  top->add(UiStyle::make_badge(std::move(count), placed > 0 ? UiStyle::darken(UiStyle::ACCENT_TEAL, 0.6f)
                                                                         : UiStyle::BG_NAVY,
                               placed > 0 ? UiStyle::ACCENT_TEAL : UiStyle::BORDER_SUBTLE,
                               placed > 0 ? UiStyle::ACCENT_TEAL : UiStyle::TEXT_MUTED, 18))
      ->set_name("count_" + type);
  column->add<ui::Label>({.name = "name", .text = room_name(row), .font_size = 23, .wrap = true});
  column->add<ui::Label>({.name = "effect",
                          .text = localized(row.effect_tr, row.effect_en),
                          .font_size = 19,
                          .color = UiStyle::ACCENT_GREEN,
                          .wrap = true});
  column->add<ui::Label>({.name = "cost",
                          .text = UiStyle::format_cost_line(room_cost(row)),
                          .font_size = 19,
                          .color = UiStyle::ACCENT_GOLD,
                          .wrap = true});
  // Takes the spare height, so the place button stays at the bottom when the card is taller than
  // its content.
  column->add<ui::Control>({.v_size = ui::SizeFlags::expand_fill()});
  auto* go = column->add(UiStyle::make_accent_button(
      {.name = "place_" + type,
       .text = "⊞ " + tr("PANEL_BUILD_FREE_GRID", "3D Izgarada Yerleştir", "Place on 3D Grid"),
       .wrap = true,
       .min_size = {0, 56}},
      UiStyle::ACCENT_TEAL, 19));
  // The row is captured by reference, which holds only because draw_rooms() passes elements of the
  // static DEMO_ROOMS table. A row built on the fly would be gone by the time the button is
  // pressed.
  go->keep(go->pressed.connect([this, &row] { place(row); }));
}

}  // namespace game
