#pragma once
// What every site marker shares: the `ModelSlot` group that holds its model, the copy of
// its site record, its animation clock and phase, its labels and its pick area.
//
// The world map creates a marker, places it, adds it to the scene (the marker builds its
// model, labels and pick area then) and hands it the site record with apply_data; a tap
// reads the record back with get_node_data. Each kind says what it builds, how it shows a
// record and how it moves; animations are closed-form functions of the clock, so nothing
// accumulates and a marker hidden for a while shows the right pose at once.

#include "engine/core/Json.hpp"
#include "engine/scene/Label3D.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "engine/scene/Node3D.hpp"
#include "engine/scene/PickArea.hpp"
#include "game/core/Services.hpp"
#include "game/world/WorldStyleContext.hpp"

#include <memory>
#include <string>
#include <vector>

namespace game {

class MapMarker : public eng::Node3D {
 public:
  MapMarker(const Services& services, std::string name);

  // Keeps a deep copy of the record and, once built, shows it.
  void apply_data(const eng::Json& record);
  const eng::Json& get_node_data() const { return record_; }

  eng::Node3D& model_slot() const { return *slot_; }
  eng::PickArea* hit_area() const { return hit_; }
  // Seconds since creation, and the angle that keeps markers of a kind out of step.
  double clock() const { return clock_; }
  double phase() const { return phase_; }

  void update(double dt) override;

 protected:
  // The model into the slot, the labels and the pick area.
  virtual void build() = 0;
  // Texts and colours of a record (the stored one).
  virtual void show_record(const eng::Json& record) = 0;
  // The pose at clock t (seconds) with the marker's phase.
  virtual void animate(double t) = 0;
  // Kinds that build only into an empty slot (an authored model keeps it) say so.
  virtual bool keeps_authored_model() const { return true; }
  virtual bool has_phase() const { return true; }

  WorldStyleContext& style() const { return *style_; }
  bool built() const { return built_; }
  // A label on the marker at `height`, `offset` label pixels above it.
  eng::Label3D* add_label(std::string name, std::string text, float height, eng::Color color,
                          int font_size, float offset = 0.f);
  void add_hit_area(float radius, float height);
  // Frees the model, the labels and the pick area, and builds them again.
  void rebuild();

 private:
  void on_enter_tree() override;

  WorldStyleContext* style_ = nullptr;
  std::unique_ptr<WorldStyleContext> own_style_;
  eng::Random* random_ = nullptr;
  eng::Node3D* slot_ = nullptr;
  std::vector<eng::Label3D*> labels_;
  eng::PickArea* hit_ = nullptr;
  eng::Json record_;
  double clock_ = 0.0;
  double phase_ = 0.0;
  bool entered_ = false;
  bool built_ = false;
};

}  // namespace game
