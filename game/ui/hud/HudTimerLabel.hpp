#pragma once
// What a ticker pill calls a running timer, in the player's language: the building's or
// room's name and the level the upgrade leads to, the units and their number, the
// research and its next level. The label the server sent stands in for what the catalog
// or the store cannot name.

#include "engine/core/Json.hpp"
#include "game/core/Services.hpp"

#include <string>

namespace game {

class GameState;

std::string hud_timer_label(const eng::Json& timer, const GameState& state, const Services* services);

}  // namespace game
