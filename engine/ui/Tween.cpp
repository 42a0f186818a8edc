/*
 * Plays a list of steps in order, each made of tracks that run together. The builder methods
 * append tracks through add(), and advance() then consumes time: it begins a step, runs its
 * callbacks, applies its tracks and carries spare time into the next step. Killing the tween or
 * losing its owner stops it without the finished signal, whereas losing the target of one track
 * only skips that track.
 */
#include "engine/ui/Tween.hpp"

#include <algorithm>

namespace eng::ui {

Tween::Tween(const Control* owner) : owner_(owner), bound_(owner != nullptr) {}

Tween& Tween::add(Track track) {
  track.seconds = std::max(0.0, track.seconds);
  // fade() for 0.3 s, with(), then move() for 0.5 s share one step of 0.5 s; a following wait()
  // opens a new one. with() joins only the next track, parallel() keeps joining.
  if (steps_.empty() || !(join_next_ || parallel_)) steps_.emplace_back();
  join_next_ = false;
  Step& s = steps_.back();
  s.seconds = std::max(s.seconds, track.seconds);
  s.tracks.push_back(std::move(track));
  return *this;
}

Tween& Tween::fade(Control& target, float to, double seconds, Ease curve) {
  return add({.kind = Kind::Opacity, .target = target.ref(), .has_target = true, .to = {to, 0},
              .curve = curve, .seconds = seconds});
}

Tween& Tween::move(Control& target, Vec2 to, double seconds, Ease curve) {
  return add({.kind = Kind::Translation, .target = target.ref(), .has_target = true, .to = to,
              .curve = curve, .seconds = seconds});
}

Tween& Tween::scale(Control& target, Vec2 to, double seconds, Ease curve) {
  return add({.kind = Kind::Scale, .target = target.ref(), .has_target = true, .to = to,
              .curve = curve, .seconds = seconds});
}

Tween& Tween::method(std::function<void(float)> apply, float from, float to, double seconds,
                     Ease curve) {
  return add({.kind = Kind::Method, .from = {from, 0}, .to = {to, 0}, .has_from = true,
              .curve = curve, .seconds = seconds, .apply = std::move(apply)});
}

Tween& Tween::wait(double seconds) { return add({.kind = Kind::Wait, .seconds = seconds}); }

Tween& Tween::call(std::function<void()> fn) { return add({.kind = Kind::Call, .fn = std::move(fn)}); }

Tween& Tween::from(float value) { return from(Vec2{value, 0}); }

Tween& Tween::from(Vec2 value) {
  // Applies to the track added last, so it must directly follow that track's call; on an empty
  // tween it does nothing.
  if (!steps_.empty() && !steps_.back().tracks.empty()) {
    Track& t = steps_.back().tracks.back();
    t.from = value;
    t.has_from = true;
  }
  return *this;
}

Tween& Tween::with() {
  join_next_ = true;
  return *this;
}

Tween& Tween::parallel() {
  parallel_ = true;
  return *this;
}

void Tween::begin(Step& step) {
  step.started = true;
  for (Track& t : step.tracks) {
    // Start values are read when the step begins, not when it is built, so a track continues from
    // where earlier steps left its target. An explicit from() wins.
    if (t.has_from) continue;
    Control* c = t.target.get();
    if (!c) continue;
    switch (t.kind) {
      case Kind::Opacity: t.from = {c->opacity(), 0}; break;
      case Kind::Translation: t.from = c->translation(); break;
      case Kind::Scale: t.from = c->scale(); break;
      default: break;
    }
  }
}

void Tween::apply(std::size_t index, double time) {
  // Indexed access: a function track may add steps to this tween while it runs.
  for (std::size_t i = 0; i < steps_[index].tracks.size(); ++i) {
    Track& t = steps_[index].tracks[i];
    // Capping at 1 holds a shorter track at its end while longer ones in the step go on. A zero
    // length counts as finished, which avoids dividing by zero.
    const float p = t.seconds > 0 ? ease(t.curve, static_cast<float>(std::min(1.0, time / t.seconds)))
                                  : 1.0f;
    const Vec2 v = t.from + (t.to - t.from) * p;
    Control* c = t.target.get();
    if (t.has_target && !c) continue;
    switch (t.kind) {
      case Kind::Opacity: c->set_opacity(v.x); break;
      case Kind::Translation: c->set_translation(v); break;
      case Kind::Scale: c->set_scale(v); break;
      case Kind::Method: {
        // Runs a copy, since steps added by the function may relocate the stored track and the
        // function with it.
        auto fn = t.apply;
        fn(v.x);
        break;
      }
      case Kind::Call:
      case Kind::Wait: break;
    }
  }
}

bool Tween::advance(double dt) {
  double left = std::max(0.0, dt);
  while (!killed_ && !owner_gone() && current_ < steps_.size()) {
    if (!steps_[current_].started) {
      begin(steps_[current_]);
      // Callbacks run once, when their step begins; they may end the tween or its
      // element, or add further steps.
      for (std::size_t i = 0; i < steps_[current_].tracks.size(); ++i) {
        if (steps_[current_].tracks[i].kind != Kind::Call) continue;
        auto fn = steps_[current_].tracks[i].fn;
        if (fn) fn();
        if (killed_ || owner_gone()) return false;
      }
    }
    const double seconds = steps_[current_].seconds;
    const double t = step_time_ + left;
    if (t < seconds) {
      step_time_ = t;
      elapsed_ += left;
      apply(current_, t);
      return !killed_;
    }
    // Evaluates at the step's full length, so a late frame still lands on the end values.
    apply(current_, seconds);
    elapsed_ += seconds - step_time_;
    // With steps of 0.2 s and 0.5 s, a first advance of 0.3 s finishes one and enters the next
    // with 0.1 s. Steps of zero length pass within the same call.
    left = t - seconds;
    step_time_ = 0;
    ++current_;
  }
  if (killed_ || owner_gone()) return false;
  // Set before the signal, so listeners already find the tween done.
  done_ = true;
  finished.emit();
  return false;
}

}  // namespace eng::ui
