/*
 * Keeps one tree of elements arranged and drawn in a space 1920 units tall, whatever the window's
 * pixel size. A resize marks the root, the layout pass walks down the marked elements, and drawing
 * walks the tree again, carrying transforms, opacity and clips along. Focus and resize notes are
 * held as refs, so an element may go away while one is outstanding. Removed elements wait in the
 * graveyard until the frame ends.
 */
#include "engine/ui/UiRoot.hpp"

#include "engine/ui/DrawList.hpp"

#include <algorithm>

namespace eng::ui {

UiRoot::UiRoot(const DisplayInfo& display) : display_(display), root_control_(std::make_unique<Control>()) {
  root_control_->set_name("root");
  // The root itself never takes a press: what no element takes goes to the 3D view.
  root_control_->set_press_mode(PressMode::Ignore);
  root_control_->set_root_recursive(this);
  set_display(display);
}

UiRoot::~UiRoot() {
  root_control_.reset();
  graveyard_.clear();
}

// Only a change of design size causes layout. Going from 1080x1920 to 2160x3840 pixels keeps
// 1080x1920 units, so just the pixels per unit change, from 1 to 2.
void UiRoot::set_display(const DisplayInfo& display) {
  display_ = display;
  const Vec2 d = design_size();
  Control& r = *root_control_;
  if (r.rect_.w != d.x || r.rect_.h != d.y) {
    r.rect_ = {0, 0, d.x, d.y};
    r.needs_arrange_ = true;
    note_resized(r);
  }
}

Vec2 UiRoot::design_size() const {
  const float w = static_cast<float>(std::max(display_.width, 1));
  const float h = static_cast<float>(std::max(display_.height, 1));
  return {kDesignHeight * w / h, kDesignHeight};
}

float UiRoot::pixels_per_unit() const {
  return static_cast<float>(std::max(display_.height, 1)) / kDesignHeight;
}

Vec2 UiRoot::to_design(Vec2 window_px) const { return window_px / pixels_per_unit(); }

Vec2 UiRoot::to_window(Vec2 units) const { return units * pixels_per_unit(); }

void UiRoot::insert_layer(std::unique_ptr<Control> layer, int order) {
  if (!layer) return;
  Control* raw = layer.get();
  std::erase_if(layer_orders_, [](const auto& e) { return !e.first; });
  raw->set_preset(Preset::FullRect);
  root_control_->add(std::move(layer));
  layer_orders_.emplace_back(raw->ref(), order);
  // The new layer goes just below the first root child whose order is above its own
  // (after those of equal order), so layers stay sorted even where other children of the
  // root sit between them; plain children of the root count as order 0.
  auto order_of = [this](const Control* c) {
    for (const auto& [ref, o] : layer_orders_) {
      if (ref.refers_to(c)) return o;
    }
    return 0;
  };
  auto& kids = root_control_->children_;
  // The last slot is kept when no sibling has a higher order. With siblings of orders 0, 10 and
  // 20, a new layer of order 10 goes to index 2, just before the 20.
  std::size_t at = kids.size() - 1;
  for (std::size_t i = 0; i + 1 < kids.size(); ++i) {
    if (order_of(kids[i].get()) > order) {
      at = i;
      break;
    }
  }
  root_control_->move_child(raw, at);
}

void UiRoot::update_layout() {
  layout_node(*root_control_);
  // Notifications run after the pass, so a subscriber that changes the tree only marks
  // it for the next pass.
  auto done = std::move(resized_);
  resized_.clear();
  for (const auto& ref : done) {
    if (Control* c = ref.get()) c->resized.emit();
  }
}

void UiRoot::layout_node(Control& c) {
  if (c.needs_arrange_) {
    c.needs_arrange_ = false;
    c.arrange();
  }
  for (auto& child : c.children_) {
    // A marked element is reached only if its ancestors below the root are marked as well. A
    // hidden one keeps its mark until a pass finds it visible.
    if (child->visible_ && child->needs_arrange_) layout_node(*child);
  }
}

void UiRoot::end_frame() {
  while (!graveyard_.empty()) {
    // Destructors may hand over more elements. Those land in the emptied member, not in the batch
    // being cleared, and the loop goes round again.
    auto batch = std::move(graveyard_);
    graveyard_.clear();
    batch.clear();
  }
}

Control* UiRoot::focused() const {
  Control* c = focused_.get();
  // An element that left this tree but is not yet destroyed still resolves through its ref, hence
  // the check of its root.
  return c && c->root_ == this ? c : nullptr;
}

void UiRoot::set_focus(Control* control, bool visible) {
  // Updated even when the focus stays where it is, so a key can bring up the ring on an element
  // that a press focused.
  focus_visible_ = visible;
  Control* old = focused();
  if (old == control) return;
  focused_ = control ? control->ref() : Control::Ref{};
  if (old) old->on_focus_changed(false);
  if (control) control->on_focus_changed(true);
}

void UiRoot::set_text_engine(TextEngine* text) {
  if (text_ == text) return;
  text_ = text;
  root_control_->invalidate_subtree();
}

void UiRoot::set_theme(std::shared_ptr<const Theme> theme) {
  theme_ = std::move(theme);
  root_control_->invalidate_subtree();
}

void UiRoot::draw(DrawList& list) const { record(*root_control_, Xform{}, list); }

void UiRoot::record(const Control& c, const Xform& parent, DrawList& list) {
  if (!c.visible_ || c.opacity_ <= 0) return;
  const Xform x = parent.then(c.local_xform());
  list.push_opacity(c.opacity_);
  c.draw(list, x);
  if (c.clip_children_) {
    Rect area;
    Corners radius;
    c.clip_shape(area, radius);
    // Corners take the smaller axis scale to stay round: at scale (2, 1) a radius of 10 stays 10.
    // The clip covers the children only; draw_over() runs after it is popped.
    list.push_clip(x.apply(area), radius.scaled(std::min(x.scale.x, x.scale.y)));
  }
  for (const auto& child : c.children_) record(*child, x, list);
  if (c.clip_children_) list.pop_clip();
  c.draw_over(list, x);
  list.pop_opacity();
}

bool UiRoot::wants_text_input() const {
  const Control* f = focused();
  return f && f->visible_in_tree() && f->wants_text_input();
}

void UiRoot::forget(Control* c) {
  if (focused_.refers_to(c)) focused_ = {};
}

void UiRoot::on_hidden(Control& c) {
  for (Control* f = focused(); f; f = f->parent_) {
    if (f == &c) {
      set_focus(nullptr);
      return;
    }
  }
}

}  // namespace eng::ui
