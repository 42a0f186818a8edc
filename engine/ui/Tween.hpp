#pragma once
// A scripted animation: steps that run one after another, each step a group of tracks
// that run together (opacity, translation, scale, any value through a function, waits
// and callbacks). A track's start value is read when its step begins unless from() gave
// one. A tween bound to an element dies with it; a track whose element is gone is
// skipped.
//
//   auto t = ui.animator().tween(panel);
//   t->fade(panel, 1.0f, 0.2, Ease::CubicOut).from(0.0f)
//     .with().move(frame, {0, 0}, 0.24, Ease::CubicOut).from(Vec2{0, 48});

#include "engine/core/Signal.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/Ease.hpp"

#include <functional>
#include <vector>

namespace eng::ui {

class Tween {
 public:
  explicit Tween(const Control* owner);

  Tween& fade(Control& target, float to, double seconds, Ease curve = Ease::Linear);
  Tween& move(Control& target, Vec2 to, double seconds, Ease curve = Ease::Linear);
  Tween& scale(Control& target, Vec2 to, double seconds, Ease curve = Ease::Linear);
  Tween& method(std::function<void(float)> apply, float from, float to, double seconds,
                Ease curve = Ease::Linear);
  Tween& wait(double seconds);
  Tween& call(std::function<void()> fn);
  // Start value of the track added last.
  Tween& from(float value);
  Tween& from(Vec2 value);
  // The next track joins the previous one's step instead of starting a new step.
  Tween& with();
  // Every track from now on joins the current step.
  Tween& parallel();

  void kill() { killed_ = true; }
  bool running() const { return !killed_ && !done_; }
  double elapsed() const { return elapsed_; }
  Signal<> finished;

  // Advances by `dt` seconds; false once finished, killed or its element is gone.
  bool advance(double dt);

 private:
  enum class Kind : std::uint8_t { Opacity, Translation, Scale, Method, Call, Wait };
  struct Track {
    Kind kind = Kind::Wait;
    Control::Ref target{};
    bool has_target = false;
    Vec2 from{0, 0}, to{0, 0};
    bool has_from = false;
    Ease curve = Ease::Linear;
    double seconds = 0;
    std::function<void(float)> apply{};
    std::function<void()> fn{};
  };
  struct Step {
    std::vector<Track> tracks;
    double seconds = 0;
    bool started = false;
  };

  Tween& add(Track track);
  void begin(Step& step);
  void apply(std::size_t step, double t);
  bool owner_gone() const { return bound_ && !owner_; }

  Control::Ref owner_;
  bool bound_ = false;
  std::vector<Step> steps_;
  std::size_t current_ = 0;
  double step_time_ = 0;
  double elapsed_ = 0;
  bool join_next_ = false;
  bool parallel_ = false;
  bool killed_ = false;
  bool done_ = false;
};

}  // namespace eng::ui
