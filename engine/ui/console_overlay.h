#pragma once
// The in-window console: the back-quote key opens a text box at the top of the screen;
// typed lines run through the console and their output shows above the input line.
// Escape or back-quote closes it. While open, game code sees no keys.
// Also adds the console command `console open|close|toggle`.
namespace engine {
class World;
}
namespace engine::console {
class Console;
}

namespace engine::ui {

void attach_console_overlay(engine::World& world, engine::console::Console& console);

}  // namespace engine::ui
