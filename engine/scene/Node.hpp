#pragma once
// Base of the scene tree: a named node that owns its children.
//
// Children live in insertion order. A node can be detached while its parent is walking
// its children (for example from inside an update): the slot is emptied at once and the
// list is compacted when the walk ends, so no child is skipped or visited twice.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SceneTree;

// What a node is, so that the renderer and the pick query can sort nodes without RTTI.
enum class NodeKind : std::uint8_t {
  Plain,
  Spatial,
  MeshInstance,
  InstancedBatch,
  ParticleEmitter,
  Label3D,
  DirectionalLight,
  PointLight,
  Camera,
  PickArea,
  Environment,
};

class Node {
 public:
  explicit Node(std::string name = {}) : Node(NodeKind::Plain, std::move(name)) {}
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  NodeKind kind() const { return kind_; }
  // True for Node3D and everything derived from it.
  bool is_spatial() const { return kind_ != NodeKind::Plain && kind_ != NodeKind::Environment; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  Node* parent() const { return parent_; }
  SceneTree* tree() const { return tree_; }
  bool is_inside_tree() const { return tree_ != nullptr; }

  // Takes ownership and returns the child (null in, null out). To move a node to another
  // parent, take it out with remove_child first.
  template <class T>
  T* add_child(std::unique_ptr<T> child) {
    T* raw = child.get();
    attach(std::unique_ptr<Node>(std::move(child)));
    return raw;
  }
  template <class T, class... Args>
  T* emplace_child(Args&&... args) {
    return add_child(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // Detaches a direct child and hands it back; null when `child` is not one.
  std::unique_ptr<Node> remove_child(Node* child);
  // Detaches this node now and destroys it when the frame ends (the tree's deferred free).
  // Outside a tree there is no frame to wait for and the node is destroyed at once. The
  // root of a tree is never freed this way.
  void queue_free();
  // Queue-frees every child.
  void free_children();

  std::size_t child_count() const;
  // The i-th child in order (skipping slots emptied during a walk); null past the end.
  Node* child(std::size_t index) const;
  // First direct child with that name, or with `recursive` the first in pre-order.
  Node* find_child(std::string_view name, bool recursive = false) const;

  bool visible() const { return visible_; }
  void set_visible(bool visible) { visible_ = visible; }
  void show() { visible_ = true; }
  void hide() { visible_ = false; }
  // Visible itself and every ancestor visible.
  bool is_visible_in_tree() const;

  // Per-frame hook with the elapsed seconds; hidden nodes are updated too.
  virtual void update(double /*dt*/) {}
  // Runs update on this node, then on its children in order (pre-order).
  void update_tree(double dt);

  // For large scenes whose animations are closed-form functions of time. A node that
  // pauses while hidden is skipped with its whole subtree while hidden itself; the time
  // it missed is added to its first update once shown again, so its clocks read as if
  // it had never paused.
  void set_pause_while_hidden(bool pause) { pause_while_hidden_ = pause; }
  // A node that poses its children itself, whose children have no updates of their own,
  // ends the walk at itself.
  void set_update_children(bool update) { update_children_ = update; }

  // Calls `fn(child)` for every child in order; safe against detaching during the walk.
  template <class Fn>
  void for_each_child(Fn&& fn) const {
    ++walking_;
    for (std::size_t i = 0; i < children_.size(); ++i) {
      if (Node* c = children_[i].get()) fn(*c);
    }
    end_walk();
  }

 protected:
  Node(NodeKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

  virtual void on_enter_tree() {}
  virtual void on_exit_tree() {}
  // Called on this node and its subtree when an ancestor's placement changes.
  virtual void on_ancestor_moved();
  void notify_children_moved();

 private:
  friend class SceneTree;
  void attach(std::unique_ptr<Node> child);
  void enter_tree(SceneTree* tree);
  void exit_tree();
  void end_walk() const;

  NodeKind kind_;
  std::string name_;
  Node* parent_ = nullptr;
  SceneTree* tree_ = nullptr;
  bool visible_ = true;
  bool pause_while_hidden_ = false;
  bool update_children_ = true;
  double paused_seconds_ = 0.0;
  mutable int walking_ = 0;
  mutable bool has_holes_ = false;
  mutable std::vector<std::unique_ptr<Node>> children_;
};

}  // namespace eng
