/*
 * Ties the root node's time in the tree to this object's lifetime.
 */
#include "engine/scene/SceneTree.hpp"

namespace eng {

SceneTree::SceneTree(DeferredFree& bin) : bin_(bin), root_(std::make_unique<Node>("root")) {
  root_->enter_tree(this);
}

SceneTree::~SceneTree() {
  camera_ = nullptr;
  root_->exit_tree();
}

}  // namespace eng
