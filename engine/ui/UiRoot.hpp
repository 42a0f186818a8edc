#pragma once
// The top of an interface tree. It owns the root element, maps the portrait design space
// (1920 units tall, width from the window's aspect) to window pixels, routes input,
// runs tweens and timers, runs the layout pass over dirty subtrees, keeps the focus, and
// destroys elements that left the tree at the end of the frame.
//
// Per frame: handle_input for each event, update(dt), update_layout(), draw, end_frame().

#include "engine/core/Display.hpp"
#include "engine/core/InputEvent.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/InputRouter.hpp"
#include "engine/ui/Theme.hpp"

#include <memory>
#include <vector>

namespace eng::ui {

class UiRoot {
 public:
  static constexpr float kDesignHeight = 1920.0f;

  explicit UiRoot(const DisplayInfo& display = {});
  ~UiRoot();
  UiRoot(const UiRoot&) = delete;
  UiRoot& operator=(const UiRoot&) = delete;

  Control& root() { return *root_control_; }
  const Control& root() const { return *root_control_; }

  // ---- display and design space ------------------------------------------------------
  void set_display(const DisplayInfo& display);
  const DisplayInfo& display() const { return display_; }
  Vec2 design_size() const;
  float pixels_per_unit() const;
  Vec2 to_design(Vec2 window_px) const;
  Vec2 to_window(Vec2 units) const;

  // Adds a full-screen layer; layers stay sorted by `order` (equal orders keep the order
  // in which they came), whatever else is added to the root later.
  template <class T>
  T* add_layer(std::unique_ptr<T> layer, int order) {
    T* raw = layer.get();
    insert_layer(std::unique_ptr<Control>(std::move(layer)), order);
    return raw;
  }

  // ---- input -------------------------------------------------------------------------
  // True when the interface used the event; everything else goes to the view handler.
  bool handle_input(const InputEvent& e) { return router_.handle(e); }
  // Receives the input the interface did not take (the active 3D view's own handler).
  void set_view_input(ViewInputHandler handler) { router_.set_view_handler(std::move(handler)); }
  InputRouter& input() { return router_; }
  // The pointer shape the hovered element asks for.
  Cursor cursor() const { return router_.cursor(); }
  // Whether the focused element takes text; the application passes it to the window.
  bool wants_text_input() const;

  // ---- frame -------------------------------------------------------------------------
  Animator& animator() { return animator_; }
  const Animator& animator() const { return animator_; }
  // Advances tweens, timers and per-frame callbacks.
  void update(double dt) { animator_.update(dt); }
  // Computes rectangles for every subtree whose content or size changed.
  void update_layout();
  // Destroys the elements that left the tree during the frame.
  void end_frame();
  std::size_t pending_frees() const { return graveyard_.size(); }

  // ---- text, theme, drawing ----------------------------------------------------------
  // Measures and lays out every text; not owned. Without one, texts take no space.
  void set_text_engine(TextEngine* text);
  TextEngine* text_engine() const { return text_; }
  // The base theme under every element's own; Theme::standard() to begin with.
  void set_theme(std::shared_ptr<const Theme> theme);
  const std::shared_ptr<const Theme>& theme() const { return theme_; }
  // Records the visible tree, back to front, in design units.
  void draw(DrawList& list) const;

  // ---- lookup and focus --------------------------------------------------------------
  Control* find(std::string_view path) const { return root_control_->find(path); }
  Control* find_named(std::string_view name) const { return root_control_->find_named(name); }
  Control* focused() const;
  // `visible` false: focus that a press gave, which shows no focus ring (only keys and
  // code show one).
  void set_focus(Control* control, bool visible = true);
  bool focus_visible() const { return focused() && focus_visible_; }

 private:
  friend class Control;

  void insert_layer(std::unique_ptr<Control> layer, int order);
  static void record(const Control& c, const Xform& parent, DrawList& list);
  void layout_node(Control& c);
  void forget(Control* c);
  void note_resized(Control& c) { resized_.push_back(c.ref()); }
  void defer_free(std::unique_ptr<Control> c) { graveyard_.push_back(std::move(c)); }
  void on_hidden(Control& c);

  DisplayInfo display_;
  TextEngine* text_ = nullptr;
  std::shared_ptr<const Theme> theme_ = Theme::standard();
  Animator animator_;
  InputRouter router_{*this};
  Control::Ref focused_;
  bool focus_visible_ = true;
  std::vector<Control::Ref> resized_;
  std::vector<std::pair<Control::Ref, int>> layer_orders_;
  std::vector<std::unique_ptr<Control>> graveyard_;
  std::unique_ptr<Control> root_control_;
};

}  // namespace eng::ui
