#pragma once
// How the program advances frames: headless (fixed step, nothing drawn) or in a window
// (events, frame, present).
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace app {

class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  virtual void run_frame() = 0;  // one whole frame
  virtual bool quit_requested() const = 0;
};

struct WindowConfig {
  int width = 1280;
  int height = 800;
  bool hidden = false;
  bool vsync = false;  // wait for the display's refresh when presenting
  std::string title = "Ravelin Strike";
};

// Opens the game window for the world; null with a clear error when there is no display
// or no usable OpenGL.
std::unique_ptr<FrameDriver> make_window_driver(engine::World& world, const WindowConfig& config, std::string& error);

}  // namespace app
