#pragma once
// Looking into a built campus model: its mesh objects, their bounds and labels.

#include "engine/scene/Label3D.hpp"
#include "engine/scene/MeshInstance.hpp"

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
