#pragma once
// Frame clocks. All values are taken at the start of the frame.
#include <chrono>
#include <cstdint>

namespace engine {

// Delays arrive as float seconds and clocks add up in double; comparing with this slack
// makes a wait of N frames' worth of time end on frame N rather than one frame later.
inline constexpr double kTimeSlack = 1e-4;

struct Time {
  double time = 0;                    // game time: scaled, stands still at time scale 0
  float delta_time = 0;               // scaled frame time
  float smooth_delta_time = 0;
  double unscaled_time = 0;
  float unscaled_delta_time = 0;
  double realtime_since_startup = 0;  // from the clock, never clamped
  double scene_load_time = 0;         // game time when the active scene was activated
  float time_scale = 1;
  uint64_t frame_count = 0;           // 1 in the first frame

  float time_since_level_load() const { return static_cast<float>(time - scene_load_time); }
};

// Source of real time for the frame loop.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() = 0;     // seconds since the clock started
  virtual void advance() {}     // called once at the start of every frame
  virtual double max_delta() const = 0;  // a longer frame counts as this long
};

// Headless: every frame lasts exactly dt, so a run is reproducible frame by frame.
class FixedStepClock final : public Clock {
 public:
  explicit FixedStepClock(double dt = 1.0 / 60.0) : dt_(dt) {}
  double now() override { return t_; }
  void advance() override { t_ += dt_; }
  double max_delta() const override { return dt_; }
  double step() const { return dt_; }

 private:
  double dt_;
  double t_ = 0;
};

class RealClock final : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  double max_delta() const override { return 1.0 / 3.0; }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
