/*
 * Implements the element tree of the interface: ownership, placement, size caching, theme lookup,
 * focus and hover. Each element owns its children, while parent_ and root_ are plain back pointers
 * kept up to date by adopt(), remove_child() and clear_children(). Changes mark cached minimums
 * and arrangement as stale up the parent chain through invalidate_min(); min_size() and
 * min_height_for() then recompute on demand. Parents write child rectangles through place_child(),
 * in the parent's own coordinates.
 */
#include "engine/ui/Control.hpp"

#include "engine/ui/Theme.hpp"
#include "engine/ui/UiRoot.hpp"

#include <algorithm>
#include <optional>
#include <utility>

namespace eng::ui {

struct Control::Overrides {
  std::vector<std::pair<std::string, BoxStyle>> boxes;
  std::vector<std::pair<std::string, Color>> colors;
  std::optional<float> font_size;
};

// Defined here, like the destructor, because overrides_ owns an Overrides, which is complete only
// in this file.
Control::Control() = default;

Control::Control(const Settings& settings) { apply_settings(settings); }

Control::~Control() {
  // Children go first, while this element is still whole for them.
  children_.clear();
  if (root_) root_->forget(this);
}

// ---- tree -------------------------------------------------------------------------------

void Control::adopt(std::unique_ptr<Control> child) {
  child->parent_ = this;
  Control* raw = child.get();
  children_.push_back(std::move(child));
  raw->set_root_recursive(root_);
  // Set by hand because set_root_recursive() returns early when neither side has a root.
  raw->needs_arrange_ = true;
  invalidate_min();
}

// Hands ownership to the caller, so dropping the result destroys the child; null if it is not a
// direct child.
std::unique_ptr<Control> Control::remove_child(Control* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Control> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  out->set_root_recursive(nullptr);
  invalidate_min();
  return out;
}

void Control::move_child(Control* child, std::size_t index) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  std::unique_ptr<Control> keep = std::move(*it);
  children_.erase(it);
  // Clamped after the erase, so the index counts the list without the child: with A, B, C, moving
  // A to 2 gives B, C, A.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(keep));
  invalidate_min();
}

void Control::clear_children() {
  if (children_.empty()) return;
  // The children leave the list before any of them is detached, so code run by the detaching finds
  // this element already empty.
  std::vector<std::unique_ptr<Control>> leaving = std::move(children_);
  children_.clear();
  for (auto& c : leaving) {
    c->parent_ = nullptr;
    c->set_root_recursive(nullptr);
  }
  invalidate_min();
  if (root_) {
    for (auto& c : leaving) root_->defer_free(std::move(c));
  }
}

void Control::queue_free() {
  Control* p = parent_;
  if (!p) return;
  // Copied first, since remove_child() clears root_. Without a root, self destroys this element at
  // the end of the function, so no member may be used after the removal.
  UiRoot* r = root_;
  std::unique_ptr<Control> self = p->remove_child(this);
  if (r) r->defer_free(std::move(self));
}

void Control::set_root_recursive(UiRoot* root) {
  // Relies on a subtree sharing one root: when this element already has it, the children are not
  // visited.
  if (root_ == root) return;
  if (root_) root_->forget(this);
  root_ = root;
  hovered_ = false;
  // Another interface may have another text engine and theme.
  min_dirty_ = true;
  hfw_valid_ = false;
  needs_arrange_ = true;
  on_root_changed();
  for (auto& c : children_) c->set_root_recursive(root);
}

Control* Control::find(std::string_view path) const {
  const Control* at = this;
  while (at && !path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" finds the same as "a/b", and an empty path gives the
    // element itself.
    if (part.empty()) continue;
    const Control* next = nullptr;
    for (const auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    at = next;
  }
  return const_cast<Control*>(at);
}

// Searches depth first and skips hidden children with everything below them, unlike find(), which
// also matches hidden ones.
Control* Control::find_named(std::string_view name) const {
  for (const auto& c : children_) {
    if (!c->visible_) continue;
    if (c->name_ == name) return c.get();
    if (Control* deeper = c->find_named(name)) return deeper;
  }
  return nullptr;
}

// Starts with the topmost ancestor's name, while find() starts with the children's. Nameless
// elements at the top add nothing: "", "menu", "ok" give "menu/ok".
std::string Control::path() const {
  std::vector<const Control*> chain;
  for (const Control* c = this; c; c = c->parent_) chain.push_back(c);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += (*it)->name_;
  }
  return out;
}

// Made on first use and held by this element, so a weak pointer to it expires with the element
// unless someone keeps a strong copy.
std::shared_ptr<const char> Control::alive_token() const {
  if (!alive_) alive_ = std::make_shared<const char>('\0');
  return alive_;
}

// ---- placement ----------------------------------------------------------------------------

void Control::set_anchors(Sides anchors) {
  anchors_ = anchors;
  if (parent_) parent_->invalidate_min();
}

void Control::set_offsets(Sides offsets) {
  offsets_ = offsets;
  if (parent_) parent_->invalidate_min();
}

void Control::set_grow(Grow horizontal, Grow vertical) {
  grow_h_ = horizontal;
  grow_v_ = vertical;
  if (parent_) parent_->invalidate_min();
}

void Control::set_preset(Preset preset, float m) {
  // Anchors per preset: left, top, right, bottom.
  Sides a{};
  Grow gh = Grow::End, gv = Grow::End;
  switch (preset) {
    case Preset::TopLeft: a = {0, 0, 0, 0}; break;
    case Preset::TopRight: a = {1, 0, 1, 0}; gh = Grow::Begin; break;
    case Preset::BottomLeft: a = {0, 1, 0, 1}; gv = Grow::Begin; break;
    case Preset::BottomRight: a = {1, 1, 1, 1}; gh = gv = Grow::Begin; break;
    case Preset::CenterLeft: a = {0, 0.5f, 0, 0.5f}; gv = Grow::Both; break;
    case Preset::CenterTop: a = {0.5f, 0, 0.5f, 0}; gh = Grow::Both; break;
    case Preset::CenterRight: a = {1, 0.5f, 1, 0.5f}; gh = Grow::Begin; gv = Grow::Both; break;
    case Preset::CenterBottom: a = {0.5f, 1, 0.5f, 1}; gh = Grow::Both; gv = Grow::Begin; break;
    case Preset::Center: a = {0.5f, 0.5f, 0.5f, 0.5f}; gh = gv = Grow::Both; break;
    case Preset::LeftWide: a = {0, 0, 0, 1}; break;
    case Preset::TopWide: a = {0, 0, 1, 0}; break;
    case Preset::RightWide: a = {1, 0, 1, 1}; gh = Grow::Begin; break;
    case Preset::BottomWide: a = {0, 1, 1, 1}; gv = Grow::Begin; break;
    case Preset::VCenterWide: a = {0.5f, 0, 0.5f, 1}; gh = Grow::Both; break;
    case Preset::HCenterWide: a = {0, 0.5f, 1, 0.5f}; gv = Grow::Both; break;
    case Preset::FullRect: a = {0, 0, 1, 1}; break;
  }
  // The margin insets the edges that sit on the parent's border.
  Sides o{};
  // With a margin of 10, TopRight gets left and right -10, top and bottom 10: a point inside the
  // corner, which anchored_rect() grows leftwards and down to the minimum size.
  o.left = a.left == 0.0f ? m : (a.left == 1.0f && a.right == 1.0f ? -m : 0.0f);
  o.right = a.right == 1.0f ? -m : (a.right == 0.0f && a.left == 0.0f ? m : 0.0f);
  o.top = a.top == 0.0f ? m : (a.top == 1.0f && a.bottom == 1.0f ? -m : 0.0f);
  o.bottom = a.bottom == 1.0f ? -m : (a.bottom == 0.0f && a.top == 0.0f ? m : 0.0f);
  anchors_ = a;
  offsets_ = o;
  grow_h_ = gh;
  grow_v_ = gv;
  if (parent_) parent_->invalidate_min();
}

void Control::set_min_size(Vec2 size) {
  if (own_min_ == size) return;
  own_min_ = size;
  invalidate_min();
}

void Control::set_h_size(SizeFlags flags) {
  h_size_ = flags;
  if (parent_) parent_->invalidate_min();
}

void Control::set_v_size(SizeFlags flags) {
  v_size_ = flags;
  if (parent_) parent_->invalidate_min();
}

Vec2 Control::min_size() const {
  if (min_dirty_) {
    content_min_ = compute_min_size();
    min_dirty_ = false;
    hfw_valid_ = false;
  }
  return glm::max(own_min_, content_min_);
}

float Control::min_height_for(float width) const {
  // Has to come before the cache test, because refreshing a stale minimum also clears hfw_valid_.
  const Vec2 m = min_size();
  if (!hfw_valid_ || hfw_width_ != width) {
    hfw_width_ = width;
    hfw_height_ = compute_height_for(width);
    hfw_valid_ = true;
  }
  return std::max(m.y, hfw_height_);
}

float Control::compute_height_for(float) const {
  return compute_min_size().y;
}

void Control::invalidate_min() {
  for (Control* c = this; c; c = c->parent_) {
    // An ancestor with both marks set is taken to mean that those above it are marked too. The
    // starting element never stops the walk, as invalidate_subtree() marks it before calling.
    if (c != this && c->min_dirty_ && c->needs_arrange_) break;
    c->min_dirty_ = true;
    c->hfw_valid_ = false;
    c->needs_arrange_ = true;
  }
}

Rect Control::anchored_rect(const Control& child) const {
  const float w = rect_.w, h = rect_.h;
  float l = child.anchors_.left * w + child.offsets_.left;
  float r = child.anchors_.right * w + child.offsets_.right;
  float t = child.anchors_.top * h + child.offsets_.top;
  float b = child.anchors_.bottom * h + child.offsets_.bottom;
  auto grow = [](float& lo, float& hi, float need, Grow g) {
    const float have = hi - lo;
    // Anchored sizes are only ever enlarged. Both anchors at 1 with offsets of -10 in a parent 400
    // wide give 390 to 390; a need of 100 with Grow::Begin makes that 290 to 390.
    if (have >= need) return;
    switch (g) {
      case Grow::End: hi = lo + need; break;
      case Grow::Begin: lo = hi - need; break;
      case Grow::Both: {
        const float mid = (lo + hi) * 0.5f;
        lo = mid - need * 0.5f;
        hi = mid + need * 0.5f;
        break;
      }
    }
  };
  grow(l, r, child.min_size().x, child.grow_h_);
  // The height comes second because it depends on the width just settled.
  grow(t, b, child.min_height_for(r - l), child.grow_v_);
  return {l, t, r - l, b - t};
}

void Control::arrange() {
  for (auto& c : children_) {
    if (c->visible_) place_child(*c, anchored_rect(*c));
  }
}

void Control::place_child(Control& child, const Rect& r) {
  // A pure move needs no new arrangement, as the children's rectangles are relative to this one.
  const bool new_size = child.rect_.w != r.w || child.rect_.h != r.h;
  child.rect_ = r;
  if (new_size) {
    child.needs_arrange_ = true;
    if (root_) root_->note_resized(child);
  }
}

void Control::fit_child(Control& child, const Rect& area) {
  auto axis = [](SizeMode mode, float start, float avail, float need, float& pos, float& len) {
    // A need of 40 in 100 is centred at 30. Where the need exceeds the space, the element starts
    // at the area's start and runs past its end.
    if (mode == SizeMode::Fill || need >= avail) {
      pos = start;
      len = mode == SizeMode::Fill ? std::max(avail, need) : need;
      return;
    }
    len = need;
    pos = mode == SizeMode::Begin ? start : mode == SizeMode::Center ? start + (avail - need) * 0.5f
                                                                     : start + avail - need;
  };
  Rect r;
  // Only the width is capped to the area; the height is then measured at the width that results.
  axis(child.h_size_.mode, area.x, area.w, std::min(child.min_size().x, area.w), r.x, r.w);
  axis(child.v_size_.mode, area.y, area.h, child.min_height_for(r.w), r.y, r.h);
  place_child(child, r);
}

void Control::clip_shape(Rect& area, Corners& radius) const {
  area = {0, 0, rect_.w, rect_.h};
  radius = clip_radius_;
}

Xform Control::local_xform() const {
  const Vec2 p = pivot();
  // p - p * scale_ keeps the pivot in place: at 50 with scale 2 the shift is -50, and 50 * 2 - 50
  // is 50 again.
  return {scale_, Vec2{rect_.x, rect_.y} + translation_ + p - p * scale_};
}

Xform Control::global_xform() const {
  Xform x = local_xform();
  for (const Control* c = parent_; c; c = c->parent_) x = c->local_xform().then(x);
  return x;
}

Rect Control::global_rect() const {
  return global_xform().apply(Rect{0, 0, rect_.w, rect_.h});
}

// ---- appearance ----------------------------------------------------------------------------

void Control::set_visible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  // A hidden element is skipped by arrange(), so its contents may be out of date when it shows
  // again.
  if (visible) needs_arrange_ = true;
  if (parent_) parent_->invalidate_min();
  if (!visible && root_) root_->on_hidden(*this);
}

bool Control::visible_in_tree() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

float Control::opacity_in_tree() const {
  float o = 1.0f;
  for (const Control* c = this; c; c = c->parent_) o *= c->opacity_;
  return o;
}

// ---- theme --------------------------------------------------------------------------------

void Control::invalidate_subtree() {
  // Marked before the recursion, so that each child's own invalidate_min() stops at this element
  // instead of climbing to the top again.
  min_dirty_ = true;
  hfw_valid_ = false;
  needs_arrange_ = true;
  for (auto& c : children_) c->invalidate_subtree();
  invalidate_min();
}

TextEngine* Control::text_engine() const { return root_ ? root_->text_engine() : nullptr; }

void Control::set_theme(std::shared_ptr<const Theme> theme) {
  theme_ = std::move(theme);
  invalidate_subtree();
}

// Looks in this element's overrides, then the themes from here upwards, then the root's theme. An
// ancestor's overrides are not consulted. The reference may point into the overrides, so adding or
// clearing overrides can leave it dangling.
const BoxStyle& Control::theme_box(std::string_view name) const {
  if (overrides_) {
    for (const auto& [n, style] : overrides_->boxes) {
      if (n == name) return style;
    }
  }
  const std::string_view k = kind();
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->theme_) continue;
    if (const BoxStyle* b = c->theme_->box(k, name)) return *b;
  }
  if (root_ && root_->theme()) {
    if (const BoxStyle* b = root_->theme()->box(k, name)) return *b;
  }
  static const BoxStyle kNone{};
  return kNone;
}

Color Control::theme_color(std::string_view name, Color fallback) const {
  if (overrides_) {
    for (const auto& [n, color] : overrides_->colors) {
      if (n == name) return color;
    }
  }
  const std::string_view k = kind();
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->theme_) continue;
    if (auto v = c->theme_->color(k, name)) return *v;
  }
  if (root_ && root_->theme()) {
    if (auto v = root_->theme()->color(k, name)) return *v;
  }
  return fallback;
}

float Control::theme_font_size() const {
  if (overrides_ && overrides_->font_size) return *overrides_->font_size;
  const std::string_view k = kind();
  // The kind's size wins over a default size, at every level of the chain.
  auto lookup = [k](const Theme& t) -> std::optional<float> {
    if (auto v = t.font_size(k)) return v;
    return t.default_font_size();
  };
  // The nearest theme with either size wins: an inner default of 18 beats an outer size of 30 set
  // for this kind.
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->theme_) continue;
    if (auto v = lookup(*c->theme_)) return *v;
  }
  if (root_ && root_->theme()) {
    if (auto v = lookup(*root_->theme())) return *v;
  }
  return 24.0f;
}

void Control::set_box_override(std::string_view name, const BoxStyle& style) {
  if (!overrides_) overrides_ = std::make_unique<Overrides>();
  bool found = false;
  for (auto& [n, s] : overrides_->boxes) {
    if (n == name) {
      s = style;
      found = true;
    }
  }
  if (!found) overrides_->boxes.emplace_back(std::string(name), style);
  invalidate_min();  // content margins may have changed
}

void Control::set_color_override(std::string_view name, Color color) {
  if (!overrides_) overrides_ = std::make_unique<Overrides>();
  for (auto& [n, c] : overrides_->colors) {
    if (n == name) {
      c = color;
      return;
    }
  }
  // No invalidation, unlike boxes and font sizes: a colour does not affect the layout.
  overrides_->colors.emplace_back(std::string(name), color);
}

void Control::set_font_size_override(float size) {
  if (!overrides_) overrides_ = std::make_unique<Overrides>();
  if (overrides_->font_size == size) return;
  overrides_->font_size = size;
  invalidate_min();
}

void Control::clear_overrides() {
  overrides_.reset();
  invalidate_min();
}

// ---- focus and hover ------------------------------------------------------------------------

bool Control::has_focus() const { return root_ && root_->focused() == this; }

void Control::grab_focus() {
  if (root_ && focusable_) root_->set_focus(this);
}

void Control::release_focus() {
  if (has_focus()) root_->set_focus(nullptr);
}

void Control::set_hovered(bool h) {
  if (hovered_ == h) return;
  // Updated before the hook and the signals, so handlers already see the new state.
  hovered_ = h;
  on_hover_changed(h);
  if (h) {
    hover_entered.emit();
  } else {
    hover_exited.emit();
  }
}

}  // namespace eng::ui
