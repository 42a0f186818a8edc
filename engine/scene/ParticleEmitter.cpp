#include "engine/scene/ParticleEmitter.hpp"

#include "engine/scene/LinearColor.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr int kMaxParticles = 10000;

// A unit vector within `spread` radians of the unit vector `axis`, uniform over the cap.
Vec3 cone_direction(const Vec3& axis, float spread, Random& rng) {
  const float cos_max = std::cos(std::clamp(spread, 0.f, glm::pi<float>()));
  const float cos_t = 1.f - static_cast<float>(rng.randf()) * (1.f - cos_max);
  const float sin_t = std::sqrt(std::max(0.f, 1.f - cos_t * cos_t));
  const float phi = static_cast<float>(rng.randf()) * glm::two_pi<float>();
  const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  const Vec3 u = glm::normalize(glm::cross(helper, axis));
  const Vec3 v = glm::cross(axis, u);
  return axis * cos_t + (u * std::cos(phi) + v * std::sin(phi)) * sin_t;
}

float between(float lo, float hi, Random& rng) {
  if (hi < lo) std::swap(lo, hi);
  return lo + (hi - lo) * static_cast<float>(rng.randf());
}
}  // namespace

ParticleEmitter::ParticleEmitter(std::string name)
    : Node3D(NodeKind::ParticleEmitter, std::move(name)), random_(1) {
  configure({});
}

void ParticleEmitter::configure(const ParticleSettings& settings) {
  settings_ = settings;
  settings_.amount = std::clamp(settings_.amount, 0, kMaxParticles);
  if (!(settings_.lifetime > 0.f)) settings_.lifetime = 0.001f;
  const float len = glm::length(settings_.direction);
  settings_.direction = len > 0.f ? settings_.direction / len : Vec3(0, 1, 0);
  linear_ramp_.clear();
  for (const ColorStop& s : settings_.color_ramp) {
    Vec4 c = to_linear(s.color);
    c.a = std::clamp(c.a, 0.f, 1.f);
    linear_ramp_.push_back({std::isfinite(s.at) ? s.at : 0.f, c});
  }
  std::stable_sort(linear_ramp_.begin(), linear_ramp_.end(),
                   [](const LinearStop& a, const LinearStop& b) { return a.at < b.at; });
  restart();
}

void ParticleEmitter::restart() {
  random_.seed(settings_.seed);
  particles_.assign(static_cast<std::size_t>(settings_.amount), Particle{});
  next_slot_ = 0;
  // The first particle is born on the first update.
  since_birth_ = settings_.amount > 0 ? settings_.lifetime / static_cast<float>(settings_.amount) : 0.0;
}

void ParticleEmitter::spawn(float age) {
  if (particles_.empty()) return;
  Particle& p = particles_[next_slot_];
  next_slot_ = (next_slot_ + 1) % particles_.size();
  const Vec3& h = settings_.emission_box;
  p.origin = {between(-h.x, h.x, random_), between(-h.y, h.y, random_),
              between(-h.z, h.z, random_)};
  const float speed = between(settings_.speed_min, settings_.speed_max, random_);
  p.initial_velocity =
      cone_direction(settings_.direction, glm::radians(settings_.spread_degrees), random_) * speed;
  p.scale = between(settings_.scale_min, settings_.scale_max, random_);
  p.age = age;
  p.alive = true;
}

void ParticleEmitter::update(double dt) {
  if (!(dt > 0.0) || !std::isfinite(dt) || particles_.empty()) return;
  const double interval = static_cast<double>(settings_.lifetime) / settings_.amount;
  // Age the living first, then add the births of this step with the age they have
  // reached by its end; a long step never births more than one generation.
  for (Particle& p : particles_) {
    if (p.alive) p.age += static_cast<float>(dt);
  }
  if (emitting_) {
    // The newest birth of this step happened `rest` seconds ago, each earlier one an
    // interval before it; only the last `amount` can still be alive. The oldest comes
    // first so that slots are reused in the order they were filled. Counting births as
    // an integer keeps a step of any length finite.
    since_birth_ += dt;
    const double births = std::floor(since_birth_ / interval);
    if (births >= 1.0) {
      const double rest = std::fmod(since_birth_, interval);
      const auto n = static_cast<int>(std::min(births, static_cast<double>(settings_.amount)));
      for (int j = n - 1; j >= 0; --j) spawn(static_cast<float>(rest + j * interval));
      since_birth_ = rest;
    }
  }
  const Vec3 a = settings_.acceleration;
  for (Particle& p : particles_) {
    if (!p.alive) continue;
    if (p.age >= settings_.lifetime) {
      p.alive = false;
      continue;
    }
    p.position = p.origin + p.initial_velocity * p.age + 0.5f * a * p.age * p.age;
    p.velocity = p.initial_velocity + a * p.age;
    p.color = ramp_color(p.age / settings_.lifetime);
  }
}

Vec4 ParticleEmitter::ramp_color(float t) const {
  if (linear_ramp_.empty()) return Vec4(1.f);
  const auto next = std::find_if(linear_ramp_.begin(), linear_ramp_.end(),
                                 [t](const LinearStop& s) { return s.at > t; });
  if (next == linear_ramp_.begin()) return next->color;
  if (next == linear_ramp_.end()) return linear_ramp_.back().color;
  const LinearStop& prev = *(next - 1);
  return glm::mix(prev.color, next->color, (t - prev.at) / (next->at - prev.at));
}

std::size_t ParticleEmitter::live_count() const {
  return static_cast<std::size_t>(
      std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.alive; }));
}

Aabb ParticleEmitter::local_bounds() const {
  const float t = settings_.lifetime;
  const float speed = std::max(std::abs(settings_.speed_min), std::abs(settings_.speed_max));
  const Vec3 reach = Vec3(speed * t) + 0.5f * glm::abs(settings_.acceleration) * t * t;
  float size = 0.f;
  if (mesh_ && !mesh_->bounds().empty()) {
    const Vec3 e = glm::max(glm::abs(mesh_->bounds().min), glm::abs(mesh_->bounds().max));
    size = glm::length(e) *
           std::max(std::abs(settings_.scale_min), std::abs(settings_.scale_max));
  }
  return Aabb::from_center_extents(Vec3(0.f), glm::abs(settings_.emission_box) + reach + size);
}

}  // namespace eng
