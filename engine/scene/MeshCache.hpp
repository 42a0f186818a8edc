#pragma once
// Hands out one shared primitive mesh per distinct set of parameters, so that every box of
// the same size (and so on) is one mesh. Shapes that differ only in size are stretches of
// one unit shape (see Mesh), so the renderer draws boxes of every size together, and
// likewise cylinders and cones of one taper, spheres and ellipsoids, tori of one
// thickness; a shape that is flat in some direction stays a mesh of its own.
// The cache keeps its meshes until it is destroyed or cleared; the owner of the scenes
// that use it (a view, or the application) owns it.

#include "engine/scene/Mesh.hpp"

#include <array>
#include <cstddef>
#include <unordered_map>

namespace eng {

class MeshCache {
 public:
  MeshPtr box(const Vec3& size);
  MeshPtr cylinder(float top_radius, float bottom_radius, float height, int radial_segments);
  MeshPtr sphere(float radius, float height, int radial_segments, int rings);
  MeshPtr torus(float inner_radius, float outer_radius, int rings, int ring_segments);
  MeshPtr tube(float radius, float height, int radial_segments);

  std::size_t size() const { return meshes_.size(); }
  void clear() { meshes_.clear(); }

 private:
  struct Key {
    int shape = 0;
    std::array<float, 4> f{};
    std::array<int, 2> i{};
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  template <class Make>
  MeshPtr get(Key key, Make&& make);
  // The shape of `key`: a stretch of the unit shape of `unit_key` by `scale` when every
  // part of the scale is above zero, else built by `make`.
  template <class MakeUnit, class Make>
  MeshPtr stretched(const Key& key, const Key& unit_key, const Vec3& scale, MakeUnit&& make_unit,
                    Make&& make);

  std::unordered_map<Key, MeshPtr, KeyHash> meshes_;
};

}  // namespace eng
