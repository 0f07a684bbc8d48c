#pragma once
// The armory's screens of the main menu: the weapon selection (a page per weapon with
// its side view, stats and price, the selectors, BUY, SELECT, UPGRADE, TEST FIRE, the
// video unlock and the upgrade pages) and the stand-alone upgrade panel. Prices and
// levels come from assets/armory.json.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}
class main_menu_1;

namespace scenes::menu {

class Kit;

// A screen's header (BACK, the title, the counters) as the other menu screens have it.
using HeaderBuilder =
    std::function<engine::ui::Button&(engine::GameObject& root, const std::string& title, std::function<void()> back)>;

// Builds both panels on the canvas and sets `Weapon_Selection` and `Weapon_Upgrade_panel`;
// the menu's other panels must already be set.
void build_armory_panels(Kit& k, engine::GameObject& canvas, main_menu_1& menu, const HeaderBuilder& header);

}  // namespace scenes::menu
