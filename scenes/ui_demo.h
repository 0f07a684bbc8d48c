#pragma once
// The interface demo: the lit test world under a landscape interface with every control.
namespace engine {
class World;
}

void build_ui_demo(engine::World& world, int box_count = 24);
