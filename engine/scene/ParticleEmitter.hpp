#pragma once
// Particles simulated on the CPU and drawn as instances of one mesh and material.
//
// While emitting, one particle is born every lifetime / amount seconds at a random point
// of the emission box (half extents, around the emitter's origin), moving in a random
// direction within `spread_degrees` of `direction` at a random speed within the speed
// range, with a random scale within the scale range. It then moves under the constant
// acceleration and dies when it reaches its lifetime, so at most `amount` live at once.
// The simulation runs in the emitter's own space: particles follow the emitter.
//
// A particle's colour follows its life along the colour ramp: stops at fractions of the
// lifetime (0 at birth, 1 at death), blended in linear light between them and held before
// the first and after the last. The colour multiplies the material's and its alpha is
// the particle's opacity: particles below full opacity are drawn blended.

#include "engine/core/Color.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/Aabb.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scene/Mesh.hpp"
#include "engine/scene/Node3D.hpp"

#include <cstdint>
#include <vector>

namespace eng {

struct ColorStop {
  float at = 0.f;  // fraction of the lifetime
  Color color{1, 1, 1, 1};
};

struct ParticleSettings {
  int amount = 16;
  float lifetime = 1.f;
  Vec3 emission_box{0.f};
  Vec3 direction{0, 1, 0};
  float spread_degrees = 45.f;
  Vec3 acceleration{0, -9.8f, 0};
  float speed_min = 1.f;
  float speed_max = 1.f;
  float scale_min = 1.f;
  float scale_max = 1.f;
  std::vector<ColorStop> color_ramp{};  // empty: white and opaque all life long
  std::uint64_t seed = 1;  // same seed, same particles
};

struct Particle {
  Vec3 position{0.f};
  Vec3 velocity{0.f};
  float age = 0.f;
  float scale = 1.f;
  Vec4 color{1.f};  // linear, alpha the opacity: the ramp at the particle's age
  bool alive = false;
  // Birth state; the motion is evaluated in closed form from it.
  Vec3 origin{0.f};
  Vec3 initial_velocity{0.f};
};

class ParticleEmitter : public Node3D {
 public:
  explicit ParticleEmitter(std::string name = {});

  // Replaces the settings and starts over (no particle alive).
  void configure(const ParticleSettings& settings);
  const ParticleSettings& settings() const { return settings_; }

  const MeshPtr& mesh() const { return mesh_; }
  void set_mesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
  const MaterialPtr& material() const { return material_; }
  void set_material(MaterialPtr material) { material_ = std::move(material); }
  bool cast_shadow() const { return cast_shadow_; }
  void set_cast_shadow(bool on) { cast_shadow_ = on; }

  bool emitting() const { return emitting_; }
  // Stopping lets the live particles finish; starting again resumes the births.
  void set_emitting(bool on) { emitting_ = on; }
  void restart();

  void update(double dt) override;

  const std::vector<Particle>& particles() const { return particles_; }
  std::size_t live_count() const;
  // Where particles can be, in the emitter's space, whatever the random draws.
  Aabb local_bounds() const;

 private:
  void spawn(float age);
  Vec4 ramp_color(float life_fraction) const;

  ParticleSettings settings_;
  struct LinearStop {
    float at;
    Vec4 color;
  };
  std::vector<LinearStop> linear_ramp_;  // the ramp's stops in order, colours linear
  MeshPtr mesh_;
  MaterialPtr material_;
  bool cast_shadow_ = false;
  bool emitting_ = true;
  Random random_;
  std::vector<Particle> particles_;
  std::size_t next_slot_ = 0;
  double since_birth_ = 0.0;  // seconds since the last birth
};

}  // namespace eng
