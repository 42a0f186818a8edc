#include "engine/ui/Animator.hpp"

#include <algorithm>

namespace eng::ui {

std::shared_ptr<Tween> Animator::tween(const Control& owner) {
  auto t = std::make_shared<Tween>(&owner);
  tweens_.push_back(t);
  owned_.emplace_back(owner.ref(), t);
  return t;
}

std::shared_ptr<Tween> Animator::tween() {
  auto t = std::make_shared<Tween>(nullptr);
  tweens_.push_back(t);
  return t;
}

void Animator::kill_tweens(const Control& owner) {
  for (auto& [ref, weak] : owned_) {
    if (!ref.refers_to(&owner)) continue;
    if (auto t = weak.lock()) t->kill();
  }
}

TimerId Animator::after(double seconds, std::function<void()> fn, const Control* owner) {
  const TimerId id = next_id_++;
  timers_.push_back({id, time_ + std::max(0.0, seconds), std::move(fn), Control::Ref(owner), owner != nullptr});
  return id;
}

void Animator::cancel(TimerId id) {
  for (Timer& t : timers_) {
    if (t.id == id) t.fn = nullptr;
  }
}

void Animator::every_frame(const Control& owner, std::function<bool(double)> fn) {
  frames_.push_back({owner.ref(), std::move(fn)});
}

void Animator::update(double dt) {
  dt = std::max(0.0, dt);
  time_ += dt;

  // Timers in the order they fall due (ties: the order they were made). The scratch
  // lists are kept, so a steady frame allocates nothing.
  const std::size_t timer_count = timers_.size();
  due_.clear();
  for (std::size_t i = 0; i < timer_count; ++i) {
    if (timers_[i].due <= time_) due_.push_back(i);
  }
  std::sort(due_.begin(), due_.end(), [this](std::size_t a, std::size_t b) {
    return timers_[a].due != timers_[b].due ? timers_[a].due < timers_[b].due : a < b;
  });
  for (std::size_t i : due_) {
    // Moved out: a callback may add timers (growing the list) or cancel others.
    Timer& t = timers_[i];
    if (!t.fn) continue;
    std::function<void()> fn = std::move(t.fn);
    t.fn = nullptr;
    if (t.bound && !t.owner) continue;
    fn();
  }
  std::erase_if(timers_, [](const Timer& t) { return !t.fn || (t.bound && !t.owner); });

  const std::size_t frame_count = frames_.size();
  keep_frame_.assign(frame_count, 1);
  for (std::size_t i = 0; i < frame_count; ++i) {
    if (!frames_[i].owner) {
      keep_frame_[i] = 0;
      continue;
    }
    // Moved out for the call and back after, as the callback may add frames.
    std::function<bool(double)> fn = std::move(frames_[i].fn);
    keep_frame_[i] = fn(dt);
    frames_[i].fn = std::move(fn);
  }
  for (std::size_t i = frame_count; i-- > 0;) {
    if (!keep_frame_[i] || !frames_[i].owner) frames_.erase(frames_.begin() + static_cast<std::ptrdiff_t>(i));
  }

  const std::size_t tween_count = tweens_.size();
  for (std::size_t i = 0; i < tween_count; ++i) {
    auto t = tweens_[i];
    if (t->running() && !t->advance(dt)) t->kill();
  }
  std::erase_if(tweens_, [](const auto& t) { return !t->running(); });
  std::erase_if(owned_, [](const auto& e) { return e.second.expired() || !e.first; });
}

}  // namespace eng::ui
