/*
 * Sleeps to due times spaced by whole periods, so a slightly late frame is made up by a shorter
 * sleep.
 */
#include "app/frame_pacer.h"

#include <thread>

namespace app {

void FramePacer::wait(int fps) {
  using clock = std::chrono::steady_clock;
  if (fps <= 0) return;
  const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
  auto now = clock::now();
  // At 60 fps, more than about 67 ms late restarts the schedule.
  if (next_ == clock::time_point{} || now - next_ > period * 4) next_ = now;  // first frame, or fell far behind
  next_ += period;
  if (next_ > now) std::this_thread::sleep_until(next_);
}

}  // namespace app
