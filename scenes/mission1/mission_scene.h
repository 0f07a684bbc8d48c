#pragma once
// The mission scene "1": the map with its three environments, the soldier roster and
// impact effects, the mission's behaviours (GameManager with the HUD controller InGameGUI,
// the wave spawner with the soldier templates and level tables, the consumables and the
// air strike, the starter), the player's rig and control canvas with the gameplay HUD,
// the loadout, pause and end panels, the announcer, the loading card, and the start panel
// over it all. It serves every level and both modes, read from GameManager::level_no and
// ModeNum when it is built.
#include <string>

namespace engine {
class World;
}

namespace scenes {

void build_mission(engine::World& world);
// Reads the mission's data files (map, level ladder, soldiers) once for the run; the
// first fault ("FILE: what is wrong"), or empty when they read.
std::string load_mission_data();

}  // namespace scenes
