#pragma once
// Connects the optional engine modules to the program: console commands, overlays and
// screenshots.
#include <string>

namespace engine {
class World;
}
namespace engine::console {
class Console;
}

namespace app {

void install_module_hooks(engine::World& world, engine::console::Console& console, bool windowed);
bool save_screenshot(engine::World& world, const std::string& path, std::string& error);

}  // namespace app
