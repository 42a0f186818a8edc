/*
 * Brings the layout up to date, converts the event's point to design units, and offers the event
 * to the controls before the view handler. A held pointer has a PointerState that press creates,
 * move updates and release consumes; it records who got the press, who may take over the drag, and
 * whether the view receives the rest. Controls are kept as refs and looked up again after
 * callbacks, since a callback may destroy them.
 */
#include "engine/ui/InputRouter.hpp"

#include "engine/ui/UiRoot.hpp"

#include <algorithm>

namespace eng::ui {

namespace {

// Visits children before their parent and the last child first, which yields topmost-first order.
// A clipping control that misses the point cuts off its whole subtree, while a non-clipping one is
// still searched for children that reach outside it. A transform without an inverse cannot map the
// point to local units, so that branch is skipped.
void collect(const Control& c, const Xform& parent, Vec2 p, std::vector<Control::Ref>& out) {
  if (!c.visible()) return;
  const Xform x = parent.then(c.local_xform());
  if (!x.invertible()) return;
  const Vec2 local = x.inverse(p);
  const bool inside = Rect{0, 0, c.size().x, c.size().y}.contains(local);
  if (c.clip_children() && !inside) return;
  const auto& kids = c.children();
  for (std::size_t i = kids.size(); i-- > 0;) collect(*kids[i], x, p, out);
  if (inside && c.press_mode() != PressMode::Ignore) out.push_back(c.ref());
}

// Whether a point lies on the element and inside every clipping ancestor.
bool reaches(const Control& c, Vec2 p) {
  for (const Control* a = &c; a; a = a->parent()) {
    if (a != &c && !a->clip_children()) continue;
    const Xform x = a->global_xform();
    if (!x.invertible() || !Rect{0, 0, a->size().x, a->size().y}.contains(x.inverse(p))) return false;
  }
  return true;
}

constexpr double kVelocityWindow = 0.1;  // seconds of movement that make a flick

}  // namespace

// A ref can still lead to a control that an earlier handler hid or moved to another tree, so being
// alive is not enough.
bool InputRouter::usable(const Control* c) const {
  return c && c->root() == &ui_ && c->visible_in_tree();
}

std::vector<Control::Ref> InputRouter::hit_list(Vec2 point) const {
  std::vector<Control::Ref> out;
  collect(ui_.root(), Xform{}, point, out);
  return out;
}

PointerEvent InputRouter::event_for(const Control& c, int pointer, Vec2 pos) const {
  const Xform x = c.global_xform();
  return {pointer, pos, x.invertible() ? x.inverse(pos) : Vec2{0, 0}};
}

// Returns false whether or not a view handler is set, so callers can return the result directly as
// "not used by the interface".
bool InputRouter::forward(const InputEvent& e) {
  if (view_) view_(e);
  return false;
}

InputRouter::PointerState* InputRouter::find(int pointer) {
  for (auto& s : pointers_) {
    if (s.id == pointer) return &s;
  }
  return nullptr;
}

const InputRouter::PointerState* InputRouter::find(int pointer) const {
  for (const auto& s : pointers_) {
    if (s.id == pointer) return &s;
  }
  return nullptr;
}

void InputRouter::drop(int pointer) {
  std::erase_if(pointers_, [pointer](const PointerState& s) { return s.id == pointer; });
}

bool InputRouter::handle(const InputEvent& e) {
  ui_.update_layout();  // route against the tree as it is now
  const Vec2 pos = ui_.to_design({e.x, e.y});
  switch (e.type) {
    case InputType::MouseButton:
      update_hover(pos);
      // Other buttons get no PointerState and reach no control: a Stop control under them swallows
      // the event, otherwise the view sees it.
      if (e.button != MouseLeft) return over_stop(pos) ? true : forward(e);
      return e.pressed ? press(kMousePointer, pos, e) : release(kMousePointer, pos, e);
    case InputType::MouseMotion:
      update_hover(pos);
      // A held press keeps receiving motion wherever the pointer goes; only a free pointer is
      // judged by what lies beneath it.
      if (find(kMousePointer)) return move(kMousePointer, pos, e);
      return over_stop(pos) ? true : forward(e);
    case InputType::MouseWheel: return wheel(pos, e);
    case InputType::TouchDown: return press(e.finger, pos, e);
    case InputType::TouchDrag: return move(e.finger, pos, e);
    case InputType::TouchUp: return release(e.finger, pos, e);
    case InputType::TextInput:
    case InputType::KeyDown:
    case InputType::KeyUp: return key(e);
    case InputType::Resize: {
      DisplayInfo d = ui_.display();
      d.width = e.width;
      d.height = e.height;
      ui_.set_display(d);
      return forward(e);
    }
    case InputType::Quit: return forward(e);
  }
  return forward(e);
}

bool InputRouter::press(int pointer, Vec2 pos, const InputEvent& e) {
  drop(pointer);  // a press that never saw its release is over
  PointerState s;
  s.id = pointer;
  s.start = s.last = pos;
  s.samples.push_back({ui_.animator().time(), pos});

  bool taken = false;
  Control::Ref taker;
  for (const Control::Ref& ref : hit_list(pos)) {
    Control* c = ref.get();
    if (!usable(c)) continue;
    const PointerEvent ev = event_for(*c, pointer, pos);
    // Read before the handler runs, because the control may no longer exist afterwards.
    const PressMode mode = c->press_mode();
    s.delivered.push_back(ref);
    // Handlers may destroy the element (or others): look it up again after each call.
    c->on_pointer_down(ev);
    if (Control* still = ref.get(); usable(still)) still->pointer_pressed.emit(ev);
    if (mode == PressMode::Stop) {
      taken = true;
      taker = ref;
      break;
    }
  }

  // Scroll areas under the press may take the drag later, innermost first, unless the
  // element that got the press drags by itself.
  const bool claimed = std::any_of(s.delivered.begin(), s.delivered.end(), [this](const auto& r) {
    return usable(r.get()) && r.get()->claims_drag();
  });
  if (!claimed) {
    for (const Control::Ref& ref : s.delivered) {
      for (Control* a = ref.get(); a && usable(a); a = a->parent()) {
        if (!a->takes_drags()) continue;
        const bool known = std::any_of(s.takers.begin(), s.takers.end(),
                                       [a](const auto& t) { return t.refers_to(a); });
        // Controls that got the press often share ancestors, so this check keeps each taker
        // listed, and armed, once per press.
        if (!known) {
          s.takers.push_back(a->ref());
          a->on_drag_armed();
        }
      }
    }
  }

  // Only the Stop control that took the press can gain focus. A press on the view, or on a control
  // that is not focusable, clears it.
  if (Control* t = taker.get(); usable(t) && t->focusable()) {
    ui_.set_focus(t, false);
  } else {
    ui_.set_focus(nullptr);
  }

  const bool to_view = !taken;
  s.to_view = to_view;
  // Stored only after the press handlers have run, so pointer_active is still false for this
  // pointer while they do.
  pointers_.push_back(std::move(s));
  return to_view ? forward(e) : true;
}

bool InputRouter::move(int pointer, Vec2 pos, const InputEvent& e) {
  PointerState* s = find(pointer);
  if (!s) return over_stop(pos) ? true : forward(e);
  s->samples.push_back({ui_.animator().time(), pos});
  const double now = ui_.animator().time();
  // Old samples go so that a flick reflects the latest movement. The sample just added has age
  // zero and survives.
  std::erase_if(s->samples, [now](const Sample& x) { return now - x.time > kVelocityWindow; });

  if (Control* d = s->dragger.get(); usable(d)) {
    d->on_drag(pos - s->last);
    s->last = pos;
    return true;
  }

  // Past a taker's threshold, the drag belongs to it: what got the press forgets it.
  Control::Ref taking;
  // Each taker has its own threshold, measured straight from the press point. With an inner
  // threshold of 20 and an outer one of 8, a pointer 10 units away goes to the outer; where both
  // are passed at once, the inner wins by order.
  for (const Control::Ref& ref : s->takers) {
    Control* t = ref.get();
    if (usable(t) && glm::length(pos - s->start) > t->drag_threshold()) {
      taking = ref;
      break;
    }
  }
  if (taking) {
    const Vec2 start = s->start;
    auto delivered = std::move(s->delivered);
    // Emptied before the cancel calls, so the cancelled controls get no later move or release,
    // even if the dragger is destroyed meanwhile.
    s->delivered.clear();
    s->dragger = taking;
    s->last = pos;
    for (const auto& r : delivered) {
      if (Control* c = r.get(); usable(c)) c->on_pointer_cancel();
    }
    // The first drag covers the whole way from the press, so the threshold distance is not lost:
    // pressed at 100 and now at 112, it passes 12. Later drags pass only the change since the last
    // point.
    if (Control* t = taking.get(); usable(t)) t->on_drag(pos - start);
    return true;
  }

  s->last = pos;
  const bool to_view = s->to_view;
  // Copied because a handler that changes pointers_ would invalidate s.
  const auto delivered = s->delivered;
  for (const auto& r : delivered) {
    Control* c = r.get();
    if (usable(c)) c->on_pointer_move(event_for(*c, pointer, pos));
  }
  return to_view ? forward(e) : true;
}

// Average velocity between the oldest and newest kept samples: 30 units in 0.06 seconds gives 500
// units per second. A single sample, or samples sharing one animator time, give zero instead of a
// division by zero.
Vec2 InputRouter::velocity(const PointerState& s) const {
  if (s.samples.size() < 2) return {0, 0};
  const Sample& a = s.samples.front();
  const Sample& b = s.samples.back();
  const double span = b.time - a.time;
  if (span <= 0) return {0, 0};
  return (b.pos - a.pos) / static_cast<float>(span);
}

bool InputRouter::release(int pointer, Vec2 pos, const InputEvent& e) {
  PointerState* found = find(pointer);
  if (!found) return over_stop(pos) ? true : forward(e);
  // The state is taken out and dropped before any callback, so handlers already see this pointer
  // as inactive.
  PointerState s = std::move(*found);
  drop(pointer);

  if (Control* d = s.dragger.get()) {
    if (usable(d)) d->on_drag_end(velocity(s));
    return true;
  }
  for (const auto& r : s.delivered) {
    Control* c = r.get();
    if (!usable(c)) continue;
    const PointerEvent ev = event_for(*c, pointer, pos);
    // The flag tells the control whether the pointer was let go over its visible part, as it is
    // notified either way.
    c->on_pointer_up(ev, reaches(*c, pos));
    if (Control* still = r.get(); usable(still)) still->pointer_released.emit(ev);
  }
  return s.to_view ? forward(e) : true;
}

bool InputRouter::wheel(Vec2 pos, const InputEvent& e) {
  bool stopped = false;
  for (const Control::Ref& ref : hit_list(pos)) {
    for (Control* a = ref.get(); a && usable(a); a = a->parent()) {
      // A control that returns false from on_wheel passes the step on to the next one outward. A
      // Stop control then ends the search among what lies beneath it, and keeps the event from the
      // view even if nobody used it.
      if (a->takes_drags() && a->on_wheel(e.dy)) return true;
    }
    if (Control* c = ref.get(); c && c->press_mode() == PressMode::Stop) {
      stopped = true;
      break;
    }
  }
  return stopped ? true : forward(e);
}

bool InputRouter::key(const InputEvent& e) {
  if (Control* f = ui_.focused(); usable(f) && f->on_key(e)) return true;
  return forward(e);
}

bool InputRouter::over_stop(Vec2 pos) const {
  for (const Control::Ref& ref : hit_list(pos)) {
    if (Control* c = ref.get(); c && c->press_mode() == PressMode::Stop) return true;
  }
  return false;
}

void InputRouter::update_hover(Vec2 pos) {
  std::vector<Control::Ref> now;
  for (const Control::Ref& ref : hit_list(pos)) {
    Control* c = ref.get();
    if (!c) continue;
    now.push_back(ref);
    if (c->press_mode() == PressMode::Stop) break;
  }
  auto contains = [](const std::vector<Control::Ref>& list, const Control* c) {
    return std::any_of(list.begin(), list.end(), [c](const auto& r) { return r.refers_to(c); });
  };
  const auto before = std::move(hovered_);
  // The new list is in place before any notification, and leaving controls are told before
  // entering ones. Controls in both lists hear nothing.
  hovered_ = now;
  for (const auto& r : before) {
    Control* c = r.get();
    if (c && !contains(now, c)) c->set_hovered(false);
  }
  for (const auto& r : now) {
    Control* c = r.get();
    if (c && usable(c) && !contains(before, c)) c->set_hovered(true);
  }
}

std::vector<Control*> InputRouter::hovered() const {
  std::vector<Control*> out;
  for (const auto& r : hovered_) {
    if (Control* c = r.get(); usable(c) && c->hovered()) out.push_back(c);
  }
  return out;
}

Cursor InputRouter::cursor() const {
  for (Control* c : hovered()) {
    // An Arrow counts as no preference, so a Pass control on top does not hide the cursor of the
    // control beneath it.
    if (c->effective_cursor() != Cursor::Arrow) return c->effective_cursor();
  }
  return Cursor::Arrow;
}

}  // namespace eng::ui
