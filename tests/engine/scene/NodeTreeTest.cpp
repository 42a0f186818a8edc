/*
 * Exercises a scene tree through its public calls: ownership and search, inherited visibility, the
 * order of the update walk, enter and exit notices, and the current camera. Parents own their
 * children, so the raw pointers kept by the tests are good only while some owner still holds the
 * node. A node freed inside a tree is detached at once but handed to the DeferredFree bin, which
 * destroys it on flush. Each bin is declared before the tree that is built on it, so it is also
 * destroyed after that tree.
 */
#include "engine/scene/Camera.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/SceneTree.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Node;

// Records updates, tree entry and exit and destruction into a shared log.
struct ProbeNode : Node {
  ProbeNode(std::string n, std::vector<std::string>& log) : Node(std::move(n)), log_(log) {}
  // The Node base is destroyed after this body, so name() still works here, and children owned by
  // the base log their own destruction after their parent.
  ~ProbeNode() override { log_.push_back("~" + name()); }
  void update(double) override {
    log_.push_back("update " + name());
    if (on_update) on_update();
  }
  void on_enter_tree() override { log_.push_back("enter " + name()); }
  void on_exit_tree() override { log_.push_back("exit " + name()); }
  // Optional hook: an empty one is skipped. It runs after the update entry is written, so whatever
  // it triggers appears in the log behind that entry.
  std::function<void()> on_update;
  // Held by reference and written to even by the destructor, so the vector must outlive every
  // probe; tests declare it before the bin and the tree.
  std::vector<std::string>& log_;
};

TEST(NodeTree, OwnsFindsAndRemovesChildren) {
  Node root("root");
  auto* a = root.emplace_child<Node>("a");
  auto* b = root.emplace_child<Node>("b");
  auto* deep = a->emplace_child<Node>("deep");
  EXPECT_EQ(root.child_count(), 2u);
  EXPECT_EQ(root.child(1), b);
  EXPECT_EQ(root.child(2), nullptr);
  EXPECT_EQ(root.find_child("b"), b);
  // Without the second argument only direct children are searched, and "deep" is a grandchild
  // here.
  EXPECT_EQ(root.find_child("deep"), nullptr);
  EXPECT_EQ(root.find_child("deep", true), deep);
  EXPECT_EQ(deep->parent(), a);
  // A recursive search walks in pre-order: a's subtree before a's later sibling.
  auto* later = root.emplace_child<Node>("deep");
  EXPECT_EQ(root.find_child("deep", true), deep);
  EXPECT_EQ(root.find_child("deep"), later);
  root.remove_child(later);

  EXPECT_EQ(root.remove_child(deep), nullptr);  // not a direct child
  // Removal hands ownership back to the caller. Dropping the result would destroy the node and its
  // subtree, leaving a and deep dangling.
  auto taken = root.remove_child(a);
  ASSERT_EQ(taken.get(), a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(root.child_count(), 1u);
  b->add_child(std::move(taken));
  EXPECT_EQ(root.find_child("deep", true), deep);
}

TEST(NodeTree, VisibilityIsInherited) {
  Node root;
  auto* group = root.emplace_child<Node>();
  auto* leaf = group->emplace_child<Node>();
  EXPECT_TRUE(leaf->is_visible_in_tree());
  group->hide();
  // visible() reports the node's own flag, which hiding an ancestor leaves alone; only
  // is_visible_in_tree() takes the ancestors into account.
  EXPECT_TRUE(leaf->visible());
  EXPECT_FALSE(leaf->is_visible_in_tree());
  group->show();
  leaf->hide();
  EXPECT_FALSE(leaf->is_visible_in_tree());
  EXPECT_TRUE(group->is_visible_in_tree());
}

TEST(NodeTree, UpdatesParentsBeforeChildrenAndSurvivesRemovalDuringTheWalk) {
  std::vector<std::string> log;
  eng::DeferredFree bin;
  eng::SceneTree tree(bin);
  auto* a = tree.root().add_child(std::make_unique<ProbeNode>("a", log));
  a->add_child(std::make_unique<ProbeNode>("a1", log));
  auto* b = tree.root().add_child(std::make_unique<ProbeNode>("b", log));
  tree.root().add_child(std::make_unique<ProbeNode>("c", log));
  // b frees its earlier sibling a and itself while the root walks its children.
  b->on_update = [&] {
    a->queue_free();
    // Here b frees itself while its own hook is still running. That works because destruction
    // waits for the flush, so the function object outlives the call.
    b->queue_free();
  };
  // Adding the probes has already logged their "enter" entries.
  log.clear();
  tree.update(0.016);
  // Exits are logged inside b's update, children before parents, and c still gets its turn
  // although two earlier siblings have left the list.
  const std::vector<std::string> expected = {"update a", "update a1", "update b", "exit a1",
                                             "exit a",   "exit b",    "update c"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(tree.root().child_count(), 1u);
  // The count is of detached subtrees: a1 stays inside a and is not pending on its own.
  EXPECT_EQ(bin.pending(), 2u);  // detached now, destroyed at the end of the frame

  log.clear();
  bin.flush();
  EXPECT_EQ(log, (std::vector<std::string>{"~a", "~a1", "~b"}));
}

// A paused subtree catches up on the time it missed; a node that poses its children ends
// the walk; a node that does not pause is updated while hidden.
TEST(NodeTree, PausedWhileHiddenSubtreesCatchUpAndLeafUpdatesStopTheWalk) {
  struct Clocked : Node {
    using Node::Node;
    void update(double dt) override {
      seconds += dt;
      ++calls;
    }
    double seconds = 0.0;
    int calls = 0;
  };
  eng::DeferredFree bin;
  eng::SceneTree tree(bin);
  auto* paused = tree.root().emplace_child<Clocked>("paused");
  auto* inner = paused->emplace_child<Clocked>("inner");
  auto* always = tree.root().emplace_child<Clocked>("always");
  auto* posed = tree.root().emplace_child<Clocked>("posed");
  auto* part = posed->emplace_child<Clocked>("part");
  paused->set_pause_while_hidden(true);
  posed->set_update_children(false);

  tree.update(0.5);
  paused->hide();
  always->hide();
  tree.update(1.0);
  tree.update(2.0);
  EXPECT_EQ(inner->calls, 1);
  EXPECT_DOUBLE_EQ(inner->seconds, 0.5);
  EXPECT_EQ(always->calls, 3);
  paused->show();
  tree.update(0.25);
  // The hidden steps add up to 1.0 + 2.0 = 3.0, which paused and inner receive together with the
  // next 0.25 in one call: 0.5 + 3.25 = 3.75. The node "always" reaches the same sum in four
  // separate calls.
  for (const Clocked* n : {paused, inner, always}) {
    EXPECT_DOUBLE_EQ(n->seconds, 3.75) << n->name();
  }
  EXPECT_EQ(paused->calls, 2);
  // The missed time is handed over once only, so this step adds just 0.25 to inner.
  tree.update(0.25);
  EXPECT_DOUBLE_EQ(inner->seconds, 4.0);
  EXPECT_EQ(posed->calls, 5);
  EXPECT_EQ(part->calls, 0);
}

TEST(NodeTree, EnteringAndLeavingTheTreeReachesTheWholeSubtree) {
  std::vector<std::string> log;
  eng::DeferredFree bin;
  eng::SceneTree tree(bin);
  auto group = std::make_unique<ProbeNode>("g", log);
  group->add_child(std::make_unique<ProbeNode>("g1", log));
  EXPECT_FALSE(group->is_inside_tree());
  Node* g = tree.root().add_child(std::move(group));
  EXPECT_EQ(log, (std::vector<std::string>{"enter g", "enter g1"}));
  EXPECT_EQ(g->child(0)->tree(), &tree);
  log.clear();
  auto out = tree.root().remove_child(g);
  EXPECT_EQ(log, (std::vector<std::string>{"exit g1", "exit g"}));
  EXPECT_FALSE(out->child(0)->is_inside_tree());

  // Outside a tree queue_free has no frame to wait for.
  log.clear();
  // The node is destroyed within this call, so the pointer from child(0) must not be used again.
  out->child(0)->queue_free();
  EXPECT_EQ(log, (std::vector<std::string>{"~g1"}));
  EXPECT_EQ(out->child_count(), 0u);
}

TEST(NodeTree, CurrentCameraIsForgottenWhenItLeaves) {
  eng::DeferredFree bin;
  eng::SceneTree tree(bin);
  auto* rig = tree.root().emplace_child<Node>("rig");
  auto* cam = rig->emplace_child<eng::Camera>("cam");
  auto* other = tree.root().emplace_child<eng::Camera>("other");
  EXPECT_EQ(tree.current_camera(), nullptr);
  cam->make_current();
  EXPECT_TRUE(cam->is_current());
  other->make_current();
  EXPECT_FALSE(cam->is_current());
  cam->make_current();
  // The camera is not freed itself; it leaves along with its parent, and that alone must clear the
  // tree's current camera. The bin still holds rig, so the pointer remains usable below.
  rig->queue_free();
  EXPECT_EQ(tree.current_camera(), nullptr);
  other->make_current();
  rig->free_children();  // no longer in the tree: nothing changes for the tree
  EXPECT_EQ(tree.current_camera(), other);
}

}  // namespace
