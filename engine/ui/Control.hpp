#pragma once
// The base of every interface element. An element owns its children and has a rectangle
// in its parent's units: placed by anchors and offsets when the parent is a plain
// element, or by the parent's own rules when the parent is a container. The layout pass
// (UiRoot) computes rectangles; drawing and input only read them.
//
// Minimum size: the own minimum (set_min_size) combined with what the content needs
// (compute_min_size). Elements whose height depends on their width (wrapped text) also
// answer compute_height_for; containers always ask for heights at the width they give.

#include "engine/core/Color.hpp"
#include "engine/core/Geometry.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/ControlTypes.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {
struct InputEvent;
class DrawList;
class TextEngine;
struct BoxStyle;
}  // namespace eng

namespace eng::ui {

class UiRoot;
class InputRouter;
class Theme;

class Control {
 public:
  // Every element type has a Settings aggregate made for designated initialisers, so a
  // tree of elements reads as data:
  //
  //   auto* row = card->add<HBox>({.name = "row", .separation = 12});
  //   row->add<Label>({.text = title, .font_size = 26, .h_size = SizeFlags::expand_fill()});
  //   row->add<Button>({.name = "go", .text = "Go", .wrap = true, .min_size = {160, 64}});
  //
  // Each Settings starts with `name`, then the type's own fields, and ends with the
  // layout fields of this one in this order (designators follow declaration order).
  struct Settings {
    std::string name{};
    Vec2 min_size{0, 0};
    SizeFlags h_size{};
    SizeFlags v_size{};
    std::optional<PressMode> press{};  // none: the type's own default
    bool visible = true;
  };

  Control();
  explicit Control(const Settings& settings);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // ---- identity and tree -----------------------------------------------------------
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  // The element kind; themes keep their defaults per kind.
  virtual std::string_view kind() const { return "Control"; }

  Control* parent() const { return parent_; }
  UiRoot* root() const { return root_; }
  const std::vector<std::unique_ptr<Control>>& children() const { return children_; }
  std::size_t child_count() const { return children_.size(); }
  Control* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }

  // Takes only a unique_ptr itself, so that add<T>({}) always means settings.
  template <class P, class T = typename P::element_type>
    requires std::is_same_v<P, std::unique_ptr<T>>
  T* add(P child) {
    T* raw = child.get();
    if (raw) adopt(std::unique_ptr<Control>(std::move(child)));
    return raw;
  }
  template <class T, class... A>
  T* add_new(A&&... args) {
    return add(std::make_unique<T>(std::forward<A>(args)...));
  }
  // A new child from its settings: row->add<Label>({.text = "…", .font_size = 22}).
  template <class T>
  T* add(const typename T::Settings& settings) {
    return add(std::make_unique<T>(settings));
  }
  // Detaches a child and hands it back; nullptr when it is not a child of this element.
  std::unique_ptr<Control> remove_child(Control* child);
  void move_child(Control* child, std::size_t index);
  // Every child leaves the tree now; they are destroyed at the end of the frame.
  void clear_children();
  // Leaves the tree now and is destroyed at the end of the frame (at once when the
  // element is not under a UiRoot, where no frame can be running).
  void queue_free();

  // A child path of names ("header/title"); "" is this element. nullptr when absent.
  Control* find(std::string_view path) const;
  // The first visible descendant with this name, depth first in drawing order.
  Control* find_named(std::string_view name) const;
  // Names from the topmost ancestor down to this element, joined by "/".
  std::string path() const;

  // ---- placement ---------------------------------------------------------------------
  void set_anchors(Sides anchors);
  void set_offsets(Sides offsets);
  const Sides& anchors() const { return anchors_; }
  const Sides& offsets() const { return offsets_; }
  // Anchors, offsets (inset by `margin` on the anchored edges) and grow directions of a
  // preset; the size comes from the minimum size where the anchors leave it open.
  void set_preset(Preset preset, float margin = 0);
  void set_grow(Grow horizontal, Grow vertical);

  void set_min_size(Vec2 size);
  Vec2 own_min_size() const { return own_min_; }
  Vec2 min_size() const;                       // combined
  float min_height_for(float width) const;     // combined, at a given width

  void set_h_size(SizeFlags flags);
  void set_v_size(SizeFlags flags);
  const SizeFlags& h_size() const { return h_size_; }
  const SizeFlags& v_size() const { return v_size_; }

  // Result of layout, in the parent's units, before translation and scale.
  const Rect& rect() const { return rect_; }
  Vec2 size() const { return {rect_.w, rect_.h}; }
  // Local units to screen design units, with every translation and scale on the way.
  Xform global_xform() const;
  Rect global_rect() const;

  // ---- appearance --------------------------------------------------------------------
  void set_visible(bool visible);
  bool visible() const { return visible_; }
  bool visible_in_tree() const;
  void set_opacity(float opacity) { opacity_ = opacity; }
  float opacity() const { return opacity_; }
  float opacity_in_tree() const;
  // A visual move and scale applied after layout (animation); input follows it.
  void set_translation(Vec2 t) { translation_ = t; }
  Vec2 translation() const { return translation_; }
  void set_scale(Vec2 s) { scale_ = s; }
  Vec2 scale() const { return scale_; }
  // Scale pivot in local units; by default the rectangle's centre.
  void set_pivot(Vec2 p) { pivot_ = p; pivot_set_ = true; }
  Vec2 pivot() const { return pivot_set_ ? pivot_ : Vec2{rect_.w * 0.5f, rect_.h * 0.5f}; }
  void set_clip_children(bool clip) { clip_children_ = clip; }
  bool clip_children() const { return clip_children_; }
  // Rounded corners for that clip: children show only inside them (presses still use
  // the whole rectangle).
  void set_clip_radius(Corners radius) { clip_radius_ = radius; }
  // This element's local units to its parent's local units.
  Xform local_xform() const;

  // ---- input -------------------------------------------------------------------------
  void set_press_mode(PressMode mode) { press_mode_ = mode; }
  PressMode press_mode() const { return press_mode_; }
  void set_cursor(Cursor cursor) { cursor_ = cursor; }
  Cursor cursor() const { return cursor_; }
  // The shape to show now (a disabled button shows the plain arrow).
  virtual Cursor effective_cursor() const { return cursor_; }
  void set_focusable(bool focusable) { focusable_ = focusable; }
  bool focusable() const { return focusable_; }
  bool has_focus() const;
  void grab_focus();
  void release_focus();
  bool hovered() const { return hovered_; }

  // ---- theme -------------------------------------------------------------------------
  // A theme for this element and everything below it.
  void set_theme(std::shared_ptr<const Theme> theme);
  const std::shared_ptr<const Theme>& own_theme() const { return theme_; }
  // Lookups: this element's override, else the nearest theme up the tree, else the
  // interface's base theme, else nothing (an invisible box, the given colour, the
  // default font size).
  const BoxStyle& theme_box(std::string_view name) const;
  Color theme_color(std::string_view name, Color fallback = {1, 1, 1, 1}) const;
  float theme_font_size() const;
  void set_box_override(std::string_view name, const BoxStyle& style);
  void set_color_override(std::string_view name, Color color);
  void set_font_size_override(float size);
  void clear_overrides();

  // ---- notifications -----------------------------------------------------------------
  Signal<const PointerEvent&> pointer_pressed;   // a press went down on this element
  Signal<const PointerEvent&> pointer_released;  // that press ended (inside or not)
  Signal<> hover_entered;
  Signal<> hover_exited;
  Signal<> resized;
  // Keeps a subscription for as long as this element lives.
  void keep(Connection connection) { connections_ += std::move(connection); }

  // A reference that reads as null once the element is destroyed.
  class Ref {
   public:
    Ref() = default;
    explicit Ref(const Control* c) : ptr_(const_cast<Control*>(c)), alive_(c ? c->alive_token() : nullptr) {}
    Control* get() const { return alive_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    bool refers_to(const Control* c) const { return c && get() == c; }

   private:
    Control* ptr_ = nullptr;
    std::weak_ptr<const char> alive_;
  };
  Ref ref() const { return Ref(this); }

 protected:
  // The layout fields that every Settings ends with.
  template <class S>
  void apply_settings(const S& s) {
    set_name(s.name);
    set_min_size(s.min_size);
    set_h_size(s.h_size);
    set_v_size(s.v_size);
    if (s.press) set_press_mode(*s.press);
    if (!s.visible) set_visible(false);
  }

  // The area that clipped children are drawn in, in local units: the whole rectangle
  // with the clip radius by default.
  virtual void clip_shape(Rect& area, Corners& radius) const;

  // What the content needs; the default (a plain element) needs nothing.
  virtual Vec2 compute_min_size() const { return {0, 0}; }
  virtual float compute_height_for(float width) const;
  // Gives every visible child its rectangle; the default places them by anchors.
  virtual void arrange();
  // Sets a child's rectangle; a new size makes the child arrange its own children.
  void place_child(Control& child, const Rect& r);
  // Places a child inside `area` by its size flags (fill, or minimum size at begin,
  // centre or end). Across, a child never gets more than the area: one that needs more
  // is squeezed to it (its text wraps or shortens); downward it grows to what it needs.
  void fit_child(Control& child, const Rect& area);
  Rect anchored_rect(const Control& child) const;
  // Content changed: minimum sizes and rectangles from here upward need recomputing.
  void invalidate_min();
  // Fonts or styles may have changed for the whole subtree.
  void invalidate_subtree();
  // The text engine of the interface this element is in (nullptr when not in one).
  TextEngine* text_engine() const;

  // Drawing, in screen design units through `x` (local units to screen): draw() before
  // the children, draw_over() after them.
  virtual void draw(DrawList&, const Xform& /*x*/) const {}
  virtual void draw_over(DrawList&, const Xform& /*x*/) const {}

  // Input hooks, called by the router. `inside` tells whether the release happened over
  // the element.
  virtual void on_pointer_down(const PointerEvent&) {}
  virtual void on_pointer_up(const PointerEvent&, bool /*inside*/) {}
  virtual void on_pointer_move(const PointerEvent&) {}
  // A scroll area took the pointer over: forget the press without acting on it.
  virtual void on_pointer_cancel() {}
  virtual void on_hover_changed(bool /*hovered*/) {}
  virtual void on_focus_changed(bool /*focused*/) {}
  // Keys and text while focused; true when used.
  virtual bool on_key(const InputEvent&) { return false; }
  // While focused, whether the platform should deliver text input (and show a keyboard).
  virtual bool wants_text_input() const { return false; }
  // True for elements that use a drag themselves (sliders), so no scroll area takes it.
  virtual bool claims_drag() const { return false; }
  // Drag takers (scroll areas): a press went down on them or inside them; once the
  // pointer moves further than drag_threshold() they take it over from whatever got the
  // press. Deltas and velocities are in screen design units.
  virtual bool takes_drags() const { return false; }
  virtual float drag_threshold() const { return 0; }
  virtual void on_drag_armed() {}
  virtual void on_drag(Vec2 /*delta*/) {}
  virtual void on_drag_end(Vec2 /*velocity*/) {}
  // Wheel steps over the element (positive: up); true when used.
  virtual bool on_wheel(float /*steps*/) { return false; }
  // A new root (or none): elements with per-root state refresh it.
  virtual void on_root_changed() {}

 private:
  friend class UiRoot;
  friend class InputRouter;

  void adopt(std::unique_ptr<Control> child);
  void set_root_recursive(UiRoot* root);
  std::shared_ptr<const char> alive_token() const;
  void set_hovered(bool h);

  std::string name_;
  Control* parent_ = nullptr;
  UiRoot* root_ = nullptr;
  std::vector<std::unique_ptr<Control>> children_;

  Sides anchors_{};
  Sides offsets_{};
  Grow grow_h_ = Grow::End;
  Grow grow_v_ = Grow::End;
  Vec2 own_min_{0, 0};
  SizeFlags h_size_{};
  SizeFlags v_size_{};
  Rect rect_{};

  bool visible_ = true;
  float opacity_ = 1.0f;
  Vec2 translation_{0, 0};
  Vec2 scale_{1, 1};
  Vec2 pivot_{0, 0};
  bool pivot_set_ = false;
  bool clip_children_ = false;
  Corners clip_radius_{};

  PressMode press_mode_ = PressMode::Stop;
  Cursor cursor_ = Cursor::Arrow;
  bool focusable_ = false;
  bool hovered_ = false;

  // Layout caches.
  mutable Vec2 content_min_{0, 0};
  mutable bool min_dirty_ = true;
  mutable bool hfw_valid_ = false;
  mutable float hfw_width_ = 0;
  mutable float hfw_height_ = 0;
  bool needs_arrange_ = true;

  struct Overrides;
  std::unique_ptr<Overrides> overrides_;
  std::shared_ptr<const Theme> theme_;

  mutable std::shared_ptr<const char> alive_;
  Connections connections_;
};

}  // namespace eng::ui
