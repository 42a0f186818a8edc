/*
 * Turns a march record and two world points into a curved path, a vehicle and a dashed trail, then
 * moves the vehicle along that path. setup must come first: it fixes the path and the timing mode,
 * builds the parts and calls place; until then update only advances the clock. Each visible update
 * calls place, which derives progress, time left and pose afresh from the device clock or from
 * clock_s_, and then animate, which turns the rotor and swaps the sirens. A repeated setup
 * replaces the earlier vehicle and trail.
 */
#include "game/world/MapMarchConvoy.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/Random.hpp"
#include "game/world/MapMotion.hpp"
#include "game/world/MapPalette.hpp"
#include "game/world/MapRecord.hpp"
#include "game/world/WorldMapStyles.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {
using S = WorldMapStyles;
// Beyond this a start or target is no place on the map; it is pulled in, so the path
// stays finite and its trail bounded.
constexpr float kFarthest = 500.f;
constexpr double kConvoyMillisecondsFrom = 100000000000.0;  // larger time values are milliseconds
constexpr eng::Color kSirenRed{1.0f, 0.16f, 0.2f};
constexpr eng::Color kSirenBlue{0.18f, 0.62f, 1.0f};
constexpr eng::Color kSirenBlueLit{0.18f, 0.65f, 1.0f};
constexpr float kTrailLift = 0.26f;
constexpr float kRingLift = 0.24f;

// std::clamp lets NaN through, so a non-finite axis becomes 0 instead; a point at (900, 0, -20)
// comes back as (500, 0, -20).
eng::Vec3 on_map(const eng::Vec3& p) {
  auto axis = [](float v) { return std::isfinite(v) ? std::clamp(v, -kFarthest, kFarthest) : 0.f; };
  return {axis(p.x), axis(p.y), axis(p.z)};
}

// Record times may come in seconds or milliseconds: 1700000000 lies below the limit and becomes
// 1700000000000, which itself would pass unchanged. Zero stays zero.
double to_ms(double t) { return t > kConvoyMillisecondsFrom ? t : t * 1000.0; }

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// Yaw and pitch (degrees) that turn a model's +z nose along `dir` (unit), upright.
eng::Vec3 facing(const eng::Vec3& dir) {
  const double yaw = degrees(std::atan2(dir.x, dir.z));
  // A positive turn about x dips the +z nose, so a climb needs the negative angle. The clamp keeps
  // asin defined when rounding leaves dir.y just past 1.
  const double pitch = -degrees(std::asin(std::clamp(static_cast<double>(dir.y), -1.0, 1.0)));
  return {static_cast<float>(pitch), static_cast<float>(yaw), 0.f};
}

bool is_air_march(const eng::Json& record) {
  const eng::Json* units = eng::js::find(record, "units");
  if (units && units->is_object() && MapRecord::real(*units, {"air_ambulance", "t3_air_ambulance"}) > 0.0) {
    return true;
  }
  const std::string type = MapRecord::lower_text(record, {"type"});
  return type == "scout" || type == "rally" || type == "air_rescue" || MapRecord::flag(record, {"isAir"});
}
}  // namespace

// Missing style or clock services are replaced by owned ones, so later code uses both pointers
// unchecked; random_ may stay null, and setup tests it.
MapMarchConvoy::MapMarchConvoy(const Services& services)
    : eng::Node3D("MapMarchConvoy"),
      style_(services.world_style),
      clock_(services.clock),
      random_(services.random) {
  // The convoy poses its parts itself from its clock, which catches up after a pause.
  set_pause_while_hidden(true);
  set_update_children(false);
  if (!style_) {
    own_style_ = std::make_unique<WorldStyleContext>();
    style_ = own_style_.get();
  }
  if (!clock_) {
    own_clock_ = std::make_unique<eng::Clock>();
    clock_ = own_clock_.get();
  }
}

void MapMarchConvoy::on_enter_tree() {
  if (!trail_) trail_ = emplace_child<eng::Node3D>("TrailSpline");
}

void MapMarchConvoy::setup(const eng::Json& march, const eng::Vec3& start, const eng::Vec3& target) {
  record_ = march;
  start_ = on_map(start);
  target_ = on_map(target);
  color_ = S::faction_color(MapRecord::text(record_, {"faction", "relation"}, "self"));
  air_ = is_air_march(record_);

  const eng::Vec3 way = target_ - start_;
  const float dist = glm::length(way);
  // A zero or vertical way has no sideways direction, and normalising its cross product would
  // divide by zero, so the x axis stands in.
  const eng::Vec3 cross = glm::cross(way, eng::Vec3(0, 1, 0));
  const eng::Vec3 side = glm::length(cross) > 1e-4f ? glm::normalize(cross) : eng::Vec3(1, 0, 0);
  // Both offsets grow with distance between limits: an air march of 20 units gets arc 4.4 and
  // lateral 2.8. The curve reaches only half of the control point's offset, so the middle of the
  // path lies 2.2 up and 1.4 aside.
  arc_ = air_ ? std::clamp(0.22f * dist, 2.2f, 6.2f) : 0.f;
  const float lateral = std::clamp(0.14f * dist, 0.8f, 3.6f);
  control_ = (start_ + target_) * 0.5f + side * lateral + eng::Vec3(0, arc_, 0);

  const double arrive = MapRecord::real(record_, {"arrivesAt", "arrive_at"});
  // Without a positive arrival time, or with demoLoop set, the march loops on clock_s_ instead.
  timestamp_mode_ = arrive > 0.0 && !MapRecord::flag(record_, {"demoLoop"});
  arrive_ms_ = to_ms(arrive);
  // A departure after the arrival cannot be; the march then only arrives.
  depart_ms_ = std::min(to_ms(MapRecord::real(record_, {"startedAt", "depart_at"})), arrive_ms_);
  return_ms_ = to_ms(MapRecord::real(record_, {"returnsAt", "return_at"}));

  const double fallback = random_ ? random_->range_real(0.0, 0.7) : 0.0;
  // The random default spreads looping marches along their paths; without a generator they start
  // at 0.
  loop_start_ = std::clamp(MapRecord::real(record_, {"demoProgress"}, fallback), 0.0, 0.95);
  progress_ = loop_start_;
  clock_s_ = 0.0;

  build_vehicle();
  build_trail();
  place();
}

eng::Vec3 MapMarchConvoy::curve_point(double t) const {
  const auto u = static_cast<float>(t);
  return (1 - u) * (1 - u) * start_ + 2 * (1 - u) * u * control_ + u * u * target_;
}

eng::Vec3 MapMarchConvoy::curve_direction(double t) const {
  const auto u = static_cast<float>(t);
  // The derivative of the curve. Where it is 0.01 long or less it gives no usable direction, and
  // -z is returned rather than dividing by almost nothing.
  const eng::Vec3 d = 2 * (1 - u) * (control_ - start_) + 2 * u * (target_ - control_);
  const float len2 = glm::dot(d, d);
  return len2 <= 0.0001f ? eng::Vec3(0, 0, -1) : d / std::sqrt(len2);
}

// ---- vehicle --------------------------------------------------------------------------

void MapMarchConvoy::build_vehicle() {
  if (model_) model_->queue_free();
  if (timer_) timer_->queue_free();
  if (hit_) hit_->queue_free();
  WorldStyleContext& ctx = *style_;
  model_ = emplace_child<eng::Node3D>("Model");
  // The time left is never negative, so -1 makes the next place write the new label over its 00:42
  // placeholder.
  shown_seconds_ = -1.0;
  const auto stripe = MapPalette::glow(ctx, color_);
  if (air_) {
    build_helicopter(stripe);
  } else {
    build_ambulance(stripe);
  }
  S::make_band(ctx, *model_, 1.12f, true, {0, 0.12f, 0}, stripe)->set_name("BaseRing");
  timer_ = S::make_label3d(*this, "00:42", {0, air_ ? 2.25f : 1.95f, 0}, color_, 26);
  timer_->set_name("TimerLabel");
  hit_ = S::make_hitbox(*this, 1.5f, 2.2f);
  hit_->tag = S::MARCH_TAG;
  hit_->subject = this;
}

void MapMarchConvoy::build_helicopter(const eng::MaterialPtr& stripe) {
  WorldStyleContext& ctx = *style_;
  eng::Node3D& m = *model_;
  const auto dark = MapPalette::surface(ctx, MapSurface::Dark);
  S::make_box(ctx, m, {0.95f, 0.68f, 1.65f}, {0, 0.5f, 0}, MapPalette::surface(ctx, MapSurface::White))
      ->set_name("Cabin");
  S::make_box(ctx, m, {0.8f, 0.46f, 0.4f}, {0, 0.58f, 0.72f}, MapPalette::surface(ctx, MapSurface::Glass), false)
      ->set_name("Cockpit");
  S::make_box(ctx, m, {0.97f, 0.14f, 1.67f}, {0, 0.4f, 0}, stripe, false);
  S::make_box(ctx, m, {0.22f, 0.22f, 1.5f}, {0, 0.62f, -1.5f}, MapPalette::surface(ctx, MapSurface::White), false);
  S::make_box(ctx, m, {0.06f, 0.5f, 0.42f}, {0, 0.86f, -2.15f}, stripe, false);
  for (float x : {-0.42f, 0.42f}) S::make_box(ctx, m, {0.07f, 0.07f, 1.6f}, {x, 0.08f, 0}, dark, false);
  red_siren_ = S::make_box(ctx, m, {0.18f, 0.1f, 0.18f}, {0, 0.9f, 0.35f}, nullptr, false);
  red_siren_->set_name("RedSiren");
  blue_siren_ = S::make_box(ctx, m, {0.1f, 0.12f, 0.14f}, {0, 1.16f, -2.15f}, nullptr, false);
  blue_siren_->set_name("BlueSiren");
  rotor_ = m.emplace_child<eng::Node3D>("Rotor");
  rotor_->set_position({0, 1.0f, 0});
  S::make_box(ctx, *rotor_, {2.9f, 0.04f, 0.16f}, {}, dark, false);
  S::make_box(ctx, *rotor_, {0.16f, 0.04f, 2.9f}, {}, dark, false);
  S::make_cyl(ctx, *rotor_, 0.08f, 0.08f, 0.16f, {0, -0.08f, 0}, dark, 10, false);
  MapPalette::make_lamp(ctx, *red_siren_, kSirenRed);
  MapPalette::make_lamp(ctx, *blue_siren_, kSirenBlue);
}

void MapMarchConvoy::build_ambulance(const eng::MaterialPtr& stripe) {
  WorldStyleContext& ctx = *style_;
  eng::Node3D& m = *model_;
  const auto white = MapPalette::surface(ctx, MapSurface::White);
  const auto dark = MapPalette::surface(ctx, MapSurface::Dark);
  S::make_box(ctx, m, {1.05f, 0.82f, 1.2f}, {0, 0.55f, -0.27f}, white)->set_name("Body");
  S::make_box(ctx, m, {1.0f, 0.6f, 0.56f}, {0, 0.44f, 0.6f}, white)->set_name("Cab");
  S::make_box(ctx, m, {0.9f, 0.26f, 0.05f}, {0, 0.56f, 0.885f}, MapPalette::surface(ctx, MapSurface::Glass), false)
      ->set_name("Windscreen");
  S::make_box(ctx, m, {1.07f, 0.14f, 1.77f}, {0, 0.42f, 0.05f}, stripe, false);
  for (float x : {-0.5f, 0.5f}) {
    for (float z : {-0.55f, 0.55f}) {
      // Cylinders stand along y; the quarter turn about z lays the axle across the vehicle. A
      // centre height equal to the 0.17 radius puts the wheel's lowest point at 0.
      S::make_cyl(ctx, m, 0.17f, 0.17f, 0.14f, {x, 0.17f, z}, dark, 10, false)->set_rotation_degrees({0.f, 0.f, 90.f});
    }
  }
  // A red cross on the roof, where the map camera sees it.
  const auto red = MapPalette::surface(ctx, MapSurface::RedCross);
  S::make_box(ctx, m, {0.5f, 0.03f, 0.16f}, {0, 0.975f, -0.4f}, red, false);
  S::make_box(ctx, m, {0.16f, 0.03f, 0.5f}, {0, 0.975f, -0.4f}, red, false);
  red_siren_ = S::make_box(ctx, m, {0.26f, 0.12f, 0.16f}, {-0.17f, 1.02f, 0.1f}, nullptr, false);
  red_siren_->set_name("RedSiren");
  blue_siren_ = S::make_box(ctx, m, {0.26f, 0.12f, 0.16f}, {0.17f, 1.02f, 0.1f}, nullptr, false);
  blue_siren_->set_name("BlueSiren");
  // An earlier setup may have built a helicopter; animate would go on turning its released rotor
  // if the pointer were kept.
  rotor_ = nullptr;
  MapPalette::make_lamp(ctx, *red_siren_, kSirenRed);
  MapPalette::make_lamp(ctx, *blue_siren_, kSirenBlue);
}

// ---- trail ----------------------------------------------------------------------------

void MapMarchConvoy::build_trail() {
  if (!trail_) trail_ = emplace_child<eng::Node3D>("TrailSpline");
  trail_->free_children();
  WorldStyleContext& ctx = *style_;
  const auto glow = MapPalette::glow(ctx, color_);
  dashes_ = trail_->emplace_child<eng::InstancedBatch>(ctx.meshes.box({1, 1, 1}), glow, "Dashes");
  dashes_->set_cast_shadow(false);
  const float dist = glm::length(target_ - start_);
  // Just under one dash per unit of distance, within limits: 20 units give 19 steps, and from
  // about 34 units on there are 32 longer ones.
  const int steps = std::clamp(static_cast<int>(0.95f * dist), 10, 32);
  const eng::Vec3 lift{0, kTrailLift, 0};
  for (int i = 0; i < steps; ++i) {
    const double t0 = static_cast<double>(i) / steps;
    const double t1 = std::min(1.0, t0 + 0.55 / steps);
    const eng::Vec3 p0 = curve_point(t0) + lift, p1 = curve_point(t1) + lift;
    const float len = glm::length(p1 - p0);
    // This also keeps the division by len below away from zero.
    if (len < 0.05f) continue;
    // Applied from right to left: the unit box is stretched to len along z, turned onto the chord
    // and moved to its midpoint.
    const eng::Mat4 m = glm::translate(eng::Mat4(1.f), (p0 + p1) * 0.5f) *
                        eng::Node3D::euler_rotation(facing((p1 - p0) / len)) *
                        glm::scale(eng::Mat4(1.f), {0.22f, 0.08f, len});
    dashes_->add_instance(m);
  }
  S::make_torus(ctx, *trail_, 0.65f, 0.85f, start_ + eng::Vec3(0, kRingLift, 0), glow, 16)->set_name("StartRing");
  S::make_torus(ctx, *trail_, 0.9f, 1.15f, target_ + eng::Vec3(0, kRingLift, 0), glow, 20)->set_name("TargetRing");
}

// ---- motion ---------------------------------------------------------------------------

void MapMarchConvoy::place() {
  returning_ = false;
  if (timestamp_mode_) {
    const auto now = static_cast<double>(clock_->now_ms());
    const bool has_return = return_ms_ > arrive_ms_;
    if (now <= arrive_ms_) {
      // Before departure the clamp holds the vehicle at the start while the countdown already runs
      // to the arrival. Leaving at 0 s and arriving at 100 s, it is at 0.25 with 75 s left when
      // the clock reads 25 s. The 1 ms minimum covers equal times.
      progress_ = std::clamp((now - depart_ms_) / std::max(1.0, arrive_ms_ - depart_ms_), 0.0, 1.0);
      seconds_left_ = (arrive_ms_ - now) / 1000.0;
    } else if (has_return && now <= return_ms_) {
      progress_ = 1.0 - std::clamp((now - arrive_ms_) / std::max(1.0, return_ms_ - arrive_ms_), 0.0, 1.0);
      seconds_left_ = (return_ms_ - now) / 1000.0;
      returning_ = true;
    } else {
      progress_ = has_return ? 0.0 : 1.0;
      seconds_left_ = 0.0;
    }
  } else {
    // One pass takes 1 / 0.075, about 13.3 s. From a start of 0.5, 4 s on the clock give 0.8, with
    // 0.2 / 0.075, about 2.7 s, left.
    progress_ = MapMotion::cycle(loop_start_ + LOOP_SPEED * clock_s_);
    seconds_left_ = (1.0 - progress_) / LOOP_SPEED;
  }

  // The node itself moves, but the heading goes to model_ alone, so cancelling the position is
  // enough to hold the trail still.
  set_position(curve_point(progress_) + eng::Vec3(0, air_ ? 0.65f : 0.32f, 0));
  // The trail stays where it was laid, whatever the vehicle does.
  trail_->set_position(-position());
  eng::Vec3 heading = curve_direction(progress_);
  if (returning_) heading = -heading;
  if (glm::dot(heading, heading) > 0.001f) model_->set_rotation_degrees(facing(heading));

  // The text changes once a second; only then is it written again.
  const double shown = std::ceil(seconds_left_);
  // Rounding up leaves 0 for the end alone: 2.3 s compares as 3. The direction is compared too, as
  // the arrow must change even if the rounded seconds do not.
  if (shown != shown_seconds_ || returning_ != shown_returning_) {
    shown_seconds_ = shown;
    shown_returning_ = returning_;
    timer_->text = (returning_ ? "↩ " : "") + S::format_countdown(seconds_left_);
  }
}

void MapMarchConvoy::update(double dt) {
  // The clock advances before the visibility test, so hidden updates still count. model_ stands
  // for all the parts, since setup builds them together.
  clock_s_ += dt;
  if (!model_ || !is_visible_in_tree()) return;
  place();
  animate();
}

void MapMarchConvoy::animate() {
  if (rotor_) rotor_->set_rotation_degrees({0.f, MapMotion::spin_degrees(24.0, clock_s_), 0.f});
  // The lamps swap within each cycle of about 0.13 s: a clock of 0.1 s gives 0.75 and lights red,
  // 0.15 s gives 0.125 and lights blue.
  const bool red_lit = MapMotion::cycle(7.5 * clock_s_) > 0.5;
  MapPalette::set_lamp(*red_siren_, kSirenRed, red_lit ? 1.f : 0.18f);
  MapPalette::set_lamp(*blue_siren_, red_lit ? kSirenBlue : kSirenBlueLit, red_lit ? 0.18f : 1.f);
}

}  // namespace game
