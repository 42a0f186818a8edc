#pragma once
// The root of a live scene: runs the per-frame update, owns the current camera choice and
// routes queue_free to the frame's deferred free.

#include "engine/core/DeferredFree.hpp"
#include "engine/scene/Node.hpp"

#include <memory>

namespace eng {

class Camera;

class SceneTree {
 public:
  // `bin` is the frame's deferred free (FrameLoop::deferred()); it outlives the tree.
  explicit SceneTree(DeferredFree& bin);
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  Node& root() { return *root_; }
  const Node& root() const { return *root_; }
  DeferredFree& deferred() { return bin_; }

  // Per-frame update of every node, parents before children.
  void update(double dt) { root_->update_tree(dt); }

  // The camera the views render with; null when none is current (or it left the tree).
  Camera* current_camera() const { return camera_; }

 private:
  friend class Camera;
  void set_current_camera(Camera* camera) { camera_ = camera; }

  DeferredFree& bin_;
  std::unique_ptr<Node> root_;
  Camera* camera_ = nullptr;
};

}  // namespace eng
