#pragma once
// One march on the world map: an ambulance, or a helicopter for air marches, in the
// march's relation colour, travelling along a curve that bows to the right of its way
// (and rises into an arc in the air), over a dashed trail of that curve with a ring at
// each end, with the time left to arrival (or, marked "↩ ", to the return) above it.
//
// Real marches follow their departure, arrival and return times by the device clock;
// demo marches and marches without times loop along the path. The convoy node itself
// travels, so the map's selection ring can follow it; the trail stays where it was laid.

#include "engine/core/Clock.hpp"
#include "engine/core/Json.hpp"
#include "engine/scene/InstancedBatch.hpp"
#include "engine/scene/Label3D.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "engine/scene/Node3D.hpp"
#include "engine/scene/PickArea.hpp"
#include "game/core/Services.hpp"
#include "game/world/WorldStyleContext.hpp"

#include <memory>
#include <string>

namespace game {

class MapMarchConvoy : public eng::Node3D {
 public:
  explicit MapMarchConvoy(const Services& services);

  static constexpr double LOOP_SPEED = 0.075;  // of the path per second

  // Stores the march, works out its path and mode, builds the vehicle and the trail and
  // places the vehicle. Start and target are world positions on the ground.
  void setup(const eng::Json& march, const eng::Vec3& start, const eng::Vec3& target);
  const eng::Json& get_march_data() const { return record_; }

  void update(double dt) override;

  // The path: P(t) = (1-t)^2 S + 2 (1-t) t C + t^2 E, and its unit direction.
  eng::Vec3 curve_point(double t) const;
  eng::Vec3 curve_direction(double t) const;

  double progress() const { return progress_; }
  double seconds_left() const { return seconds_left_; }
  bool air() const { return air_; }
  bool timestamp_mode() const { return timestamp_mode_; }
  bool returning() const { return returning_; }
  eng::Color color() const { return color_; }
  const eng::Vec3& control_point() const { return control_; }
  float arc_height() const { return arc_; }
  eng::Node3D* model() const { return model_; }
  eng::Node3D* trail() const { return trail_; }
  eng::InstancedBatch* dashes() const { return dashes_; }
  eng::Label3D* timer_label() const { return timer_; }
  eng::PickArea* hit_area() const { return hit_; }

 private:
  void on_enter_tree() override;
  void build_vehicle();
  void build_helicopter(const eng::MaterialPtr& stripe);
  void build_ambulance(const eng::MaterialPtr& stripe);
  void build_trail();
  void place();
  void animate();

  WorldStyleContext* style_ = nullptr;
  std::unique_ptr<WorldStyleContext> own_style_;
  const eng::Clock* clock_ = nullptr;
  std::unique_ptr<eng::Clock> own_clock_;
  eng::Random* random_ = nullptr;
  eng::Json record_;
  eng::Color color_{};
  bool air_ = false;
  eng::Vec3 start_{0.f}, target_{0.f}, control_{0.f};
  float arc_ = 0.f;
  double loop_start_ = 0.0;  // where a looping march was at clock 0
  double progress_ = 0.0;
  double seconds_left_ = 0.0;
  bool timestamp_mode_ = false;
  bool returning_ = false;
  double depart_ms_ = 0.0, arrive_ms_ = 0.0, return_ms_ = 0.0;
  double clock_s_ = 0.0;  // the convoy's own animation clock
  double shown_seconds_ = -1.0;  // what the timer label shows, in whole seconds
  bool shown_returning_ = false;

  eng::Node3D* model_ = nullptr;
  eng::Node3D* trail_ = nullptr;
  eng::InstancedBatch* dashes_ = nullptr;
  eng::Node3D* rotor_ = nullptr;
  eng::MeshInstance* red_siren_ = nullptr;
  eng::MeshInstance* blue_siren_ = nullptr;
  eng::Label3D* timer_ = nullptr;
  eng::PickArea* hit_ = nullptr;
};

}  // namespace game
