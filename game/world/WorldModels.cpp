#include "game/world/WorldModels.hpp"

namespace game {

void register_world_models(ModelRegistry& /*models*/) {}

}  // namespace game
