#pragma once
// Routes window input through an interface tree. A press goes to the elements under the
// pointer from the topmost down (reverse drawing order): Ignore elements are skipped,
// Pass elements react and let it through, the first Stop element takes it. A press that
// nothing took goes to the 3D view's handler, and so does the rest of that press (moves
// and release), with finger indices unchanged. Keys go to the focused element first.

#include "engine/core/InputEvent.hpp"
#include "engine/ui/Control.hpp"

#include <functional>
#include <vector>

namespace eng::ui {

class UiRoot;

using ViewInputHandler = std::function<void(const InputEvent&)>;

class InputRouter {
 public:
  explicit InputRouter(UiRoot& ui) : ui_(ui) {}

  // True when the interface used the event; false when it went (or would go) to the view.
  bool handle(const InputEvent& e);
  void set_view_handler(ViewInputHandler handler) { view_ = std::move(handler); }

  // Elements under a point (design units), topmost first, Ignore elements left out.
  std::vector<Control::Ref> hit_list(Vec2 point) const;
  // Hovered elements, topmost first (the Pass elements above and the first Stop one).
  std::vector<Control*> hovered() const;
  Cursor cursor() const;
  bool pointer_active(int pointer) const { return find(pointer) != nullptr; }

 private:
  struct Sample {
    double time;
    Vec2 pos;
  };
  struct PointerState {
    int id = kMousePointer;
    bool to_view = false;
    std::vector<Control::Ref> delivered;
    std::vector<Control::Ref> takers;
    Control::Ref dragger;
    Vec2 start{0, 0};
    Vec2 last{0, 0};
    std::vector<Sample> samples;
  };

  bool press(int pointer, Vec2 pos, const InputEvent& e);
  bool move(int pointer, Vec2 pos, const InputEvent& e);
  bool release(int pointer, Vec2 pos, const InputEvent& e);
  bool wheel(Vec2 pos, const InputEvent& e);
  bool key(const InputEvent& e);
  void update_hover(Vec2 pos);
  bool over_stop(Vec2 pos) const;
  bool usable(const Control* c) const;
  PointerEvent event_for(const Control& c, int pointer, Vec2 pos) const;
  bool forward(const InputEvent& e);
  PointerState* find(int pointer);
  const PointerState* find(int pointer) const;
  void drop(int pointer);
  Vec2 velocity(const PointerState& s) const;

  UiRoot& ui_;
  ViewInputHandler view_;
  std::vector<PointerState> pointers_;
  std::vector<Control::Ref> hovered_;
};

}  // namespace eng::ui
