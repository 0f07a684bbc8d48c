/*
 * Registers the console commands of rendering, interface and audio, and for a window adds the
 * console overlay and the desktop backend. app::run calls install_module_hooks once world and
 * console exist and before the first scene loads; save_screenshot passes its call on, so app.cpp
 * needs no render header.
 */
#include "app/module_hooks.h"

#include <memory>

#include "engine/audio/audio_commands.h"
#include "engine/console/console.h"
#include "engine/platform/desktop_backend.h"
#include "engine/platform/platform.h"
#include "engine/render/screenshot.h"
#include "engine/ui/console_commands.h"
#include "engine/world.h"

namespace app {

void install_module_hooks(engine::World& world, engine::console::Console& console, bool windowed) {
  engine::render::register_render_commands(console);
  engine::ui::register_input_ui_commands(console);
  engine::audio::add_audio_commands(console);
  if (windowed) {
    engine::ui::attach_console_overlay(world, console);
    // A player's desktop opens addresses in the browser; headless runs only record them.
    world.service<engine::platform::Platform>().set_backend(std::make_unique<engine::platform::DesktopBackend>());
  }
}

bool save_screenshot(engine::World& world, const std::string& path, std::string& error) {
  return engine::render::save_screenshot(world, path, error);
}

}  // namespace app
