/*
 * Keeps ownership, parent and tree pointers in step as nodes are attached, detached and freed, and
 * runs the frame update. Enter hooks run parent first and exit hooks children first, so a node's
 * ancestors are in the tree at both. While walking_ is above zero, removal leaves null slots that
 * the lookups step over.
 */
#include "engine/scene/Node.hpp"

#include "engine/scene/SceneTree.hpp"

#include <algorithm>

namespace eng {

Node::~Node() = default;

void Node::attach(std::unique_ptr<Node> child) {
  if (!child) return;
  Node* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  // Comes before the enter hooks, so one that reads a cached placement gets it under the new
  // parent.
  raw->on_ancestor_moved();
  if (tree_) raw->enter_tree(tree_);
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
  if (!child || child->parent_ != this) return nullptr;
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> out = std::move(*it);
  if (walking_ > 0) {
    has_holes_ = true;  // compacted when the walk ends
  } else {
    children_.erase(it);
  }
  // Exit hooks still see the old parent; the move notice waits until parent_ is null.
  if (out->tree_) out->exit_tree();
  out->parent_ = nullptr;
  out->on_ancestor_moved();
  return out;
}

void Node::queue_free() {
  if (!parent_) return;
  // Saved first because remove_child clears tree_. Without a tree, self destroys this node on
  // return.
  SceneTree* tree = tree_;
  std::unique_ptr<Node> self = parent_->remove_child(this);
  if (tree) tree->deferred().queue(std::move(self));
}

void Node::free_children() {
  while (Node* c = child(0)) c->queue_free();
}

std::size_t Node::child_count() const {
  if (!has_holes_) return children_.size();
  return static_cast<std::size_t>(
      std::count_if(children_.begin(), children_.end(), [](const auto& c) { return c != nullptr; }));
}

Node* Node::child(std::size_t index) const {
  if (!has_holes_) return index < children_.size() ? children_[index].get() : nullptr;
  for (const auto& c : children_) {
    if (!c) continue;
    if (index == 0) return c.get();
    --index;
  }
  return nullptr;
}

Node* Node::find_child(std::string_view name, bool recursive) const {
  for (const auto& c : children_) {
    if (!c) continue;
    if (c->name_ == name) return c.get();
    if (recursive) {
      if (Node* found = c->find_child(name, true)) return found;
    }
  }
  return nullptr;
}

bool Node::is_visible_in_tree() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->visible_) return false;
  }
  return true;
}

void Node::update_tree(double dt) {
  if (pause_while_hidden_ && !visible_) {
    // Three hidden steps of 0.5 s bank 1.5, so the first shown step of 0.5 hands 2.0 to update and
    // the children.
    paused_seconds_ += dt;
    return;
  }
  dt += paused_seconds_;
  paused_seconds_ = 0.0;
  update(dt);
  if (update_children_) for_each_child([dt](Node& c) { c.update_tree(dt); });
}

void Node::on_ancestor_moved() { notify_children_moved(); }

void Node::notify_children_moved() {
  for (const auto& c : children_) {
    if (c) c->on_ancestor_moved();
  }
}

void Node::enter_tree(SceneTree* tree) {
  tree_ = tree;
  on_enter_tree();
  for_each_child([tree](Node& c) { c.enter_tree(tree); });
}

void Node::exit_tree() {
  for_each_child([](Node& c) { c.exit_tree(); });
  on_exit_tree();
  tree_ = nullptr;
}

void Node::end_walk() const {
  // Walks can nest: only the outermost compacts, since erasing earlier would shift the indices of
  // those still running.
  if (--walking_ == 0 && has_holes_) {
    std::erase(children_, nullptr);
    has_holes_ = false;
  }
}

}  // namespace eng
