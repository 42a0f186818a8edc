/*
 * Creates the moving and parked figures of the campus and moves them frame by frame. The
 * constructor hands each node to the group and keeps bare pointers to the moving ones, so the
 * group and those nodes must outlive the calls to step. Cruisers and walkers advance their own
 * parameter by `dt`, while the helicopter's pose is computed afresh from the campus time. Cruisers
 * take their pose from sample_loop both when they are built and in each step.
 */
#include "game/campus/CampusTraffic.hpp"

#include "game/campus/Ambulance3D.hpp"
#include "game/campus/AnimationMath.hpp"
#include "game/campus/StaffNPC3D.hpp"

#include <cmath>
#include <string>

namespace game {

namespace {

// These paths must equal the ones register_campus_models adds, or the prefab is not found.
constexpr std::string_view kAmbulance = "scenes/campus/prefabs/Ambulance3D";
constexpr std::string_view kAirAmbulance = "scenes/campus/prefabs/AirAmbulance3D";
constexpr std::string_view kStaff = "scenes/campus/prefabs/StaffNPC3D";

constexpr double kCruiseSpeed = 0.055;  // loops per second: about 18.2 s a lap
constexpr float kPathHeight = 0.08f;

// The patrol: an ellipse around (0, -1.5) at about 10.6 up, once every 2 pi / 0.28 s.
constexpr double kPatrolRate = 0.28;
// x runs from -14.5 to 14.5 and z from -13.5 to 10.5.
constexpr float kPatrolHalfX = 14.5f, kPatrolHalfZ = 12.f, kPatrolCentreZ = -1.5f;
constexpr float kPatrolHeight = 10.6f, kPatrolBob = 0.45f;
// Five times kPatrolRate, so the helicopter bobs five times a lap and its path closes on itself.
constexpr double kPatrolBobRate = 1.4;
constexpr float kPatrolPitch = 6.f, kPatrolBank = -12.f;

struct WalkerRow {
  std::string_view role;
  float ax, az, bx, bz;
  double speed;
};
// Three paths keep clear of what stands on them: the first passes in front of the
// fountain between the shrubs, the second goes from the ER's door to the garage beside
// the parked ambulance, the fifth walks the parking pad beside the parked ambulance.
constexpr WalkerRow kWalkers[] = {
    {"doctor", -1.6f, 3.5f, 1.6f, 3.5f, 0.14},      {"paramedic", -8.6f, 1.5f, -8.6f, 8.2f, 0.12},
    {"doctor", 7.6f, -1.8f, 7.6f, 5.2f, 0.1},       {"paramedic", -2.6f, -3.9f, 2.6f, -3.9f, 0.13},
    {"doctor", -0.6f, 12.2f, -0.6f, 7.6f, 0.11},    {"patient", 2.6f, 12.6f, 2.6f, 7.4f, 0.08},
};

// floor, not truncation, so negative values wrap too: -0.25 gives 0.75.
double frac(double v) { return v - std::floor(v); }

// x comes first so that 0 faces +z and a direction along +x gives 90.
float heading_of(eng::Vec3 d) { return to_degrees(std::atan2(d.x, d.z)); }

void set_lights(eng::Node3D& node, bool on) {
  if (auto* ambulance = dynamic_cast<Ambulance3D*>(&node)) ambulance->lights_active = on;
}

void place_walker(const CampusTraffic::Walker& w) {
  // mix() lands exactly on an end point at u = 0 and u = 1.
  w.node->set_position(glm::mix(w.a, w.b, static_cast<float>(w.u)));
  // A direction of -1 reverses the path vector: the first walker faces 90 on the way out and -90
  // on the way back.
  w.node->set_rotation_degrees({0.f, heading_of((w.b - w.a) * static_cast<float>(w.direction)), 0.f});
}

}  // namespace

LoopSample sample_loop(std::span<const eng::Vec3> corners, double u) {
  const std::size_t n = corners.size();
  if (n < 2) return {};
  // On ROAD_LOOP u = 0.3 gives s = 1.2: side 1, a fifth of the way along, at z = 15.2 - 0.2 * 18.4
  // = 11.52, heading 180. Equal shares make the 18.4 long sides pass faster than the 10.4 ones, in
  // the same 4.5 s or so.
  const double s = frac(u) * static_cast<double>(n);
  const double whole = std::floor(s);
  // The modulus matters when frac rounds a tiny negative value up to 1: s is then n, and the index
  // returns to corner 0.
  const std::size_t i0 = static_cast<std::size_t>(whole) % n;
  const std::size_t i1 = (i0 + 1) % n;
  const float f = static_cast<float>(s - whole);
  const eng::Vec3 d = corners[i1] - corners[i0];
  return {corners[i0] + d * f, heading_of(d)};
}

CampusTraffic::CampusTraffic(const ViewContext& context, eng::Node3D& group) {
  // The first ambulance doubles as a probe: if it cannot be made, the parked ones are not tried
  // either. It then becomes cruiser 0.
  if (auto first = instantiate_model<eng::Node3D>(context, kAmbulance)) {
    for (int i = 0; i < 2; ++i) {
      auto node = i == 0 ? std::move(first) : instantiate_model<eng::Node3D>(context, kAmbulance);
      if (!node) break;
      node->set_name("CruisingAmbulance_" + std::to_string(i));
      set_lights(*node, true);
      // Both cruisers share one speed, so they stay 0.48 of a loop apart.
      cruisers_.push_back({group.add_child(std::move(node)), i == 0 ? 0.0 : 0.48, kCruiseSpeed});
    }
    struct Parked {
      const char* name;
      eng::Vec3 at;
      float turn;
      bool lights;
    };
    for (const Parked& p : {Parked{"ParkedERAmbulance", {-6.8f, 0.06f, 6.2f}, -90.f, true},
                            Parked{"ParkedBayAmbulance", {-2.1f, 0.06f, 11.4f}, 180.f, false}}) {
      auto node = instantiate_model<eng::Node3D>(context, kAmbulance);
      if (!node) break;
      node->set_name(p.name);
      node->set_transform(p.at, {0.f, p.turn, 0.f}, eng::Vec3(1.f));
      set_lights(*node, p.lights);
      // No pointer is kept, as step does not move the parked ambulances.
      group.add_child(std::move(node));
    }
  }
  if (auto heli = instantiate_model<eng::Node3D>(context, kAirAmbulance)) {
    heli->set_name("PatrolAirAmbulance");
    // step later replaces the position and rotation but not the scale, so 0.85 stays.
    heli->set_transform({11.f, 10.2f, 4.f}, eng::Vec3(0.f), eng::Vec3(0.85f));
    helicopter_ = group.add_child(std::move(heli));
  }
  for (std::size_t i = 0; i < std::size(kWalkers); ++i) {
    auto node = instantiate_model<eng::Node3D>(context, kStaff);
    if (!node) break;
    const WalkerRow& row = kWalkers[i];
    if (auto* figure = dynamic_cast<StaffNPC3D*>(node.get())) {
      figure->set_role(row.role);
      // Staggers the phases so that the figures do not start in step with one another.
      figure->walk_phase = 1.1f * static_cast<float>(i);
    }
    node->set_name("CampusWalker_" + std::to_string(i));
    Walker w{.node = group.add_child(std::move(node)),
             .a = {row.ax, kPathHeight, row.az},
             .b = {row.bx, kPathHeight, row.bz},
             .u = frac(0.27 * static_cast<double>(i)),
             .direction = 1,
             .speed = row.speed};
    // First placed at its start; the walk takes it from u on with the first frame.
    w.node->set_position(w.a);
    w.node->set_rotation_degrees({0.f, heading_of(w.b - w.a), 0.f});
    walkers_.push_back(w);
  }
  for (const Cruiser& c : cruisers_) {
    const LoopSample s = sample_loop(ROAD_LOOP, c.u);
    c.node->set_transform(s.position, {0.f, s.heading, 0.f}, eng::Vec3(1.f));
  }
}

void CampusTraffic::step(double dt, double t) {
  for (Cruiser& c : cruisers_) {
    // Wrapping keeps u from growing over a long run: 0.99 plus one second at 0.055 becomes 0.045.
    c.u = frac(c.u + c.speed * dt);
    const LoopSample s = sample_loop(ROAD_LOOP, c.u);
    c.node->set_position(s.position);
    c.node->set_rotation_degrees({0.f, s.heading, 0.f});
  }
  if (helicopter_) {
    const double a = kPatrolRate * t;
    helicopter_->set_position({kPatrolHalfX * static_cast<float>(std::cos(a)),
                               kPatrolHeight + kPatrolBob * static_cast<float>(std::sin(kPatrolBobRate * t)),
                               kPatrolHalfZ * static_cast<float>(std::sin(a)) + kPatrolCentreZ});
    // At a = 0 the path runs toward +z and then bends toward -x, so the yaw turns the negative
    // way.
    helicopter_->set_rotation_degrees({kPatrolPitch, -turn_degrees(a), kPatrolBank});
  }
  for (Walker& w : walkers_) {
    // Overshoot is dropped at the ends: 0.99 plus 0.014 is set to 1, and in that same frame the
    // walker stands at b, already facing a.
    w.u += w.speed * dt * w.direction;
    if (w.u >= 1.0) {
      w.u = 1.0;
      w.direction = -1;
    } else if (w.u <= 0.0) {
      w.u = 0.0;
      w.direction = 1;
    }
    place_walker(w);
  }
}

}  // namespace game
