#pragma once
// The "main_menu" scene: one of the mission's environments seen from a slow camera, the
// menu's canvas over it with every panel, the menu's music and interface sounds, and its
// loading screen.
namespace engine {
class World;
}

namespace scenes {

void build_main_menu(engine::World& world);

}  // namespace scenes
