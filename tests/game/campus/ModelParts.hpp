#pragma once
// Looking into a built campus model: its mesh objects, their bounds and labels, and box
// faces that would fight in the depth buffer.

#include "engine/scene/Label3D.hpp"
#include "engine/scene/MeshInstance.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace testing_support {

template <class T, eng::NodeKind Kind>
void collect(const eng::Node& n, std::vector<const T*>& out) {
  if (n.kind() == Kind) out.push_back(static_cast<const T*>(&n));
  for (std::size_t i = 0; i < n.child_count(); ++i) collect<T, Kind>(*n.child(i), out);
}

inline std::vector<const eng::MeshInstance*> meshes_under(const eng::Node& n) {
  std::vector<const eng::MeshInstance*> out;
  collect<eng::MeshInstance, eng::NodeKind::MeshInstance>(n, out);
  return out;
}

inline std::vector<const eng::Label3D*> labels_under(const eng::Node& n) {
  std::vector<const eng::Label3D*> out;
  collect<eng::Label3D, eng::NodeKind::Label3D>(n, out);
  return out;
}

inline std::vector<std::string> label_texts(const eng::Node& n) {
  std::vector<std::string> out;
  for (const auto* l : labels_under(n)) out.push_back(l->text);
  return out;
}

// The bounds of every mesh under the node, in world space.
inline eng::Aabb bounds_under(const eng::Node& n) {
  eng::Aabb b;
  for (const auto* m : meshes_under(n)) b.grow(m->global_bounds());
  return b;
}

}  // namespace testing_support

namespace testing_support {

// Pairs of boxes of different materials with a face in the same plane, facing the same
// way and overlapping: where both show, the depth test cannot choose and the picture
// flickers. Only boxes whose world placement keeps them axis-aligned are compared.
inline std::string describe(const eng::Aabb& b) {
  const auto c = b.center(), e = b.extents() * 2.f;
  char text[96];
  std::snprintf(text, sizeof text, "box %.3gx%.3gx%.3g at (%.3g, %.3g, %.3g)", e.x, e.y, e.z, c.x, c.y, c.z);
  return text;
}

inline std::vector<std::string> coplanar_faces(const eng::Node& root) {
  struct Box {
    eng::Aabb b;
    const eng::MeshInstance* m;
  };
  std::vector<Box> boxes;
  for (const auto* m : meshes_under(root)) {
    if (!m->mesh() || m->mesh()->vertices().size() != 24) continue;  // boxes have 24 corners
    const eng::Mat4& t = m->global_transform();
    bool aligned = true;
    for (int c = 0; c < 3; ++c) {
      int nonzero = 0;
      for (int r = 0; r < 3; ++r) nonzero += std::abs(t[c][r]) > 1e-4f;
      aligned &= nonzero == 1;
    }
    if (aligned) boxes.push_back({m->global_bounds(), m});
  }
  std::vector<std::string> out;
  constexpr float eps = 1e-4f;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box &a = boxes[i], &b = boxes[j];
      if (a.m->material() == b.m->material()) continue;
      for (int k = 0; k < 3; ++k) {
        const int u = (k + 1) % 3, v = (k + 2) % 3;
        const float ou = std::min(a.b.max[u], b.b.max[u]) - std::max(a.b.min[u], b.b.min[u]);
        const float ov = std::min(a.b.max[v], b.b.max[v]) - std::max(a.b.min[v], b.b.min[v]);
        if (ou <= eps || ov <= eps) continue;
        // Faces turned down stand on something or face the ground; they never show.
        const bool low = k != 1 && std::abs(a.b.min[k] - b.b.min[k]) < eps;
        const bool high = std::abs(a.b.max[k] - b.b.max[k]) < eps;
        if (low || high) out.push_back(describe(a.b) + " / " + describe(b.b) + " on axis " + std::to_string(k));
      }
    }
  }
  return out;
}

}  // namespace testing_support
