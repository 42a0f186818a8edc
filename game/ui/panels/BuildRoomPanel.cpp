/*
 * Draws the construction panel's selection banner and carries out the actions behind its buttons
 * and those of the two lists. The context handed to the panel is stored and picks the tab; a
 * refresh then clears the body, draws the banner when the context holds a building or room object,
 * and puts the active tab's list below it. Button handlers keep copies of what was drawn. Pressing
 * one either goes to the API client, with a callback for the answer, or emits a request signal
 * followed by close_requested.
 */
#include "game/ui/panels/BuildRoomPanel.hpp"

#include "game/core/DataRegistry.hpp"

namespace game {

namespace ui = eng::ui;
namespace js = eng::js;

BuildRoomPanel::BuildRoomPanel(const Services* services) : UiBasePanel(services) {}

void BuildRoomPanel::_on_panel_ready() {
  configure_header(tr("PANEL_BUILD_TITLE", "İnşaat & Oda Yerleşimi", "Construction & Rooms"),
                   tr("PANEL_BUILD_SUB", "Kampüs binaları ve serbest iç mekan ızgarası",
                      "Exterior buildings & interior free-grid"),
                   UiStyle::ACCENT_TEAL);
  // The stored context also names the starting tab, so a context set before the tabs exist still
  // decides which one opens; without a "tab" text it is "exterior".
  set_tabs({{"exterior", tr("PANEL_BUILD_EXTERIOR", "Kampüs Binaları", "Campus Buildings")},
            {"interior", tr("PANEL_BUILD_INTERIOR", "İç Mekan Odaları", "Interior Rooms")}},
           js::get_text(_selected_context, "tab", "exterior"));
  // A running upgrade shows its timer as soon as the refreshed state arrives.
  redraw_on(&GameState::buildings_changed, &GameState::rooms_changed);
}

void BuildRoomPanel::_on_context_set(const eng::Json& context) {
  // Anything but an object is replaced by an empty object, so the lookups in refresh_panel() find
  // no item and an earlier selection does not linger.
  _selected_context = context.is_object() ? context : eng::Json(eng::JsonObject{});
  select_context_tab(_selected_context);
}

void BuildRoomPanel::refresh_panel() {
  // A context or state change can ask for a redraw before the panel's controls exist, and then
  // there is no body to clear or fill.
  if (!_is_built) return;
  clear_body();
  clear_footer();
  // A building wins when the context holds both kinds, and a value that is not an object draws no
  // banner.
  if (const eng::Json* building = js::find(_selected_context, "building"); building && building->is_object()) {
    draw_banner(*building, false);
  } else if (const eng::Json* room = js::find(_selected_context, "room"); room && room->is_object()) {
    draw_banner(*room, true);
  }
  if (_active_tab_id == "interior") {
    draw_rooms();
  } else {
    draw_buildings();
  }
}

// ---- selection banner -----------------------------------------------------------------------

const eng::Json& BuildRoomPanel::live(const eng::Json& item, bool is_room) const {
  const eng::Json* id = js::find(item, "id");
  // Without a text id there is nothing to match on, so the context's own copy is shown. The result
  // is a reference and not a copy, which is why the handlers in draw_banner() capture the item by
  // value.
  if (!id || !id->is_string()) return item;
  for (const auto& record : state_array(is_room ? "rooms" : "buildings").get_array()) {
    const eng::Json* other = js::find(record, "id");
    if (other && other->is_string() && other->get_string() == id->get_string()) return record;
  }
  return item;
}

void BuildRoomPanel::draw_banner(const eng::Json& item, bool is_room) {
  const eng::Json& shown = live(item, is_room);
  // A record without a text type is shown as "hq", and one without a numeric level as level 1, so
  // the banner can be drawn from an incomplete context.
  const eng::Json* type_value = js::find(shown, "type");
  const std::string type = type_value && type_value->is_string() ? std::string(type_value->get_string()) : "hq";
  const eng::Json* level_value = js::find(shown, "level");
  const std::int64_t level = level_value && level_value->is_number() ? js::to_int(*level_value) : 1;
  // The catalog's name in the display language when it knows the type; else the type itself.
  const DataRegistry* registry = get_data_registry();
  const std::string key = registry ? js::get_text(is_room ? registry->get_room_def(type) : registry->get_building_def(type),
                                                  "name_key")
                                   : std::string();
  const std::string plain = UiStyle::capitalize(type);
  const std::string name = key.empty() ? plain : tr(key, plain, plain);

  auto* card = _body_vbox->add(UiStyle::make_card(UiStyle::darken(UiStyle::ACCENT_TEAL, 0.78f), UiStyle::ACCENT_TEAL,
                                                  16, 16, 14));
  card->set_name("selection_banner");
  auto* column = card->add<ui::VBox>({.separation = 12});
  auto* top = column->add<ui::HBox>({.name = "top", .separation = 12});
  top->add<ui::Label>({.name = "banner_title",
                       .text = name + " • " + tr("HUD_LEVEL", "Sv.", "Lv.") + " " + std::to_string(level),
                       .font_size = 25,
                       .color = UiStyle::ACCENT_CYAN,
                       .wrap = true,
                       .h_size = ui::SizeFlags::expand_fill()});
  auto* badge = top->add(UiStyle::make_badge("↻ " + std::to_string(_rotation_preview) + "°", UiStyle::BG_NAVY,
                                             UiStyle::ACCENT_CYAN, UiStyle::TEXT_PRIMARY, 20));
  badge->set_name("rotation_badge");
  badge->set_v_size(ui::SizeFlags::center());

  auto* buttons = column->add<ui::HBox>({.name = "buttons", .separation = 10});
  const auto button = [&](std::string control_name, std::string text, eng::Color accent) {
    return buttons->add(UiStyle::make_accent_button({.name = std::move(control_name),
                                                     .text = std::move(text),
                                                     .wrap = true,
                                                     .min_size = {0, 60},
                                                     .h_size = ui::SizeFlags::expand_fill()},
                                                    accent));
  };
  auto* rotate_button = button("banner_rotate", "↻ " + tr("BTN_ROTATE", "Döndür", "Rotate"), UiStyle::ACCENT_CYAN);
  // The handler takes its own copy of the record, because a press comes long after this function
  // has returned and the store may have replaced what shown refers to.
  rotate_button->keep(rotate_button->pressed.connect([this, item = shown, is_room] { rotate(item, is_room); }));
  auto* move_button = button("banner_move", "✥ " + tr("BTN_MOVE", "Taşı", "Move"), UiStyle::ACCENT_BLUE);
  move_button->keep(move_button->pressed.connect([this, item = shown, is_room] { move(item, is_room); }));
  auto* upgrade_button = button("banner_upgrade", "▲ " + tr("BTN_UPGRADE", "Yükselt", "Upgrade"), UiStyle::ACCENT_TEAL);
  // A building's price is its row's; a room's only what the server names.
  eng::Json cost = eng::JsonObject{};
  if (!is_room) {
    // Going through view_of() makes the banner ask the same price as the building's card,
    // including the growth per level. A type without a row, like a room without an upgradeCost
    // object, leaves the cost an empty object.
    if (const BuildingRow* row = building_row_of(type)) cost = view_of(*row, &shown).cost;
  } else if (const eng::JsonObject* price = js::find_object(shown, "upgradeCost")) {
    cost = *price;
  }
  upgrade_button->keep(upgrade_button->pressed.connect(
      [this, id = js::get_text(shown, "id"), is_room, cost] { upgrade(id, is_room, cost); }));
}

// ---- actions --------------------------------------------------------------------------------

void BuildRoomPanel::rotate(const eng::Json& item, bool is_room) {
  // Quarter turns wrap at the full circle: 270 + 90 = 360 becomes 0, so the value is one of 0, 90,
  // 180 and 270.
  _rotation_preview = (_rotation_preview + 90) % 360;
  play_sfx("click");
  // Only a room's turn is sent to the client; for a building the angle changes in the badge and
  // the toast alone.
  if (ApiClient* api = get_api_client(); api && is_room) {
    // move_room() takes position and angle together, so the room's present cell is sent along with
    // the new angle. The second grid axis may be stored as "gy" or as "gridZ".
    const std::int64_t gx = UiStyle::pick_int(item, {"gx", "gridX"}, 0);
    const std::int64_t gy = UiStyle::pick_int(item, {"gy", "gridZ"}, 0);
    api->move_room(js::get_text(item, "id"), gx, gy, _rotation_preview, 1, on_answer());
  }
  emit_toast(tr("BTN_ROTATE", "Döndür", "Rotate") + ": " + std::to_string(_rotation_preview) + "°", "info");
  // The badge text is built from _rotation_preview while drawing, so the new angle shows only
  // after a redraw.
  refresh_panel();
}

void BuildRoomPanel::move(const eng::Json& item, bool is_room) {
  play_sfx("click");
  if (is_room) {
    room_build_mode_requested.emit(js::get_text(item, "type"));
  } else {
    building_focus_requested.emit(js::get_text(item, "id"));
  }
  close_requested.emit();
}

void BuildRoomPanel::upgrade(const std::string& id, bool is_room, const eng::Json& cost) {
  // The price check comes first, so a refused price plays no sound and sends no request.
  if (!afford(cost)) return;
  play_sfx("build");
  act(
      [&](ApiClient& api, ApiCallback answer) {
        // The answer callback is moved into exactly one of the two calls, as only one branch runs.
        if (is_room) {
          api.upgrade_room(id, std::move(answer));
        } else {
          api.upgrade_building(id, std::move(answer));
        }
      },
      tr("TOAST_BUILD_STARTED", "İnşaat başlatıldı!", "Construction started!"));
}

void BuildRoomPanel::collect(const std::string& id) {
  play_sfx("collect");
  if (ApiClient* api = get_api_client()) {
    // The client announces the collection itself (online or offline): one toast.
    api->collect_building(id, on_answer([this](bool, const eng::Json&) { refresh_panel(); }));
  } else {
    // With no client there is nobody else to announce the collection, so the toast is raised here.
    emit_toast(tr("TOAST_COLLECTED", "Kaynaklar toplandı!", "Resources collected!"), "success");
  }
  // Redraws without waiting; with a client, the callback above redraws once more when the answer
  // is in.
  refresh_panel();
}

void BuildRoomPanel::speed_up(const std::string& id) {
  // A speed-up spends one 5-minute item from the bag.
  if (!have_speedup()) return;
  play_sfx("click");
  act([&](ApiClient& api, ApiCallback answer) { api.speedup_building(id, "speedup_5m", false, std::move(answer)); },
      tr("BTN_SPEEDUP", "Hızlandırıldı! (-5 dk)", "Sped up! (-5 min)"));
}

// Nothing is bought here. The price check only decides whether the player is sent on to placement:
// the type goes out with the request signal, the toast names the mode and the room, and the panel
// asks to be closed.
void BuildRoomPanel::place(const RoomRow& row) {
  if (!afford(room_cost(row))) return;
  play_sfx("build");
  room_build_mode_requested.emit(std::string(row.type));
  emit_toast(tr("PANEL_BUILD_FREE_GRID", "3D Izgara Modu", "3D Grid Mode") + ": " + room_name(row), "info");
  close_requested.emit();
}

}  // namespace game
