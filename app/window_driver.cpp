// The windowed frame driver: one window, one renderer, World::step per frame. Events are
// polled by the input module inside the frame; the window only watches for being closed.
#include <chrono>
#include <memory>

#include "app/frame_driver.h"
#include "app/heap_keeper.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/system.h"
#include "engine/value.h"
#include "engine/world.h"

namespace app {
namespace {

// Taken while the program starts, before main().
const auto g_program_start = std::chrono::steady_clock::now();

// Counts scene activations, so the driver can tell a frame that was followed by a load.
class SceneWatch final : public engine::System {
 public:
  void scene_activated(engine::World&) override { ++activations; }
  unsigned activations = 0;
};

class WindowDriver final : public FrameDriver {
 public:
  WindowDriver(engine::World& world, std::shared_ptr<engine::render::Window> window)
      : world_(world), window_(std::move(window)) {
    world_.add_system(&watch_);
  }
  ~WindowDriver() override { world_.remove_system(&watch_); }

  void run_frame() override {
    const unsigned before = watch_.activations;
    world_.step();
    const bool loaded = watch_.activations != before;
    if (!reported_ && !loaded && !world_.scene_load_under_way()) report_first_interactive_frame();
    heap_.after_frame(loaded, HeapKeeper::Clock::now());
  }
  bool quit_requested() const override { return window_->close_requested(); }

 private:
  // The first frame shown with no scene load following it or under way: what the player
  // sees once start-up is over. A scene built behind the screen and held back until the
  // player goes on (the boot's consent question) does not hold the line back; its build
  // does. The start-up benchmark waits for this line.
  void report_first_interactive_frame() {
    reported_ = true;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_program_start).count();
    engine::log_info("first interactive frame presented after ", engine::format_float(static_cast<float>(ms)),
                     " ms (scene '", world_.active_scene_name(), "')");
  }

  engine::World& world_;
  std::shared_ptr<engine::render::Window> window_;
  SceneWatch watch_;
  HeapKeeper heap_;
  bool reported_ = false;
};

}  // namespace

std::unique_ptr<FrameDriver> make_window_driver(engine::World& world, const WindowConfig& config, std::string& error) {
  engine::render::WindowOptions options;
  options.width = config.width;
  options.height = config.height;
  options.hidden = config.hidden;
  options.title = config.title;
  options.vsync = config.vsync;
  auto window = engine::render::Window::open(options, error);
  if (!window) return nullptr;
  auto& renderer = world.service<engine::render::Renderer>();
  if (!renderer.init(window, error)) {
    error = "cannot start the renderer: " + error;
    return nullptr;
  }
  // The window shows the game's backdrop at once, however long the first scene takes to build.
  renderer.present_blank();
  return std::make_unique<WindowDriver>(world, std::move(window));
}

}  // namespace app
