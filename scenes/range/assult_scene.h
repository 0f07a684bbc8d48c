#pragma once
// "assult_scene": the firing range as the armory's test-fire, with the chosen weapon in
// hand, a TEST FIRE title and a way back to the main menu.
namespace engine {
class World;
}

namespace scenes {

void build_assult_scene(engine::World& world);

}  // namespace scenes
