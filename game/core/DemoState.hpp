#pragma once
// The demonstration state: a complete, self-consistent game to show and play before any
// server answers, or without one. Each function builds one collection as the server or
// the store would hold it; times are relative to `now_ms`, the store's server-corrected
// milliseconds at the moment of loading. Content texts are Turkish, whatever the language.

#include "engine/core/Json.hpp"

#include <cstdint>

namespace eng {
class Translations;
}

namespace game::demo {

eng::Json player();
eng::Json resources();
eng::Json buildings(std::int64_t now_ms);  // server form, before normalisation
eng::Json rooms();                          // server form, before normalisation
eng::Json timers(std::int64_t now_ms);
eng::Json quarantine();                     // both key forms already present
eng::Json triage_cases();                   // server form, before normalisation
eng::Json heroes();                         // server form, before normalisation
eng::Json gacha_info();
eng::Json units_payload(std::int64_t now_ms);
// Research names are looked up in the current language (the key itself without a table).
eng::Json research(const eng::Translations* translations);
eng::Json world_map(std::int64_t now_ms);  // "redZone", "entities", "marches", "rallies"
eng::Json alliance(std::int64_t now_ms);
eng::Json alliance_members();
eng::Json alliance_list();
eng::Json chat_messages(std::int64_t now_ms);
eng::Json mail(std::int64_t now_ms);
eng::Json quests();
eng::Json bag();
eng::Json shop_items();
eng::Json vip_info();
eng::Json leaderboards();

}  // namespace game::demo
