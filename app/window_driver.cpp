// The windowed frame driver: one window, one renderer, World::step per frame. Events are
// polled by the input module inside the frame; the window only watches for being closed.
#include <memory>

#include "app/frame_driver.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/world.h"

namespace app {
namespace {

class WindowDriver final : public FrameDriver {
 public:
  WindowDriver(engine::World& world, std::shared_ptr<engine::render::Window> window)
      : world_(world), window_(std::move(window)) {}

  void run_frame() override { world_.step(); }
  bool quit_requested() const override { return window_->close_requested(); }

 private:
  engine::World& world_;
  std::shared_ptr<engine::render::Window> window_;
};

}  // namespace

std::unique_ptr<FrameDriver> make_window_driver(engine::World& world, const WindowConfig& config, std::string& error) {
  engine::render::WindowOptions options;
  options.width = config.width;
  options.height = config.height;
  options.hidden = config.hidden;
  options.title = config.title;
  auto window = engine::render::Window::open(options, error);
  if (!window) return nullptr;
  auto& renderer = world.service<engine::render::Renderer>();
  if (!renderer.init(window, error)) {
    error = "cannot start the renderer: " + error;
    return nullptr;
  }
  return std::make_unique<WindowDriver>(world, std::move(window));
}

}  // namespace app
