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

  // Timers in the order they fall due (ties: the order they were made).
  const std::size_t timer_count = timers_.size();
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < timer_count; ++i) {
    if (timers_[i].due <= time_) due.push_back(i);
  }
  std::stable_sort(due.begin(), due.end(),
                   [this](std::size_t a, std::size_t b) { return timers_[a].due < timers_[b].due; });
  for (std::size_t i : due) {
    // Copy out: a callback may add timers (growing the list) or cancel others.
    Timer t = timers_[i];
    if (!t.fn) continue;
    timers_[i].fn = nullptr;
    if (t.bound && !t.owner) continue;
    t.fn();
  }
  std::erase_if(timers_, [](const Timer& t) { return !t.fn || (t.bound && !t.owner); });

  const std::size_t frame_count = frames_.size();
  std::vector<char> keep_frame(frame_count, 1);
  for (std::size_t i = 0; i < frame_count; ++i) {
    auto fn = frames_[i].fn;
    keep_frame[i] = frames_[i].owner && fn(dt);
  }
  for (std::size_t i = frame_count; i-- > 0;) {
    if (!keep_frame[i] || !frames_[i].owner) frames_.erase(frames_.begin() + static_cast<std::ptrdiff_t>(i));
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
