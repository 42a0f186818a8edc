/*
 * Composes a timer's label from three sources: the timer gives category and reference, the store
 * gives the record with its level or quantity, and the registry gives the translated name. Each
 * category branch fills a name and a suffix, and whichever lookup fails leaves the name empty,
 * which selects the sent label at the end.
 */
#include "game/ui/hud/HudTimerLabel.hpp"

#include "game/core/DataRegistry.hpp"
#include "game/core/GameState.hpp"
#include "game/ui/UiStyle.hpp"

namespace game {

namespace js = eng::js;

namespace {

// Returns the first match as a pointer into the list, valid only while that list is unchanged;
// null if nothing matches or the value is no array.
const eng::Json* with_id(const eng::Json& list, std::string_view id) {
  if (const auto* items = list.if_array()) {
    for (const auto& item : *items) {
      if (item.is_object() && js::get_text(item, "id") == id) return &item;
    }
  }
  return nullptr;
}

// The catalog entry's name in the current language; empty when it has none.
std::string translated_def_name(const eng::JsonObject& def, const eng::Translations* table) {
  const std::string key = js::get_text(def, "name_key");
  // Both fallback texts are empty so that a missing translation shows as an empty name.
  return key.empty() ? std::string() : UiStyle::tr_text(table, key, "", "");
}

}  // namespace

std::string hud_timer_label(const eng::Json& timer, const GameState& state, const Services* services) {
  const std::string sent = js::get_text(timer, "label");
  const DataRegistry* registry = services ? services->registry : nullptr;
  if (!registry) return sent;
  const eng::Translations* table = services->translations;
  const std::string category = js::get_text(timer, "category");
  const std::string ref = js::get_text(timer, "refId");
  const std::string level_word = UiStyle::tr_text(table, "HUD_LEVEL", "Sv.", "Lv.");

  std::string name;
  std::string suffix;
  if (category == "building" || category == "room") {
    const bool building = category == "building";
    if (const eng::Json* record = with_id(building ? state.buildings : state.rooms, ref)) {
      const std::string type = js::get_text(*record, "type");
      name = translated_def_name(building ? registry->get_building_def(type) : registry->get_room_def(type), table);
      // The record still holds the current level, so one is added: level 3 reads 4. A record
      // without a level counts as 1 and reads 2.
      suffix = " " + level_word + std::to_string(js::get_int(*record, "level", 1) + 1);
    }
  } else if (category == "training" || category == "healing") {
    if (const eng::Json* entry = with_id(category == "training" ? state.training_queue : state.healing_queue, ref)) {
      name = translated_def_name(registry->get_unit_def(js::get_text(*entry, "unitType")), table);
      suffix = " x" + std::to_string(js::get_int(*entry, "quantity"));
    }
  } else if (category == "research") {
    name = translated_def_name(registry->get_research_def(ref), table);
    const eng::Json* levels = js::find(state.research, "levels");
    // Research without a stored level counts as 0, so its first run reads level 1.
    suffix = " " + level_word + std::to_string((levels ? js::get_int(*levels, ref) : 0) + 1);
  }
  // The suffix is dropped with the name, since it only makes sense after a catalog name.
  return name.empty() ? sent : name + suffix;
}

}  // namespace game
