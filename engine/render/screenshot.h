#pragma once
// Screenshots of the windowed game, as PNG files, and the console command that takes them.
#include <string>

#include "engine/texture.h"

namespace engine {
class World;
}
namespace engine::console {
class Console;
}

namespace engine::render {

// The last completed frame (rows from the top). False in headless runs, with the reason.
bool capture_frame(World& world, Image& out, std::string& error);

// Writes the last completed frame to a PNG. Called during a frame, the picture is taken
// when that frame is complete and written before it is presented.
bool save_screenshot(World& world, const std::string& png_path, std::string& error);

// PNG encoding of an image, for screenshots and tools.
bool write_png(const Image& image, const std::string& png_path, std::string& error);

// Adds "screenshot FILE": prints the path written, or "error: ...".
void register_render_commands(console::Console& console);

}  // namespace engine::render
