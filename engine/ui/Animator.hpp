#pragma once
// Runs the tweens, one-shot timers and per-frame callbacks of an interface on the clock
// the frame loop drives (update with elapsed seconds). Anything bound to an element
// ends when the element is destroyed. Work added during an update starts with the next.

#include "engine/ui/Control.hpp"
#include "engine/ui/Tween.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng::ui {

using TimerId = std::uint64_t;

class Animator {
 public:
  // A tween that dies with `owner`.
  std::shared_ptr<Tween> tween(const Control& owner);
  // A tween bound to nothing: it runs until it finishes or is killed.
  std::shared_ptr<Tween> tween();
  // Stops every tween bound to `owner`.
  void kill_tweens(const Control& owner);

  // Calls `fn` once after `seconds`; never when `owner` (if given) is gone by then.
  TimerId after(double seconds, std::function<void()> fn, const Control* owner = nullptr);
  void cancel(TimerId id);

  // Calls `fn` with the elapsed seconds every update until it returns false or `owner`
  // is gone.
  void every_frame(const Control& owner, std::function<bool(double)> fn);

  void update(double dt);
  double time() const { return time_; }
  std::size_t tween_count() const { return tweens_.size(); }
  std::size_t timer_count() const { return timers_.size(); }

 private:
  struct Timer {
    TimerId id = 0;
    double due = 0;
    std::function<void()> fn;
    Control::Ref owner;
    bool bound = false;
  };
  struct Frame {
    Control::Ref owner;
    std::function<bool(double)> fn;
  };

  double time_ = 0;
  TimerId next_id_ = 1;
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::pair<Control::Ref, std::weak_ptr<Tween>>> owned_;
  std::vector<Timer> timers_;
  std::vector<Frame> frames_;
  std::vector<std::size_t> due_;  // scratch lists of update()
  std::vector<char> keep_frame_;
};

}  // namespace eng::ui
