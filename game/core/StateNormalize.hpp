#pragma once
// Derived keys the store adds beside the keys a producer sent, one function per record
// kind. Each takes a record that is an object and changes it in place; the store hands
// them its own copies, never the producer's data.

#include "engine/core/Json.hpp"

#include <string_view>

namespace game {

class DataRegistry;
class GameState;

namespace normalize {

// The objects of a list, moved out of it; other entries are dropped. Anything that is
// not a list gives an empty list.
eng::JsonArray objects_of(eng::Json&& list);

void player(eng::Json& record);
// "status" depends on the remaining time of "timer_end" at this moment.
void building(eng::Json& record, const GameState& state);
void room(eng::Json& record, const GameState& state);
void quarantine(eng::Json& record);
void triage_case(eng::Json& record);
void hero(eng::Json& record, const DataRegistry* registry);
// "faction" compares the march owner with the player's id ("id" of the player record).
void march(eng::Json& record, std::string_view player_id);
void map_entity(eng::Json& record);
// Research id -> level from the "items" of a research object.
eng::JsonObject research_levels(const eng::Json& research);

}  // namespace normalize
}  // namespace game
