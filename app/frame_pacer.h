#pragma once
// Holds a windowed game to its target frame rate so it does not spin a core at 100 %.
#include <chrono>

namespace app {

class FramePacer {
 public:
  // Sleeps until the next frame is due at `fps` frames per second; 0 or less runs free.
  void wait(int fps);

 private:
  std::chrono::steady_clock::time_point next_{};
};

}  // namespace app
