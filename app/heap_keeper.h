#pragma once
// Gives the C library's free heap pages back to the system now and then. Frames allocate
// and free (the driver's command lists and shader variants, text, sounds); the allocator
// keeps what is freed for reuse, and over a mission the whole free pages scattered through
// the heap add up to a few megabytes that are resident and used by nothing. They are handed
// back after a frame that loaded a scene and then every couple of seconds; a later
// allocation that needs them takes fresh pages, which costs far less than the pass does.
#include <chrono>
#include <functional>
#include <optional>

namespace app {

class HeapKeeper {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kInterval{2000};

  // `release` gives the free pages back; by default the C library's own call.
  explicit HeapKeeper(std::function<void()> release = {});

  // After each frame: `scene_loaded` when the frame built or activated a scene.
  void after_frame(bool scene_loaded, Clock::time_point now);

 private:
  std::function<void()> release_;
  std::optional<Clock::time_point> last_;
};

}  // namespace app
