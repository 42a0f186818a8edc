#pragma once
// Base of the campus models that build themselves from the mesh kit: a node that builds
// its model into its model slot when it first enters the scene and again on rebuild().
// When an authored model fills the slot nothing is built and the model has no animated
// parts. The kit outlives every model (the application owns it).

#include "engine/scene/Node3D.hpp"
#include "game/campus/MeshKit.hpp"

#include <string>

namespace game {

class ProceduralModel : public eng::Node3D {
 public:
  // Forgets the animated parts and builds the model anew (unless an authored model stands
  // in the slot).
  void rebuild();
  // True when the last build made the procedural model.
  bool has_procedural_model() const { return procedural_; }
  const MeshKit& kit() const { return kit_; }

 protected:
  ProceduralModel(const MeshKit& kit, std::string name) : eng::Node3D(std::move(name)), kit_(kit) {}

  // Drops every reference to the parts of the previous build.
  virtual void forget_parts() = 0;
  // Builds the model into the fresh, empty group.
  virtual void build(eng::Node3D& group) = 0;

  // Settings that shape the model rebuild it at once while it is in the scene.
  void rebuild_if_entered() {
    if (entered_) rebuild();
  }

  void on_enter_tree() override;

 private:
  const MeshKit& kit_;
  bool entered_ = false;
  bool procedural_ = false;
};

}  // namespace game
