#pragma once
// Wall-clock time in Unix seconds. Services read time through a Clock so that tests can
// drive it by hand.

#include <cstdint>

namespace eng {

double unix_time();            // seconds since the epoch, with fractions
std::int64_t unix_time_ms();   // whole milliseconds since the epoch

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const { return unix_time(); }
  std::int64_t now_ms() const;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(double start = 1'700'000'000.0) : t_(start) {}
  double now() const override { return t_; }
  void set(double t) { t_ = t; }
  void advance(double seconds) { t_ += seconds; }

 private:
  double t_;
};

}  // namespace eng
