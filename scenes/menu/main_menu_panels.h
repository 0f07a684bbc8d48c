#pragma once
// Every panel of the main menu on the menu's canvas, wired to its controller: the main
// menu, settings, the language choice, the battle (mode) choice, the exit prompt and the
// rating question, the reward panel, level and mode selection (level_selection_panel.h),
// the armory (armory_panels.h) and the consumables store (store_screen.h).
#include "engine/handle.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine
class main_menu_1;

namespace scenes::menu {

// The panels go into the controller's fields; this says where the canvas holds them.
void build_main_menu_panels(engine::World& world, engine::GameObject& canvas, main_menu_1& menu);

}  // namespace scenes::menu
