/*
 * Builds the model once on first entry; parts are forgotten first, so a null group leaves none
 * behind.
 */
#include "game/campus/ProceduralModel.hpp"

namespace game {

void ProceduralModel::rebuild() {
  forget_parts();
  eng::Node3D* group = MeshKit::prepare_model_slot(*this);
  procedural_ = group != nullptr;
  if (group) build(*group);
}

void ProceduralModel::on_enter_tree() {
  if (entered_) return;
  entered_ = true;
  rebuild();
}

}  // namespace game
