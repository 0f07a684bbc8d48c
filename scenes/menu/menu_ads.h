#pragma once
// The menu's ads: the house banner and interstitial over the menu, the main panel's banner
// policy, and the free-coins videos with the panel that shows what they gave.
namespace engine {
class World;
class GameObject;
}  // namespace engine
class main_menu_1;

namespace scenes::menu {

// Places them on the menu's canvas; the panels of `menu` must be built.
void place_menu_ads(engine::World& world, engine::GameObject& canvas, main_menu_1& menu);

}  // namespace scenes::menu
