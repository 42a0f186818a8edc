#pragma once
// The campus's ambient life: two ambulances cruising the road loop, two parked ones, an
// air ambulance circling the campus and six figures walking to and fro. Each kind comes
// from its packaged prefab; a prefab that cannot be made leaves that kind out. Every
// position is a closed-form function of the loop parameters and the campus clock.

#include "engine/core/Geometry.hpp"
#include "game/core/ViewContext.hpp"

#include <array>
#include <span>
#include <vector>

namespace eng {
class Node3D;
}

namespace game {

// The road loop's corners, in order and closed: the side roads, the cross road and the
// back avenue.
inline constexpr std::array<eng::Vec3, 4> ROAD_LOOP{{
    {-5.2f, 0.06f, 15.2f}, {5.2f, 0.06f, 15.2f}, {5.2f, 0.06f, -3.2f}, {-5.2f, 0.06f, -3.2f}}};

struct LoopSample {
  eng::Vec3 position{0.f};
  float heading = 0.f;  // degrees about y; 0 faces +z
};
// The point at u on a closed loop, each side taking an equal share of u whatever its
// length; fewer than two corners give the origin.
LoopSample sample_loop(std::span<const eng::Vec3> corners, double u);

class CampusTraffic {
 public:
  struct Cruiser {
    eng::Node3D* node = nullptr;
    double u = 0.0;
    double speed = 0.0;  // loops per second
  };
  struct Walker {
    eng::Node3D* node = nullptr;
    eng::Vec3 a{0.f}, b{0.f};
    double u = 0.0;
    int direction = 1;
    double speed = 0.0;  // path lengths per second
  };

  // Builds the traffic into `group` from the context's packaged prefabs.
  CampusTraffic(const ViewContext& context, eng::Node3D& group);

  // One frame: cruisers move along the loop, the helicopter follows its ellipse at the
  // campus time `t`, walkers walk and turn at their ends.
  void step(double dt, double t);

  const std::vector<Cruiser>& cruisers() const { return cruisers_; }
  const std::vector<Walker>& walkers() const { return walkers_; }
  eng::Node3D* helicopter() const { return helicopter_; }

 private:
  std::vector<Cruiser> cruisers_;
  std::vector<Walker> walkers_;
  eng::Node3D* helicopter_ = nullptr;
};

}  // namespace game
