#pragma once
// The frame rate a windowed game is held to, and the wait that holds it there so the game
// does not spin a core at 100 %. Headless runs are never paced: their clock is fixed.
#include <chrono>
#include <optional>
#include <string>

namespace engine::prefs {
class ProfileStore;
}

namespace app {

// A desktop shows what a phone's display shows, so a game nobody configured draws no faster.
inline constexpr int kDefaultMaxFps = 60;
inline constexpr int kMaxFpsLimit = 1000;  // highest cap accepted; 0 means none

// The profile's settings: "max_fps" (int, 0 for no cap) and "vsync" (int, 1 on, 0 off).
inline constexpr const char* kMaxFpsKey = "max_fps";
inline constexpr const char* kVsyncKey = "vsync";

struct FrameRateSettings {
  std::optional<int> max_fps;  // the profile's cap, when it holds a valid one
  bool vsync = false;
};

// Reads the settings; a value of the wrong type or out of range is ignored with a warning.
FrameRateSettings read_frame_rate_settings(const engine::prefs::ProfileStore& store);

// Where a cap can come from, the first present one winning: --max-fps, the profile, the
// game's own request (Platform::target_frame_rate, -1 for none), kDefaultMaxFps.
struct FrameRateChoice {
  std::optional<int> command_line;
  std::optional<int> profile;
  int game_request = -1;
};
int frame_rate_cap(const FrameRateChoice& choice);  // 0: none

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // When the next frame may start, a frame having just ended at `now`, at `fps` frames per
  // second: frames are due at a steady period; one that fell far behind starts the count
  // again instead of racing to catch up. `now` itself when `fps` is 0 or less.
  Clock::time_point next_start(Clock::time_point now, int fps);
  // The first frame started at `start`: the count begins there, so the second frame waits
  // only for what is left of the first one's period. Without it the count begins when the
  // first frame ends.
  void begin(Clock::time_point start) { next_ = start; }
  // Sleeps until next_start().
  void wait(int fps);

 private:
  Clock::time_point next_{};
};

}  // namespace app
