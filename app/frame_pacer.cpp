/*
 * Reads the frame rate settings from the profile, picks the one cap that applies, and sleeps
 * between frames to hold it. wait() asks next_start() for the due time, and next_ carries the
 * schedule from one frame to the next.
 */
#include "app/frame_pacer.h"

#include <thread>
#include <variant>

#include "engine/log.h"
#include "engine/prefs/profile_store.h"

namespace app {

FrameRateSettings read_frame_rate_settings(const engine::prefs::ProfileStore& store) {
  FrameRateSettings s;
  if (auto v = store.get(kMaxFpsKey)) {
    const int* fps = std::get_if<int>(&*v);
    if (fps && *fps >= 0 && *fps <= kMaxFpsLimit)
      s.max_fps = *fps;
    else
      engine::log_warning("profile: \"", kMaxFpsKey, "\" must be a whole number from 0 (no cap) to ", kMaxFpsLimit,
                          "; using the default");
  }
  if (auto v = store.get(kVsyncKey)) {
    const int* on = std::get_if<int>(&*v);
    if (on && (*on == 0 || *on == 1))
      s.vsync = *on == 1;
    else
      engine::log_warning("profile: \"", kVsyncKey, "\" must be 1 (on) or 0 (off); vsync stays off");
  }
  return s;
}

// An explicit 0 from the command line or the profile wins as no cap, while a game request of 0 or
// less is passed over.
int frame_rate_cap(const FrameRateChoice& c) {
  if (c.command_line) return *c.command_line;
  if (c.profile) return *c.profile;
  if (c.game_request > 0) return c.game_request;
  return kDefaultMaxFps;
}

FramePacer::Clock::time_point FramePacer::next_start(Clock::time_point now, int fps) {
  if (fps <= 0) {
    next_ = {};
    return now;
  }
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  // At 100 fps with next_ at 0 ms, a frame ending at 7 ms waits until 10; one ending at 45
  // restarts the count and waits until 55.
  if (next_ == Clock::time_point{} || now - next_ > period * 4) next_ = now;  // first frame, or fell far behind
  next_ += period;
  return next_ > now ? next_ : now;
}

void FramePacer::wait(int fps) {
  const auto now = Clock::now();
  const auto due = next_start(now, fps);
  if (due > now) std::this_thread::sleep_until(due);
}

}  // namespace app
