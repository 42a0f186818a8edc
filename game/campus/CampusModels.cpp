#include "game/campus/CampusModels.hpp"

namespace game {

void register_campus_models(ModelRegistry& /*models*/) {}

}  // namespace game
