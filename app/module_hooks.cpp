#include "app/module_hooks.h"

#include "app/frame_driver.h"
#include "engine/console/console.h"
#include "engine/world.h"
#ifdef RAVELIN_HAVE_RENDER
#include "engine/render/screenshot.h"
#endif
#ifdef RAVELIN_HAVE_UI
#include "engine/ui/console_commands.h"
#endif

namespace app {

void install_module_hooks(engine::World& world, engine::console::Console& console, bool windowed) {
#ifdef RAVELIN_HAVE_RENDER
  engine::render::register_render_commands(console);
#endif
#ifdef RAVELIN_HAVE_UI
  engine::ui::register_input_ui_commands(console);
  if (windowed) engine::ui::attach_console_overlay(world, console);
#endif
  (void)world;
  (void)console;
  (void)windowed;
}

bool save_screenshot(engine::World& world, const std::string& path, std::string& error) {
#ifdef RAVELIN_HAVE_RENDER
  return engine::render::save_screenshot(world, path, error);
#else
  (void)world;
  (void)path;
  error = "this build has no renderer: screenshots need the windowed game";
  return false;
#endif
}

#ifndef RAVELIN_HAVE_WINDOW
std::unique_ptr<FrameDriver> make_window_driver(engine::World&, const WindowConfig&, std::string& error) {
  error = "this build has no window support";
  return nullptr;
}
#endif

}  // namespace app
