// The short texts every screen shows, for any value: numbers from the input's bytes (as
// doubles and as whole numbers) and texts from the input itself. Each must stay within
// the few characters its control has room for.

#include "engine/text/TextCase.hpp"
#include "game/core/DataRegistry.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/hud/HudToastColumn.hpp"
#include "game/world/MapRecord.hpp"
#include "game/world/WorldMapStyles.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void fits(const std::string& text, std::size_t most) {
  if (text.size() > most) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using game::UiStyle;
  for (std::size_t at = 0; at + 8 <= size; at += 8) {
    double d = 0;
    std::int64_t i = 0;
    std::memcpy(&d, data + at, 8);
    std::memcpy(&i, data + at, 8);
    fits(UiStyle::fmt_compact(d), 9);
    fits(UiStyle::fmt_whole(d), 9);
    fits(UiStyle::fmt_time(i), 10);
    fits(game::DataRegistry::format_compact(d), 9);
    fits(game::DataRegistry::format_duration(i), 10);
    fits(UiStyle::fmt_whole(static_cast<double>(i)), 9);
    (void)UiStyle::remaining_sec(d);
    fits(game::WorldMapStyles::format_countdown(d), 10);
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string card = game::HudToastColumn::card_text(text);
  fits(card, game::HudToastColumn::MAX_TEXT_CHARS * 4 + 3);
  if (card.find('\n') != std::string::npos) std::abort();
  if (auto doc = eng::parse_json(text)) {
    // A cost record: one short piece per resource at most.
    const std::string line = UiStyle::format_cost_line(*doc);
    const std::size_t entries = doc->is_object() ? doc->get_object().size() : 0;
    fits(line, 3 + entries * (16 + 9 + 2));
    // A map site's name as its marker shows it.
    const std::string name = game::MapRecord::name(*doc, {"name", "displayName"}, "?");
    if (eng::first_characters(name, game::MapRecord::MAX_NAME_CHARS).size() != name.size()) std::abort();
  }
  (void)UiStyle::capitalize(text);
  (void)UiStyle::normalize_hero_id(text);
  return 0;
}
